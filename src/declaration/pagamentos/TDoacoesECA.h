#pragma once
// The donations to the municipal, state and national funds for children and adolescents
// ("colecaoEstatutoCriancaAdolescente").

#include "TDoacaoECA.h"
#include <declaration/TColecao.h>

class TDoacoesECA final : public TColecao<TDoacoesECA, TDoacaoECA>
{
public:
    TDoacoesECA();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(TotalDeducaoIncentivoBruto)
    MO_TEXTO(TotalDeducaoIncentivoLiquido)
};
