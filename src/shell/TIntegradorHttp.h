#pragma once
// The program's transport to the local integrator: the libcurl client, content type
// "application/json; charset=utf-8"; refused connections, server errors and unknown protocols
// are told apart.

#include "IIntegradorLocal.h"

class TIntegradorHttp final : public IIntegradorLocal
{
public:
    TResposta Enviar(const QUrl& endereco, const QByteArray& corpo) override;
};
