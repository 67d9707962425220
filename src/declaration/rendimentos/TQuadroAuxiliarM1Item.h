#pragma once
// One paying source of an exempt-income detail table (an item of a TQuadroAuxiliarM1).

#include <declaration/TMOBase.h>

class TQuadroAuxiliarM1Item final : public TMOSecao<TQuadroAuxiliarM1Item>
{
public:
    // quadro: the kind of the table that holds the item (TQuadroAuxiliarM1::BolsaEstudos ...);
    // it decides which attributes the item reads and writes.
    explicit TQuadroAuxiliarM1Item(int quadro = 0);
    const TDescricaoElemento& Descricao() const override;

    int Quadro() const { return FQuadro; }
    void DefinirQuadro(int quadro) { FQuadro = quadro; }

    MO_TEXTO(Valor)
    MO_TEXTO(Tipo)        // "tipoBeneficiario"
    MO_TEXTO(NomeFonte)   // "nomeFonte"; "nomeDoadorEspolio" in the transfers table
    MO_TEXTO(CpfBeneficiario)
    MO_TEXTO(CnpjEmpresa)
    MO_TEXTO(DescricaoRendimento)   // "other exempt income" table only
    MO_TEXTO(NiDoadorEspolio)       // transfers table only

private:
    int FQuadro = 0;
};
