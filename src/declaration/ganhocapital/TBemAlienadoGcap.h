/*
 * Holds the data common to both kinds of sale and takes the parts that differ from TSelf at
 * compile time. Descricao joins the shared attributes with TSelf's own and names the children;
 * SubElemento turns a position in that list of names into the object behind it. Both place TSelf's
 * own children first, so Filhos, SubElemento and IndiceApelido must change together. The inherited
 * EscreverXml depends on this agreement: it walks the names by position and leaves out the last,
 * which is a second name for the instalments.
 */
#pragma once
// What a sale of real estate and a sale of a movable asset of the capital-gains statement share:
// the sale's common attributes, its calculation, buyers, received instalments and consolidation.
//
// The derived class clears itself on construction (its own fields exist only then). TSelf
// provides `static constexpr const char* VALOR_LIMPO` (the cleared and absent value of the
// amounts that one kind writes as money and the other as text), `static std::vector<TAtributo>
// AtributosProprios()`, `static std::vector<const char*> FilhosProprios()` (children written
// before the shared ones) and `TMOBase* FilhoProprio(int indice)`.

#include "TAdquirentes.h"
#include "TAlienacaoGcap.h"
#include "TConsolidacao.h"
#include "TDadosApuracao.h"
#include "TcolCPGC.h"
#include <declaration/AtributosEmOrdem.h>

#include <vector>

// TSelf is still an incomplete type while this base is being instantiated, so its statics and
// methods may be used only inside function bodies here, not in a field's type or a method's
// signature.
template <class TSelf>
class TBemAlienadoGcap : public TAlienacaoGcap<TSelf>
{
    using B = TBemAlienadoGcap;

public:
    const TDescricaoElemento& Descricao() const final
    {
        // Built on the first call and then shared by the objects of one kind; each TSelf gets its
        // own table because the function belongs to a template. The rows hold member pointers, not
        // values, so sharing the table shares no sale data.
        static const TDescricaoElemento d{
            AtributosEmOrdem(
                {
                    Dinheiro("aliquota", &B::Faliquota),
                    Texto("cpf", &B::Fcpf),
                    Dinheiro("custoAquisicao", &B::FcustoAquisicao),
                    Dinheiro("custoCorretagem", &B::FcustoCorretagem),
                    Texto("dataFimPermanencia", &B::FdataFimPermanencia),
                    Texto("dataInicioPermanencia", &B::FdataInicioPermanencia),
                    Texto("dataRecebimentoUltimaParcela", &B::FdataRecebimentoUltimaParcela),
                    Texto("descricao", &B::Fdescricao),
                    Quantia("impostoDevido", &B::FimpostoDevido),
                    Quantia("impostoPago", &B::FimpostoPago),
                    Texto("indAlienacaoPrazo", &B::FindAlienacaoPrazo),
                    Texto("indConjuntoBensSuperiorAoLimiteIsencao",
                          &B::FindConjuntoBensSuperiorAoLimiteIsencao),
                    Texto("indRecebimentoUltimaParcela", &B::FindRecebimentoUltimaParcela),
                    Texto("naturezaOperacao", &B::FnaturezaOperacao),
                    Texto("nomeNaturezaOperacao", &B::FnomeNaturezaOperacao),
                    Texto("nomePaisDeclarante", &B::FnomePaisDeclarante),
                    Texto("numeroItem", &B::FnumeroItem),
                    Texto("paisDeclarante", &B::FpaisDeclarante),
                    Quantia("resultado1", &B::Fresultado1),
                    Quantia("resultado2", &B::Fresultado2),
                    Quantia("valorLiquidoAlienacao", &B::FvalorLiquidoAlienacao),
                    Quantia("valorRecebidoAnosAnteriores", &B::FvalorRecebidoAnosAnteriores),
                },
                TSelf::AtributosProprios()),
            Filhos(),
        };
        return d;
    }

