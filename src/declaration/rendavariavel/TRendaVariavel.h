#pragma once
// A person's variable-income statement ("rendaVariavel"): twelve months of stock-market results
// and the yearly totals.

#include "TRenda.h"
#include <declaration/TMOBase.h>

#include <array>

class TRendaVariavel final : public TMOSecao<TRendaVariavel>
{
public:
    TRendaVariavel();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // Copies the statement; the yearly net gain is taken from the source's December.
    void Assign(const TRendaVariavel& origem);
    void AssignBase(const TMOBase& origem) override;

    // The element's text ("rendaVariavel").
    QString RetornarXml() const;

    // The five yearly totals from the months (the months' own totals are not recomputed).
    void CalcularTotais();
    // Sum of the market results of the common operations over the year.
    Valor GanhoMercadoAno() const;
    // December's loss to compensate of the common operations as money text; kept in
    // FGanhoLiqOpComumDayTrade too.
    QString GetGanhoLiqOpComumDayTrade();
    // The same text, without keeping it.
    QString GanhoLiqOpComumDayTradeDezembro() const;

    // Month 1 (January) to 12 (December).
    TRenda& Mes(int mes) { return FMeses.at(static_cast<std::size_t>(mes - 1)); }
    const TRenda& Mes(int mes) const { return FMeses.at(static_cast<std::size_t>(mes - 1)); }
    TRenda& Janeiro() { return Mes(1); }
    TRenda& Dezembro() { return Mes(12); }
    const TRenda& Dezembro() const { return Mes(12); }

    MO_TEXTO(TotalImpostoPago)
    MO_TEXTO(TotalImpostoRetidoFonteLei11033)
    MO_TEXTO(TotalImpostoAPagar)
    MO_TEXTO(TotalIRFonteDayTrade)
    MO_TEXTO(TotalBaseCalculo)
    // The yearly net gain; not carried by the file.
    MO_TEXTO(GanhoLiqOpComumDayTrade)

    std::array<TRenda, 12> FMeses;

protected:
    TMOBase* SubElemento(int indice) override;
};
