#pragma once
// The footer of the DARF PDF page: the office's footer text, the page number and the office's
// name, from the office parameters.

#include <QString>

class TParametros;

struct TRodapeDarf
{
    QString FTexto1;   // the office's footer text (bold line)
    QString FTexto2;   // "Página: n"
    QString FTexto3;   // the office's name
};

TRodapeDarf RodapeDarf(const TParametros& parametros, int pagina);
