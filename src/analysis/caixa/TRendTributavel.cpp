// Taxable income block of the cash analysis: legal entities, individuals and abroad, accumulated
// income.

#include "TRendTributavel.h"

namespace caixa {

void TRendTributavel::Calcular()
{
    FRendimentoTributavel = FRTPessoaJuridicaTitular + FRTPessoaJuridicaDependente
                            + FRTPessoaFisicaExtTitular + FRTPessoaFisicaExtDependente
                            + FRTPessoaJuridicaAcmTitular + FRTPessoaJuridicaAcmDependente;
}

void TRendTributavel::ZerarValores()
{
    *this = TRendTributavel();
}

}   // namespace caixa
