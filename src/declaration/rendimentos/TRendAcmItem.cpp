// One income received cumulatively from a paying source.

#include "TRendAcmItem.h"

#include <declaration/TEscritorXml.h>

// Reads and writes one income whose alimony detail is a child element, handled in its own step
// beside the attributes. FTitular picks the attribute set for both directions, so it must be set
// before loading. Other child nodes are kept under slot -1 when they come before the detail and 0
// when they come after it, and writing puts them back around it.
TRendAcmItem::TRendAcmItem()
{
    LimparDados();
}

const TDescricaoElemento& TRendAcmItem::Descricao() const
{
    using T = TRendAcmItem;
    static const TDescricaoElemento titular{{
        Dinheiro("contribuicaoPrevOficial", &T::FContribuicaoPrevOficial),
        Dinheiro("impostoDevidoRRA", &T::FImpostoDevidoRRA),
        Dinheiro("impostoRetidoFonte", &T::FImpostoRetidoFonte),
        Texto("mesRecebimento", &T::FMesRecebimento),
        Texto("niFontePagadora", &T::FNiFontePagadora),
        Texto("nomeFontePagadora", &T::FNomeFontePagadora),
        Texto("numMeses", &T::FNumMeses),
        Texto("opcaoTributacao", &T::FOpcaoTributacao),
        Dinheiro("pensaoAlimenticia", &T::FPensaoAlimenticia),
        Dinheiro("rendRecebidos", &T::FRendRecebidos),
    }};
    static const TDescricaoElemento dependente{{
        Dinheiro("contribuicaoPrevOficial", &T::FContribuicaoPrevOficial),
        Texto("cpfDependente", &T::FCpfDependente),
        Dinheiro("impostoDevidoRRA", &T::FImpostoDevidoRRA),
        Dinheiro("impostoRetidoFonte", &T::FImpostoRetidoFonte),
        Texto("mesRecebimento", &T::FMesRecebimento),
        Texto("niFontePagadora", &T::FNiFontePagadora),
        Texto("nomeFontePagadora", &T::FNomeFontePagadora),
        Texto("numMeses", &T::FNumMeses),
        Texto("opcaoTributacao", &T::FOpcaoTributacao),
        Dinheiro("pensaoAlimenticia", &T::FPensaoAlimenticia),
        Dinheiro("rendRecebidos", &T::FRendRecebidos),
    }};
    return FTitular ? titular : dependente;
}

void TRendAcmItem::LimparDados()
{
    TMOBase::LimparDados();
    // Also resets the detail's Lido mark, so a cleared item is written without it.
    FPensaoAlimenticiaDet.LimparDados();
}

void TRendAcmItem::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    bool comDetalhe = false;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (!comDetalhe && f.type() == pugi::node_element) {
            // Drops entries from an earlier load or added in memory, so the detail holds just what
            // this element gives.
            FPensaoAlimenticiaDet.LimparDados();
            FPensaoAlimenticiaDet.CarregarDados(f, contexto);
            comDetalhe = true;
        } else {
            // A second child element also lands here, under slot 0, since the detail is already
            // taken.
            GuardarFilhoExtra(comDetalhe ? 0 : -1, f, contexto);
        }
    }
}

void TRendAcmItem::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    // Lido keeps an empty detail that came from the file; Count covers entries added in memory,
    // which do not set the mark.
    if (FPensaoAlimenticiaDet.Lido() || FPensaoAlimenticiaDet.Count() > 0)
        FPensaoAlimenticiaDet.EscreverXml(saida, "pensaoAlimenticiaQuadroAuxiliar");
    EscreverFilhosExtras(saida, 0);
    saida.Fechar(nome);
}
