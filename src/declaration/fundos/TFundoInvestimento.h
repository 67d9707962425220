#pragma once
// A person's investment-fund statement ("fundosInvestimentos"): twelve months, the yearly
// totals and the net gain on real-estate-fund operations.

#include "TFundoInv.h"
#include <declaration/TMOBase.h>

#include <array>

class TFundoInvestimento final : public TMOSecao<TFundoInvestimento>
{
public:
    TFundoInvestimento();
    const TDescricaoElemento& Descricao() const override;

    // Reads the statement and derives the net gain from the months (never below "0,00").
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // The element's text ("fundosInvestimentos").
    QString RetornarXml() const;

    // The four totals from the months; the net gain becomes the tax base less the tax paid and
    // withheld, negative when so.
    void CalcularTotais();

    // Month 1 (January) to 12 (December).
    TFundoInv& Mes(int mes) { return FMeses.at(static_cast<std::size_t>(mes - 1)); }
    const TFundoInv& Mes(int mes) const { return FMeses.at(static_cast<std::size_t>(mes - 1)); }

    MO_TEXTO(TotalImpostoPago)
    MO_TEXTO(TotalImpostoRetidoFonteLei11033)
    MO_TEXTO(TotalImpostoDevido)
    MO_TEXTO(TotalBaseCalcImposto)
    MO_TEXTO(GanhoLiqOpFndInvImob)

    std::array<TFundoInv, 12> FMeses;

protected:
    TMOBase* SubElemento(int indice) override;
};
