#pragma once
// The taxpayer's registration data of a declaration ("contribuinte"): address in Brazil and
// abroad, telephones, e-mail, birth date, occupation, spouse and attorney.

#include <declaration/TMOBase.h>

class TDadosContribuinte final : public TMOSecao<TDadosContribuinte>
{
public:
    TDadosContribuinte();
    const TDescricaoElemento& Descricao() const override;
    void LimparDados() override;
    // Also looks up the municipality's name from its code.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(Bairro)
    MO_TEXTO(ExteriorBairro)
    MO_TEXTO(Celular)
    MO_TEXTO(Cep)
    MO_TEXTO(ExteriorCep)
    MO_TEXTO(Cidade)
    MO_TEXTO(ExteriorCodigo)
    MO_TEXTO(Complemento)
    MO_TEXTO(ExteriorComplemento)
    MO_TEXTO(Conjuge)
    MO_TEXTO(CPFConjuge)
    MO_TEXTO(CpfProcurador)
    MO_TEXTO(DataNascimento)
    MO_TEXTO(DDD)
    MO_TEXTO(DDDCelular)
    MO_TEXTO(DDI)
    MO_TEXTO(Deficiente)
    MO_TEXTO(Email)
    MO_TEXTO(Exterior)
    MO_TEXTO(Logradouro)
    MO_TEXTO(ExteriorLogradouro)
    MO_TEXTO(MunicipioCodigo)
    MO_TEXTO(NaturezaOcupacao)
    MO_TEXTO(PaisNome)
    MO_TEXTO(Numero)
    MO_TEXTO(ExteriorNumero)
    MO_TEXTO(OcupacaoPrincipal)
    MO_TEXTO(PaisCodigo)
    MO_TEXTO(registroProfissional)
    MO_TEXTO(Telefone)
    MO_TEXTO(TelefoneExterior)
    MO_TEXTO(TipoLogradouro)
    MO_TEXTO(TituloEleitor)
    MO_TEXTO(UF)
    // Looked up from the municipality code when read; never written.
    MO_TEXTO(MunicipioDescricao)
};
