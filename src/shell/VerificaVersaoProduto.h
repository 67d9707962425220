#pragma once
// The product version file Update/vp.txt beside the program (the launcher's Update folder).

#include <platform/Resultado.h>

#include <QString>

// Writes `versao` into <pasta>/Update/vp.txt: a missing file is made with the version and no
// line break; a file whose first line differs is rewritten with the version and a line break;
// a file that already holds the version is left alone.
ResultadoSimples VerificaVersaoProduto(const QString& pasta, const QString& versao);
