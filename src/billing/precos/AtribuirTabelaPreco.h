#pragma once
// Attaches a price table to the taxpayers of a list of CPFs separated by ";": each one found in
// the registry of the exercise gets the table's id, written on its own; the answer is how many
// were attached, and `naoAtribuidos` (when given) receives the CPFs that were not (unknown or not
// written).

#include <data/TExercicio.h>

#include <QString>
#include <QStringList>

int AtribuirTabelaPreco(const TExercicio& exercicio, const QString& listaCpf, int idTabela,
                        QStringList* naoAtribuidos = nullptr);
