#pragma once
// One rural debt (an item of "dividas" of a country block).

#include <declaration/TMOBase.h>

class TARDivida final : public TMOSecao<TARDivida>
{
public:
    TARDivida();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Discriminacao)
    MO_TEXTO(ContraidasAteExercicioAtual)
    MO_TEXTO(ContraidasAteExercicioAnterior)
};
