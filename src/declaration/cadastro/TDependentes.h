/*
 * Keeps the dependants in a typed collection that takes its storage and loading from the base, and
 * adds one call that appends an item with its fields filled.
 */
#pragma once
// The taxpayer's dependants ("dependentes").

#include "TDependente.h"
#include <declaration/TColecao.h>

class TDependentes final : public TColecao<TDependentes, TDependente>
{
public:
    TDependentes();
    const TDescricaoElemento& Descricao() const override;

    TDependente& AddDependente(const QString& v_sCodigo, const QString& v_sCpf,
                               const QString& v_sNome, const QString& v_dtDataNascimento,
                               const QString& v_sSaidaPaisMesmaData);
};
