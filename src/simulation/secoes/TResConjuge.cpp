// The spouse's result in a simulation, from the cash analysis of the spouse's declaration.
#include "TResConjuge.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TResConjuge>;

const C CAMPOS[] = {{"resultadoConjuge", &TResConjuge::FResultadoConjuge, nullptr},
                    {"rCTotalRendimentos", &TResConjuge::FRCTotalRendimentos, nullptr},
                    {"rCPagamentosDoacoes", &TResConjuge::FRCPagamentosDoacoes, nullptr},
                    {"rCOutros", &TResConjuge::FRCOutros, nullptr},
                    {"rCSaldoCaixa", &TResConjuge::FRCSaldoCaixa, nullptr},
                    {"rCMediaMensal", &TResConjuge::FRCMediaMensal, nullptr},
                    {"totalManual", nullptr, &TResConjuge::FTotalManual}};

}   // namespace

void TResConjuge::ZerarValores()
{
    FResultadoConjuge = Valor();
    FRCTotalRendimentos = Valor();
    FRCPagamentosDoacoes = Valor();
    FRCOutros = Valor();
    FRCSaldoCaixa = Valor();
    FRCMediaMensal = Valor();
    FTotalManual = false;
}

void TResConjuge::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TResConjuge>(no, *this, CAMPOS);
}

QString TResConjuge::RetornarXml() const
{
    return EscreverSecao<TResConjuge>("resConjuge", *this, CAMPOS);
}

void TResConjuge::Calcular()
{
    FRCSaldoCaixa = FRCTotalRendimentos - FRCPagamentosDoacoes + FRCOutros;
    FRCMediaMensal = FRCSaldoCaixa.Dividido(12, Arredonda::MeioParaCima).value_or(Valor());
    FResultadoConjuge = FRCSaldoCaixa;
}

}   // namespace simulacao
