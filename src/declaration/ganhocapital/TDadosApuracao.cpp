// Assessment data of a real-estate or movable sale of the capital-gains statement
// ("dadosApuracao").

#include "TDadosApuracao.h"

// Holds the assessment data as texts bound to XML attributes by the table in Descricao, and starts
// out cleared.
TDadosApuracao::TDadosApuracao()
{
    LimparDados();
}

const TDescricaoElemento& TDadosApuracao::Descricao() const
{
    using S = TDadosApuracao;
    // The last argument of Campo is the value for an attribute the file lacks: a missing date
    // becomes "", not the blank mask "  /  /    ".
    static const TDescricaoElemento d{
        {
            Dinheiro("alienacao", &S::FAlienacao),
            Texto("codNatureza", &S::FCodNatureza),
            Campo("cpf", &S::FCpf, " . . - ", ""),
            Dinheiro("custoPermuta", &S::FCustoPermuta),
            Campo("dataAlienacao", &S::FDataAlienacao, "  /  /    ", ""),
            Campo("dataAquisicao", &S::FDataAquisicao, "  /  /    ", ""),
            Dinheiro("impostoPago", &S::FImpostoPago),
            Texto("numeroItem", &S::FNumeroItem),
            Dinheiro("valorAplicado", &S::FValorAplicado),
        },
        {},
    };
    return d;
}
