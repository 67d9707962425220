#pragma once
// One month's block of stock-market operations of one kind (common or day trade) in the
// variable-income statement ("operacoesComuns" / "operacoesDayTrade").

#include <declaration/TMOBase.h>

class TOperacao final : public TMOSecao<TOperacao>
{
public:
    // Kind of the block: it fixes the rate text the tax program writes.
    enum ETipo
    {
        Comum = 0,
        DayTrade = 1
    };

    explicit TOperacao(ETipo tipo = Comum);
    const TDescricaoElemento& Descricao() const override;

    // The rate read is kept in FAliquotaDoImposto ("15%" when cleared, "0,00" when absent), but
    // the tax program always writes "15%" for common and "20%" for day-trade operations.
    void LimparDados() override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    // The element's text: kind 0 as "operacoesComuns", 1 as "operacoesDayTrade".
    QString RetornarXml(int tipo) const;
    ETipo Tipo() const { return FTipo; }

    // Sum of the thirteen market results.
    Valor GanhoMercado() const;

    MO_TEXTO(BaseCalculoImposto)
    MO_TEXTO(ImpostoDevido)
    MO_TEXTO(ResultadoNegativoMesAnterior)
    MO_TEXTO(ResultadoLiquidoMes)
    MO_TEXTO(PrejuizoCompensar)
    MO_TEXTO(MercadoVistaOuro)
    MO_TEXTO(MercadoVistaForaBolsa)
    MO_TEXTO(MercadoVistaAcoes)
    MO_TEXTO(MercadoTermoOutros)
    MO_TEXTO(MercadoTermoAcoes)
    MO_TEXTO(MercadoOpcoesOutros)
    MO_TEXTO(MercadoOpcoesOuro)
    MO_TEXTO(MercadoOpcoesForaDeBolsa)
    MO_TEXTO(MercadoOpcoesAcoes)
    MO_TEXTO(MercadoFuturoOutros)
    MO_TEXTO(MercadoFuturoJuros)
    MO_TEXTO(MercadoFuturoIndices)
    MO_TEXTO(MercadoFuturoDolar)
    MO_TEXTO(AliquotaDoImposto)

private:
    ETipo FTipo;
};
