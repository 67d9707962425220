// Paying legal entities with suspended taxation of the holder or of the dependants.

#include "TColecaoRendPJES.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// Holds the payers whose taxation is suspended and adds up their income and judicial deposits.
// FTitular selects the attribute table and is copied to each item that Add creates. CalcularTotais
// has to be called again after items change, as nothing else here recomputes the totals.
constexpr const char* TIPO_ITENS =
    "serpro.ppgd.irpf.rendpjexigibilidade.RendPJComExigibilidadeTitular";

}   // namespace

TColecaoRendPJES::TColecaoRendPJES(bool v_bTitular) : FTitular(v_bTitular)
{
    LimparDados();
}

const TDescricaoElemento& TColecaoRendPJES::Descricao() const
{
    using T = TColecaoRendPJES;
    // Totals are empty when cleared, "0,00" when absent from the file.
    static const TDescricaoElemento titular{{
        Fixo("tipoItens", TIPO_ITENS),
        Campo("totaisDepositoJudicial", &T::FTotaisDepositoJudicial, "", "0,00"),
        Campo("totaisRendPJExigSuspensa", &T::FTotaisRendPJExigSuspensa, "", "0,00"),
    }};
    // Only tipoItens differs from the holder's table: here it is a field, so a value read from the
    // file is kept.
    static const TDescricaoElemento dependentes{{
        Campo("tipoItens", &T::FTipoItens, TIPO_ITENS, TIPO_ITENS),
        Campo("totaisDepositoJudicial", &T::FTotaisDepositoJudicial, "", "0,00"),
        Campo("totaisRendPJExigSuspensa", &T::FTotaisRendPJExigSuspensa, "", "0,00"),
    }};
    return FTitular ? titular : dependentes;
}

TRendPJESItem& TColecaoRendPJES::Add()
{
    // Qualified with the base name, as a plain Add() would call itself.
    TRendPJESItem& item = TColecao::Add();
    item.DefinirTitular(FTitular);
    return item;
}

void TColecaoRendPJES::CalcularTotais()
{
    Valor rend, deposito;
    for (int i = 0; i < Count(); ++i) {
        rend += ConverteString(Items(i).FRendExigSuspensa);
        deposito += ConverteString(Items(i).FDepositoJudicial);
    }
    // Even without items this writes a formatted zero, so the totals no longer have the empty text
    // they get when cleared.
    FTotaisRendPJExigSuspensa = ConverteValor(rend, Arredonda::Truncar);
    FTotaisDepositoJudicial = ConverteValor(deposito, Arredonda::Truncar);
}

TRendPJESItem* TColecaoRendPJES::getRendPJESItem(const QString& v_sCnpj)
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).FNIFontePagadora == v_sCnpj)
            return &Items(i);
    }
    return nullptr;
}
