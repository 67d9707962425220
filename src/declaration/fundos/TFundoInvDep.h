#pragma once
// One dependant's investment-fund statement (an item of "fundosInvestimentosDependente"), keyed
// by the dependant's CPF.

#include "TFundoInvestimento.h"
#include <declaration/TMOBase.h>

class TFundoInvDep final : public TMOSecao<TFundoInvDep>
{
public:
    TFundoInvDep();
    const TDescricaoElemento& Descricao() const override;

    // The item's first child element is its statement, whatever its name.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(Cpf)
    TFundoInvestimento FFundoInvestimento;

    TFundoInvestimento& FundoInvestimento() { return FFundoInvestimento; }
    const TFundoInvestimento& FundoInvestimento() const { return FFundoInvestimento; }

protected:
    TMOBase* SubElemento(int indice) override;
};