    MO_TEXTO(aliquota)
    MO_TEXTO(cpf)
    MO_TEXTO(custoAquisicao)
    MO_TEXTO(custoCorretagem)
    MO_TEXTO(dataFimPermanencia)
    MO_TEXTO(dataInicioPermanencia)
    MO_TEXTO(dataRecebimentoUltimaParcela)
    MO_TEXTO(descricao)
    MO_TEXTO(impostoDevido)
    MO_TEXTO(impostoPago)
    MO_TEXTO(indAlienacaoPrazo)
    MO_TEXTO(indConjuntoBensSuperiorAoLimiteIsencao)
    MO_TEXTO(indRecebimentoUltimaParcela)
    MO_TEXTO(naturezaOperacao)
    MO_TEXTO(nomeNaturezaOperacao)
    MO_TEXTO(nomePaisDeclarante)
    MO_TEXTO(numeroItem)
    MO_TEXTO(paisDeclarante)
    MO_TEXTO(resultado1)
    MO_TEXTO(resultado2)
    MO_TEXTO(valorLiquidoAlienacao)
    MO_TEXTO(valorRecebidoAnosAnteriores)

    TDadosApuracao FDadosApuracao;
    TAdquirentes FAdquirentes;
    TcolCPGC FColCPGC;
    TConsolidacao FConsolidacao;

    TDadosApuracao& DadosApuracao() { return FDadosApuracao; }
    const TDadosApuracao& DadosApuracao() const { return FDadosApuracao; }
    TAdquirentes& Adquirentes() { return FAdquirentes; }
    const TAdquirentes& Adquirentes() const { return FAdquirentes; }
    TcolCPGC& ColCPGC() { return FColCPGC; }
    const TcolCPGC& ColCPGC() const { return FColCPGC; }
    TConsolidacao& Consolidacao() { return FConsolidacao; }
    const TConsolidacao& Consolidacao() const { return FConsolidacao; }

protected:
    TMOBase* SubElemento(int indice) override
    {
        // The own children take the first positions and shift the shared ones. With one own child,
        // position 3 becomes case 2, the instalments; with none, position 2 does.
        const int proprios = static_cast<int>(TSelf::FilhosProprios().size());
        // A negative position also takes this branch, and both kinds answer it with null.
        if (indice < proprios)
            return static_cast<TSelf*>(this)->FilhoProprio(indice);
        switch (indice - proprios) {
        case 0: return &FDadosApuracao;
        case 1: return &FAdquirentes;
        case 2: return &FColCPGC;
        case 3: return &FConsolidacao;
        // Returns the same object as case 2, so instalments read under either name end up in one
        // collection.
        case 4: return &FColCPGC;   // the older name "colCPGC"
        default: return nullptr;
        }
    }
    int IndiceApelido() const override
    {
        // The 2 is the place of "colecaoParcelaAlienacao" among the shared names in Filhos: real
        // estate gives 1 + 2 = 3, a movable asset 0 + 2 = 2.
        return static_cast<int>(TSelf::FilhosProprios().size()) + 2;
    }

private:
    static TAtributo Quantia(const char* nome, QString B::*campo)
    {
        // The same text serves as the cleared and as the absent value, so a missing amount and a
        // cleared one look alike: "0,00" for real estate, empty for a movable asset.
        return Campo(nome, campo, TSelf::VALOR_LIMPO, TSelf::VALOR_LIMPO);
    }
    static std::vector<const char*> Filhos()
    {
        std::vector<const char*> nomes = TSelf::FilhosProprios();
        // The order must match the cases of SubElemento, and "colCPGC" must stay last because
        // EscreverXml drops the last name. The literals live as long as the program, so the static
        // table can keep their pointers.
        for (const char* n : {"dadosApuracao", "adquirentes", "colecaoParcelaAlienacao",
                              "consolidacao", "colCPGC"})
            nomes.push_back(n);
        return nomes;
    }
};
