#pragma once
// Rural revenue and expenses in one country abroad (an item of the block abroad's
// "receitasDespesas").

#include <declaration/TMOBase.h>

class TRecDespExt final : public TMOSecao<TRecDespExt>
{
public:
    TRecDespExt();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Pais)
    MO_TEXTO(DespesaCusteio)
    MO_TEXTO(ResultadoI_EmDolar)
    MO_TEXTO(ResultadoIMoedaOriginal)
    MO_TEXTO(ReceitaBruta)
    MO_TEXTO(DescricaoPais)
};
