#pragma once
// What the legacy taxpayer store asks of the tax-program location and of the declaration model:
// slots that the program fills at start-up, since those routines live beside or above this area.

#include <QString>

#include <functional>
#include <utility>

struct TServicosIrpfLegado
{
    // Folder of the current exercise's tax program; empty when none is known.
    std::function<QString()> DiretorioIrpf;
    // Path of the CPF's declaration file in the tax program of exercise `ano` (a folder when
    // `pasta` is set); empty when none.
    std::function<QString(const QString& ano, const QString& cpf, bool pasta)> BuscaDiretorioXML;
    // Area code and telephone of the contributor data of the declaration file at `arquivo`
    // (both empty when the file cannot be read).
    std::function<std::pair<QString, QString>(const QString& arquivo)> TelefoneDeclaracao;
};

// The services in force: a copy, safe from any thread. Slots never installed answer empty.
TServicosIrpfLegado ServicosIrpfLegado();
// Installs the services; slots left empty answer empty.
void DefinirServicosIrpfLegado(TServicosIrpfLegado servicos);
