#pragma once
// One month of an investment-fund statement ("jan" ... "dez").

#include <declaration/TMOBase.h>

class TFundoInv final : public TMOSecao<TFundoInv>
{
public:
    TFundoInv();
    const TDescricaoElemento& Descricao() const override;

    // Reads the month; a loss to compensate other than "0,00" is reported to the document.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    // The month's element name: "jan" ... "dez" for 1 to 12, empty for any other number.
    static QString RetornarMes(int mes);
    // The month's element text for month 1 to 12.
    QString RetornarXml(int mes) const;

    MO_TEXTO(ImpostoRetidoFonte)
    MO_TEXTO(ImpostoDevido)
    MO_TEXTO(ImpostoPago)
    MO_TEXTO(PrejuizoCompensar)
    MO_TEXTO(ResultNegativoAnterior)
    MO_TEXTO(ResultLiquidoMes)
    MO_TEXTO(ImpostoRetidoMesesAnteriores)
    MO_TEXTO(ImpostoRetidoCompensar)
    MO_TEXTO(ImpostoAPagar)
    MO_TEXTO(BaseCalcImposto)
    MO_TEXTO(AliquotaImposto)
};
