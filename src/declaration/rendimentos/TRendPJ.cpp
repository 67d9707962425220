// Income from legal entities.

#include "TRendPJ.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

// Ties the holder's and the dependants' collections into one section. Descricao names the two
// child elements, SubElemento gives the collection at the same position, and CalcularTotais works
// both collections out before it adds their totals.
TRendPJ::TRendPJ()
{
    // A new declaration writes what a cleared one writes.
    LimparDados();
}

const TDescricaoElemento& TRendPJ::Descricao() const
{
    static const TDescricaoElemento d{
        {Dinheiro("totalRendRecebPessoaJuridica", &TRendPJ::FTotalRendRecebPessoaJuridica)},
        {"colecaoRendPJTitular", "colecaoRendPJDependente"}};
    return d;
}

TMOBase* TRendPJ::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FColecaoRendPJTitular;
    case 1: return &FColecaoRendPJDependentes;
    default: return nullptr;
    }
}

void TRendPJ::CalcularTotais()
{
    FColecaoRendPJTitular.CalcularTotais();
    FColecaoRendPJDependentes.CalcularTotais();
    // Must follow the two calls above, since it adds the totals the collections hold as text:
    // "100,00" and "250,50" give "350,50".
    FTotalRendRecebPessoaJuridica =
        ConverteValor(ConverteString(FColecaoRendPJTitular.FTotaisRendRecebidoPJ)
                          + ConverteString(FColecaoRendPJDependentes.FTotaisRendRecebidoPJ),
                      Arredonda::Truncar);
}
