#pragma once
// Taxable income block of the cash analysis: legal entities, individuals and abroad, accumulated
// income.

#include <common/Valor.h>

#include <QString>

class TDeclaracao;

namespace caixa {

class TRendTributavel
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();
    // The six lines from the declaration's income totals (the total is left as it is).
    void LerDeclaracao(const TDeclaracao& d);

    Valor FRendimentoTributavel;
    Valor FRTPessoaJuridicaTitular;
    Valor FRTPessoaJuridicaDependente;
    Valor FRTPessoaFisicaExtTitular;
    Valor FRTPessoaFisicaExtDependente;
    Valor FRTPessoaJuridicaAcmTitular;
    Valor FRTPessoaJuridicaAcmDependente;
};

}   // namespace caixa
