// One rural property.

#include "TImovel.h"

namespace {

// Describes a rural property with or without "nirf"; abroad, the attribute is included only when
// the element read carried it.
std::vector<TAtributo> Atributos(bool comNirf)
{
    using T = TImovel;
    std::vector<TAtributo> a{
        Texto("area", &T::FArea),
        Texto("codigo", &T::FCodigo),
        Texto("condicaoExploracao", &T::FCondicaoExploracao),
        Texto("indice", &T::FIndice),
        Texto("localizacao", &T::FLocalizacao),
        Texto("nirf", &T::FNirf),
        Texto("nome", &T::FNome),
        Texto("participacao", &T::FParticipacao),
    };
    // Position 5, counted from zero, is "nirf"; an attribute inserted before it would make this
    // drop the wrong one.
    if (!comNirf)
        a.erase(a.begin() + 5);
    return a;
}

}   // namespace

TImovel::TImovel(bool exterior) : FExterior(exterior)
{
    LimparDados();
}

const TDescricaoElemento& TImovel::Descricao() const
{
    static const TDescricaoElemento comNirf{Atributos(true)};
    static const TDescricaoElemento semNirf{Atributos(false)};
    // The tax program writes "nirf" for properties in Brazil only.
    return FExterior && !FNirfLido ? semNirf : comNirf;
}

void TImovel::LimparDados()
{
    FNirfLido = false;
    TMOSecao::LimparDados();
    // Cleared by hand, because the description in use for a property abroad may lack this field.
    FNirf.clear();
}

void TImovel::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Set before the base load, because Descricao answers by this flag. In Brazil it stays false
    // and "nirf" is described anyway.
    FNirfLido = FExterior && elemento.attribute("nirf");
    TMOSecao::CarregarDados(elemento, contexto);
}
