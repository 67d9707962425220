// One sale of a movable asset of the capital-gains statement (an item of "bensMoveis").

#include "TBemMovel.h"

TBemMovel::TBemMovel()
{
    // Clearing here, in the most derived class, also reaches the two fields that only a movable
    // asset has.
    LimparDados();
}

const TDescricaoElemento& TBemMovel::Descricao() const
{
    using S = TBemMovel;
    // Unlike real estate, the tax due and paid, the two results, the net sale value and the amount
    // received in earlier years are rows of Texto, not Dinheiro. The rate and the two costs remain
    // Dinheiro. The child list has no acquisition-cost element, so it starts at "dadosApuracao".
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
            Texto("flagSemRegistroPublico", &S::FflagSemRegistroPublico),
            Texto("impostoDevido", &S::FimpostoDevido),
            Texto("impostoPago", &S::FimpostoPago),
            Texto("indAlienacaoAnoAnterior", &S::FindAlienacaoAnoAnterior),
            Texto("indAlienacaoPrazo", &S::FindAlienacaoPrazo),
            Campo("indConjuntoBensSuperiorAoLimiteIsencao",
                  &S::FindConjuntoBensSuperiorAoLimiteIsencao, "", ""),
            Texto("indRecebimentoUltimaParcela", &S::FindRecebimentoUltimaParcela),
            Texto("naturezaOperacao", &S::FnaturezaOperacao),
            Texto("nomeNaturezaOperacao", &S::FnomeNaturezaOperacao),
            Texto("nomePaisDeclarante", &S::FnomePaisDeclarante),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("paisDeclarante", &S::FpaisDeclarante),
            Texto("resultado1", &S::Fresultado1),
            Texto("resultado2", &S::Fresultado2),
            Texto("valorLiquidoAlienacao", &S::FvalorLiquidoAlienacao),
            Texto("valorRecebidoAnosAnteriores", &S::FvalorRecebidoAnosAnteriores),
        },
        {
            "dadosApuracao",
            "adquirentes",
            "colecaoParcelaAlienacao",
            "consolidacao",
            "colCPGC",
        },
    };
    return d;
}

TMOBase* TBemMovel::SubElemento(int indice)
{
    // The cases follow the child names by position, one lower than for real estate: the
    // instalments are at 2 and their older name is at 4.
    switch (indice) {
    case 0: return &FDadosApuracao;
    case 1: return &FAdquirentes;
    case 2: return &FColCPGC;
    case 3: return &FConsolidacao;
    // It must remain the last position, because EscreverXml takes the last name for the alias and
    // does not write it as an element of its own.
    case 4: return &FColCPGC;   // the older name "colCPGC"
    // Null marks a position that has no child, here anything outside 0 to 4.
    default: return nullptr;
    }
}
