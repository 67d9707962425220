#pragma once
// One rural asset (an item of "bens" of the rural activity).

#include <declaration/TMOBase.h>

class TARBem final : public TMOSecao<TARBem>
{
public:
    TARBem();
    const TDescricaoElemento& Descricao() const override;

    // Without "valor", the value is the current year's value, else "0,00".
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(Pais)
    MO_TEXTO(NomePais)
    MO_TEXTO(Codigo)
    MO_TEXTO(Valor)
    MO_TEXTO(Indice)
    MO_TEXTO(Discriminacao)
    MO_TEXTO(ValorExercicioAnterior)
    MO_TEXTO(ValorExercicioAtual)
};
