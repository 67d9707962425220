// Taxes a simulation's holder and dependants paid in the year.
#include "TImpostosPagos.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TImpostosPagos>;

const C CAMPOS[] = {
    {"totalImpostosPagos", &TImpostosPagos::FTotalImpostosPagos, nullptr},
    {"impRetFonteTitular", &TImpostosPagos::FImpRetFonteTitular, nullptr},
    {"impRetFontDependentes", &TImpostosPagos::FImpRetFontDependentes, nullptr},
    {"carneLeaoTitular", &TImpostosPagos::FCarneLeaoTitular, nullptr},
    {"carneLeaoDependentes", &TImpostosPagos::FCarneLeaoDependentes, nullptr},
    {"impostoComplementar", &TImpostosPagos::FImpostoComplementar, nullptr},
    {"impostoPagoExterior", &TImpostosPagos::FImpostoPagoExterior, nullptr},
    {"impostoRetidoRRA", &TImpostosPagos::FImpostoRetidoRRA, nullptr},
    {"impostoRetFonteLei11033", &TImpostosPagos::FImpostoRetFonteLei11033, nullptr},
    {"iRPFDeclAnoAnterior", &TImpostosPagos::FIRPFDeclAnoAnterior, nullptr},
    {"impPagoSobreGanhoCapital", &TImpostosPagos::FImpPagoSobreGanhoCapital, nullptr},
    {"totalManual", nullptr, &TImpostosPagos::FTotalManual}};

}   // namespace

void TImpostosPagos::ZerarValores()
{
    FTotalImpostosPagos = Valor();
    FImpRetFonteTitular = Valor();
    FImpRetFontDependentes = Valor();
    FCarneLeaoTitular = Valor();
    FCarneLeaoDependentes = Valor();
    FImpostoComplementar = Valor();
    FImpostoPagoExterior = Valor();
    FImpostoRetidoRRA = Valor();
    FImpostoRetFonteLei11033 = Valor();
    FIRPFDeclAnoAnterior = Valor();
    FImpPagoSobreGanhoCapital = Valor();
    FTotalManual = false;
}

void TImpostosPagos::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TImpostosPagos>(no, *this, CAMPOS);
}

QString TImpostosPagos::RetornarXml() const
{
    return EscreverSecao<TImpostosPagos>("impostosPagos", *this, CAMPOS);
}

void TImpostosPagos::Calcular()
{
    Valor* detalhes[] = {&FImpRetFonteTitular,  &FImpRetFontDependentes,
                         &FCarneLeaoTitular,    &FCarneLeaoDependentes,
                         &FImpostoComplementar, &FImpostoPagoExterior,
                         &FImpostoRetidoRRA,    &FImpostoRetFonteLei11033,
                         &FIRPFDeclAnoAnterior, &FImpPagoSobreGanhoCapital};
    if (FTotalManual) {
        for (Valor* d : detalhes)
            *d = Valor();
        return;
    }
    FTotalImpostosPagos = Valor();
    for (const Valor* d : detalhes)
        FTotalImpostosPagos += *d;
}

}   // namespace simulacao
