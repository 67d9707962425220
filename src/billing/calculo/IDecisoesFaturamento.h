#pragma once
// The questions the annual fee asks while it recalculates; the screens answer them through the
// dialog service, tests with scripted answers.

#include <QString>

class IDecisoesFaturamento
{
public:
    virtual ~IDecisoesFaturamento() = default;
    // The record is already paid: rewrite it and cancel the payment?
    virtual bool CancelarBaixa(const QString& pergunta) = 0;
    // The due date is past: clear it so the fee can be recalculated?
    virtual bool LimparVencimento(const QString& pergunta) = 0;
    // The taxpayer has no price table: true when one was attached to him.
    virtual bool AtrelarTabela(const QString& aviso, const QString& cpf) = 0;
    // A warning ("Quantidade informada não é permitida.").
    virtual void Avisar(const QString& texto) = 0;
};
