// The variation of a simulation's net assets in the year, with its property sales and purchases.
#include "TVarPatrimonial.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TVarPatrimonial>;

const C CAMPOS[] = {{"variacaoPatrimonial", &TVarPatrimonial::FVariacaoPatrimonial, nullptr},
                    {"bensAnoAnterior", &TVarPatrimonial::FBensAnoAnterior, nullptr},
                    {"bensAnoAtual", &TVarPatrimonial::FBensAnoAtual, nullptr},
                    {"bensDireitosAnoAtual", &TVarPatrimonial::FBensDireitosAnoAtual, nullptr},
                    {"vendasImoveisNoAno", &TVarPatrimonial::FVendasImoveisNoAno, nullptr},
                    {"comprasImoveisNoAno", &TVarPatrimonial::FComprasImoveisNoAno, nullptr},
                    {"dividasAnoAnterior", &TVarPatrimonial::FDividasAnoAnterior, nullptr},
                    {"dividasAnoAtual", &TVarPatrimonial::FDividasAnoAtual, nullptr},
                    {"totalManual", nullptr, &TVarPatrimonial::FTotalManual}};

}   // namespace

void TVarPatrimonial::ZerarValores()
{
    FVariacaoPatrimonial = Valor();
    FBensAnoAnterior = Valor();
    FBensAnoAtual = Valor();
    FBensDireitosAnoAtual = Valor();
    FVendasImoveisNoAno = Valor();
    FComprasImoveisNoAno = Valor();
    FDividasAnoAnterior = Valor();
    FDividasAnoAtual = Valor();
    FTotalManual = false;
}

void TVarPatrimonial::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TVarPatrimonial>(no, *this, CAMPOS);
}

QString TVarPatrimonial::RetornarXml() const
{
    return EscreverSecao<TVarPatrimonial>("varPatrimonial", *this, CAMPOS);
}

void TVarPatrimonial::Calcular()
{
    if (FTotalManual) {
        for (Valor* d :
             {&FBensAnoAnterior, &FBensAnoAtual, &FDividasAnoAnterior, &FDividasAnoAtual})
            *d = Valor();
        return;
    }
    FBensAnoAtual = FBensDireitosAnoAtual - FVendasImoveisNoAno + FComprasImoveisNoAno;
    FVariacaoPatrimonial =
        (FBensAnoAtual - FBensAnoAnterior) + (FDividasAnoAnterior - FDividasAnoAtual);
}

}   // namespace simulacao
