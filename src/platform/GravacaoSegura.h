#pragma once
// Writing a file so that a failure never leaves it half-written: a temporary file in the target
// folder, flushed and synced, keeping the old file's permissions, then renamed over the target.

#include <QByteArray>
#include <QString>

// Writes `conteudo` to `arquivo` atomically. On failure returns false, leaves any old file
// untouched and sets `erro` (when given) to the cause in Portuguese.
bool GravarArquivoAtomico(const QString& arquivo, const QByteArray& conteudo,
                          QString* erro = nullptr);
