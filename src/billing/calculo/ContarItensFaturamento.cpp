// The quantities of the priced services of a declaration.
#include "ContarItensFaturamento.h"

#include <common/Conversoes.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/ganhocapital/TGanhoCapital.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>

namespace {

// The counts both fee rules share. Rural properties and income from individuals stay at 0 here,
// because the two callers count them differently.
TQuantidadesFaturamento Comuns(const TDeclaracao& d)
{
    TQuantidadesFaturamento q;
    q.FontesTitular = d.RendimentosPJ().ColecaoRendPJTitular().Count();
    q.FontesDependentes = d.RendimentosPJ().ColecaoRendPJDependentes().Count();
    q.DoacoesPagamentos = d.Doacoes().Count() + d.Pagamentos().Count();
    q.Bens = d.Bens().Count();
    const TGanhoCapital& g = d.GanhoCapital();
    q.GanhosCapital =
        g.BensImoveis().Count() + g.BensMoveis().Count() + g.ParticipacoesSocietarias().Count();
    // The holder's variable income counts once when its tax base is above 0, however many months
    // it covers, while each dependants' entry counts by itself: a positive base and two entries
    // make 3.
    q.RendasVariaveis = (ConverteString(d.RendaVariavel().TotalBaseCalculo()) > Valor() ? 1 : 0)
                        + d.RendaVariavelDependentes().Count();
    q.PJESTitular = d.RendimentosPJES().ColecaoRendPJESTitular().Count();
    q.PJESDependentes = d.RendimentosPJES().ColecaoRendPJESDependentes().Count();
    return q;
}

int ImoveisRurais(const TDeclaracao& d)
{
    return d.AtividadeRural().Brasil().Imoveis().Count()
           + d.AtividadeRural().Exterior().Imoveis().Count();
}

}   // namespace

TQuantidadesFaturamento ContarItensFaturamento(const TDeclaracao& d, int anoBase)
{
    TQuantidadesFaturamento q = Comuns(d);
    // Base year 2021 counts the properties in Brazil and abroad; 2022 counts the rural assets
    // instead.
    q.ImoveisRurais = anoBase >= 2022 ? d.AtividadeRural().Bens().Count() : ImoveisRurais(d);
    const TRendPF& pf = d.RendimentosPF();
    const Valor totais = ConverteString(pf.TotalPessoaFisica())
                         + ConverteString(pf.TotalAlugueis()) + ConverteString(pf.TotalOutros())
                         + ConverteString(pf.TotalExterior());
    // The division drops the remainder: 24 entries count 2, 11 entries count 0.
    q.RendPFExterior = totais > Valor() ? pf.Count() / 12 : 0;
    if (anoBase >= 2018) {
        q.RendPFDependentes = d.RendPFDep().Count();
        // The dependants are included in the sum and also kept apart, so that a caller can
        // subtract them, as TEvolucaoFaturamento::Escrever does to price the holder alone.
        q.RendPFExterior += q.RendPFDependentes;
    }
    return q;
}

TQuantidadesFaturamento ContarItensFaturamentoAnoAnterior(const TDeclaracao& d)
{
    TQuantidadesFaturamento q = Comuns(d);
    q.ImoveisRurais = ImoveisRurais(d);
    const TRendPF& pf = d.RendimentosPF();
    // Rents, other income and income from abroad do not open this count: a holder with twelve
    // entries but only rents counts 0 here and 1 in the annual fee.
    q.RendPFExterior = ConverteString(pf.TotalPessoaFisica()) > Valor() ? pf.Count() / 12 : 0;
    q.RendPFDependentes = d.RendPFDep().Count();
    q.RendPFExterior += q.RendPFDependentes;
    return q;
}
