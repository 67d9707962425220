#pragma once
// The program's one HTTP client (libcurl): a blocking GET or POST with connection and total time
// limits, certificate and host checks always on, redirects followed on request. It needs no event
// loop, so it serves the main thread, worker threads and console programs alike.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// libcurl's process-wide set-up, done once whichever libcurl user comes first (HTTP, SMTP).
void IniciarCurl();

// What the server answered.
struct RespostaHttp
{
    int status = 0;
    QByteArray corpo;
};

// Why no answer came.
enum class FalhaHttp
{
    Nenhuma,
    Conexao,
    TempoEsgotado,
    Certificado,
    Endereco,
    Outra
};

class RequisicaoHttp
{
public:
    RequisicaoHttp();

    void DefinirTempoConexao(int segundos) { FTempoConexaoMs = segundos * 1000; }
    void DefinirTempoLimite(int segundos) { FTempoLimiteMs = segundos * 1000; }
    void DefinirTempoLimiteMs(int ms) { FTempoLimiteMs = ms; }
    void DefinirSeguirRedirecionamentos(bool seguir) { FSeguir = seguir; }
    // Adds a request header ("Content-Type", "application/json").
    void AdicionarCabecalho(const QString& nome, const QString& valor);

    // Blocks until the answer, the time limit or a failure. Any status the server gives is an
    // answer; the failure message names host and path only, never the query of the address.
    Resultado<RespostaHttp> Get(const QUrl& endereco);
    Resultado<RespostaHttp> Post(const QUrl& endereco, const QByteArray& corpo);

    // The kind of the last failure (Nenhuma after an answer) and its cause in Portuguese.
    FalhaHttp UltimaFalha() const { return FFalha; }
    const QString& UltimaCausa() const { return FCausa; }

    // "host/path" of an address: what logs and messages may show of it.
    static QString Descrever(const QUrl& endereco);

private:
    Resultado<RespostaHttp> Executar(const QUrl& endereco, const QByteArray* corpo);

    int FTempoConexaoMs = 15000;
    int FTempoLimiteMs = 120000;
    bool FSeguir = false;
    QList<QPair<QString, QString>> FCabecalhos;
    FalhaHttp FFalha = FalhaHttp::Nenhuma;
    QString FCausa;
};
