#pragma once
// One dependant of the taxpayer (an item of "dependentes").

#include <declaration/TMOBase.h>

class TDependente final : public TMOSecao<TDependente>
{
public:
    TDependente();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Codigo)
    MO_TEXTO(Cpf)
    MO_TEXTO(DataNascimento)
    MO_TEXTO(SaidaPaisMesmaData)
    MO_TEXTO(Nome)
};
