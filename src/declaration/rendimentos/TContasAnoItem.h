#pragma once
// One payment received from an individual in a month of the yearly account block ("item").

#include <declaration/TMOBase.h>

class TContasAnoItem final : public TMOSecao<TContasAnoItem>
{
public:
    TContasAnoItem();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(CpfBeneficiarioServico)
    MO_TEXTO(CpfContribuinte)
    MO_TEXTO(CpfTitularPagamento)
    MO_TEXTO(DataMesAno)
    MO_TEXTO(IndBeneficiarioNaoPossuiCPF)
    MO_TEXTO(IndTitularEhBeneficiario)
    MO_TEXTO(NomeMes)   // always the name of the entry's month, never what the file says
    MO_TEXTO(Valor)
};
