#pragma once
// One paying source of an exclusive-taxation detail table (an item of a TQuadroAuxiliar).

#include <declaration/TMOBase.h>

class TQuadroAuxiliarItem final : public TMOSecao<TQuadroAuxiliarItem>
{
public:
    // quadro: the kind of the table that holds the item (TQuadroAuxiliar::RendAplicacoes ...);
    // only the "other income" table reads and writes the description.
    explicit TQuadroAuxiliarItem(int quadro = 0);
    const TDescricaoElemento& Descricao() const override;

    int Quadro() const { return FQuadro; }
    void DefinirQuadro(int quadro) { FQuadro = quadro; }

    MO_TEXTO(Valor)
    MO_TEXTO(Tipo)   // "tipoBeneficiario"
    MO_TEXTO(NomeFonte)
    MO_TEXTO(CpfBeneficiario)
    MO_TEXTO(CnpjEmpresa)
    MO_TEXTO(DescricaoRendimento)   // "other income" table only

private:
    int FQuadro = 0;
};
