// The loopback SMTP responder of the tests.

#include "TRespondedorSmtp.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace {

// Accepts each connection as a TLS-capable socket.
class TServidorTcp : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

protected:
    // The base class would create a plain QTcpSocket, which cannot switch to TLS. A socket that
    // does not accept the descriptor is deleted and never reaches the queue.
    void incomingConnection(qintptr descritor) override
    {
        auto* s = new QSslSocket(this);
        if (s->setSocketDescriptor(descritor))
            addPendingConnection(s);
        else
            delete s;
    }
};

// How Ler takes the next bytes of a connection: a command line, the user name or password of a
// login, or message text up to the closing dot.
enum class EEstado
{
    Comando,
    Usuario,
    Senha,
    Dados
};

// The state of one connection; `buffer` holds the bytes received but not yet consumed.
struct Sessao
{
    QByteArray buffer;
    EEstado estado = EEstado::Comando;
    QByteArray dados;
};

// Runs the tool inside `pasta`, so the bare file names in the arguments land there. A tool that
// cannot start, takes over 60 seconds or ends with a code other than 0 gives false.
bool Openssl(const QString& pasta, const QStringList& argumentos)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), argumentos);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}   // namespace

// Each step needs the files of the one before: the extensions file, the CA, the server's key and
// request, then the certificate signed by the CA. `saida` is filled only when all have worked.
bool TRespondedorSmtp::GerarCertificados(const QString& pasta, Certificados& saida)
{
    QDir().mkpath(pasta);
    QFile ext(QDir(pasta).filePath(QStringLiteral("ext.cnf")));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
              "extendedKeyUsage=serverAuth\n");
    // Closed here so that the text is on disk before openssl reads it.
    ext.close();
    // Shared by both keys. "-nodes" leaves them without a passphrase, so openssl does not stop to
    // ask for one and Escutar can load the key without one.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"),
                         QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // "-x509" makes a self-signed certificate instead of a request; this is the CA that a client
    // has to trust.
    if (!Openssl(pasta,
                 QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                     + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                   QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                   QStringLiteral("-days"), QStringLiteral("2"),
                                   QStringLiteral("-subj"), QStringLiteral("/CN=Teste CA"),
                                   QStringLiteral("-addext"),
                                   QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                   QStringLiteral("-addext"),
                                   QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}))
        return false;
    if (!Openssl(pasta,
                 QStringList{QStringLiteral("req")} + ec
                     + QStringList{QStringLiteral("-keyout"), QStringLiteral("srv.key"),
                                   QStringLiteral("-out"), QStringLiteral("srv.csr"),
                                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}))
        return false;
    // The extensions come from ext.cnf at signing time, as the request was made without them.
    if (!Openssl(pasta,
                 {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                  QStringLiteral("srv.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                  QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                  QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                  QStringLiteral("srv.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                  QStringLiteral("-extfile"), QStringLiteral("ext.cnf")}))
        return false;
    const QDir d(pasta);
    saida.ca = d.filePath(QStringLiteral("ca.pem"));
    saida.certificado = d.filePath(QStringLiteral("srv.pem"));
    saida.chave = d.filePath(QStringLiteral("srv.key"));
    return true;
}

// Lives in the responder's thread: one conversation per connection.
class TRespondedorSmtp::TServidor : public QObject
{
public:
    explicit TServidor(TRespondedorSmtp* dono) : FDono(dono) {}

    // Runs in the responder's thread. The certificate and key are loaded once, before any
    // connection is accepted; 0 means that listening failed.
    quint16 Escutar()
    {
        const Roteiro& r = FDono->FRoteiro;
        if (!r.certificado.isEmpty()) {
            QFile c(r.certificado);
            QFile k(r.chave);
            if (c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
                FCertificado = QSslCertificate(c.readAll(), QSsl::Pem);
                // Expects an elliptic curve key, the kind GerarCertificados makes; a key of
                // another kind loads as a null key.
                FChave = QSslKey(k.readAll(), QSsl::Ec, QSsl::Pem);
            }
        }
        FServidor = new TServidorTcp(this);
        if (!FServidor->listen(QHostAddress::LocalHost, 0))
            return 0;
        connect(FServidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // The cast holds because TServidorTcp queues only QSslSocket objects.
            while (auto* s = static_cast<QSslSocket*>(FServidor->nextPendingConnection()))
                Aceitar(s);
        });
        return FServidor->serverPort();
    }

