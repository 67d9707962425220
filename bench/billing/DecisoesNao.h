#pragma once
// The answers of a user who says "no" to every question of the fee routines, and is told
// nothing.

#include <billing/calculo/IDecisoesFaturamento.h>

class TDecisoesNao final : public IDecisoesFaturamento
{
public:
    bool CancelarBaixa(const QString&) override { return false; }
    bool LimparVencimento(const QString&) override { return false; }
    bool AtrelarTabela(const QString&, const QString&) override { return false; }
    void Avisar(const QString&) override {}
};
