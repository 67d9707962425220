#pragma once
// The 2019 program's sender of one e-mail run: the office's account chosen by the user, its
// outgoing server, one connection check before the first message, then each message by SMTP.
// With a time limit, a connection or a message that runs out of time fails with "Tempo limite
// esgotado. Verifique as configurações do email e tente novamente.".

#include <controls/TelasEmail.h>
#include <office/email/TEmail.h>
#include <office/email/TEmailConta.h>

#include <atomic>
#include <memory>

class TRemessaSmtp : public IRemessaEmail
{
public:
    static const QString MENSAGEM_TEMPO_ESGOTADO;

    // The account's outgoing server; `tempoLimite` in seconds (0: the settings' limits).
    TRemessaSmtp(const TEmailConta& conta, int tempoLimite);

    ResultadoSimples Enviar(const QString& assunto, const QString& corpoHtml,
                            const QString& destinatario, const QStringList& anexos) override;
    void Interromper() override;

private:
    ResultadoSimples Falha(const QString& causa) const;

    TEmailConta FConta;
    TEmail FEmail;
    QString FErroConta;   // the account cannot be used
    bool FConectado = false;
    std::shared_ptr<std::atomic_bool> FInterromper = std::make_shared<std::atomic_bool>(false);
};
