// The dependants' investment-fund statements.

#include "TFundoInvestimentoDependente.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

const QString ZERO = QStringLiteral("0,00");

// Adds two amounts held as text and returns text, so the running totals can stay in the members
// themselves. The result is truncated at each addition.
QString Somar(const QString& a, const QString& b)
{
    return ConverteValor(ConverteString(a) + ConverteString(b), Arredonda::Truncar);
}

}   // namespace

TFundoInvestimentoDependente::TFundoInvestimentoDependente()
{
    LimparDados();
}

const TDescricaoElemento& TFundoInvestimentoDependente::Descricao() const
{
    using T = TFundoInvestimentoDependente;
    // The net gain has no entry, so it is not among the attributes described here; CarregarDados
    // and CalculaTotais work it out.
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.rendavariavel.ItemFundosInvestimentosDependente"),
        Dinheiro("totalBaseCalculo", &T::FTotalBaseCalculo),
        Dinheiro("totalImpostoDevido", &T::FTotalImpostoDevido),
        Dinheiro("totalImpostoPago", &T::FTotalImpostoPago),
        Dinheiro("totalImpostoRetidoFonteLei11033", &T::FTotalImpostoRetidoFonteLei11033),
    }};
    return d;
}

void TFundoInvestimentoDependente::LimparDados()
{
    TColecao::LimparDados();
    // Set by hand because the base cannot reach this member through the table.
    FGanhoLiqOpFndInvImob = ZERO;
}

void TFundoInvestimentoDependente::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // The collection may already hold items, and only those added by this load enter the sum. With
    // 2 items before and 3 read, the loop covers indexes 2 to 4.
    const int antes = Count();
    TColecao::CarregarDados(elemento, contexto);
    Valor soma;
    for (int i = antes; i < Count(); ++i)
        soma += ConverteString(Items(i).FFundoInvestimento.FGanhoLiqOpFndInvImob);
    // Each statement read has already had its own gain floored at "0,00", so one dependant's loss
    // does not reduce another's gain.
    FGanhoLiqOpFndInvImob = soma > Valor() ? ConverteValor(soma, Arredonda::Truncar) : ZERO;
}

QString TFundoInvestimentoDependente::RetornarXml() const
{
    return TMOBase::RetornarXml("fundosInvestimentosDependente");
}

// Adds up the totals of the statements, not their months. After a change to a month, that
// statement's CalcularTotais must run first or the old totals are summed. Unlike the load, this
// covers all items.
void TFundoInvestimentoDependente::CalculaTotais()
{
    // Start from zero on each call, so that calling twice does not double the totals; with no
    // items they stay "0,00".
    FTotalImpostoPago = ZERO;
    FTotalImpostoRetidoFonteLei11033 = ZERO;
    FTotalBaseCalculo = ZERO;
    FTotalImpostoDevido = ZERO;
    FGanhoLiqOpFndInvImob = ZERO;
    for (int i = 0; i < Count(); ++i) {
        const TFundoInvestimento& f = Items(i).FFundoInvestimento;
        FTotalImpostoPago = Somar(FTotalImpostoPago, f.FTotalImpostoPago);
        FTotalImpostoRetidoFonteLei11033 =
            Somar(FTotalImpostoRetidoFonteLei11033, f.FTotalImpostoRetidoFonteLei11033);
        FTotalBaseCalculo = Somar(FTotalBaseCalculo, f.FTotalBaseCalcImposto);
        FTotalImpostoDevido = Somar(FTotalImpostoDevido, f.FTotalImpostoDevido);
    }
    // Comes after the loop because it uses the finished totals. Bases of 300 and 100, tax paid of
    // 50 and 20 and 5 withheld give 400 - (70 + 5) = 325. There is no floor here, so the gain can
    // be negative.
    FGanhoLiqOpFndInvImob =
        ConverteValor(ConverteString(FTotalBaseCalculo)
                          - (ConverteString(FTotalImpostoPago)
                             + ConverteString(FTotalImpostoRetidoFonteLei11033)),
                      Arredonda::Truncar);
}
