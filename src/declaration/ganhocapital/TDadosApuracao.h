#pragma once
// Assessment data of a real-estate or movable sale of the capital-gains statement
// ("dadosApuracao").

#include <declaration/TMOBase.h>

class TDadosApuracao final : public TMOSecao<TDadosApuracao>
{
public:
    TDadosApuracao();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Alienacao)
    MO_TEXTO(CodNatureza)
    MO_TEXTO(Cpf)
    MO_TEXTO(CustoPermuta)
    MO_TEXTO(DataAlienacao)
    MO_TEXTO(DataAquisicao)
    MO_TEXTO(ImpostoPago)
    MO_TEXTO(NumeroItem)
    MO_TEXTO(ValorAplicado)
};
