#pragma once
// A small SMTP server on 127.0.0.1 (a free port) for tests of the SMTP sender: greeting, EHLO
// (STARTTLS and AUTH LOGIN as scripted), STARTTLS or TLS from the first byte, AUTH LOGIN, MAIL,
// RCPT, DATA and QUIT. It records every command and message, and can refuse the login or a
// recipient or stay silent. It runs in a thread of its own, so a test may block on a send.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class TRespondedorSmtp
{
public:
    struct Roteiro
    {
        bool oferecerStartTls = true;
        bool oferecerAuth = true;
        bool tlsImplicito = false;          // TLS from the first byte
        bool recusarLogin = false;          // 535 after the password
        bool recusarDestinatario = false;   // 550 to every RCPT
        bool silencio = false;              // never sends the greeting
        QString certificado;                // PEM files of the server's certificate and key
        QString chave;
    };

    // Test certificates made by the openssl tool in `pasta`: a CA and a server certificate for
    // 127.0.0.1 and localhost signed by it. False when the tool failed.
    struct Certificados
    {
        QString ca;
        QString certificado;
        QString chave;
    };
    static bool GerarCertificados(const QString& pasta, Certificados& saida);

    explicit TRespondedorSmtp(const Roteiro& roteiro);
    ~TRespondedorSmtp();
    TRespondedorSmtp(const TRespondedorSmtp&) = delete;
    TRespondedorSmtp& operator=(const TRespondedorSmtp&) = delete;

    quint16 Porta() const { return FPorta; }

    // Command lines received, in order, over every connection ("EHLO x", "STARTTLS",
    // "AUTH LOGIN", "MAIL FROM:<a@x>", ...); the login lines themselves are recorded as
    // "<usuario>" and "<senha>" with their decoded texts in Usuario() and Senha().
    QStringList Comandos() const;
    QList<QByteArray> Mensagens() const;
    QString Usuario() const;
    QString Senha() const;
    // Whether the login was received over an encrypted connection.
    bool LoginCriptografado() const;

private:
    class TServidor;
    friend class TServidor;
    void Registrar(const QString& comando);

    Roteiro FRoteiro;
    mutable QMutex FTrava;
    QStringList FComandos;
    QList<QByteArray> FMensagens;
    QString FUsuario;
    QString FSenha;
    bool FLoginCriptografado = false;
    quint16 FPorta = 0;
    QThread FThread;
    TServidor* FServidor = nullptr;
};
