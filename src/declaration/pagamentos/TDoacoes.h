#pragma once
// The donations made by the taxpayer ("doacoes").

#include "TDoacao.h"
#include <declaration/TColecao.h>

class TDoacoes final : public TColecao<TDoacoes, TDoacao>
{
public:
    TDoacoes();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(TotalDeducaoIncentivo)
    MO_TEXTO(UltimoIndiceGerado)
};
