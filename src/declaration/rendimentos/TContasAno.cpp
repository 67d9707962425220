// The yearly account block of incomes from individuals.

#include "TContasAno.h"

#include <declaration/TEscritorXml.h>

#include <QtGlobal>

#include <cstddef>

namespace {

// Reads, holds and writes twelve month slots, where the position alone decides which month a slot
// is. The slots hold shared pointers: a plain copy of the block refers to the same months, while
// Copia duplicates them. Since Descricao lists no attributes or children, CarregarDados and
// EscreverXml walk the months themselves.
constexpr const char* NOMES_MESES[TContasAno::MESES] = {
    "janeiro", "fevereiro", "marco",    "abril",   "maio",     "junho",
    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

std::size_t Pos(int indice)
{
    return static_cast<std::size_t>(indice);
}

}   // namespace

const char* NomeMesDeclaracao(int indice)
{
    return indice >= 0 && indice < TContasAno::MESES ? NOMES_MESES[indice] : nullptr;
}

int IndiceMesDeclaracao(const QString& mes)
{
    for (int i = 0; i < TContasAno::MESES; ++i) {
        // Only the exact form matches: "1" gives 1, while "01" and "12" give -1.
        if (mes == QString::number(i))
            return i;
    }
    return -1;
}

TContasAno::TContasAno() = default;

const TDescricaoElemento& TContasAno::Descricao() const
{
    static const TDescricaoElemento d;
    return d;
}

void TContasAno::LimparDados()
{
    TMOBase::LimparDados();
    for (auto& m : FContasAnoMes)
        m.reset();
}

void TContasAno::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    // Without this, reading 3 months over a block of 5 would leave the old ones in slots 3 and 4.
    for (auto& m : FContasAnoMes)
        m.reset();
    int posicao = 0;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() != pugi::node_element) {
            // Other nodes, such as comments, are kept under -1, the same key EscreverXml uses to
            // write them ahead of the months. They do not use up a slot.
            GuardarFilhoExtra(-1, f, contexto);
            continue;
        }
        if (posicao >= MESES) {
            qWarning("contasAno: elemento \"%s\" além do décimo segundo mês ignorado", f.name());
            continue;
        }
        auto mes = std::make_shared<TContasAnoMes>();
        mes->CarregarMes(f, contexto, posicao);
        FContasAnoMes[Pos(posicao)] = std::move(mes);
        ++posicao;
    }
}

void TContasAno::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < MESES; ++i) {
        // Empty slots are skipped, and the name comes from the slot: a lone child read as "marco"
        // fills slot 0 and is written as "janeiro".
        if (const auto& m = FContasAnoMes[Pos(i)])
            m->EscreverXml(saida, NOMES_MESES[i]);
    }
    saida.Fechar(nome);
}

std::shared_ptr<TContasAno> TContasAno::Copia() const
{
    // The copy constructor duplicates only the pointers, so the loop must replace each month, or
    // edits to the copy would show in the original.
    auto copia = std::make_shared<TContasAno>(*this);
    for (auto& m : copia->FContasAnoMes) {
        if (m)
            m = std::make_shared<TContasAnoMes>(*m);
    }
    return copia;
}

TContasAnoMes* TContasAno::Item(int indice)
{
    return indice >= 0 && indice < MESES ? FContasAnoMes[Pos(indice)].get() : nullptr;
}

const TContasAnoMes* TContasAno::Item(int indice) const
{
    return indice >= 0 && indice < MESES ? FContasAnoMes[Pos(indice)].get() : nullptr;
}

std::shared_ptr<TContasAnoMes> TContasAno::ItemCompartilhado(int indice) const
{
    return indice >= 0 && indice < MESES ? FContasAnoMes[Pos(indice)] : nullptr;
}

void TContasAno::Add(int indice, std::shared_ptr<TContasAnoMes> mes)
{
    // A null pointer empties the slot; a month already there is released by this block only.
    if (indice >= 0 && indice < MESES)
        FContasAnoMes[Pos(indice)] = std::move(mes);
}

int TContasAno::QtdMeses() const
{
    int n = 0;
    for (const auto& m : FContasAnoMes)
        n += m ? 1 : 0;
    return n;
}
