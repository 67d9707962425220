#pragma once
// One rural property (an item of "identificacaoImovel"), in Brazil or abroad.

#include <declaration/TMOBase.h>

class TImovel final : public TMOSecao<TImovel>
{
public:
    explicit TImovel(bool exterior = false);
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // A property abroad keeps the "nirf" it was read with and writes it back in its place.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    bool Exterior() const { return FExterior; }
    void DefinirExterior(bool exterior) { FExterior = exterior; }

    MO_TEXTO(Nome)
    MO_TEXTO(Codigo)
    MO_TEXTO(Indice)
    MO_TEXTO(Participacao)
    MO_TEXTO(Nirf)
    MO_TEXTO(Localizacao)
    MO_TEXTO(CondicaoExploracao)
    MO_TEXTO(Area)

private:
    bool FExterior;
    bool FNirfLido = false;   // abroad: the file carried "nirf"
};
