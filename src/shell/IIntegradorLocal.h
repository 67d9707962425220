#pragma once
// The transport to the office's local integrator service: one POST of a JSON body, answered
// with the response body or a kind of failure.

#include <QByteArray>
#include <QString>
#include <QUrl>

class IIntegradorLocal
{
public:
    enum class EFalha
    {
        Nenhuma,
        Recusada,
        ErroServidor,
        ProtocoloDesconhecido,
        Outra
    };
    struct TResposta
    {
        QByteArray FCorpo;
        EFalha FFalha = EFalha::Nenhuma;
        QString FErro;   // the failure's text for the user; empty when none
    };

    virtual ~IIntegradorLocal() = default;
    virtual TResposta Enviar(const QUrl& endereco, const QByteArray& corpo) = 0;
};
