// The loopback HTTP responder of the tests.

#include "TRespondedorHttp.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Lives in the responder's thread: accepts connections and reads each request whole.
class TRespondedorHttp::TServidor : public QObject
{
public:
    explicit TServidor(TRespondedorHttp* dono) : FDono(dono) {}

    // Runs in the responder's thread, so that the server and its sockets are created where their
    // events are handled. Port 0 lets the system pick a free port; a result of 0 means that
    // listening failed.
    quint16 Escutar(const QString& endereco)
    {
        FServidor = new QTcpServer(this);
        if (!FServidor->listen(QHostAddress(endereco), 0))
            return 0;
        connect(FServidor, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* s = FServidor->nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Ler(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        return FServidor->serverPort();
    }

private:
    void Ler(QTcpSocket* s)
    {
        // A request may arrive in pieces: the bytes are kept per socket, and parsing starts over
        // on each read until the headers and the body are complete.
        QByteArray& buffer = FBuffers[s];
        buffer += s->readAll();
        const qsizetype fim = buffer.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QList<QByteArray> linhas = buffer.left(fim).split('\n');
        Pedido p;
        const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
        p.metodo = QString::fromLatin1(primeira.value(0));
        const QByteArray alvo = primeira.value(1);
        const qsizetype q = alvo.indexOf('?');
        // "/a?b=1" gives the path "/a" and the query "b=1".
        p.caminho = QString::fromLatin1(q < 0 ? alvo : alvo.left(q));
        p.consulta = q < 0 ? QString() : QString::fromLatin1(alvo.mid(q + 1));
        qsizetype tamanho = 0;
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            // Trimming removes the "\r" left by splitting at "\n". A line without a colon is
            // skipped, and a repeated header keeps its last value.
            const QByteArray l = linhas.at(i).trimmed();
            const qsizetype dois = l.indexOf(':');
            if (dois < 0)
                continue;
            const QString nome = QString::fromLatin1(l.left(dois)).trimmed().toLower();
            const QString valor = QString::fromLatin1(l.mid(dois + 1)).trimmed();
            p.cabecalhos.insert(nome, valor);
            if (nome == QLatin1String("content-length"))
                tamanho = valor.toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n": with fim at 100 and a Content-Length of 20, 124
        // bytes are needed.
        if (buffer.size() < fim + 4 + tamanho)
            return;   // the body is still coming
        p.corpo = buffer.mid(fim + 4, tamanho);
        // `buffer` refers into this hash and must not be used from here on; the body has already
        // been copied.
        FBuffers.remove(s);
        // Recorded before the answer goes out, so a client that has its answer finds the request
        // in Pedidos().
        FDono->Registrar(p);

        const Resposta r = FDono->RespostaPara(p.caminho);
        if (r.silencio)
            return;
        QByteArray saida = "HTTP/1.1 " + QByteArray::number(r.status) + " Resposta\r\n";
        for (const auto& [nome, valor] : r.cabecalhos)
            saida += nome + ": " + valor + "\r\n";
        saida += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
        // A body of 10 bytes with `parcial` 4 announces 10, sends 4 and leaves the connection
        // open, so the client keeps waiting for the rest.
        if (r.parcial >= 0) {
            s->write(saida + "\r\n" + r.corpo.left(r.parcial));
            return;
        }
        saida += "Connection: close\r\n\r\n" + r.corpo;
        s->write(saida);
        // Closes only after the pending bytes have been written.
        s->disconnectFromHost();
    }

    TRespondedorHttp* FDono;
    QTcpServer* FServidor = nullptr;
    QHash<QTcpSocket*, QByteArray> FBuffers;
};

TRespondedorHttp::TRespondedorHttp(const QString& endereco) : FEnderecoIp(endereco)
{
    FPadrao.status = 404;
    FServidor = new TServidor(this);
    FServidor->moveToThread(&FThread);
    // The deferred deletion still runs as the thread finishes, so the server and its sockets are
    // destroyed in their own thread.
    QObject::connect(&FThread, &QThread::finished, FServidor, &QObject::deleteLater);
    FThread.start();
    // Blocks until the server is listening, so FPorta is set before the constructor returns.
    QMetaObject::invokeMethod(
        FServidor, [this] { FPorta = FServidor->Escutar(FEnderecoIp); },
        Qt::BlockingQueuedConnection);
}

TRespondedorHttp::~TRespondedorHttp()
{
    FThread.quit();
    // The server uses this object's members, so its thread must end before they are destroyed.
    FThread.wait();
}

QString TRespondedorHttp::Endereco(const QString& caminho) const
{
    return QStringLiteral("http://%1:%2").arg(FEnderecoIp).arg(FPorta) + caminho;
}

void TRespondedorHttp::Responder(const QString& caminho, const Resposta& resposta)
{
    QMutexLocker l(&FTrava);
    FRespostas.insert(caminho, resposta);
}

void TRespondedorHttp::ResponderPadrao(const Resposta& resposta)
{
    QMutexLocker l(&FTrava);
    FPadrao = resposta;
}

QList<TRespondedorHttp::Pedido> TRespondedorHttp::Pedidos() const
{
    QMutexLocker l(&FTrava);
    return FPedidos;
}

TRespondedorHttp::Resposta TRespondedorHttp::RespostaPara(const QString& caminho) const
{
    QMutexLocker l(&FTrava);
    // Returns a copy made under the lock, so a test may change the script while an answer is being
    // sent.
    return FRespostas.value(caminho, FPadrao);
}

void TRespondedorHttp::Registrar(const Pedido& p)
{
    QMutexLocker l(&FTrava);
    FPedidos.append(p);
}

// Port 0 makes the system choose the port; 1 is the fallback when listening fails.
quint16 TRespondedorHttp::PortaFechada()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 porta = s.serverPort();
    s.close();
    return porta;
}
