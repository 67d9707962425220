#pragma once
// Sends one e-mail through an SMTP server (libcurl), plain, with STARTTLS or encrypted from the
// first byte, reporting each step as a line of text. Blocking and fit for a worker thread.
//
// Settings, key SOFTWARE\Tarvel\TvFiscor\Email: ServidorTlsImplicito ("smtp.gmail.com": always
// encrypted from the first byte), ServidorStartTls ("smtp.live.com": always STARTTLS),
// TempoConexao (15 s), TempoSemResposta (60 s without an answer or progress) and
// CertificadosCA (file of trusted certificates; empty: the system's).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class TEmailConta;

class TEmail
{
public:
    enum TTipoConteudo
    {
        tcTexto,
        tcHtml
    };
    using TOnStatus = std::function<void(const QString& AStatusText)>;

    int Porta = 25;
    QString Servidor;
    QString Usuario;
    QString Senha;
    QStringList Anexos;   // full paths; only the names travel
    QStringList Corpo;    // body lines; "<html" at the start makes it HTML
    QString Assunto;
    QString De;
    QString Para;   // addresses separated by commas
    bool AtivarTLS = false;
    bool AtivarSSL = false;
    bool RequerAutenticacao = false;
    // Login over a connection without encryption, allowed only by the account's own choice.
    bool PermitirAutenticacaoSemCriptografia = false;
    TTipoConteudo TipoConteudo = tcTexto;
    TOnStatus OnStatus;
    // Seconds the connection and each answer may take in this run (0: the settings').
    int TempoLimite = 0;
    // Set from another thread to end a connection or a message under way at once.
    std::shared_ptr<std::atomic_bool> Interromper;

    // The outgoing server of an account.
    void ConfigurarConta(const TEmailConta& conta);

    // Connects and, when required, logs in (a check: the connection is not kept). True when
    // both went through; otherwise the cause went to OnStatus and to UltimoErro().
    bool Conectar();
    // Connects, logs in when required and sends the message.
    bool Enviar();
    void Desconectar();

    const QString& UltimoErro() const { return FUltimoErro; }
    // Attachments of the last Enviar that did not exist and were left out.
    const QStringList& AnexosIgnorados() const { return FIgnorados; }
    // The last Conectar or Enviar failed because its time ran out.
    bool TempoEsgotado() const { return FTempoEsgotado; }

    // The subject as a header value: plain ASCII as it is, anything else as RFC 2047 words.
    static QByteArray CodificarAssunto(const QString& assunto);
    // The header lines of an attachment part named `nome` (the file's name, never with CR or
    // LF): Content-Type and Content-Disposition with the name as a quoted string (RFC 2047
    // words when it is not plain ASCII) and, when it is not, also as RFC 2231 parameters
    // (UTF-8, percent-encoded, in sections on folded lines).
    static QList<QByteArray> CabecalhosAnexo(const QString& nome);

private:
    enum class EModo
    {
        Simples,
        StartTls,
        Implicito
    };
    EModo Modo() const;
    bool Executar(bool enviar, QString& causa);
    void Status(const QString& texto) const;

    QString FUltimoErro;
    QStringList FIgnorados;
    bool FTempoEsgotado = false;
};
