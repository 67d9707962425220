// Income of a simulation taxed exclusively at source.
#include "TRendTribExclusiva.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendTribExclusiva>;

const C CAMPOS[] = {
    {"rendimentosTributacaoExclusiva", &TRendTribExclusiva::FRendimentosTributacaoExclusiva,
     nullptr},
    {"rTEDecimoTerceiroSalario", &TRendTribExclusiva::FRTEDecimoTerceiroSalario, nullptr},
    {"rTEGanhoCapitalBens", &TRendTribExclusiva::FRTEGanhoCapitalBens, nullptr},
    {"rTEGanhoCapitalAplicacoesMoedaEstrangeira",
     &TRendTribExclusiva::FRTEGanhoCapitalAplicacoesMoedaEstrangeira, nullptr},
    {"rTEGanhoCapitalEspecieMoedaEstrangeira",
     &TRendTribExclusiva::FRTEGanhoCapitalEspecieMoedaEstrangeira, nullptr},
    {"rTEGanhoLiquidoRendaVariavel", &TRendTribExclusiva::FRTEGanhoLiquidoRendaVariavel, nullptr},
    {"rTEOperacoesComunsDayTrade", &TRendTribExclusiva::FRTEOperacoesComunsDayTrade, nullptr},
    {"rTEOperacoesFundoInvestImob", &TRendTribExclusiva::FRTEOperacoesFundoInvestImob, nullptr},
    {"rTERendAplicacoesFinanceiras", &TRendTribExclusiva::FRTERendAplicacoesFinanceiras, nullptr},
    {"rTERendRecebidosAcumuladamente", &TRendTribExclusiva::FRTERendRecebidosAcumuladamente,
     nullptr},
    {"rTEDecimoTerceiroRecDependentes", &TRendTribExclusiva::FRTEDecimoTerceiroRecDependentes,
     nullptr},
    {"rTERendRecebidosAcumuladamenteDep", &TRendTribExclusiva::FRTERendRecebidosAcumuladamenteDep,
     nullptr},
    {"rTEJurosSobreCapitalProprio", &TRendTribExclusiva::FRTEJurosSobreCapitalProprio, nullptr},
    {"rTEParticipacaoLucrosResultados", &TRendTribExclusiva::FRTEParticipacaoLucrosResultados,
     nullptr},
    {"rTEOutros", &TRendTribExclusiva::FRTEOutros, nullptr},
    {"totalManual", nullptr, &TRendTribExclusiva::FTotalManual}};

}   // namespace

void TRendTribExclusiva::ZerarValores()
{
    FRendimentosTributacaoExclusiva = Valor();
    FRTEDecimoTerceiroSalario = Valor();
    FRTEGanhoCapitalBens = Valor();
    FRTEGanhoCapitalAplicacoesMoedaEstrangeira = Valor();
    FRTEGanhoCapitalEspecieMoedaEstrangeira = Valor();
    FRTEGanhoLiquidoRendaVariavel = Valor();
    FRTEOperacoesComunsDayTrade = Valor();
    FRTEOperacoesFundoInvestImob = Valor();
    FRTERendAplicacoesFinanceiras = Valor();
    FRTERendRecebidosAcumuladamente = Valor();
    FRTEDecimoTerceiroRecDependentes = Valor();
    FRTERendRecebidosAcumuladamenteDep = Valor();
    FRTEJurosSobreCapitalProprio = Valor();
    FRTEParticipacaoLucrosResultados = Valor();
    FRTEOutros = Valor();
    FTotalManual = false;
}

void TRendTribExclusiva::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TRendTribExclusiva>(no, *this, CAMPOS);
}

QString TRendTribExclusiva::RetornarXml() const
{
    return EscreverSecao<TRendTribExclusiva>("rendTribExclusiva", *this, CAMPOS);
}

void TRendTribExclusiva::Calcular()
{
    if (FTotalManual) {
        for (Valor* d :
             {&FRTEDecimoTerceiroSalario, &FRTEGanhoCapitalBens,
              &FRTEGanhoCapitalAplicacoesMoedaEstrangeira,
              &FRTEGanhoCapitalEspecieMoedaEstrangeira, &FRTEGanhoLiquidoRendaVariavel,
              &FRTEOperacoesComunsDayTrade, &FRTEOperacoesFundoInvestImob,
              &FRTERendAplicacoesFinanceiras, &FRTERendRecebidosAcumuladamente,
              &FRTEDecimoTerceiroRecDependentes, &FRTERendRecebidosAcumuladamenteDep,
              &FRTEJurosSobreCapitalProprio, &FRTEParticipacaoLucrosResultados, &FRTEOutros})
            *d = Valor();
        return;
    }
    FRTEGanhoLiquidoRendaVariavel = FRTEOperacoesComunsDayTrade + FRTEOperacoesFundoInvestImob;
    FRendimentosTributacaoExclusiva = Valor();
    for (const Valor* d :
         {&FRTEDecimoTerceiroSalario, &FRTEGanhoCapitalBens,
          &FRTEGanhoCapitalAplicacoesMoedaEstrangeira, &FRTEGanhoCapitalEspecieMoedaEstrangeira,
          &FRTEGanhoLiquidoRendaVariavel, &FRTERendAplicacoesFinanceiras,
          &FRTERendRecebidosAcumuladamente, &FRTEDecimoTerceiroRecDependentes,
          &FRTERendRecebidosAcumuladamenteDep, &FRTEJurosSobreCapitalProprio,
          &FRTEParticipacaoLucrosResultados, &FRTEOutros})
        FRendimentosTributacaoExclusiva += *d;
}

}   // namespace simulacao
