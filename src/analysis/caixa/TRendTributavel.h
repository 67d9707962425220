#pragma once
// Taxable income block of the cash analysis: legal entities, individuals and abroad, accumulated
// income.

#include "TParcela.h"

#include <common/Valor.h>

class TDeclaracao;

namespace caixa {

class TRendTributavel
{
public:
    // The lines of FRendimentoTributavel.
    static const TParcela<TRendTributavel> LINHAS_TOTAL[6];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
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
