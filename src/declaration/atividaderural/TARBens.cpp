// The rural assets.

#include "TARBens.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

// Keeps one list of rural assets that several loads may fill, with the total of their values. Each
// load appends its assets, puts back the list attributes the element lacks and sums again;
// LimparDados sets the count of loads back to zero.
TARBens::TARBens()
{
    LimparDados();
}

const TDescricaoElemento& TARBens::Descricao() const
{
    using T = TARBens;
    // "ultimoIndiceGerado" before the totals, as the tax program writes it.
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.atividaderural.BemAR"),
        Texto("ultimoIndiceGerado", &T::FUltimoIndiceGerado),
        Dinheiro("totalAnterior", &T::FTotalAnterior),
        Dinheiro("totalAtual", &T::FTotalAtual),
    }};
    return d;
}

void TARBens::LimparDados()
{
    TColecao::LimparDados();
    FTotalBensRurais = QStringLiteral("0,00");
    FListasLidas = 0;
}

void TARBens::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Copied before the base load, which can replace them even when the element lacks the
    // attributes.
    const QString ultimo = FUltimoIndiceGerado;
    const QString anterior = FTotalAnterior;
    const QString atual = FTotalAtual;
    TColecao::CarregarDados(elemento, contexto);
    // The first load has nothing earlier to keep. If the first list has totalAtual="100,00" and
    // the second has none, "100,00" stays.
    if (FListasLidas > 0) {
        if (!elemento.attribute("ultimoIndiceGerado"))
            FUltimoIndiceGerado = ultimo;
        if (!elemento.attribute("totalAnterior"))
            FTotalAnterior = anterior;
        if (!elemento.attribute("totalAtual"))
            FTotalAtual = atual;
    }
    ++FListasLidas;
    FTotalBensRurais = SomaValores();
}

QString TARBens::SomaValores() const
{
    // Adds up the whole list each time, so repeated calls count no asset twice.
    Valor soma;
    for (int i = 0; i < Count(); ++i)
        soma += ConverteString(Items(i).FValor);
    return ConverteValor(soma, Arredonda::Truncar);
}

QString TARBens::RetornarXml() const
{
    return TMOBase::RetornarXml("bens");
}
