// Payments, donations and other outflows of a simulation's cash balance.
#include "TPagamentos.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TPagamentos>;

const C CAMPOS[] = {
    {"totalPagamentos", &TPagamentos::FTotalPagamentos, nullptr},
    {"totalPagos", &TPagamentos::FTotalPagos, nullptr},
    {"totalDoacoes", &TPagamentos::FTotalDoacoes, nullptr},
    {"pagosPrevidencia", &TPagamentos::FPagosPrevidencia, nullptr},
    {"dependentes", &TPagamentos::FDependentes, nullptr},
    {"livroCaixa", &TPagamentos::FLivroCaixa, nullptr},
    {"totalManual", nullptr, &TPagamentos::FTotalManual},
    // All in lower case in the stored documents, unlike every other attribute.
    {"totalsalariominimodomestico", &TPagamentos::FTotalSalarioMinimoDomestico, nullptr}};

}   // namespace

std::span<const TCampoSecao<TPagamentos>> TPagamentos::Campos()
{
    return CAMPOS;
}

const caixa::TParcela<TPagamentos> TPagamentos::LINHAS_SIMULACAO[1] = {
    {&TPagamentos::FTotalSalarioMinimoDomestico}};

void TPagamentos::Calcular()
{
    AplicarTotal(&TPagamentos::FTotalPagamentos, LINHAS_TOTAL, LINHAS_SIMULACAO);
}

}   // namespace simulacao
