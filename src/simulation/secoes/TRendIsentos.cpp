// Exempt and non-taxable income of a simulation, and the dependants' other income (in no total).
#include "TRendIsentos.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendIsentos>;

// The rows hold the total, the 24 lines it adds, the typed-total flag and, last,
// FRIRendDependentes, which is stored but not counted. Having a row here does not put an amount
// into the total: Calcular takes its lines from LINHAS_QUADRO, so a new line has to be entered in
// both places. An attribute absent from a document reads as 0, or false for the flag.
const C CAMPOS[] = {
    {"rendimentoIsentos", &TRendIsentos::FRendimentoIsentos, nullptr},
    {"rIBolsaEstudos", &TRendIsentos::FRIBolsaEstudos, nullptr},
    {"rISeguroPeculio", &TRendIsentos::FRISeguroPeculio, nullptr},
    {"rIIndenizacaoRecisao", &TRendIsentos::FRIIndenizacaoRecisao, nullptr},
    {"rILucroAlienBens", &TRendIsentos::FRILucroAlienBens, nullptr},
    {"rILucrosDividendos", &TRendIsentos::FRILucrosDividendos, nullptr},
    {"rIParcelaIsentaAposentadoria", &TRendIsentos::FRIParcelaIsentaAposentadoria, nullptr},
    {"rIPensaoProventosAposentadoria", &TRendIsentos::FRIPensaoProventosAposentadoria, nullptr},
    {"rIRendimentosPoupanca", &TRendIsentos::FRIRendimentosPoupanca, nullptr},
    {"rIRendSocioMicroempresa", &TRendIsentos::FRIRendSocioMicroempresa, nullptr},
    {"rITransfPatrimoniaisDoacoesHerancas", &TRendIsentos::FRITransfPatrimoniaisDoacoesHerancas,
     nullptr},
    {"rIParcelaIsentaAtividadeRural", &TRendIsentos::FRIParcelaIsentaAtividadeRural, nullptr},
    {"rIImpostoSobreRendaAnosAnteriores", &TRendIsentos::FRIImpostoSobreRendaAnosAnteriores,
     nullptr},
    {"rIRendTrabalhoRecebidos", &TRendIsentos::FRIRendTrabalhoRecebidos, nullptr},
    {"rIIncorporacaoReservas", &TRendIsentos::FRIIncorporacaoReservas, nullptr},
    {"rIBolsasPesquisasMedicoResidente", &TRendIsentos::FRIBolsasPesquisasMedicoResidente,
     nullptr},
    {"rIBeneficiosIndiretosVoluntariosFifa", &TRendIsentos::FRIBeneficiosIndiretosVoluntariosFifa,
     nullptr},
    {"rITransPatrimonialMeacaoDissolucao", &TRendIsentos::FRITransPatrimonialMeacaoDissolucao,
     nullptr},
    {"rIGanhosLiquidoOperacoesMercado", &TRendIsentos::FRIGanhosLiquidoOperacoesMercado, nullptr},
    {"rIGanhosLiquidoOperacoesOuro", &TRendIsentos::FRIGanhosLiquidoOperacoesOuro, nullptr},
    {"rIRecuperacaoPrejuizo", &TRendIsentos::FRIRecuperacaoPrejuizo, nullptr},
    {"rIRendimentoBrutoTransporteTrator", &TRendIsentos::FRIRendimentoBrutoTransporteTrator,
     nullptr},
    {"rIRendimentoBrutoTransportePassageiro",
     &TRendIsentos::FRIRendimentoBrutoTransportePassageiro, nullptr},
    {"rIRestituicaoImpostoAnosAnteriores", &TRendIsentos::FRIRestituicaoImpostoAnosAnteriores,
     nullptr},
    {"rIOutros", &TRendIsentos::FRIOutros, nullptr},
    {"totalManual", nullptr, &TRendIsentos::FTotalManual},
    {"rIRendDependentes", &TRendIsentos::FRIRendDependentes, nullptr}};

}   // namespace

// The rows mix inherited amounts with the flag declared in this class, which is why the span is
// typed on the derived class.
std::span<const TCampoSecao<TRendIsentos>> TRendIsentos::Campos()
{
    return CAMPOS;
}

// No simulation lines are passed, unlike in the sections that add their own. With 1.000,00 in
// FRIRendimentosPoupanca, 200,00 in FRIOutros and 500,00 in FRIRendDependentes, the total is
// 1.200,00. When FTotalManual is set, the total is kept and the 24 lines lose their amounts, so
// clearing the flag later does not bring them back.
void TRendIsentos::Calcular()
{
    AplicarTotal(&TRendIsentos::FRendimentoIsentos, LINHAS_QUADRO);
}

}   // namespace simulacao
