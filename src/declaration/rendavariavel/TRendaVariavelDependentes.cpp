// The dependants' variable-income statements.

#include "TRendaVariavelDependentes.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// Gathers the dependants' blocks and adds up their yearly totals as money text. CalcularTotais
// reads the totals stored in each block, so TRendaVariavel::CalcularTotais has to run on the
// blocks first when their months have changed. The yearly net gain depends on which call came
// last: CarregarDados sets it from December losses, CalcularTotais from the tax base.
const QString ZERO = QStringLiteral("0,00");

QString Somar(const QString& a, const QString& b)
{
    return ConverteValor(ConverteString(a) + ConverteString(b), Arredonda::Truncar);
}

}   // namespace

TRendaVariavelDependentes::TRendaVariavelDependentes()
{
    LimparDados();
}

const TDescricaoElemento& TRendaVariavelDependentes::Descricao() const
{
    using T = TRendaVariavelDependentes;
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.rendavariavel.ItemRendaVariavelDependente"),
        Dinheiro("totalBaseCalculo", &T::FTotalBaseCalculo),
        Dinheiro("totalIRFonteDayTrade", &T::FTotalIRFonteDayTrade),
        Dinheiro("totalImpostoAPagar", &T::FTotalImpostoAPagar),
        Dinheiro("totalImpostoPago", &T::FTotalImpostoPago),
        Dinheiro("totalImpostoRetidoFonteLei11033", &T::FTotalImpostoRetidoFonteLei11033),
    }};
    return d;
}

void TRendaVariavelDependentes::LimparDados()
{
    TColecao::LimparDados();
    // Reset like the other totals, so that no value of an earlier load survives a reload.
    FGanhoLiqOpComumDayTrade = ZERO;
}

void TRendaVariavelDependentes::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Loading appends, so the count taken beforehand marks the first new block: with 2 blocks held
    // and 3 read, the loop covers indexes 2 to 4.
    const int antes = Count();
    TColecao::CarregarDados(elemento, contexto);
    Valor soma;
    // The getter also stores the December figure in the block itself.
    for (int i = antes; i < Count(); ++i)
        soma += ConverteString(Items(i).FRendaVariavel.GetGanhoLiqOpComumDayTrade());
    FGanhoLiqOpComumDayTrade = ConverteValor(soma, Arredonda::Truncar);
}

QString TRendaVariavelDependentes::RetornarXml() const
{
    return TMOBase::RetornarXml("rendaVariavelDependente");
}

void TRendaVariavelDependentes::CalcularTotais()
{
    // The total fields are themselves the running sums, so without this reset a second call would
    // count the blocks twice.
    FTotalImpostoPago = ZERO;
    FTotalImpostoRetidoFonteLei11033 = ZERO;
    FTotalImpostoAPagar = ZERO;
    FTotalIRFonteDayTrade = ZERO;
    FTotalBaseCalculo = ZERO;
    FGanhoLiqOpComumDayTrade = ZERO;
    for (int i = 0; i < Count(); ++i) {
        const TRendaVariavel& rv = Items(i).FRendaVariavel;
        FTotalImpostoPago = Somar(FTotalImpostoPago, rv.FTotalImpostoPago);
        FTotalImpostoRetidoFonteLei11033 =
            Somar(FTotalImpostoRetidoFonteLei11033, rv.FTotalImpostoRetidoFonteLei11033);
        FTotalImpostoAPagar = Somar(FTotalImpostoAPagar, rv.FTotalImpostoAPagar);
        FTotalIRFonteDayTrade = Somar(FTotalIRFonteDayTrade, rv.FTotalIRFonteDayTrade);
        FTotalBaseCalculo = Somar(FTotalBaseCalculo, rv.FTotalBaseCalculo);
        // Follows the base total on each pass: bases of 100,00 and 50,00 leave 150,00 in both
        // fields. Without blocks it stays "0,00".
        FGanhoLiqOpComumDayTrade = FTotalBaseCalculo;
    }
}
