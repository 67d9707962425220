// Payments, donations and other outflows of a simulation's cash balance.
#include "TPagamentos.h"

#include "CamposSecao.h"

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

void TPagamentos::ZerarValores()
{
    FTotalPagamentos = Valor();
    FTotalPagos = Valor();
    FTotalDoacoes = Valor();
    FPagosPrevidencia = Valor();
    FDependentes = Valor();
    FLivroCaixa = Valor();
    FTotalSalarioMinimoDomestico = Valor();
    FTotalManual = false;
}

void TPagamentos::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TPagamentos>(no, *this, CAMPOS);
}

QString TPagamentos::RetornarXml() const
{
    return EscreverSecao<TPagamentos>("pagamentos", *this, CAMPOS);
}

void TPagamentos::Calcular()
{
    Valor* partes[] = {&FTotalPagos, &FTotalDoacoes, &FPagosPrevidencia, &FLivroCaixa,
                       &FTotalSalarioMinimoDomestico};
    if (FTotalManual) {
        for (Valor* d : partes)
            *d = Valor();
        return;
    }
    FTotalPagamentos = Valor();
    for (const Valor* d : partes)
        FTotalPagamentos += *d;
}

}   // namespace simulacao
