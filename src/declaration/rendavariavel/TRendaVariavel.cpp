// A person's variable-income statement.

#include "TRendaVariavel.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// Adds up the twelve months into five yearly totals and holds them as money text. CalcularTotais
// reads the amounts already stored in the months, so these must be up to date before it runs. The
// yearly net gain is not in the table that Descricao returns, so LimparDados, Assign and its
// getter each handle it by hand.
const QString ZERO = QStringLiteral("0,00");

}   // namespace

TRendaVariavel::TRendaVariavel()
{
    LimparDados();
}

const TDescricaoElemento& TRendaVariavel::Descricao() const
{
    using T = TRendaVariavel;
    static const TDescricaoElemento d{
        {
            Dinheiro("totalBaseCalculo", &T::FTotalBaseCalculo),
            Dinheiro("totalIRFonteDayTrade", &T::FTotalIRFonteDayTrade),
            Dinheiro("totalImpostoAPagar", &T::FTotalImpostoAPagar),
            Dinheiro("totalImpostoPago", &T::FTotalImpostoPago),
            Dinheiro("totalImpostoRetidoFonteLei11033", &T::FTotalImpostoRetidoFonteLei11033),
        },
        {"janeiro", "fevereiro", "marco", "abril", "maio", "junho", "julho", "agosto", "setembro",
         "outubro", "novembro", "dezembro"}};
    return d;
}

TMOBase* TRendaVariavel::SubElemento(int indice)
{
    // The check comes before the cast because a negative index would turn into a huge unsigned
    // one, and operator[] does not check its argument.
    if (indice < 0 || indice >= 12)
        return nullptr;
    return &FMeses[static_cast<std::size_t>(indice)];
}

void TRendaVariavel::LimparDados()
{
    TMOSecao::LimparDados();
    FGanhoLiqOpComumDayTrade = ZERO;
}

void TRendaVariavel::Assign(const TRendaVariavel& origem)
{
    TMOSecao::Assign(origem);
    // Derived again, not copied: a source whose own field holds "0,00" but whose December loss is
    // "150,00" gives the copy "150,00".
    FGanhoLiqOpComumDayTrade = origem.GanhoLiqOpComumDayTradeDezembro();
}

void TRendaVariavel::AssignBase(const TMOBase& origem)
{
    // The cast is unchecked, so origem must really be a TRendaVariavel.
    Assign(static_cast<const TRendaVariavel&>(origem));
}

QString TRendaVariavel::RetornarXml() const
{
    return TMOBase::RetornarXml("rendaVariavel");
}

void TRendaVariavel::CalcularTotais()
{
    Valor pago, retido, aPagar, dayTrade, base;
    for (const TRenda& m : FMeses) {
        pago += ConverteString(m.FImpostoPago);
        retido += ConverteString(m.FImpostoRetidoFonteLei11033);
        aPagar += ConverteString(m.FImpostoApagar);
        dayTrade += ConverteString(m.FIrFonteDayTradeMesAtual);
        // Both kinds of operation go into one base: 100,00 common and 50,00 day trade add 150,00
        // for the month.
        base += ConverteString(m.FOperacoesComuns.FBaseCalculoImposto)
                + ConverteString(m.FOperacoesDayTrade.FBaseCalculoImposto);
    }
    FTotalImpostoPago = ConverteValor(pago, Arredonda::Truncar);
    FTotalImpostoRetidoFonteLei11033 = ConverteValor(retido, Arredonda::Truncar);
    FTotalImpostoAPagar = ConverteValor(aPagar, Arredonda::Truncar);
    FTotalIRFonteDayTrade = ConverteValor(dayTrade, Arredonda::Truncar);
    FTotalBaseCalculo = ConverteValor(base, Arredonda::Truncar);
    // Drops a December figure kept earlier; GetGanhoLiqOpComumDayTrade has to be called again to
    // bring it back.
    FGanhoLiqOpComumDayTrade = ZERO;
}

Valor TRendaVariavel::GanhoMercadoAno() const
{
    Valor soma;
    for (const TRenda& m : FMeses)
        soma += m.FOperacoesComuns.GanhoMercado();
    return soma;
}

QString TRendaVariavel::GanhoLiqOpComumDayTradeDezembro() const
{
    return ConverteValor(ConverteString(Dezembro().FOperacoesComuns.FPrejuizoCompensar),
                         Arredonda::Truncar);
}

QString TRendaVariavel::GetGanhoLiqOpComumDayTrade()
{
    FGanhoLiqOpComumDayTrade = GanhoLiqOpComumDayTradeDezembro();
    return FGanhoLiqOpComumDayTrade;
}
