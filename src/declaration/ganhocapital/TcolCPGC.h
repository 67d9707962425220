#pragma once
// The instalments received of a capital-gains sale, month by month, with their totals.

#include "TCPGC.h"
#include <declaration/TColecao.h>

class TcolCPGC final : public TColecao<TcolCPGC, TCPGC>
{
public:
    TcolCPGC();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(PercentualDiferimento)
    MO_TEXTO(TotalGanhoCapital)
    MO_TEXTO(TotalImpostoAposComp)
    MO_TEXTO(TotalImpostoDevido)
    MO_TEXTO(TotalImpostoPago)
    MO_TEXTO(TotalImpostoRendaFonte)
    MO_TEXTO(TotalValorRecebido)
};
