// One sale of real estate of the capital-gains statement (an item of "bensImoveis").

#include "TBemImovel.h"

TBemImovel::TBemImovel()
{
    // The fields and child objects are already constructed when this body runs, and virtual calls
    // made from here resolve to this class; from a base constructor they would not reach it.
    LimparDados();
}

const TDescricaoElemento& TBemImovel::Descricao() const
{
    using S = TBemImovel;
    // The rows stand in byte order of their names, with the address, reduction and other
    // real-estate attributes placed among the common ones; "enderecoCEP" comes before
    // "enderecoComplemento" because capitals sort first. The amounts, percentages and results use
    // Dinheiro, while identifiers, dates and indicators are text. The indicator for the exemption
    // limit spells out an empty string as both its cleared and its absent value. The second list
    // names the children, and its positions are the indices that SubElemento takes.
    static const TDescricaoElemento d{
        {
            Dinheiro("aliquota", &S::Faliquota),
            Texto("cpf", &S::Fcpf),
            Dinheiro("custoAquisicao", &S::FcustoAquisicao),
            Dinheiro("custoCorretagem", &S::FcustoCorretagem),
            Texto("dataFimPermanencia", &S::FdataFimPermanencia),
            Texto("dataInicioPermanencia", &S::FdataInicioPermanencia),
            Texto("dataRecebimentoUltimaParcela", &S::FdataRecebimentoUltimaParcela),
            Texto("descricao", &S::Fdescricao),
            Texto("enderecoBairro", &S::FenderecoBairro),
            Texto("enderecoCEP", &S::FenderecoCEP),
            Texto("enderecoComplemento", &S::FenderecoComplemento),
            Texto("enderecoLogradouro", &S::FenderecoLogradouro),
            Texto("enderecoMunicipio", &S::FenderecoMunicipio),
            Texto("enderecoNomeMunicipio", &S::FenderecoNomeMunicipio),
            Texto("enderecoNomeUF", &S::FenderecoNomeUF),
            Texto("enderecoNumero", &S::FenderecoNumero),
            Texto("enderecoUF", &S::FenderecoUF),
            Dinheiro("impostoDevido", &S::FimpostoDevido),
            Dinheiro("impostoPago", &S::FimpostoPago),
            Texto("indAlienacaoPrazo", &S::FindAlienacaoPrazo),
            Campo("indConjuntoBensSuperiorAoLimiteIsencao",
                  &S::FindConjuntoBensSuperiorAoLimiteIsencao, "", ""),
            Texto("indMP252", &S::FindMP252),
            Texto("indOutraAlienacao", &S::FindOutraAlienacao),
            Texto("indPropriedadeOutroImov", &S::FindPropriedadeOutroImov),
            Texto("indRecebimentoUltimaParcela", &S::FindRecebimentoUltimaParcela),
            Texto("indReforma", &S::FindReforma),
            Texto("naturezaOperacao", &S::FnaturezaOperacao),
            Texto("nomeNaturezaOperacao", &S::FnomeNaturezaOperacao),
            Texto("nomePaisDeclarante", &S::FnomePaisDeclarante),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("paisDeclarante", &S::FpaisDeclarante),
            Dinheiro("percentualAplicado", &S::FpercentualAplicado),
            Dinheiro("percentualReducao7713", &S::FpercentualReducao7713),
            Dinheiro("percentualReducaoFR1", &S::FpercentualReducaoFR1),
            Dinheiro("percentualReducaoFR2", &S::FpercentualReducaoFR2),
            Dinheiro("resultado1", &S::Fresultado1),
            Dinheiro("resultado2", &S::Fresultado2),
            Dinheiro("resultado3", &S::Fresultado3),
            Dinheiro("resultado4", &S::Fresultado4),
            Dinheiro("resultado5", &S::Fresultado5),
            Texto("tipoLogradouro", &S::FtipoLogradouro),
            Dinheiro("valorAplicado", &S::FvalorAplicado),
            Dinheiro("valorLiquidoAlienacao", &S::FvalorLiquidoAlienacao),
            Dinheiro("valorRecebidoAnosAnteriores", &S::FvalorRecebidoAnosAnteriores),
            Dinheiro("valorReducao7713", &S::FvalorReducao7713),
            Dinheiro("valorReducaoFR1", &S::FvalorReducaoFR1),
            Dinheiro("valorReducaoFR2", &S::FvalorReducaoFR2),
            Dinheiro("valorReducaoValorAlienacao", &S::FvalorReducaoValorAlienacao),
        },
        {
            "colCustoAquisicao",
            "dadosApuracao",
            "adquirentes",
            "colecaoParcelaAlienacao",
            "consolidacao",
            "colCPGC",
        },
    };
    // The reference stays valid until the program ends, since the table is static and does not
    // belong to this sale.
    return d;
}

TMOBase* TBemImovel::SubElemento(int indice)
{
    // Each case number is the position of a name in the child list of Descricao: 0 is
    // "colCustoAquisicao", 3 is "colecaoParcelaAlienacao". Inserting a child means renumbering the
    // cases after it; otherwise an element would be paired with the wrong object.
    switch (indice) {
    case 0: return &FCustosAquisicoes;
    case 1: return &FDadosApuracao;
    case 2: return &FAdquirentes;
    case 3: return &FColCPGC;
    case 4: return &FConsolidacao;
    // Positions 3 and 5 share one object. EscreverXml stops before the last name, so the
    // instalments are written once, from position 3.
    case 5: return &FColCPGC;   // the older name "colCPGC"
    // A position outside 0 to 5 has no child. EscreverXml does not test for null, so a name added
    // to the list needs its own case here.
    default: return nullptr;
    }
}
