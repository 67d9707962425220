#pragma once
// The kinds of the income detail tables (element name and the tax program's item class of each),
// shared by the exclusive-taxation and the exempt-income tables.

#include <declaration/TMOBase.h>

#include <QString>

#include <span>
#include <vector>

struct TTipoQuadro
{
    const char* Elemento;
    const char* TipoItens;
};

// The item class most detail tables name.
inline constexpr const char* ITEM_QUADRO_TRANSPORTE =
    "serpro.ppgd.irpf.ItemQuadroTransporteDetalhado";

// True when `quadro` is a kind of the table `tipos`.
bool QuadroValido(std::span<const TTipoQuadro> tipos, int quadro);
// The element name of a kind; with abertura, followed by " tipoItens=" and the item class in
// double quotes. Empty for a kind outside the table.
QString RetornarTipoQuadro(std::span<const TTipoQuadro> tipos, int quadro, bool abertura);
// The element name of a kind; "" for a kind outside the table.
const char* NomeElementoQuadro(std::span<const TTipoQuadro> tipos, int quadro);

// One element description per kind, in the table's order: the constant item class and the money
// total `totais`; `vazioAutoFechado` says how a table without items is written.
template <class T>
std::vector<TDescricaoElemento> DescricoesQuadros(std::span<const TTipoQuadro> tipos,
                                                  QString T::*totais, bool vazioAutoFechado)
{
    std::vector<TDescricaoElemento> v;
    v.reserve(tipos.size());
    for (const TTipoQuadro& t : tipos) {
        v.emplace_back(
            std::vector<TAtributo>{Fixo("tipoItens", t.TipoItens), Dinheiro("totais", totais)},
            std::vector<const char*>{}, vazioAutoFechado);
    }
    return v;
}
