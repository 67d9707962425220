// Taxable income block of the cash analysis: legal entities, individuals and abroad, accumulated
// income.

#include "TRendTributavel.h"

#include <common/Conversoes.h>
#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>

namespace caixa {

// Gathers taxable income from the declaration into six lines, a holder and a dependant line for
// each of three sources, and adds them into one total. LerDeclaracao fills the lines from the
// declaration's text totals, and Calcular must run afterwards to refresh the sum.
const TParcela<TRendTributavel> TRendTributavel::LINHAS_TOTAL[6] = {
    {&TRendTributavel::FRTPessoaJuridicaTitular},
    {&TRendTributavel::FRTPessoaJuridicaDependente},
    {&TRendTributavel::FRTPessoaFisicaExtTitular},
    {&TRendTributavel::FRTPessoaFisicaExtDependente},
    {&TRendTributavel::FRTPessoaJuridicaAcmTitular},
    {&TRendTributavel::FRTPessoaJuridicaAcmDependente}};

void TRendTributavel::Calcular()
{
    FRendimentoTributavel = Somar<TRendTributavel>(*this, LINHAS_TOTAL);
}

void TRendTributavel::ZerarValores()
{
    *this = TRendTributavel();
}

void TRendTributavel::LerDeclaracao(const TDeclaracao& d)
{
    const auto V = [](const QString& texto) { return ConverteString(texto); };
    FRTPessoaJuridicaTitular = V(d.RendimentosPJ().ColecaoRendPJTitular().FTotaisRendRecebidoPJ);
    FRTPessoaJuridicaDependente =
        V(d.RendimentosPJ().ColecaoRendPJDependentes().FTotaisRendRecebidoPJ);
    const TRendPF& pf = d.RendimentosPF();
    // Four separate totals of the declaration share this one line, so each must be converted
    // before adding: on the raw texts, + would join strings.
    FRTPessoaFisicaExtTitular = V(pf.FTotalPessoaFisica) + V(pf.FTotalExterior)
                                + V(pf.FTotalAlugueis) + V(pf.FTotalOutros);
    const TRendPFDependentes& pfd = d.RendPFDep();
    FRTPessoaFisicaExtDependente = V(pfd.FTotalPessoaFisica) + V(pfd.FTotalExterior)
                                   + V(pfd.FTotalAlugueis) + V(pfd.FTotalOutros);
    const auto& acmT = d.RendAcm().ColecaoRendAcmTitular();
    // The exclusively taxed part is taken out of the amount received: 10,000 received with 4,000
    // of it exclusive leaves 6,000 here.
    FRTPessoaJuridicaAcmTitular =
        V(acmT.FTotaisRendRecebidos) - V(acmT.FTotaisRendRecebidosExclusiva);
    const auto& acmD = d.RendAcm().ColecaoRendAcmDependentes();
    FRTPessoaJuridicaAcmDependente =
        V(acmD.FTotaisRendRecebidos) - V(acmD.FTotaisRendRecebidosExclusiva);
}

}   // namespace caixa
