#pragma once
// One e-mail to a taxpayer as the e-mail screens post it through the transactional service.

#include "TAnexosEmail.h"

#include <network/EmailTransacional.h>

#include <QString>

class IRemessaEmail;

struct TMensagemCliente
{
    QString Assunto;
    QString NomeRemetente;   // shown as the sender; the address is the service's fixed one
    QString Corpo;
    QString NomeDestinatario;
    QString EmailDestinatario;
    TAnexosCodificados Anexos;

    // "Nome <e-mail>" of the taxpayer.
    QString Destinatario() const;
    // Posts the message; blocks until the service answers (fit for a worker thread).
    ResultadoEmail Enviar() const;
    // Through the run's own sender when there is one (the office's SMTP account), else as
    // Enviar().
    ResultadoEmail Enviar(IRemessaEmail* remetente) const;
};

// "Não foi possível enviar o Email." and, on a second line, what the service answered or why
// nothing answered.
QString TextoFalhaEnvioEmail(const ResultadoEmail& r);
