#pragma once
// The properties of the register whose simulated sale was applied to a simulation: a copy of
// each property as it was when applied, and the year's property sales and purchases they give.

#include "TImovel.h"

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace simulacao {

class TListaImoveis;

struct TImovelSimulado
{
    TImovel Imovel;                  // the copy (flags and undo fields unused)
    QString ExcluidoTabelaImoveis;   // "S" once the property left the register
    QString OrigemDoRegistro;        // "Declaração" or "Digitado"
};

// The year's property sales and purchases of a simulation.
struct TComprasVendasImoveis
{
    Valor Vendas;
    Valor Compras;
};

class TListaImoveisSimulados
{
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TImovelSimulado& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TImovelSimulado& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    // A new entry: answers " ", both dates today, "N" imported.
    TImovelSimulado& Add();
    void Delete(int indice);
    TImovelSimulado* PesquisarImovelPorID(int id);
    const TImovelSimulado* PesquisarImovelPorID(int id) const;

    // Appends the entries of an "imoveis" element.
    void CarregarDados(const pugi::xml_node& imoveis);
    QString RetornarXml() const;

    // Marks "S" every entry whose property is no longer in the register.
    void MarcarExcluidos(const TListaImoveis& registro);
    // Marks the entries as above, then counts each entry not marked as a sale of its sale value
    // and a purchase of its acquisition value, and each typed property of the register without
    // an entry as a purchase of its acquisition value.
    TComprasVendasImoveis ComprasVendasDoAno(const TListaImoveis& registro);

private:
    std::vector<TImovelSimulado> FItens;
};

}   // namespace simulacao
