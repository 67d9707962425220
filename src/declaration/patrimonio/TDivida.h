#pragma once
// One debt or encumbrance of the taxpayer (an item of "dividas").

#include <declaration/TMOBase.h>

class TDivida final : public TMOSecao<TDivida>
{
public:
    TDivida();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Codigo)
    MO_TEXTO(Indice)
    MO_TEXTO(ValorExercicioAtual)
    MO_TEXTO(ValorExercicioAnterior)
    MO_TEXTO(Discriminacao)
    MO_TEXTO(ValorPgtoAnual)
};
