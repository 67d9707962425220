// One paying legal entity of the holder or of a dependant.

#include "TRendPJItem.h"

// Holds two attribute layouts for one item, and FTitular decides which of them Descricao returns.
// Both layouts point to the same fields, so code that uses the fields need not know which one
// applies.
TRendPJItem::TRendPJItem()
{
    LimparDados();
}

const TDescricaoElemento& TRendPJItem::Descricao() const
{
    using T = TRendPJItem;
    // Money is cleared to the empty text but read as "0,00" when absent.
    static const TDescricaoElemento titular{{
        Campo("IRRFDecimoTerceiro", &T::FIRRFDecimoTerceiro, "", "0,00"),
        Texto("NIFontePagadora", &T::FNIFontePagadora),
        Campo("contribuicaoPrevOficial", &T::FContribuicaoPrevOficial, "", "0,00"),
        Texto("dataComunicacaoSaida", &T::FDataComunicacaoSaida),
        Campo("decimoTerceiro", &T::FDecimoTerceiro, "", "0,00"),
        Campo("impostoRetidoFonte", &T::FImpostoRetidoFonte, "", "0,00"),
        Texto("nomeFontePagadora", &T::FNomeFontePagadora),
        Campo("rendRecebidoPJ", &T::FRendRecebidoPJ, "", "0,00"),
    }};
    // The holder's attributes plus three about the dependant, each set in its alphabetical place,
    // with capitals before small letters. An attribute common to both kinds of item has to be
    // added to both tables.
    static const TDescricaoElemento dependente{{
        Campo("IRRFDecimoTerceiro", &T::FIRRFDecimoTerceiro, "", "0,00"),
        Texto("NIFontePagadora", &T::FNIFontePagadora),
        Campo("contribuicaoPrevOficial", &T::FContribuicaoPrevOficial, "", "0,00"),
        Texto("cpfDependente", &T::FCpfDependente),
        Texto("dataComunicacaoSaida", &T::FDataComunicacaoSaida),
        Campo("decimoTerceiro", &T::FDecimoTerceiro, "", "0,00"),
        Texto("dependenteSaiuPaisMesmaDataDeclarante", &T::FDependenteSaiuPaisMesmaDataDeclarante),
        Campo("impostoRetidoFonte", &T::FImpostoRetidoFonte, "", "0,00"),
        Texto("nomeDependente", &T::FNomeDependente),
        Texto("nomeFontePagadora", &T::FNomeFontePagadora),
        Campo("rendRecebidoPJ", &T::FRendRecebidoPJ, "", "0,00"),
    }};
    // The tables are built once and shared, but the choice is made on each call, so a change
    // through DefinirTitular takes effect at the next Descricao.
    return FTitular ? titular : dependente;
}
