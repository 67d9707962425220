#pragma once
// The herd movement of a country block ("movimentacaoRebanho"): one element per kind of herd,
// named after the kind.

#include "TRebanho.h"
#include <declaration/TColecao.h>

class TMovimentacaoRebanho final : public TColecao<TMovimentacaoRebanho, TRebanho>
{
public:
    TMovimentacaoRebanho();
    const TDescricaoElemento& Descricao() const override;
    // Each kind is written under the name it was read with.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;
    // The element's text.
    QString RetornarXml() const;

    TRebanho& GetItem(int indice) { return Items(indice); }
    const TRebanho& GetItem(int indice) const { return Items(indice); }
};
