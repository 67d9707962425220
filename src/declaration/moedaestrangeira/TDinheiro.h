#pragma once
// One foreign currency held in cash, with its disposals (an item of "especie").

#include "TDadosDinheiro.h"
#include "TParcelasDinheiro.h"
#include <declaration/TMOBase.h>

class TEspecie final : public TMOSecao<TEspecie>
{
public:
    TEspecie();
    const TDescricaoElemento& Descricao() const override;

    TDadosEspecie FDadosEspecie;
    TParcelasEspecie FParcelasEspecie;

    TDadosEspecie& DadosEspecie() { return FDadosEspecie; }
    const TDadosEspecie& DadosEspecie() const { return FDadosEspecie; }
    TParcelasEspecie& ParcelasEspecie() { return FParcelasEspecie; }
    const TParcelasEspecie& ParcelasEspecie() const { return FParcelasEspecie; }

protected:
    TMOBase* SubElemento(int indice) override;
};
