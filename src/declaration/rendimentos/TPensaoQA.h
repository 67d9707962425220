#pragma once
// The pension table of exempt income ("pensaoQuadroAuxiliar"): pensions, 13th salaries, withheld
// tax and official pension contributions per paying source, with holder and dependant totals.

#include "TPensaoQAItem.h"
#include <declaration/TColecao.h>

class TPensaoQA final : public TColecao<TPensaoQA, TPensaoQAItem>
{
public:
    TPensaoQA();
    const TDescricaoElemento& Descricao() const override;

    // The table's element as the tax program writes it.
    QString RetornarXml() const { return TMOBase::RetornarXml("pensaoQuadroAuxiliar"); }
    using TMOBase::RetornarXml;

    // The nine totals from the items; each is held as money text, so it is rounded to cents
    // after each item. Holder and dependant totals take only the items whose "tipoBeneficiario"
    // is exactly "Titular" or "Dependente".
    void CalculaTotais();
    // Pensions and 13th salaries of the items added exactly (rounded by whoever stores the sum).
    Valor Soma() const;

    MO_TEXTO(Totais)
    MO_TEXTO(TotalRendimento)
    MO_TEXTO(TotalIRRFTitular)
    MO_TEXTO(TotalIRRFDependentes)
    MO_TEXTO(TotalIRRF13SalarioTitular)
    MO_TEXTO(TotalIRRF13SalarioDependentes)
    MO_TEXTO(Total13Salario)
    MO_TEXTO(TotalPrevOficialDependentes)   // "totalPrevidenciaOficialDependentes"
    MO_TEXTO(TotalPrevOficialTitular)       // "totalPrevidenciaOficialTitular"
};
