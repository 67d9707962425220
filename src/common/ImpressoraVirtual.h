#pragma once
// How the portal's virtual printer is called to publish a file: the program, the file as its
// first call's argument and the JSON of the second call.

#include <QString>

struct TRecImpressoraVirtual
{
    QString CaminhoExe;
    QString Parametros;
    QString Json;
};
