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

#include <platform/Resultado.h>

// How the virtual printer publishes `arquivo` for the portal user `codigoUsuario`: the
// printer's program from the command it registered (empty when it is not installed), the file,
// and the JSON naming the user and the product. Needs nothing of the portal's online services.
TRecImpressoraVirtual ChamadaImpressoraVirtual(const QString& arquivo, qint64 codigoUsuario);

// Starts the virtual printer's program twice, without a shell and in its own folder: with
// `Parametros` as its one argument, and 200 ms later with `Json` as its one argument. Only an
// absolute path of an existing program is started.
ResultadoSimples IniciarImpressoraVirtual(const TRecImpressoraVirtual& chamada);