private:
    // Prepares a connection for either TLS mode and greets it. The certificate and key are set
    // first because a handshake may start here or later, at STARTTLS.
    void Aceitar(QSslSocket* s)
    {
        const Roteiro& r = FDono->FRoteiro;
        s->setParent(this);
        s->setLocalCertificate(FCertificado);
        s->setPrivateKey(FChave);
        // No certificate is asked of the client.
        s->setPeerVerifyMode(QSslSocket::VerifyNone);
        FSessoes.insert(s, Sessao());
        connect(s, &QSslSocket::readyRead, this, [this, s] { Ler(s); });
        connect(s, &QSslSocket::disconnected, this, [this, s] {
            // The session goes before the socket is deleted, so no entry is left under a dead
            // pointer.
            FSessoes.remove(s);
            s->deleteLater();
        });
        connect(s, &QSslSocket::sslErrors, s, [](const QList<QSslError>&) {});
        // Leaves before the implicit TLS handshake as well, so the client gets neither a handshake
        // nor a greeting.
        if (r.silencio)
            return;
        if (r.tlsImplicito) {
            // With TLS from the first byte the greeting belongs inside the encrypted channel, so
            // it waits for the handshake to end.
            connect(s, &QSslSocket::encrypted, s, [s] { s->write("220 teste ESMTP\r\n"); });
            s->startServerEncryption();
            return;
        }
        s->write("220 teste ESMTP\r\n");
    }

    // Consumes the buffer step by step according to the session's state. One read may bring half a
    // line or several lines, so the loop runs until what is left is incomplete and keeps that for
    // the next read.
    void Ler(QSslSocket* s)
    {
        const Roteiro& r = FDono->FRoteiro;
        Sessao& sessao = FSessoes[s];
        sessao.buffer += s->readAll();
        for (;;) {
            if (sessao.estado == EEstado::Dados) {
                // The message ends at a line holding only a dot. For "Oi\r\n.\r\n" fim is 2: the 4
                // bytes "Oi\r\n" are stored, with their line end, and all 7 are removed.
                const qsizetype fim = sessao.buffer.indexOf("\r\n.\r\n");
                if (fim < 0)
                    return;
                {
                    QMutexLocker l(&FDono->FTrava);
                    FDono->FMensagens << sessao.buffer.left(fim + 2);
                }
                sessao.buffer.remove(0, fim + 5);
                sessao.estado = EEstado::Comando;
                s->write("250 OK\r\n");
                continue;
            }
            const qsizetype fim = sessao.buffer.indexOf("\r\n");
            if (fim < 0)
                return;
            const QByteArray linha = sessao.buffer.left(fim);
            sessao.buffer.remove(0, fim + 2);
            if (sessao.estado == EEstado::Usuario) {
                // Registrar takes FTrava itself and the mutex is not recursive, so this call has
                // to come before the locker below.
                FDono->Registrar(QStringLiteral("<usuario>"));
                QMutexLocker l(&FDono->FTrava);
                FDono->FUsuario = QString::fromUtf8(QByteArray::fromBase64(linha));
                sessao.estado = EEstado::Senha;
                s->write("334 UGFzc3dvcmQ6\r\n");
                continue;
            }
            if (sessao.estado == EEstado::Senha) {
                FDono->Registrar(QStringLiteral("<senha>"));
                {
                    QMutexLocker l(&FDono->FTrava);
                    FDono->FSenha = QString::fromUtf8(QByteArray::fromBase64(linha));
                    // Noted as the password arrives, so it tells whether the password itself was
                    // encrypted.
                    FDono->FLoginCriptografado = s->isEncrypted();
                }
                sessao.estado = EEstado::Comando;
                s->write(r.recusarLogin ? "535 5.7.8 Credenciais recusadas\r\n"
                                        : "235 2.7.0 OK\r\n");
                continue;
            }
            FDono->Registrar(QString::fromUtf8(linha));
            // Four letters are enough to tell the commands apart, in any case: "STARTTLS" is
            // matched as "STAR" and "MAIL FROM:<a@x>" as "MAIL".
            const QByteArray verbo = linha.left(4).toUpper();
            if (verbo == "EHLO") {
                QByteArray resposta = "250-teste\r\n";
                // Not offered again once the connection is encrypted, when the client sends a
                // second EHLO.
                if (r.oferecerStartTls && !s->isEncrypted())
                    resposta += "250-STARTTLS\r\n";
                if (r.oferecerAuth)
                    resposta += "250-AUTH LOGIN\r\n";
                // The space after 250, in place of a hyphen, marks the last line of the reply.
                resposta += "250 8BITMIME\r\n";
                s->write(resposta);
            } else if (verbo == "HELO" || verbo == "RSET" || verbo == "NOOP" || verbo == "MAIL") {
                s->write("250 OK\r\n");
            } else if (verbo == "STAR") {
                // Written before encryption starts, so the client reads it in clear and then
                // begins its handshake.
                s->write("220 Pronto\r\n");
                // Bytes that came in clear behind STARTTLS are dropped, so they are not taken as
                // commands of the encrypted session.
                sessao.buffer.clear();
                s->startServerEncryption();
            } else if (verbo == "AUTH") {
                const QList<QByteArray> partes = linha.split(' ');
                // "AUTH LOGIN dXNlcg==" has three parts and already carries the user name, so only
                // the password is asked for; "AUTH LOGIN" has two and both are asked for.
                if (partes.size() > 2) {
                    QMutexLocker l(&FDono->FTrava);
                    FDono->FUsuario = QString::fromUtf8(QByteArray::fromBase64(partes.at(2)));
                    sessao.estado = EEstado::Senha;
                    s->write("334 UGFzc3dvcmQ6\r\n");
                } else {
                    sessao.estado = EEstado::Usuario;
                    s->write("334 VXNlcm5hbWU6\r\n");
                }
            } else if (verbo == "RCPT") {
                // A refusal changes no state: the client may go on with another recipient or QUIT.
                s->write(r.recusarDestinatario ? "550 5.1.1 Destinatario recusado\r\n"
                                               : "250 OK\r\n");
            } else if (verbo == "DATA") {
                // From here the loop takes the bytes as message text, including those already in
                // the buffer.
                sessao.estado = EEstado::Dados;
                s->write("354 Envie\r\n");
            } else if (verbo == "QUIT") {
                s->write("221 Tchau\r\n");
                s->disconnectFromHost();
                // Anything sent after QUIT is ignored.
                return;
            } else {
                s->write("502 Comando desconhecido\r\n");
            }
        }
    }

    TRespondedorSmtp* FDono;
    TServidorTcp* FServidor = nullptr;
    QSslCertificate FCertificado;
    QSslKey FChave;
    QHash<QSslSocket*, Sessao> FSessoes;
};

