#pragma once
// The office's e-mail screens as the screens of lower areas reach them: a service of the
// program's services object that the program fills. Without it each does nothing (the
// sender name falls back to the office's name).

#include <network/EmailTransacional.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// The sender of one sending run when the program sends through one of the office's own SMTP
// accounts. Enviar blocks (fit for a worker thread); Interromper may be called from any thread
// and ends a connection or message under way.
class IRemessaEmail
{
public:
    virtual ~IRemessaEmail() = default;
    // One message: HTML body, recipient "Nome <e-mail>", attachments by path.
    virtual ResultadoSimples Enviar(const QString& assunto, const QString& corpoHtml,
                                    const QString& destinatario, const QStringList& anexos) = 0;
    virtual void Interromper() = 0;
};

// How a sending run sends: through the transactional e-mail service (no sender), through
// `Remetente`, or not at all (`Cancelada`: the user gave up choosing the account).
struct TRemessaEmail
{
    bool Cancelada = false;
    std::shared_ptr<IRemessaEmail> Remetente;
};

struct TTelasEmail
{
    // Opens the template editor on a template file, modally.
    std::function<void(const QString& arquivo, QWidget* pai)> EditarMensagem;
    // Opens the sender account screen, modally.
    std::function<void(QWidget* pai)> Configurar;
    // The sender name of the office's e-mails.
    std::function<QString()> NomeRemetente;
    // Asked at the start of each sending run; `tempoLimite` is the seconds a connection and a
    // message may take (0: the usual limits).
    std::function<TRemessaEmail(QWidget* pai, int tempoLimite)> RemessaEmail;
};

// Each is false when the program installed no such screen (the caller then shows
// ServicoNaoInstalado() of the slot's name below).
bool EditarMensagemEmail(const QString& arquivo, QWidget* pai);
bool ConfigurarEmail(QWidget* pai);
QString NomeEditorEmail();         // "Editor dos modelos de e-mail"
QString NomeConfiguracaoEmail();   // "Configuração de e-mail"
// The names of this service's empty slots (all of them when it is not installed).
QStringList TelasEmailVazias(const TTelasEmail* telas);
QString NomeRemetenteEmail();
// The sender of a sending run: without the service, the transactional e-mail service.
TRemessaEmail RemessaEmail(QWidget* pai, int tempoLimite = 0);
// A sender with the transactional service's signature (subject, sender, HTML body, recipient,
// Base64 contents, paths): through `remetente` when there is one (the account is the sender and
// the files travel by their paths), else the transactional service itself.
using TEnviarEmailTransacional =
    std::function<ResultadoEmail(const QString&, const QString&, const QString&, const QString&,
                                 const QStringList&, const QStringList&)>;
TEnviarEmailTransacional EnviarEmailPor(std::shared_ptr<IRemessaEmail> remetente);

// What a sender answers when a connection or a message ran out of its time limit.
QString MensagemTempoEsgotadoEmail();
