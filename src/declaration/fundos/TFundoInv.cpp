// One month of an investment-fund statement.

#include "TFundoInv.h"

TFundoInv::TFundoInv()
{
    LimparDados();
}

const TDescricaoElemento& TFundoInv::Descricao() const
{
    using T = TFundoInv;
    static const TDescricaoElemento d{{
        Dinheiro("aliquotaImposto", &T::FAliquotaImposto),
        Dinheiro("baseCalcImposto", &T::FBaseCalcImposto),
        Dinheiro("impostoAPagar", &T::FImpostoAPagar),
        Dinheiro("impostoDevido", &T::FImpostoDevido),
        Dinheiro("impostoPago", &T::FImpostoPago),
        Dinheiro("impostoRetidoCompensar", &T::FImpostoRetidoCompensar),
        Dinheiro("impostoRetidoFonte", &T::FImpostoRetidoFonte),
        Dinheiro("impostoRetidoMesesAnteriores", &T::FImpostoRetidoMesesAnteriores),
        Dinheiro("prejuizoCompensar", &T::FPrejuizoCompensar),
        Dinheiro("resultLiquidoMes", &T::FResultLiquidoMes),
        Dinheiro("resultNegativoAnterior", &T::FResultNegativoAnterior),
    }};
    return d;
}

void TFundoInv::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // The base load fills FPrejuizoCompensar, so it has to come before the report; in the other
    // order the document would be told the value held earlier.
    TMOSecao::CarregarDados(elemento, contexto);
    // Only a loss actually read counts (an empty text counts as 0).
    if (elemento.attribute("prejuizoCompensar"))
        contexto.RegistrarPerdaRendaVariavel(FPrejuizoCompensar);
}

QString TFundoInv::RetornarMes(int mes)
{
    static const char* const MESES[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
    // Months count from 1 and the table from 0: month 3 takes MESES[2], "mar". The check keeps 0
    // and 13 from indexing outside the table, and the empty text they give is what RetornarXml
    // tests for.
    if (mes < 1 || mes > 12)
        return QString();
    return QString::fromLatin1(MESES[mes - 1]);
}

QString TFundoInv::RetornarXml(int mes) const
{
    const QString nome = RetornarMes(mes);
    // A month outside 1 to 12 yields empty text instead of an element without a name.
    if (nome.isEmpty())
        return QString();
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid during the call. It must not be stored for later use.
    return TMOBase::RetornarXml(nome.toLatin1().constData());
}
