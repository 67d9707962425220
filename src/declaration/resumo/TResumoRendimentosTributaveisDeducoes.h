#pragma once
// The summary's taxable income and deductions ("rendimentosTributaveisDeducoes"). An absent
// value reads "0.00", with a full stop, as the tax program's files have it.

#include <declaration/TMOBase.h>

class TResumoRendimentosTributaveisDeducoes final
    : public TMOSecao<TResumoRendimentosTributaveisDeducoes>
{
public:
    TResumoRendimentosTributaveisDeducoes();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(LivroCaixa)
    MO_TEXTO(Dependentes)
    MO_TEXTO(TotalRendimentos)
    MO_TEXTO(TotalDeducoes)
    MO_TEXTO(RendTributavelAR)
    MO_TEXTO(RendRecebidoPJTitular)
    MO_TEXTO(RendRecebidoPJDependentes)
    MO_TEXTO(RendRecebidoPFEXTTitular)
    MO_TEXTO(RendRecebidoPFEXTDependentes)
    MO_TEXTO(RendRecebidoAcmTitular)
    MO_TEXTO(RendRecebidoAcmDependentes)
    MO_TEXTO(PrevidenciaOficialRRA)
    MO_TEXTO(PrevidenciaOficial)
    MO_TEXTO(PrevidenciaFAPI)
    MO_TEXTO(PensaoCartoral)
    MO_TEXTO(PensaoAlimenticiaRRA)
    MO_TEXTO(PensaoAlimenticia)
    MO_TEXTO(DespesasMedicas)
    MO_TEXTO(DespesasInstrucao)
};
