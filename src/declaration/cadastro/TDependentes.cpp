// The taxpayer's dependants.

#include "TDependentes.h"

TDependentes::TDependentes()
{
    LimparDados();
}

const TDescricaoElemento& TDependentes::Descricao() const
{
    // The item type is a constant text with no member behind it.
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.dependentes.Dependente"),
    }};
    return d;
}

// Fills the item that Add() supplies and returns a reference to it, so the caller can go on
// changing it. A repeated CPF or code is not looked for.
TDependente& TDependentes::AddDependente(const QString& v_sCodigo, const QString& v_sCpf,
                                         const QString& v_sNome, const QString& v_dtDataNascimento,
                                         const QString& v_sSaidaPaisMesmaData)
{
    TDependente& d = Add();
    d.FCodigo = v_sCodigo;
    d.FCpf = v_sCpf;
    d.FNome = v_sNome;
    d.FDataNascimento = v_dtDataNascimento;
    d.FSaidaPaisMesmaData = v_sSaidaPaisMesmaData;
    return d;
}
