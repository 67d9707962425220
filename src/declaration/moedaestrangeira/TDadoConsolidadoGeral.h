#pragma once
// One record of the general consolidation of the foreign-currency gains.

#include <declaration/TMOBase.h>

class TDadoConsolidadoGeral final : public TMOSecao<TDadoConsolidadoGeral>
{
public:
    TDadoConsolidadoGeral();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(cpf)
    MO_TEXTO(exclusivoBens)
    MO_TEXTO(exclusivoEspecie)
    MO_TEXTO(impostoBens)
    MO_TEXTO(impostoEspecie)
    MO_TEXTO(isentoBens)
};
