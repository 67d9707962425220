// One asset or right of the taxpayer.

#include "TBem.h"

TBem::TBem()
{
    LimparDados();
}

// Values are read as they stand; a missing attribute reads as empty, except the two year-end
// values ("0,00"). "areaTotal" is cleared to "0,0" but reads as empty when missing.
const TDescricaoElemento& TBem::Descricao() const
{
    using T = TBem;
    static const TDescricaoElemento d{
        {
            Campo("areaTotal", &T::FAreaTotal, "0,0", ""),
            Texto("bairro", &T::FBairro),
            Texto("cep", &T::FCep),
            Texto("cidade", &T::FCidade),
            Texto("codigo", &T::FCodigo),
            Texto("complemento", &T::FComplemento),
            Texto("discriminacao", &T::FDiscriminacao),
            Texto("grupo", &T::FGrupo),
            Texto("indice", &T::FIndice),
            Texto("logradouro", &T::FLogradouro),
            Texto("matricula", &T::FMatricula),
            Texto("municipio", &T::FMunicipio),
            Texto("nomeCartorio", &T::FNomeCartorio),
            Texto("nomeMunicipio", &T::FNomeMunicipio),
            Texto("nomePais", &T::FNomePais),
            Texto("numero", &T::FNumero),
            Texto("pais", &T::FPais),
            Texto("registrado", &T::FRegistrado),
            Texto("registro", &T::FRegistro),
            Texto("registroBem", &T::FRegistroBem),
            Texto("uf", &T::FUf),
            Texto("unidade", &T::FUnidade),
            Dinheiro("valorExercicioAnterior", &T::FValorExercicioAnterior),
            Dinheiro("valorExercicioAtual", &T::FValorExercicioAtual),
        },
        {"participacoesInventario"}};
    return d;
}

TMOBase* TBem::SubElemento(int indice)
{
    return indice == 0 ? &FParticipacoesInventario : nullptr;
}
