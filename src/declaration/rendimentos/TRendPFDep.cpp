// A dependant's income from individuals and abroad.

#include "TRendPFDep.h"

#include <declaration/TEscritorXml.h>

#include <common/Conversoes.h>

#include <QtGlobal>

#include <cstring>

// Keeps a dependant's twelve monthly slots, the count of slots to write and the account block in
// step while loading, editing and writing. Loading fills the slots from the first one and counts
// them; writing emits just that many, then the block. Totals are summed from the slots only when
// CalcularTotais is called, so it must follow any change to a month.
TRendPFDep::TRendPFDep()
{
    LimparDados();
}

const TDescricaoElemento& TRendPFDep::Descricao() const
{
    static const TDescricaoElemento d{AtributosBloco("0,00", "0,00")};
    return d;
}

void TRendPFDep::LimparDados()
{
    TMOBase::LimparDados();
    for (TRendPFDepItem& e : FRendPFDepItem)
        e = TRendPFDepItem();
    // A new block writes all twelve months, even untouched ones; only loading starts the count at
    // zero.
    FQtdMeses = MESES;
    FContasAno.P.reset();
}

void TRendPFDep::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    // Slots are emptied first because a file with fewer months would otherwise leave old amounts
    // in the rest, and CalcularTotais adds up all twelve.
    for (TRendPFDepItem& e : FRendPFDepItem)
        e = TRendPFDepItem();
    FQtdMeses = 0;
    FContasAno.P.reset();
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() != pugi::node_element) {
            // Position -1 is written before the months and 0 after the account block. Text found
            // between the third and fourth month therefore comes back at the end.
            GuardarFilhoExtra(FQtdMeses == 0 ? -1 : 0, f, contexto);
            continue;
        }
        const bool ehBloco = std::strcmp(f.name(), "contasAno") == 0;
        // The block is the first "contasAno" at any point, or else the thirteenth element under
        // any name. After twelve months and no block yet, a child called "x" is loaded as the
        // account block.
        if (!FContasAno.P && (ehBloco || FQtdMeses == MESES)) {
            auto bloco = std::make_shared<TContasAno>();
            bloco->CarregarDados(f, contexto);
            FContasAno.P = std::move(bloco);
        } else if (!ehBloco && FQtdMeses < MESES) {
            FRendPFDepItem[static_cast<std::size_t>(FQtdMeses++)].CarregarDados(f, contexto);
        } else {
            // Reached by a second "contasAno", or by another element once the twelve slots and the
            // block are taken. It is kept as an extra so that saving does not lose it.
            qWarning("rendimentos: elemento \"%s\" além dos doze meses e do bloco de contas "
                     "mantido como lido",
                     f.name());
            GuardarFilhoExtra(0, f, contexto);
        }
    }
}

void TRendPFDep::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < FQtdMeses; ++i) {
        const TRendPFDepItem& e = FRendPFDepItem[static_cast<std::size_t>(i)];
        e.EscreverXml(saida, e.NomeElemento());
    }
    if (FContasAno.P)
        FContasAno.P->EscreverXml(saida, "contasAno");
    EscreverFilhosExtras(saida, 0);
    saida.Fechar(nome);
}

void TRendPFDep::Add(int indice, const TRendPFDepItem& item)
{
    if (indice < 0 || indice >= MESES)
        return;
    FRendPFDepItem[static_cast<std::size_t>(indice)] = item;
    // The count only grows. With 2 months held, Add(5, item) makes it 6, so slots 2 to 4 are
    // written too, as they stand.
    if (FQtdMeses <= indice)
        FQtdMeses = indice + 1;
}

void TRendPFDep::CalcularTotais()
{
    SomarTotais(MESES, [this](int i) { return Item(i).Valores(); });
}
