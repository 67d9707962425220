// The taxpayer's registration data of a declaration.

#include "TDadosContribuinte.h"

#include <common/ServicosDeclaracao.h>

TDadosContribuinte::TDadosContribuinte()
{
    // In a constructor body a virtual call reaches this class's own override, so the
    // municipality's name is cleared along with the table's fields.
    LimparDados();
}

const TDescricaoElemento& TDadosContribuinte::Descricao() const
{
    using T = TDadosContribuinte;
    // Several attributes fill a member of another name: "municipio" goes to FMunicipioCodigo,
    // "pais" to FPaisCodigo and "codigoExterior" to FExteriorCodigo. FMunicipioDescricao has no
    // entry because it comes from a lookup.
    static const TDescricaoElemento d{{
        Texto("bairro", &T::FBairro),
        Texto("bairroExt", &T::FExteriorBairro),
        Texto("celular", &T::FCelular),
        Texto("cep", &T::FCep),
        Texto("cepExt", &T::FExteriorCep),
        Texto("cidade", &T::FCidade),
        Texto("codigoExterior", &T::FExteriorCodigo),
        Texto("complemento", &T::FComplemento).Aparado(),
        Texto("complementoExt", &T::FExteriorComplemento),
        Texto("conjuge", &T::FConjuge),
        Texto("cpfConjuge", &T::FCPFConjuge),
        Texto("cpfProcurador", &T::FCpfProcurador).SeVazio(" . . - "),
        Texto("dataNascimento", &T::FDataNascimento).SeVazio("// "),
        Texto("ddd", &T::FDDD),
        Texto("dddCelular", &T::FDDDCelular),
        Texto("ddi", &T::FDDI),
        Texto("deficiente", &T::FDeficiente),
        Texto("email", &T::FEmail),
        Texto("exterior", &T::FExterior),
        Texto("logradouro", &T::FLogradouro).Aparado(),
        Texto("logradouroExt", &T::FExteriorLogradouro),
        Texto("municipio", &T::FMunicipioCodigo),
        Texto("naturezaOcupacao", &T::FNaturezaOcupacao),
        Texto("nomePais", &T::FPaisNome),
        Texto("numero", &T::FNumero).Aparado(),
        Texto("numeroExt", &T::FExteriorNumero),
        Texto("ocupacaoPrincipal", &T::FOcupacaoPrincipal),
        Texto("pais", &T::FPaisCodigo),
        Texto("registroProfissional", &T::FregistroProfissional),
        Texto("telefone", &T::FTelefone),
        Texto("telefoneExt", &T::FTelefoneExterior),
        Texto("tipoLogradouro", &T::FTipoLogradouro).Aparado(),
        Texto("tituloEleitor", &T::FTituloEleitor),
        Texto("uf", &T::FUF),
    }};
    return d;
}

void TDadosContribuinte::LimparDados()
{
    TMOSecao::LimparDados();
    // The base cannot find this member through Descricao(), so it has to be emptied by hand.
    FMunicipioDescricao.clear();
}

void TDadosContribuinte::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Must run first, since the lookup below depends on the municipality code it reads.
    TMOSecao::CarregarDados(elemento, contexto);
    // Emptied before the two ways out that set no name, an empty code and a failed lookup.
    // Otherwise an object loaded a second time would show the previous municipality beside the new
    // code.
    FMunicipioDescricao.clear();
    if (FMunicipioCodigo.isEmpty())
        return;
    const Resultado<QString> nome = LerMunicipio(FMunicipioCodigo);
    if (nome) {
        FMunicipioDescricao = nome.Valor();
        return;
    }
    // The name is only shown: the load goes on without it.
    contexto.RegistrarAviso(
        QStringLiteral("Leitura do contribuinte"),
        QStringLiteral("Nome do município %1 não lido: %2").arg(FMunicipioCodigo, nome.Erro()));
}
