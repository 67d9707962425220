#pragma once
// One instalment received of a capital-gains sale (an item of "colecaoParcelaAlienacao").

#include <declaration/TMOBase.h>

class TCPGC final : public TMOSecao<TCPGC>
{
public:
    TCPGC();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(CodNatureza)
    MO_TEXTO(GanhoCapital)
    MO_TEXTO(ImpostoAposComp)
    MO_TEXTO(ImpostoDevido)
    MO_TEXTO(ImpostoPago)
    MO_TEXTO(ImpostoRendaFonte)
    MO_TEXTO(MesRecebimento)
    MO_TEXTO(NumeroItem)
    MO_TEXTO(ValorRecebido)
};
