#pragma once
// ZIP archives of the files the e-mail screens attach.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

// Writes `zip` anew (replacing any file of that name) holding `arquivo` as one deflated entry
// under the file's own name. A failure leaves no partial archive and says why in Portuguese.
ResultadoSimples GravarZip(const QString& arquivo, const QString& zip);

// Writes `zip` anew holding every file of `arquivos`, each one deflated entry under its own bare
// name, in the list's order. A file that cannot be read fails the whole archive (none written).
ResultadoSimples GravarZip(const QString& zip, const QStringList& arquivos);
