// Exempt and non-taxable income of a simulation, and the dependants' other income (in no total).
#include "TRendIsentos.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendIsentos>;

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

void TRendIsentos::ZerarValores()
{
    FRendimentoIsentos = Valor();
    FRIBolsaEstudos = Valor();
    FRISeguroPeculio = Valor();
    FRIIndenizacaoRecisao = Valor();
    FRILucroAlienBens = Valor();
    FRILucrosDividendos = Valor();
    FRIParcelaIsentaAposentadoria = Valor();
    FRIPensaoProventosAposentadoria = Valor();
    FRIRendimentosPoupanca = Valor();
    FRIRendSocioMicroempresa = Valor();
    FRITransfPatrimoniaisDoacoesHerancas = Valor();
    FRIParcelaIsentaAtividadeRural = Valor();
    FRIImpostoSobreRendaAnosAnteriores = Valor();
    FRIRendTrabalhoRecebidos = Valor();
    FRIIncorporacaoReservas = Valor();
    FRIBolsasPesquisasMedicoResidente = Valor();
    FRIBeneficiosIndiretosVoluntariosFifa = Valor();
    FRITransPatrimonialMeacaoDissolucao = Valor();
    FRIGanhosLiquidoOperacoesMercado = Valor();
    FRIGanhosLiquidoOperacoesOuro = Valor();
    FRIRecuperacaoPrejuizo = Valor();
    FRIRendimentoBrutoTransporteTrator = Valor();
    FRIRendimentoBrutoTransportePassageiro = Valor();
    FRIRestituicaoImpostoAnosAnteriores = Valor();
    FRIOutros = Valor();
    FRIRendDependentes = Valor();
    FTotalManual = false;
}

void TRendIsentos::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TRendIsentos>(no, *this, CAMPOS);
}

QString TRendIsentos::RetornarXml() const
{
    return EscreverSecao<TRendIsentos>("rendIsentos", *this, CAMPOS);
}

void TRendIsentos::Calcular()
{
    Valor* detalhes[] = {&FRIBolsaEstudos,
                         &FRISeguroPeculio,
                         &FRIIndenizacaoRecisao,
                         &FRILucroAlienBens,
                         &FRILucrosDividendos,
                         &FRIParcelaIsentaAposentadoria,
                         &FRIPensaoProventosAposentadoria,
                         &FRIRendimentosPoupanca,
                         &FRIRendSocioMicroempresa,
                         &FRITransfPatrimoniaisDoacoesHerancas,
                         &FRIParcelaIsentaAtividadeRural,
                         &FRIImpostoSobreRendaAnosAnteriores,
                         &FRIRendTrabalhoRecebidos,
                         &FRIIncorporacaoReservas,
                         &FRIBolsasPesquisasMedicoResidente,
                         &FRIBeneficiosIndiretosVoluntariosFifa,
                         &FRITransPatrimonialMeacaoDissolucao,
                         &FRIGanhosLiquidoOperacoesMercado,
                         &FRIGanhosLiquidoOperacoesOuro,
                         &FRIRecuperacaoPrejuizo,
                         &FRIRendimentoBrutoTransporteTrator,
                         &FRIRendimentoBrutoTransportePassageiro,
                         &FRIRestituicaoImpostoAnosAnteriores,
                         &FRIOutros};
    if (FTotalManual) {
        for (Valor* d : detalhes)
            *d = Valor();
        return;
    }
    FRendimentoIsentos = Valor();
    for (const Valor* d : detalhes)
        FRendimentoIsentos += *d;
}

}   // namespace simulacao
