#pragma once
// The income sources applied to a simulation: the declaration's sources when it was seeded and
// the typed sources the user applied; stored in the simulation document.

#include "TRegistroFontePagadora.h"

#include <platform/Resultado.h>

#include <QString>

#include <pugixml.hpp>

#include <vector>

class TDeclaracao;

namespace simulacao {

class TDependentes;

class TListaFontesPagadoras
{
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TRegistroFontePagadora& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TRegistroFontePagadora& Item(int i) const
    {
        return FItens.at(static_cast<std::size_t>(i));
    }
    // A new typed record with the next id of the counter.
    TRegistroFontePagadora& Add();
    void Delete(int indice);
    TRegistroFontePagadora* PesquisarRegistroPorChave(const QString& origem, int tipo,
                                                      const QString& fontePagadora,
                                                      int idDependente);

    // The declaration's sources, appended.
    ResultadoSimples CarregarFontesPagadoras(const TDeclaracao& declaracao,
                                             const TDependentes& dependentes);
    // A copy of a stored source, id included, replacing an earlier copy of it.
    void Aplicar(const TRegistroFontePagadora& fonte);
    // Removes the applied copy of the typed source with that id.
    void Desfazer(int id);
    bool Aplicado(int id) const;

    // Reads a "fontes_pagadoras" element; true when a record was read.
    bool CarregarDados(const pugi::xml_node& fontes);
    QString RetornarXml() const;

    QString UltimoIndiceGerado;

private:
    std::vector<TRegistroFontePagadora> FItens;
};

}   // namespace simulacao
