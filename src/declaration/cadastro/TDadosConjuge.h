#pragma once
// The spouse summary of a declaration ("conjuge"): the spouse's CPF and declared amounts.

#include <declaration/TMOBase.h>

class TDadosConjuge final : public TMOSecao<TDadosConjuge>
{
public:
    TDadosConjuge();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(BaseCalculoImposto)
    MO_TEXTO(CarneComImpComplementar)
    MO_TEXTO(CpfConjuge)
    MO_TEXTO(DecEntregou)
    MO_TEXTO(ImpRetidoFonte)
    MO_TEXTO(RendIsentoNaoTributaveis)
    MO_TEXTO(RendPJExigibilidadeSuspensa)
    MO_TEXTO(RendSujeitosTribExcl)
    MO_TEXTO(Resultado)
};
