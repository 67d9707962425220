#pragma once
// Consolidated data of a mixed foreign-currency operation ("dadoConsolidadoReaisME", or an item of
// its collection).

#include <declaration/TMOBase.h>

class TDadosConsolidados final : public TMOSecao<TDadosConsolidados>
{
public:
    TDadosConsolidados();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(cpf)
    MO_TEXTO(data)
    MO_TEXTO(imposto1)
    MO_TEXTO(imposto2)
    MO_TEXTO(impostoConsolidado)
    MO_TEXTO(numeroItem)
};