// The script is copied and does not change afterwards, so the server's thread reads it without the
// lock. The constructor returns only after Escutar has run, with FPorta set.
TRespondedorSmtp::TRespondedorSmtp(const Roteiro& roteiro) : FRoteiro(roteiro)
{
    FServidor = new TServidor(this);
    FServidor->moveToThread(&FThread);
    QObject::connect(&FThread, &QThread::finished, FServidor, &QObject::deleteLater);
    FThread.start();
    QMetaObject::invokeMethod(
        FServidor, [this] { FPorta = FServidor->Escutar(); }, Qt::BlockingQueuedConnection);
}

TRespondedorSmtp::~TRespondedorSmtp()
{
    FThread.quit();
    // The server writes to this object's members until its thread ends, so they must outlive it.
    FThread.wait();
}

void TRespondedorSmtp::Registrar(const QString& comando)
{
    QMutexLocker l(&FTrava);
    FComandos << comando;
}

QStringList TRespondedorSmtp::Comandos() const
{
    QMutexLocker l(&FTrava);
    return FComandos;
}

QList<QByteArray> TRespondedorSmtp::Mensagens() const
{
    // Like the other getters, returns a copy made under the lock, so a test may call it during a
    // conversation.
    QMutexLocker l(&FTrava);
    return FMensagens;
}

QString TRespondedorSmtp::Usuario() const
{
    QMutexLocker l(&FTrava);
    return FUsuario;
}

QString TRespondedorSmtp::Senha() const
{
    QMutexLocker l(&FTrava);
    return FSenha;
}

bool TRespondedorSmtp::LoginCriptografado() const
{
    // False until a password arrives; after several logins it describes the last one, as Usuario
    // and Senha do.
    QMutexLocker l(&FTrava);
    return FLoginCriptografado;
}
