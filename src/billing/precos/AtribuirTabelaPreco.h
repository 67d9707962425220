#pragma once
// Attaches a price table to the taxpayers of a list of CPFs separated by ";": each one found in
// the registry gets the table's id, written on its own; the answer is how many were attached.

#include <QString>

int AtribuirTabelaPreco(const QString& listaCpf, int idTabela);
