#pragma once
// One payment made by the taxpayer (an item of "pagamentos"): code, payee and amounts.

#include <declaration/TMOBase.h>

class TPagamento final : public TMOSecao<TPagamento>
{
public:
    TPagamento();
    const TDescricaoElemento& Descricao() const override;
    // Writes the item; the payee's line breaks (carriage return and line feed) go into the file
    // as "#$A", the tax program's mark for them.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    MO_TEXTO(CpfDependente)
    MO_TEXTO(Codigo)   // two-digit code, see TCodigosPagamento.h
    MO_TEXTO(Tipo)     // "T" holder, "D" dependant, "A" alimony recipient
    MO_TEXTO(Indice)
    MO_TEXTO(ValorPago)
    MO_TEXTO(ParcelaNaoDedutivel)
    MO_TEXTO(NomeBeneficiario)
    MO_TEXTO(NitEmpregadoDomestico)
    MO_TEXTO(NiBeneficiario)   // payee's CPF or CNPJ
    MO_TEXTO(DependenteOuAlimentando)
    MO_TEXTO(CpfAlimentando)
    MO_TEXTO(ContribuicaoEntePatrocinador)
};
