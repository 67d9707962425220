#pragma once
// Taxable income block of the cash analysis: legal entities, individuals and abroad, accumulated
// income.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TRendTributavel
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FRendimentoTributavel;
    Valor FRTPessoaJuridicaTitular;
    Valor FRTPessoaJuridicaDependente;
    Valor FRTPessoaFisicaExtTitular;
    Valor FRTPessoaFisicaExtDependente;
    Valor FRTPessoaJuridicaAcmTitular;
    Valor FRTPessoaJuridicaAcmDependente;
};

}   // namespace caixa
