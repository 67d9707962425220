#pragma once
// The program's one HTTP client (libcurl): a blocking GET or POST with connection and total time
// limits, TLS 1.2 at least, certificate and host checks always on, redirects followed on request,
// each one checked before anything goes to it.
// It needs no event loop, so it serves the main thread, worker threads and console programs alike.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

// libcurl's process-wide set-up, done once whichever libcurl user comes first (HTTP, SMTP).
void IniciarCurl();

// Whether a service's address may be called: https with a host, or plain http only on this
// machine (127.0.0.1, localhost), where the tests' stand-ins listen.
bool EnderecoServicoSeguro(const QUrl& endereco);

// Which redirects a request follows (a GET or POST; file transfers follow none). Plain http is
// never a target unless the request itself went by http to this machine and the target is on
// this machine too (the tests' stand-ins). A redirect not allowed ends the request as a failure
// (FalhaHttp::Endereco) without anything sent to its target.
enum class Redirecionamentos
{
    Nenhum,         // a redirect is the answer
    Https,          // to any https address (a request that carries no secret)
    MesmoServidor   // only to the same host and port: a request that carries a secret
};

// Whether a redirect from `origem` to `destino` may be followed under `modo`.
bool RedirecionamentoAceito(const QUrl& origem, const QUrl& destino, Redirecionamentos modo);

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
    Status,      // the server answered, with a status that the call does not take
    Cancelada,   // the caller's progress callback asked to stop
    Arquivo,     // the local file could not be written
    Outra
};

// A transfer's progress: the body's bytes received so far and the size the server announced
// (-1 when it announced none). Answering false cancels the transfer.
using ProgressoTransferencia = std::function<bool(qint64 recebidos, qint64 total)>;

// What a transfer to a file wrote: its size and its SHA-256 (32 bytes), computed as it was
// written.
struct ArquivoRecebido
{
    qint64 tamanho = 0;
    QByteArray sha256;
};

class RequisicaoHttp
{
public:
    RequisicaoHttp();

    void DefinirTempoConexao(int segundos) { FTempoConexaoMs = segundos * 1000; }
    void DefinirTempoConexaoMs(int ms) { FTempoConexaoMs = ms; }
    void DefinirTempoLimite(int segundos) { FTempoLimiteMs = segundos * 1000; }
    void DefinirTempoLimiteMs(int ms) { FTempoLimiteMs = ms; }
    void DefinirRedirecionamentos(Redirecionamentos modo) { FRedirecionamentos = modo; }
    // Adds a request header ("Content-Type", "application/json").
    void AdicionarCabecalho(const QString& nome, const QString& valor);

    // Blocks until the answer, the time limit or a failure. Any status the server gives is an
    // answer; the failure message names host and path only, never the query of the address.
    Resultado<RespostaHttp> Get(const QUrl& endereco);
    Resultado<RespostaHttp> Post(const QUrl& endereco, const QByteArray& corpo);

    // Streams the body of a GET into the file `destino` (created anew), block by block, calling
    // `progresso` after each block and while the server is silent. Only status 200 counts: any
    // other status, a failure, a cancel or a write that fails removes `destino` and fails. The
    // transfer has no total time limit; it stops when nothing arrives for the time set with
    // DefinirTempoSemDados (60 seconds by default).
    Resultado<ArquivoRecebido> BaixarParaArquivo(const QUrl& endereco, const QString& destino,
                                                 const ProgressoTransferencia& progresso = {});
    void DefinirTempoSemDados(int segundos) { FTempoSemDadosS = segundos; }

    // The kind of the last failure (Nenhuma after an answer) and its cause in Portuguese.
    FalhaHttp UltimaFalha() const { return FFalha; }
    const QString& UltimaCausa() const { return FCausa; }

    // "host/path" of an address: what logs and messages may show of it.
    static QString Descrever(const QUrl& endereco);

private:
    Resultado<RespostaHttp> Executar(const QUrl& endereco, const QByteArray* corpo);
    // One request; `redirecionamento` receives the target of a redirect to follow, if any.
    Resultado<RespostaHttp> ExecutarUm(const QUrl& endereco, const QByteArray* corpo,
                                       QUrl& redirecionamento);
    // The options every request shares (time to connect, certificates, proxy, redirects).
    void Preparar(void* curl, const QByteArray& url, char* erro);
    // Records the failure of a transfer that ended with curl's code `codigo`.
    QString CausaDaFalha(int codigo, const char* erro, const QUrl& endereco,
                         const QByteArray& url);

    int FTempoConexaoMs = 15000;
    int FTempoLimiteMs = 120000;
    int FTempoSemDadosS = 60;
    Redirecionamentos FRedirecionamentos = Redirecionamentos::Nenhum;
    QList<QPair<QString, QString>> FCabecalhos;
    FalhaHttp FFalha = FalhaHttp::Nenhuma;
    QString FCausa;
};
