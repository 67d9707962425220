// One paying legal entity with suspended taxation.

#include "TRendPJESItem.h"

// Describes one item in two layouts, with and without the dependant's CPF, and lets FTitular pick
// between them.
TRendPJESItem::TRendPJESItem()
{
    LimparDados();
}

const TDescricaoElemento& TRendPJESItem::Descricao() const
{
    using T = TRendPJESItem;
    // A cleared amount is the empty text, while one absent from the file becomes "0,00".
    static const TDescricaoElemento titular{{
        Texto("NIFontePagadora", &T::FNIFontePagadora),
        Campo("depositoJudicial", &T::FDepositoJudicial, "", "0,00"),
        Texto("nomeFontePagadora", &T::FNomeFontePagadora),
        Campo("rendExigSuspensa", &T::FRendExigSuspensa, "", "0,00"),
    }};
    static const TDescricaoElemento dependente{{
        Texto("NIFontePagadora", &T::FNIFontePagadora),
        Texto("cpfDependente", &T::FCpfDependente),
        Campo("depositoJudicial", &T::FDepositoJudicial, "", "0,00"),
        Texto("nomeFontePagadora", &T::FNomeFontePagadora),
        Campo("rendExigSuspensa", &T::FRendExigSuspensa, "", "0,00"),
    }};
    // FTitular starts true, so a dependant's item needs DefinirTitular(false) before it is read or
    // written.
    return FTitular ? titular : dependente;
}
