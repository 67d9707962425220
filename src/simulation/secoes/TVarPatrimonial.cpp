// The variation of a simulation's net assets in the year, with its property sales and purchases.
#include "TVarPatrimonial.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TVarPatrimonial>;

// Lists the stored attributes of the net asset variation and computes the year's assets from sales
// and purchases before the total that uses them.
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

std::span<const TCampoSecao<TVarPatrimonial>> TVarPatrimonial::Campos()
{
    return CAMPOS;
}

// Assets declared at 500,000.00, sales of 100,000.00 and purchases of 150,000.00 give 550,000.00;
// the true marks the sales as subtracted.
const caixa::TParcela<TVarPatrimonial> TVarPatrimonial::LINHAS_BENS_ANO_ATUAL[3] = {
    {&TVarPatrimonial::FBensDireitosAnoAtual},
    {&TVarPatrimonial::FVendasImoveisNoAno, true},
    {&TVarPatrimonial::FComprasImoveisNoAno}};

void TVarPatrimonial::Calcular()
{
    // With a typed total the sum is skipped, since the total rule below clears the block's lines
    // anyway. The declared assets, sales and purchases are not passed to that rule and keep their
    // values.
    if (!FTotalManual)
        FBensAnoAtual = caixa::Somar<TVarPatrimonial>(*this, LINHAS_BENS_ANO_ATUAL);
    AplicarTotal(&TVarPatrimonial::FVariacaoPatrimonial, LINHAS_TOTAL);
}

}   // namespace simulacao
