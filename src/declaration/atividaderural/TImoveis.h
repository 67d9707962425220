#pragma once
// The rural properties of a country block ("identificacaoImovel").

#include "TImovel.h"
#include <declaration/TColecao.h>

class TImoveis final : public TColecao<TImoveis, TImovel>
{
public:
    // exterior: the block abroad (another item class name; "nirf" not written).
    explicit TImoveis(bool exterior = false);
    const TDescricaoElemento& Descricao() const override;

    // Appends a property of this block with its cleared values.
    TImovel& Add();
    // The element's text.
    QString RetornarXml(bool exterior) const;

    TImovel& GetItem(int indice) { return Items(indice); }
    const TImovel& GetItem(int indice) const { return Items(indice); }

    MO_TEXTO(UltimoIndiceGerado)

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    bool FExterior;
};
