// The result section of a simulation.
#include "TResultadoSimulacao.h"

#include "../secoes/CamposSecao.h"

namespace simulacao {

namespace {

using R = TResultadoSimulacao;
using C = TCampoSecao<R>;

const C CAMPOS[] = {{"totalRendimentos", &R::FTotalRendimentos},
                    {"totalPagamentosDoacoes", &R::FTotalPagamentosDoacoes},
                    {"totalDeducoes", &R::FTotalDeducoes},
                    {"impostoAPagar", &R::FImpostoAPagar},
                    {"valorARestituir", &R::FValorARestituir},
                    {"qtdQuotas", &R::FQtdQuotas},
                    {"vlrQuota", &R::FVlrQuota},
                    {"baseCalculo", &R::FBaseCalculo},
                    {"descontoSimplificado", &R::FDescontoSimplificado},
                    {"impostoDevidoI", &R::FImpostoDevidoI},
                    {"impostoDevidoII", &R::FImpostoDevidoII},
                    {"impostoDevido", &R::FImpostoDevido},
                    {"totalImpostoPago", &R::FTotalImpostoPago},
                    {"bensDireitosExercicioAtual", &R::FBensDireitosExercicioAtual},
                    {"bensDireitosExercicioAnterior", &R::FBensDireitosExercicioAnterior}};

}   // namespace

void TResultadoSimulacao::ZerarValores()
{
    *this = TResultadoSimulacao();
}

void TResultadoSimulacao::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<R>(no, *this, CAMPOS);
}

QString TResultadoSimulacao::RetornarXml() const
{
    return EscreverSecao<R>("resultadoSimulacao", *this, CAMPOS);
}

Valor TResultadoSimulacao::ValorQuota() const
{
    return FImpostoAPagar.Dividido(FQtdQuotas, Arredonda::Truncar).value_or(Valor()).Truncado(2);
}

}   // namespace simulacao
