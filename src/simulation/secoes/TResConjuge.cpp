// The spouse's result in a simulation, from the cash analysis of the spouse's declaration.
#include "TResConjuge.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TResConjuge>;

// Lists the stored attributes of the spouse's result and derives the balance, the monthly average
// and the total from three amounts.
const C CAMPOS[] = {{"resultadoConjuge", &TResConjuge::FResultadoConjuge, nullptr},
                    {"rCTotalRendimentos", &TResConjuge::FRCTotalRendimentos, nullptr},
                    {"rCPagamentosDoacoes", &TResConjuge::FRCPagamentosDoacoes, nullptr},
                    {"rCOutros", &TResConjuge::FRCOutros, nullptr},
                    {"rCSaldoCaixa", &TResConjuge::FRCSaldoCaixa, nullptr},
                    {"rCMediaMensal", &TResConjuge::FRCMediaMensal, nullptr},
                    {"totalManual", nullptr, &TResConjuge::FTotalManual}};

}   // namespace

std::span<const TCampoSecao<TResConjuge>> TResConjuge::Campos()
{
    return CAMPOS;
}

// The true in the second line marks it as subtracted.
const caixa::TParcela<TResConjuge> TResConjuge::LINHAS_SALDO[3] = {
    {&TResConjuge::FRCTotalRendimentos},
    {&TResConjuge::FRCPagamentosDoacoes, true},
    {&TResConjuge::FRCOutros}};

// The balance must come first, as the average and the total are both taken from it. Income of
// 60,000.00, payments of 12,000.00 and others of 0 give a balance and total of 48,000.00 and an
// average of 4,000.00.
void TResConjuge::Calcular()
{
    FRCSaldoCaixa = caixa::Somar<TResConjuge>(*this, LINHAS_SALDO);
    FRCMediaMensal = FRCSaldoCaixa.Dividido(12, Arredonda::MeioParaCima).value_or(Valor());
    FResultadoConjuge = FRCSaldoCaixa;
}

}   // namespace simulacao
