#pragma once
// One price table in memory: title, kind (the office's default or not) and its price records
// of the five base years shown by the editor, the current one first.

#include "TPrecos.h"

#include <QString>

#include <memory>
#include <vector>

enum class TTipoPreco
{
    Sim,
    Nao
};

class TPrecoGrupoContribuinte
{
public:
    TPrecoGrupoContribuinte() = default;

    int PrecoGrupoContribId = 0;
    QString Titulo;
    TTipoPreco Tipo = TTipoPreco::Sim;
    int TipoId = 0;
    QString AnoBaseAtual;

    // "Sim" or "Não", the kind as the screens show it.
    QString TipoReferencia() const;

    std::vector<std::unique_ptr<TPrecos>>& ListaPrecos() { return FLista; }
    const std::vector<std::unique_ptr<TPrecos>>& ListaPrecos() const { return FLista; }
    // Appends a zeroed record and returns it.
    TPrecos& Add();
    // The first record of that base year, or null.
    TPrecos* Precos(const QString& anoBase);
    const TPrecos* Precos(const QString& anoBase) const;
    void LimparLista() { FLista.clear(); }

    static QString TipoPrecoToStr(TTipoPreco t);
    // "0" is an ordinary table; anything else (older kinds, NULL) reads as the default.
    static TTipoPreco StrToTipoPreco(const QString& s);

private:
    std::vector<std::unique_ptr<TPrecos>> FLista;
};
