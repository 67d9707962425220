#pragma once
// The rural assets ("bens" of the rural activity), with the total value of the assets (derived,
// not written).

#include "TARBem.h"
#include <declaration/TColecao.h>

class TARBens final : public TColecao<TARBens, TARBem>
{
public:
    TARBens();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // Appends the assets read and derives their total value. Asset lists may stand in several
    // places of a file: an attribute of the list that a later one lacks keeps its earlier value.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // The element's text.
    QString RetornarXml() const;

    // Sum of the assets' values held, as money text.
    QString SomaValores() const;

    TARBem& GetItem(int indice) { return Items(indice); }
    const TARBem& GetItem(int indice) const { return Items(indice); }

    MO_TEXTO(UltimoIndiceGerado)
    MO_TEXTO(TotalAnterior)
    MO_TEXTO(TotalAtual)
    // Derived on load; the file does not carry it.
    MO_TEXTO(TotalBensRurais)

private:
    int FListasLidas = 0;   // asset lists read since the last clearing
};
