/*
 * Adds to the shared sale what only real estate has: the address, the reductions, three further
 * results and the parts of the acquisition cost. The base class calls the static functions here to
 * complete its attribute table and child list, and calls FilhoProprio to reach the cost
 * collection. The data therefore stays in this class while the description, the child lookup and
 * the writing are inherited.
 */
#pragma once
// One sale of real estate of the capital-gains statement (an item of "bensImoveis").

#include "TBemAlienadoGcap.h"
#include "TCustoAquisicao.h"

class TBemImovel final : public TBemAlienadoGcap<TBemImovel>
{
public:
    // Used by the base for the six amounts that a movable asset keeps as text, such as
    // impostoDevido and resultado1.
    static constexpr const char* VALOR_LIMPO = "0,00";

    TBemImovel() { LimparDados(); }

    // Must be public, as the base calls it from outside this class. It needs no object: the rows
    // hold member pointers that are applied to a sale later.
    static std::vector<TAtributo> AtributosProprios()
    {
        using S = TBemImovel;
        return {
            Texto("enderecoBairro", &S::FenderecoBairro),
            Texto("enderecoCEP", &S::FenderecoCEP),
            Texto("enderecoComplemento", &S::FenderecoComplemento),
            Texto("enderecoLogradouro", &S::FenderecoLogradouro),
            Texto("enderecoMunicipio", &S::FenderecoMunicipio),
            Texto("enderecoNomeMunicipio", &S::FenderecoNomeMunicipio),
            Texto("enderecoNomeUF", &S::FenderecoNomeUF),
            Texto("enderecoNumero", &S::FenderecoNumero),
            Texto("enderecoUF", &S::FenderecoUF),
            Texto("indMP252", &S::FindMP252),
            Texto("indOutraAlienacao", &S::FindOutraAlienacao),
            Texto("indPropriedadeOutroImov", &S::FindPropriedadeOutroImov),
            Texto("indReforma", &S::FindReforma),
            Dinheiro("percentualAplicado", &S::FpercentualAplicado),
            Dinheiro("percentualReducao7713", &S::FpercentualReducao7713),
            Dinheiro("percentualReducaoFR1", &S::FpercentualReducaoFR1),
            Dinheiro("percentualReducaoFR2", &S::FpercentualReducaoFR2),
            Dinheiro("resultado3", &S::Fresultado3),
            Dinheiro("resultado4", &S::Fresultado4),
            Dinheiro("resultado5", &S::Fresultado5),
            Texto("tipoLogradouro", &S::FtipoLogradouro),
            Dinheiro("valorAplicado", &S::FvalorAplicado),
            Dinheiro("valorReducao7713", &S::FvalorReducao7713),
            Dinheiro("valorReducaoFR1", &S::FvalorReducaoFR1),
            Dinheiro("valorReducaoFR2", &S::FvalorReducaoFR2),
            Dinheiro("valorReducaoValorAlienacao", &S::FvalorReducaoValorAlienacao),
        };
    }
    // This one name moves the shared children up by one, so "dadosApuracao" is at position 1 and
    // the instalments are at position 3.
    static std::vector<const char*> FilhosProprios() { return {"colCustoAquisicao"}; }
    // The index must follow the order of FilhosProprios. A second own child needs both a name
    // there and an object here, since the base counts the names to decide which positions come to
    // this method.
    TMOBase* FilhoProprio(int indice) { return indice == 0 ? &FCustosAquisicoes : nullptr; }

    // Each macro line provides the member, with an F in front of the name, that a row of
    // AtributosProprios points to. A new attribute needs both.
    MO_TEXTO(enderecoBairro)
    MO_TEXTO(enderecoCEP)
    MO_TEXTO(enderecoComplemento)
    MO_TEXTO(enderecoLogradouro)
    MO_TEXTO(enderecoMunicipio)
    MO_TEXTO(enderecoNomeMunicipio)
    MO_TEXTO(enderecoNomeUF)
    MO_TEXTO(enderecoNumero)
    MO_TEXTO(enderecoUF)
    MO_TEXTO(indMP252)
    MO_TEXTO(indOutraAlienacao)
    MO_TEXTO(indPropriedadeOutroImov)
    MO_TEXTO(indReforma)
    MO_TEXTO(percentualAplicado)
    MO_TEXTO(percentualReducao7713)
    MO_TEXTO(percentualReducaoFR1)
    MO_TEXTO(percentualReducaoFR2)
    MO_TEXTO(resultado3)
    MO_TEXTO(resultado4)
    MO_TEXTO(resultado5)
    MO_TEXTO(tipoLogradouro)
    MO_TEXTO(valorAplicado)
    MO_TEXTO(valorReducao7713)
    MO_TEXTO(valorReducaoFR1)
    MO_TEXTO(valorReducaoFR2)
    MO_TEXTO(valorReducaoValorAlienacao)

    TCustoAquisicao FCustosAquisicoes;

    // The caller gets the sale's own collection, not a copy; the reference must not outlive the
    // sale.
    TCustoAquisicao& CustosAquisicoes() { return FCustosAquisicoes; }
    const TCustoAquisicao& CustosAquisicoes() const { return FCustosAquisicoes; }
};
