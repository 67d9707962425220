// Paying legal entities of the holder or of the dependants.

#include "TColecaoRendPJ.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// Holds the paying entities, adds up their amounts and picks out the payer with the largest
// income. The FTitular flag chooses between two attribute tables and is passed on to each item
// that Add creates. The totals and FMaiorFontePagadora are refreshed only by CalcularTotais here,
// so they can lag behind the items until it is called.
constexpr const char* TIPO_ITENS = "serpro.ppgd.irpf.rendpj.RendPJTitular";

}   // namespace

TColecaoRendPJ::TColecaoRendPJ(bool v_bTitular) : FTitular(v_bTitular)
{
    LimparDados();
}

const TDescricaoElemento& TColecaoRendPJ::Descricao() const
{
    using T = TColecaoRendPJ;
    static const TDescricaoElemento titular{{
        Texto("niMaiorFontePagadora", &T::FMaiorFontePagadora),
        Fixo("tipoItens", TIPO_ITENS),
        Dinheiro("totaisContribuicaoPrevOficial", &T::FTotaisContribuicaoPrevOficial),
        Dinheiro("totaisDecimoTerceiro", &T::FTotaisDecimoTerceiro),
        Dinheiro("totaisIRRFDecimoTerceiro", &T::FTotaisIRRFDecimoTerceiro),
        Dinheiro("totaisImpostoRetidoFonte", &T::FTotaisImpostoRetidoFonte),
        Dinheiro("totaisRendRecebidoPJ", &T::FTotaisRendRecebidoPJ),
    }};
    // Differs from the holder's table only in tipoItens, which is kept in a field here; a change
    // to the other attributes belongs in both tables.
    static const TDescricaoElemento dependentes{{
        Texto("niMaiorFontePagadora", &T::FMaiorFontePagadora),
        Campo("tipoItens", &T::FTipoItens, TIPO_ITENS, TIPO_ITENS),
        Dinheiro("totaisContribuicaoPrevOficial", &T::FTotaisContribuicaoPrevOficial),
        Dinheiro("totaisDecimoTerceiro", &T::FTotaisDecimoTerceiro),
        Dinheiro("totaisIRRFDecimoTerceiro", &T::FTotaisIRRFDecimoTerceiro),
        Dinheiro("totaisImpostoRetidoFonte", &T::FTotaisImpostoRetidoFonte),
        Dinheiro("totaisRendRecebidoPJ", &T::FTotaisRendRecebidoPJ),
    }};
    return FTitular ? titular : dependentes;
}

TRendPJItem& TColecaoRendPJ::Add()
{
    TRendPJItem& item = TColecao::Add();
    // The item has to carry the same flag as its collection.
    item.DefinirTitular(FTitular);
    return item;
}

void TColecaoRendPJ::CalcularTotais()
{
    Valor rend, imposto, irrf13, decimo, contrib, maior;
    int posMaior = -1;
    for (int i = 0; i < Count(); ++i) {
        const TRendPJItem& it = Items(i);
        const Valor r = ConverteString(it.FRendRecebidoPJ);
        rend += r;
        imposto += ConverteString(it.FImpostoRetidoFonte);
        irrf13 += ConverteString(it.FIRRFDecimoTerceiro);
        decimo += ConverteString(it.FDecimoTerceiro);
        contrib += ConverteString(it.FContribuicaoPrevOficial);
        // The position test accepts the first item even when its income is zero, and the strict
        // comparison keeps the earlier item on a tie: 100,00, 300,00 and 300,00 select index 1.
        // Comparing amounts matters, because as text "90,00" would beat "100,00".
        if (posMaior < 0 || r > maior) {
            posMaior = i;
            maior = r;
        }
    }
    FTotaisRendRecebidoPJ = ConverteValor(rend, Arredonda::Truncar);
    FTotaisImpostoRetidoFonte = ConverteValor(imposto, Arredonda::Truncar);
    FTotaisIRRFDecimoTerceiro = ConverteValor(irrf13, Arredonda::Truncar);
    FTotaisDecimoTerceiro = ConverteValor(decimo, Arredonda::Truncar);
    FTotaisContribuicaoPrevOficial = ConverteValor(contrib, Arredonda::Truncar);
    // Without items posMaior is still -1, which must not reach Items().
    FMaiorFontePagadora = posMaior < 0 ? QString() : Items(posMaior).FNIFontePagadora;
}

TRendPJItem* TColecaoRendPJ::getRendPJItem(const QString& v_sCnpj)
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).FNIFontePagadora == v_sCnpj)
            return &Items(i);
    }
    return nullptr;
}
