#pragma once
// What the legacy taxpayer store asks of the tax-program location and of the declaration model,
// routines that live beside or above this area: a service of the program's services object.
// Each question names the exercise worked on (`trabalho`, with its preparation mode).

#include <common/AnoTrabalho.h>

#include <QString>

#include <functional>
#include <utility>

struct TServicosIrpfLegado
{
    // Folder of the tax program of the exercise worked on; empty when none is known.
    std::function<QString(const TAnoTrabalho& trabalho)> DiretorioIrpf;
    // Path of the CPF's declaration file in the tax program of exercise `ano` (a folder when
    // `pasta` is set); empty when none.
    std::function<QString(const TAnoTrabalho& trabalho, const QString& ano, const QString& cpf,
                          bool pasta)>
        BuscaDiretorioXML;
    // Area code and telephone of the contributor data of the declaration file at `arquivo`
    // (both empty when the file cannot be read).
    std::function<std::pair<QString, QString>(const QString& arquivo)> TelefoneDeclaracao;
    // "Completa" or "Simplificada": the model of the CPF's entry in the index of the current
    // exercise's tax program; empty when the index or the entry is not there.
    std::function<QString(const TAnoTrabalho& trabalho, const QString& cpf)> ModeloDeclaracao;
};

// The services of the running program: a copy, safe from any thread. Without them, or for a
// slot left empty, the answer is empty.
TServicosIrpfLegado ServicosIrpfLegado();
