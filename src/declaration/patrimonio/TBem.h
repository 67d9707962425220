/*
 * Declares an asset as a set of text fields plus one nested collection of inventory shares.
 * Descricao maps the fields to attributes, and SubElemento hands out the nested collection.
 */
#pragma once
// One asset or right of the taxpayer (an item of "bens").

#include "TParticipacoesInventario.h"
#include <declaration/TMOBase.h>

class TBem final : public TMOSecao<TBem>
{
public:
    TBem();
    const TDescricaoElemento& Descricao() const override;

    // The order here is free: Descricao binds each field to its attribute by name.
    MO_TEXTO(Uf)
    MO_TEXTO(Pais)
    MO_TEXTO(Numero)
    MO_TEXTO(NomePais)
    MO_TEXTO(Municipio)
    MO_TEXTO(Logradouro)
    MO_TEXTO(Complemento)
    MO_TEXTO(Cidade)
    MO_TEXTO(Cep)
    MO_TEXTO(Bairro)
    MO_TEXTO(Codigo)
    MO_TEXTO(Indice)
    MO_TEXTO(ValorExercicioAtual)
    MO_TEXTO(ValorExercicioAnterior)
    MO_TEXTO(Unidade)
    MO_TEXTO(Registro)
    MO_TEXTO(Registrado)
    MO_TEXTO(NomeMunicipio)
    MO_TEXTO(NomeCartorio)
    MO_TEXTO(Matricula)
    MO_TEXTO(Discriminacao)
    MO_TEXTO(AreaTotal)
    MO_TEXTO(RegistroBem)
    MO_TEXTO(Grupo)

    // The shares of an inventory, kept with the values read.
    TParticipacoesInventario FParticipacoesInventario;
    // Returns the member itself, so changes made through it alter this asset.
    TParticipacoesInventario& ParticipacoesInventario() { return FParticipacoesInventario; }
    const TParticipacoesInventario& ParticipacoesInventario() const
    {
        return FParticipacoesInventario;
    }

protected:
    // Index 0 gives FParticipacoesInventario, matching the one name listed in Descricao; other
    // indices give null.
    TMOBase* SubElemento(int indice) override;
};
