// One month's block of stock-market operations of one kind in the variable-income statement.

#include "TOperacao.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// The attributes after the rate, in the tax program's order.
std::vector<TAtributo> Atributos(const char* aliquota)
{
    using T = TOperacao;
    // Only the rate differs between the kinds, so both tables come from this list. The rate is a
    // fixed text not bound to FAliquotaDoImposto, which is why LimparDados and CarregarDados fill
    // that field themselves.
    return {
        Fixo("aliquotaDoImposto", aliquota),
        Dinheiro("baseCalculoImposto", &T::FBaseCalculoImposto),
        Dinheiro("impostoDevido", &T::FImpostoDevido),
        Dinheiro("mercadoFuturoDolar", &T::FMercadoFuturoDolar),
        Dinheiro("mercadoFuturoIndices", &T::FMercadoFuturoIndices),
        Dinheiro("mercadoFuturoJuros", &T::FMercadoFuturoJuros),
        Dinheiro("mercadoFuturoOutros", &T::FMercadoFuturoOutros),
        Dinheiro("mercadoOpcoesAcoes", &T::FMercadoOpcoesAcoes),
        Dinheiro("mercadoOpcoesForaDeBolsa", &T::FMercadoOpcoesForaDeBolsa),
        Dinheiro("mercadoOpcoesOuro", &T::FMercadoOpcoesOuro),
        Dinheiro("mercadoOpcoesOutros", &T::FMercadoOpcoesOutros),
        Dinheiro("mercadoTermoAcoes", &T::FMercadoTermoAcoes),
        Dinheiro("mercadoTermoOutros", &T::FMercadoTermoOutros),
        Dinheiro("mercadoVistaAcoes", &T::FMercadoVistaAcoes),
        Dinheiro("mercadoVistaForaBolsa", &T::FMercadoVistaForaBolsa),
        Dinheiro("mercadoVistaOuro", &T::FMercadoVistaOuro),
        Dinheiro("prejuizoCompensar", &T::FPrejuizoCompensar),
        Dinheiro("resultadoLiquidoMes", &T::FResultadoLiquidoMes),
        Dinheiro("resultadoNegativoMesAnterior", &T::FResultadoNegativoMesAnterior),
    };
}

// Used for both kinds: a cleared day-trade block also holds "15%" in its field, though its table
// carries "20%".
const QString ALIQUOTA_LIMPA = QStringLiteral("15%");
const QString ZERO = QStringLiteral("0,00");

}   // namespace

// FTipo is set before the body runs because Descricao chooses its table by it.
TOperacao::TOperacao(ETipo tipo) : FTipo(tipo)
{
    LimparDados();
}

const TDescricaoElemento& TOperacao::Descricao() const
{
    // One table per kind, each built once and shared by all blocks of that kind.
    static const TDescricaoElemento comum{Atributos("15%")};
    static const TDescricaoElemento dayTrade{Atributos("20%")};
    return FTipo == DayTrade ? dayTrade : comum;
}

void TOperacao::LimparDados()
{
    // The base call comes first; the rate is then set by hand, since no attribute entry points to
    // its field.
    TMOSecao::LimparDados();
    FAliquotaDoImposto = ALIQUOTA_LIMPA;
}

void TOperacao::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    TMOSecao::CarregarDados(elemento, contexto);
    const pugi::xml_attribute aliquota = elemento.attribute("aliquotaDoImposto");
    // A missing attribute gives "0,00", but one present with an empty value gives an empty text.
    FAliquotaDoImposto = aliquota ? QString::fromUtf8(aliquota.value()) : ZERO;
    // The rate read stays in the field; the block is written with its kind's fixed rate.
    DescartarFixosLidos();
    // A loss to carry forward is reported to the document being loaded.
    contexto.RegistrarPerdaRendaVariavel(FPrejuizoCompensar);
}

// The argument picks only the element name, and any value other than 1 gives "operacoesComuns";
// Descricao still goes by FTipo.
QString TOperacao::RetornarXml(int tipo) const
{
    return TMOBase::RetornarXml(tipo == DayTrade ? "operacoesDayTrade" : "operacoesComuns");
}

// Adds the market fields as numbers, leaving out the loss fields and the net result. With "100,00"
// and "50,50" in two markets and "0,00" in the others, the sum is 150.50.
Valor TOperacao::GanhoMercado() const
{
    Valor soma;
    for (const QString* v :
         {&FMercadoVistaOuro, &FMercadoVistaForaBolsa, &FMercadoVistaAcoes, &FMercadoTermoOutros,
          &FMercadoTermoAcoes, &FMercadoOpcoesOutros, &FMercadoOpcoesOuro,
          &FMercadoOpcoesForaDeBolsa, &FMercadoOpcoesAcoes, &FMercadoFuturoOutros,
          &FMercadoFuturoJuros, &FMercadoFuturoIndices, &FMercadoFuturoDolar})
        soma += ConverteString(*v);
    return soma;
}
