/*
 * Stores the nine consolidated amounts of a sale as text, cleared on construction and tied to
 * their attributes by Descricao; the class itself does no calculation.
 */
#pragma once
// Consolidated tax values of a capital-gains sale ("consolidacao").

#include <declaration/TMOBase.h>

class TConsolidacao final : public TMOSecao<TConsolidacao>
{
public:
    TConsolidacao();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(impPagarDevidoRefExercicio)
    MO_TEXTO(impPagarDifAnosAnteriores)
    MO_TEXTO(impPagarDifAnosPosteriores)
    MO_TEXTO(impPagarRefExercicio)
    MO_TEXTO(impPagarTotal)
    MO_TEXTO(impPagoTotal)
    MO_TEXTO(impRetidoFonte)
    MO_TEXTO(rendIsentosTotal)
    MO_TEXTO(rendTribExclusivaTotal)
};
