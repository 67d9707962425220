#pragma once
// ZIP archives of single files, as the e-mail screens attach them.

#include <platform/Resultado.h>

#include <QString>

// Writes `zip` anew (replacing any file of that name) holding `arquivo` as one deflated entry
// under the file's own name. A failure leaves no partial archive and says why in Portuguese.
ResultadoSimples GravarZip(const QString& arquivo, const QString& zip);
