#pragma once
// The donations to electoral campaigns ("doacoesEleitorais"; older files hold them in a
// "doacoes" element whose "tipoItens" names the electoral class).

#include "TDoacaoEleitoral.h"
#include <declaration/TColecao.h>

class TDoacoesEleitorais final : public TColecao<TDoacoesEleitorais, TDoacaoEleitoral>
{
public:
    TDoacoesEleitorais();
    const TDescricaoElemento& Descricao() const override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(TotalDoacoes)
};
