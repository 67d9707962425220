// The rural debts of a country block.

#include "TARDividas.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

// Holds the debts of a country block and derives two totals from them, once the collection has
// read its items.
TARDividas::TARDividas()
{
    LimparDados();
}

const TDescricaoElemento& TARDividas::Descricao() const
{
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.atividaderural.DividaAR"),
    }};
    return d;
}

void TARDividas::LimparDados()
{
    TColecao::LimparDados();
    // The totals are not in the description, so they are reset by hand; otherwise a cleared list
    // would still show old sums.
    FTotalContraidaAteExercicioAtual = QStringLiteral("0,00");
    FTotalContraidaAteExercicioAnterior = QStringLiteral("0,00");
}

void TARDividas::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    TColecao::CarregarDados(elemento, contexto);
    // Sums the whole list anew instead of adding to the old totals, so a second load counts no
    // debt twice: "10,00" and "5,50" give "15,50".
    Valor atual, anterior;
    for (int i = 0; i < Count(); ++i) {
        atual += ConverteString(Items(i).FContraidasAteExercicioAtual);
        anterior += ConverteString(Items(i).FContraidasAteExercicioAnterior);
    }
    FTotalContraidaAteExercicioAtual = ConverteValor(atual, Arredonda::Truncar);
    FTotalContraidaAteExercicioAnterior = ConverteValor(anterior, Arredonda::Truncar);
}

QString TARDividas::RetornarXml() const
{
    return TMOBase::RetornarXml("dividas");
}
