#pragma once
// A small HTTP server on 127.0.0.1 (or another loopback address) and a free port, for tests of
// the HTTP client: it records every
// request and answers each path from a script (status, body, headers such as a redirect's
// Location) or stays silent. It runs in a thread of its own, so a test may block on a request.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>

class TRespondedorHttp
{
public:
    struct Resposta
    {
        int status = 200;
        QByteArray corpo;
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        bool silencio = false;   // reads the request and never answers
        // When 0 or more: announces the whole body, sends only its first `parcial` bytes and
        // then stays silent (a transfer that stalls in the middle).
        qsizetype parcial = -1;
    };

    struct Pedido
    {
        QString metodo;
        QString caminho;                      // without the query
        QString consulta;                     // as sent, without "?"
        QHash<QString, QString> cabecalhos;   // names in lower case
        QByteArray corpo;
    };

    explicit TRespondedorHttp(const QString& endereco = QStringLiteral("127.0.0.1"));
    ~TRespondedorHttp();
    TRespondedorHttp(const TRespondedorHttp&) = delete;
    TRespondedorHttp& operator=(const TRespondedorHttp&) = delete;

    quint16 Porta() const { return FPorta; }
    // "http://<address>:<port>" followed by `caminho`.
    QString Endereco(const QString& caminho = {}) const;

    // The answer for a path; a path without one gets `Padrao` (404 unless set).
    void Responder(const QString& caminho, const Resposta& resposta);
    void ResponderPadrao(const Resposta& resposta);

    QList<Pedido> Pedidos() const;

    // A port of 127.0.0.1 where nothing listens (taken and freed again).
    static quint16 PortaFechada();

private:
    class TServidor;
    friend class TServidor;
    Resposta RespostaPara(const QString& caminho) const;
    void Registrar(const Pedido& p);

    mutable QMutex FTrava;
    QHash<QString, Resposta> FRespostas;
    Resposta FPadrao;
    QList<Pedido> FPedidos;
    QString FEnderecoIp;
    quint16 FPorta = 0;
    QThread FThread;
    TServidor* FServidor = nullptr;
};
