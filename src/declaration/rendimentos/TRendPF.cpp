// The holder's income from individuals and abroad.

#include "TRendPF.h"

#include <declaration/TEscritorXml.h>

#include <common/Conversoes.h>

#include <cstring>

// Moves the holder's monthly entries and yearly account block between the XML and memory, and sums
// the entries on request. Loading sends each child to the account block, a new monthly entry or
// the extras that are written back. Writing puts the extras first, then the entries, then the
// block, wherever the file had them. Totals change only through CalcularTotais, so it has to run
// after entries are edited and before writing.
TRendPF::TRendPF()
{
    LimparDados();
}

const TDescricaoElemento& TRendPF::Descricao() const
{
    // Totals are empty in a new declaration, "0,00" when absent from the file.
    static const TDescricaoElemento d{AtributosBloco("", "0,00")};
    return d;
}

void TRendPF::LimparDados()
{
    TColecao::LimparDados();
    // Drops only this object's reference; a copy sharing the account block keeps it.
    FContasAno.P.reset();
}

void TRendPF::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() != pugi::node_element) {
            GuardarFilhoExtra(-1, f, contexto);
        } else if (std::strcmp(f.name(), "contasAno") == 0) {
            // Loading goes into a fresh block, so copies sharing the previous one are unaffected.
            // If "contasAno" occurs twice, the last one stays.
            auto bloco = std::make_shared<TContasAno>();
            bloco->CarregarDados(f, contexto);
            FContasAno.P = std::move(bloco);
        } else {
            Add().CarregarDados(f, contexto);
        }
    }
}

void TRendPF::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < Count(); ++i)
        Items(i).EscreverXml(saida, Items(i).NomeElemento());
    if (FContasAno.P)
        FContasAno.P->EscreverXml(saida, "contasAno");
    saida.Fechar(nome);
}

void TRendPF::CalcularTotais()
{
    SomarTotais(Count(), [this](int i) { return Items(i).Valores(); });
}

TRendPFItem* TRendPF::getRendPFItem(const QString& v_sMes)
{
    for (int i = 0; i < Count(); ++i) {
        // The comparison is textual: "1" does not find an entry holding "1,00".
        if (Items(i).FMes == v_sMes)
            return &Items(i);
    }
    return nullptr;
}
