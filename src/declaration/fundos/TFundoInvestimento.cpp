// A person's investment-fund statement.

#include "TFundoInvestimento.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

Valor V(const QString& s)
{
    return ConverteString(s);
}

}   // namespace

TFundoInvestimento::TFundoInvestimento()
{
    LimparDados();
}

const TDescricaoElemento& TFundoInvestimento::Descricao() const
{
    using T = TFundoInvestimento;
    // The child names must stay in the order of FMeses, because SubElemento finds a month by its
    // position alone: "jan" is index 0 and "dez" is 11.
    static const TDescricaoElemento d{
        {
            Dinheiro("totalBaseCalcImposto", &T::FTotalBaseCalcImposto),
            Dinheiro("totalImpostoDevido", &T::FTotalImpostoDevido),
            Dinheiro("totalImpostoPago", &T::FTotalImpostoPago),
            Dinheiro("totalImpostoRetidoFonteLei11033", &T::FTotalImpostoRetidoFonteLei11033),
            // Written after the four totals; derived from the months when read.
            Dinheiro("ganhoLiqOpFndInvImob", &T::FGanhoLiqOpFndInvImob),
        },
        {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"}};
    return d;
}

TMOBase* TFundoInvestimento::SubElemento(int indice)
{
    // Tested before the cast, since a negative int turned into std::size_t would become a huge
    // index.
    if (indice < 0 || indice >= 12)
        return nullptr;
    return &FMeses[static_cast<std::size_t>(indice)];
}

void TFundoInvestimento::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // The months must be loaded before the sum below. The gain read from the file's own attribute
    // is then replaced by the derived one.
    TMOSecao::CarregarDados(elemento, contexto);
    const TFundoInv& jan = FMeses[0];
    // January also gives up the tax withheld and the earlier negative result; later months lose
    // only the tax paid. January with result 1000, withheld 10, paid 50 and earlier negative 100
    // gives 840; February with 200 and 20 paid adds 180, making 1020.
    Valor ganho = V(jan.FResultLiquidoMes) - V(jan.FImpostoRetidoFonte) - V(jan.FImpostoPago)
                  - V(jan.FResultNegativoAnterior);
    for (std::size_t i = 1; i < FMeses.size(); ++i)
        ganho += V(FMeses[i].FResultLiquidoMes) - V(FMeses[i].FImpostoPago);
    FGanhoLiqOpFndInvImob = ConverteValor(ganho, Arredonda::Truncar);
    // Tests the amount after truncation, not the sum itself. A result of 100 with 150 paid gives
    // -50 and is stored as "0,00".
    if (V(FGanhoLiqOpFndInvImob) <= Valor())
        FGanhoLiqOpFndInvImob = QStringLiteral("0,00");
}

QString TFundoInvestimento::RetornarXml() const
{
    return TMOBase::RetornarXml("fundosInvestimentos");
}

// Works from the months as they stand and leaves them unchanged. The gain follows another formula
// than in CarregarDados, so calling this after a load can change it.
void TFundoInvestimento::CalcularTotais()
{
    Valor pago, retido, devido, base;
    for (const TFundoInv& m : FMeses) {
        pago += V(m.FImpostoPago);
        retido += V(m.FImpostoRetidoFonte);
        devido += V(m.FImpostoDevido);
        base += V(m.FBaseCalcImposto);
    }
    FTotalImpostoPago = ConverteValor(pago, Arredonda::Truncar);
    FTotalImpostoRetidoFonteLei11033 = ConverteValor(retido, Arredonda::Truncar);
    FTotalImpostoDevido = ConverteValor(devido, Arredonda::Truncar);
    FTotalBaseCalcImposto = ConverteValor(base, Arredonda::Truncar);
    // Reads back the total texts set just above, so they must be assigned first. A base of 100
    // with 80 paid and 30 withheld gives -10, which is kept.
    FGanhoLiqOpFndInvImob = ConverteValor(
        V(FTotalBaseCalcImposto) - (V(FTotalImpostoPago) + V(FTotalImpostoRetidoFonteLei11033)),
        Arredonda::Truncar);
}
