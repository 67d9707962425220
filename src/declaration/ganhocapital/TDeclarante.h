#pragma once
// One person for whom the capital-gains statement is made (an item of "declarantes").

#include <declaration/TMOBase.h>

class TDeclarante final : public TMOSecao<TDeclarante>
{
public:
    TDeclarante();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(cpf)
    MO_TEXTO(dataFimPermanencia)
    MO_TEXTO(dataInicioPermanencia)
    MO_TEXTO(nome)
    MO_TEXTO(paisDeclarante)
    MO_TEXTO(valorExclusivo)
    MO_TEXTO(valorImpostoDevido)
    MO_TEXTO(valorImpostoDiferidoAnosPosteriores)
    MO_TEXTO(valorImpostoPago)
    MO_TEXTO(valorPequeno)
    MO_TEXTO(valorReducao)
    MO_TEXTO(valorUnicoImovel)
};
