// The rural properties of a country block.

#include "TImoveis.h"

// Holds the properties of one country block; the flag given at construction picks the item class
// name and is passed on to each property added.
TImoveis::TImoveis(bool exterior) : FExterior(exterior)
{
    LimparDados();
}

const TDescricaoElemento& TImoveis::Descricao() const
{
    using T = TImoveis;
    static const TDescricaoElemento brasil{{
        Fixo("tipoItens", "serpro.ppgd.irpf.atividaderural.brasil.ImovelARBrasil"),
        Texto("ultimoIndiceGerado", &T::FUltimoIndiceGerado),
    }};
    static const TDescricaoElemento exterior{{
        Fixo("tipoItens", "serpro.ppgd.irpf.atividaderural.brasil.ImovelAR"),
        Texto("ultimoIndiceGerado", &T::FUltimoIndiceGerado),
    }};
    return FExterior ? exterior : brasil;
}

TImovel& TImoveis::Add()
{
    // NovoItemBase comes through here as well, so the flag is set before the caller fills the
    // property.
    TImovel& i = TColecao::Add();
    i.DefinirExterior(FExterior);
    return i;
}

QString TImoveis::RetornarXml(bool exterior) const
{
    if (exterior == FExterior)
        return TMOBase::RetornarXml("identificacaoImovel");
    // Writing for the other kind of block uses a temporary list, leaving this one unchanged. The
    // assignment also copies the source's flag, so the flag must be set again after it.
    TImoveis outro(exterior);
    outro.FUltimoIndiceGerado = FUltimoIndiceGerado;
    for (int i = 0; i < Count(); ++i) {
        TImovel& item = outro.Add();
        item = Items(i);
        item.DefinirExterior(exterior);
    }
    return outro.TMOBase::RetornarXml("identificacaoImovel");
}
