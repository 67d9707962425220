#pragma once
// One paying source of the pension table of exempt income (an item of "pensaoQuadroAuxiliar").

#include <declaration/TMOBase.h>

class TPensaoQAItem final : public TMOSecao<TPensaoQAItem>
{
public:
    TPensaoQAItem();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Valor)   // pension
    MO_TEXTO(Tipo)    // "Titular" or "Dependente"
    MO_TEXTO(NomeFonte)
    MO_TEXTO(CpfBeneficiario)
    MO_TEXTO(ValorTotal)
    MO_TEXTO(ValorIRRF13Salario)
    MO_TEXTO(ValorIRRF)
    MO_TEXTO(Valor13Salario)
    MO_TEXTO(NiEmpresa)   // paying source's CNPJ or CPF
    MO_TEXTO(ValorPrevidenciaOficial)
};
