#pragma once
// Rural revenue and expenses in Brazil ("receitasDespesas"): one element per month, named after
// the month, with the yearly totals.

#include "TRecDesp.h"
#include <declaration/TColecao.h>

class TReceitasDespesas final : public TColecao<TReceitasDespesas, TRecDesp>
{
public:
    TReceitasDespesas();
    const TDescricaoElemento& Descricao() const override;
    // Each month is written under the name it was read with.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;
    // The element's text.
    QString RetornarXml() const;

    TRecDesp& GetItem(int indice) { return Items(indice); }
    const TRecDesp& GetItem(int indice) const { return Items(indice); }

    MO_TEXTO(TotalReceita)
    MO_TEXTO(TotalDespesas)
};
