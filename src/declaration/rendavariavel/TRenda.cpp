// One month of the variable-income statement.

#include "TRenda.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

// Keeps one month's tax figures together with its common and day-trade blocks. The month number is
// not stored: the caller passes it to RetornarXml, which turns it into the element name through
// RetornarMes. CalcularTotais refreshes the totals from the tax due in the two blocks and has to
// be called again after either changes.
TRenda::TRenda()
{
    LimparDados();
}

const TDescricaoElemento& TRenda::Descricao() const
{
    using T = TRenda;
    static const TDescricaoElemento d{
        {
            Dinheiro("impostoApagar", &T::FImpostoApagar),
            Dinheiro("impostoPago", &T::FImpostoPago),
            Dinheiro("impostoRetidoFonteLei11033", &T::FImpostoRetidoFonteLei11033),
            Dinheiro("impostoRetidoFonteLei11033MesesAnteriores",
                     &T::FImpostoRetidoFonteLei11033MesesAnteriores),
            Dinheiro("impostoRetidoFonteLei11033MesesCompensar",
                     &T::FImpostoRetidoFonteLei11033MesesCompensar),
            Dinheiro("irFonteDayTradeAcompensar", &T::FIrFonteDayTradeAcompensar),
            Dinheiro("irFonteDayTradeMesAtual", &T::FIrFonteDayTradeMesAtual),
            Dinheiro("irFonteDayTradeMesesAnteriores", &T::FIrFonteDayTradeMesesAnteriores),
            Dinheiro("totalImpostoDevido", &T::FTotalImpostoDevido),
        },
        {"operacoesComuns", "operacoesDayTrade"}};
    return d;
}

// The indices must follow the order of the names in Descricao: 0 for "operacoesComuns", 1 for
// "operacoesDayTrade".
TMOBase* TRenda::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FOperacoesComuns;
    case 1: return &FOperacoesDayTrade;
    default: return nullptr;
    }
}

QString TRenda::RetornarMes(int mes)
{
    static const char* const MESES[] = {"janeiro",  "fevereiro", "marco",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    // Guards the table access below: month 3 reads MESES[2], "marco", while 0 and 13 give an empty
    // text.
    if (mes < 1 || mes > 12)
        return QString();
    return QString::fromLatin1(MESES[mes - 1]);
}

QString TRenda::RetornarXml(int mes) const
{
    const QString nome = RetornarMes(mes);
    if (nome.isEmpty())
        return QString();
    // The temporary byte array lives until the end of this statement, so its pointer is valid
    // during the call.
    return TMOBase::RetornarXml(nome.toLatin1().constData());
}

void TRenda::CalcularTotais()
{
    const Valor total = ConverteString(FOperacoesComuns.FImpostoDevido)
                        + ConverteString(FOperacoesDayTrade.FImpostoDevido);
    // Tax due of "100,00" and "50,25" totals 150.25 in both fields; tax already paid or withheld
    // is not taken off here.
    FTotalImpostoDevido = ConverteValor(total, Arredonda::Truncar);
    FImpostoApagar = FTotalImpostoDevido;
}
