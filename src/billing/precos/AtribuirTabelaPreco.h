#pragma once
// Attaches a price table to the taxpayers of a list of CPFs separated by ";": each one found in
// the registry gets the table's id, written on its own; the answer is how many were attached,
// and `naoAtribuidos` (when given) receives the CPFs that were not (unknown or not written).

#include <QString>
#include <QStringList>

int AtribuirTabelaPreco(const QString& listaCpf, int idTabela,
                        QStringList* naoAtribuidos = nullptr);
