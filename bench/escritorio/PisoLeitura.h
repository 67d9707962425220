#pragma once
// The floor the declaration lists are measured against: the same files read and parsed by
// pugixml, nothing kept.

#include <QStringList>

// Each file read whole and parsed with the declaration's options. False when a file could not
// be read.
bool LerEAnalisarArquivos(const QStringList& arquivos);
