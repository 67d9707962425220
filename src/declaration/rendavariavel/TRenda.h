#pragma once
// One month of the variable-income statement: the month's tax figures and its common and
// day-trade operation blocks.

#include "TOperacao.h"
#include <declaration/TMOBase.h>

class TRenda final : public TMOSecao<TRenda>
{
public:
    TRenda();
    const TDescricaoElemento& Descricao() const override;

    // The month's element name: "janeiro" ... "dezembro" ("marco" without cedilla) for 1 to 12,
    // empty for any other number.
    static QString RetornarMes(int mes);
    // The month's element text for month 1 to 12.
    QString RetornarXml(int mes) const;

    // Total tax due of the month (both blocks); the tax to pay becomes the same text.
    void CalcularTotais();

    MO_TEXTO(ImpostoRetidoFonteLei11033)
    MO_TEXTO(TotalImpostoDevido)
    MO_TEXTO(IrFonteDayTradeMesesAnteriores)
    MO_TEXTO(IrFonteDayTradeMesAtual)
    MO_TEXTO(IrFonteDayTradeAcompensar)
    MO_TEXTO(ImpostoRetidoFonteLei11033MesesCompensar)
    MO_TEXTO(ImpostoRetidoFonteLei11033MesesAnteriores)
    MO_TEXTO(ImpostoPago)
    MO_TEXTO(ImpostoApagar)

    TOperacao FOperacoesComuns{TOperacao::Comum};
    TOperacao FOperacoesDayTrade{TOperacao::DayTrade};

    TOperacao& OperacoesComuns() { return FOperacoesComuns; }
    const TOperacao& OperacoesComuns() const { return FOperacoesComuns; }
    TOperacao& OperacoesDayTrade() { return FOperacoesDayTrade; }
    const TOperacao& OperacoesDayTrade() const { return FOperacoesDayTrade; }

protected:
    TMOBase* SubElemento(int indice) override;
};
