// The libcurl client shared by the e-mail call and the connectivity check.

#include "RequisicaoHttp.h"

#include <platform/GravacaoSegura.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include <memory>
#include <mutex>

// Carries out HTTP requests with libcurl, into memory through Get and Post or into a file through
// BaixarParaArquivo. Get and Post share Executar, which follows redirects itself and calls
// ExecutarUm once per address; both transfer routes take their common options from Preparar. A
// failure returns a message and also leaves its kind in FFalha and its cause in FCausa, which the
// next request clears. libcurl's global setup must precede the use of any handle, so the
// constructor calls this function, and the once_flag keeps threads from running it twice.
void IniciarCurl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EnderecoServicoSeguro(const QUrl& endereco)
{
    if (!endereco.isValid() || endereco.host().isEmpty())
        return false;
    const QString esquema = endereco.scheme().toLower();
    const QString host = endereco.host().toLower();
    return esquema == QLatin1String("https")
           || (esquema == QLatin1String("http")
               && (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost")));
}

namespace {

// curl delivers the body in pieces, each appended to the QByteArray given as WRITEDATA. Returning
// any count other than the one received would make curl abort the transfer.
size_t Receber(char* dados, size_t tamanho, size_t n, void* destino)
{
    auto* corpo = static_cast<QByteArray*>(destino);
    const size_t total = tamanho * n;
    corpo->append(dados, static_cast<qsizetype>(total));
    return total;
}

// Groups curl's codes into the kinds callers choose their messages by. A TLS handshake that fails
// without a verdict on the certificate (CURLE_SSL_CONNECT_ERROR) counts as Conexao, not
// Certificado; a code not listed becomes Outra.
FalhaHttp Classificar(CURLcode c)
{
    switch (c) {
    case CURLE_OPERATION_TIMEDOUT: return FalhaHttp::TempoEsgotado;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return FalhaHttp::Certificado;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PARTIAL_FILE: return FalhaHttp::Conexao;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return FalhaHttp::Endereco;
    default: return FalhaHttp::Outra;
    }
}

// Deleter for unique_ptr, so that each early return frees the handle.
struct LiberaCurl
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct LiberaLista
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}   // namespace

RequisicaoHttp::RequisicaoHttp()
{
    IniciarCurl();
}

// Headers stay on the object and go out with each later Get or Post; adding a name twice sends it
// twice. BaixarParaArquivo does not send them.
void RequisicaoHttp::AdicionarCabecalho(const QString& nome, const QString& valor)
{
    FCabecalhos.append({nome, valor});
}

// Gives host, port and path only, for messages and logs: user info, query and fragment may hold
// credentials. Host "servidor", port 8443 and path "/a" give "servidor:8443/a", whatever the
// query.
QString RequisicaoHttp::Descrever(const QUrl& endereco)
{
    return endereco
        .adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo
                  | QUrl::RemoveScheme)
        .toString()
        .mid(2);   // without the leading "//"
}

Resultado<RespostaHttp> RequisicaoHttp::Get(const QUrl& endereco)
{
    return Executar(endereco, nullptr);
}

// The pointer, not the size, selects the method: an empty body is still sent as a POST, while Get
// passes null.
Resultado<RespostaHttp> RequisicaoHttp::Post(const QUrl& endereco, const QByteArray& corpo)
{
    return Executar(endereco, &corpo);
}

// Sets what both kinds of transfer share; time limits and callbacks are left to the caller. `erro`
// must have CURL_ERROR_SIZE bytes, since curl writes its message there during the transfer. The
// function is variadic and does not convert numbers, hence the L suffixes and the casts to long.
void RequisicaoHttp::Preparar(void* curl, const QByteArray& url, char* erro)
{
    CURL* c = static_cast<CURL*>(curl);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would be a problem when requests run
    // on worker threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FTempoConexaoMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl check that the certificate was issued for the host being called, besides the
    // chain check above.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // This machine itself is never reached through a proxy.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Redirects are followed here, one by one, so that each target can be checked first.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
}

QString RequisicaoHttp::CausaDaFalha(int codigo, const char* erro, const QUrl& endereco,
                                     const QByteArray& url)
{
    const auto r = static_cast<CURLcode>(codigo);
    FFalha = Classificar(r);
    QString causa = QString::fromUtf8(erro).trimmed();
    if (causa.isEmpty())
        causa = QString::fromUtf8(curl_easy_strerror(r));
    // The query may carry credentials: it never leaves here, whatever curl wrote.
    const QString consulta = endereco.query(QUrl::FullyEncoded);
    // The order matters: the full URL contains the query, so replacing the query first would leave
    // a URL that no longer matches. An empty query must skip this, because replacing an empty
    // string would insert "…" between all the characters.
    if (!consulta.isEmpty()) {
        causa.replace(QString::fromUtf8(url), Descrever(endereco));
        causa.replace(consulta, QStringLiteral("…"));
    }
    FCausa = causa;
    return causa;
}

namespace {

// Whether the client calls this address at all: http or https with a host.
bool EnderecoAceito(const QUrl& endereco)
{
    // Looser than EnderecoServicoSeguro: http passes for any host, so a caller that needs HTTPS
    // must check for it first, as EnviarEmail does.
    const QString esquema = endereco.scheme().toLower();
    return endereco.isValid() && !endereco.host().isEmpty()
           && (esquema == QLatin1String("https") || esquema == QLatin1String("http"));
}

}   // namespace

// Judges one hop, from the address just called to its target. An https target passes the scheme
// test whatever the origin; an http target passes only when the origin is http too and both are on
// this machine. `modo` can then narrow this to the same server.
bool RedirecionamentoAceito(const QUrl& origem, const QUrl& destino, Redirecionamentos modo)
{
    if (modo == Redirecionamentos::Nenhum || !destino.isValid() || destino.host().isEmpty())
        return false;
    const QString esquema = destino.scheme().toLower();
    // Plain http only from a service on this machine to this machine (the tests' stand-ins).
    const bool aceito =
        esquema == QLatin1String("https")
        || (esquema == QLatin1String("http") && origem.scheme().toLower() == QLatin1String("http")
            && EnderecoServicoSeguro(origem) && EnderecoServicoSeguro(destino));
    if (!aceito)
        return false;
    if (modo == Redirecionamentos::MesmoServidor) {
        // An address without a port counts with its scheme's default, so https on "servidor" and
        // on "servidor:443" are the same server, while http on port 80 and https on port 443 of
        // one host are not.
        const int padraoOrigem = origem.scheme().toLower() == QLatin1String("https") ? 443 : 80;
        const int padraoDestino = esquema == QLatin1String("https") ? 443 : 80;
        return origem.host().compare(destino.host(), Qt::CaseInsensitive) == 0
               && origem.port(padraoOrigem) == destino.port(padraoDestino);
    }
    return true;
}

Resultado<RespostaHttp> RequisicaoHttp::Executar(const QUrl& endereco, const QByteArray* corpo)
{
    FFalha = FalhaHttp::Nenhuma;
    FCausa.clear();
    QUrl atual = endereco;
    const QByteArray* corpoAtual = corpo;
    constexpr int MAXIMO_REDIRECIONAMENTOS = 10;
    for (int salto = 0;; ++salto) {
        QUrl destino;
        Resultado<RespostaHttp> r = ExecutarUm(atual, corpoAtual, destino);
        // `destino` is filled only for a redirect that is to be followed, so an empty one marks
        // the final answer. A redirect status without a target is returned as it is.
        if (!r || destino.isEmpty())
            return r;
        const int status = r.Valor().status;
        if (!RedirecionamentoAceito(atual, destino, FRedirecionamentos)) {
            // Nothing goes to an address not allowed: the answer is a failure, never the
            // redirect's own page.
            FFalha = FalhaHttp::Endereco;
            FCausa = QStringLiteral("redirecionamento recusado para %1").arg(Descrever(destino));
            return Resultado<RespostaHttp>::Falha(
                QStringLiteral("Não foi possível conectar a %1: %2.")
                    .arg(Descrever(endereco), FCausa));
        }
        // `salto` counts the redirects already followed: the tenth is still followed, and an
        // eleventh ends in failure, after 11 requests in all.
        if (salto >= MAXIMO_REDIRECIONAMENTOS) {
            FFalha = FalhaHttp::Outra;
            FCausa = QStringLiteral("redirecionamentos demais");
            return Resultado<RespostaHttp>::Falha(
                QStringLiteral("Não foi possível conectar a %1: %2.")
                    .arg(Descrever(endereco), FCausa));
        }
        // 307 and 308 repeat the request as it was; the others go on as a GET.
        if (status != 307 && status != 308)
            corpoAtual = nullptr;
        atual = destino;
    }
}

// Makes a single request with a handle of its own and follows nothing: the target of a redirect
// goes out through `redirecionamento` for Executar to check.
Resultado<RespostaHttp> RequisicaoHttp::ExecutarUm(const QUrl& endereco, const QByteArray* corpo,
                                                   QUrl& redirecionamento)
{
    redirecionamento.clear();
    const QString descricao = Descrever(endereco);
    if (!EnderecoAceito(endereco)) {
        FFalha = FalhaHttp::Endereco;
        FCausa = QStringLiteral("endereço inválido");
        return Resultado<RespostaHttp>::Falha(
            QStringLiteral("Endereço inválido: %1.").arg(descricao));
    }

    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) {
        FFalha = FalhaHttp::Outra;
        FCausa = QStringLiteral("o cliente HTTP não pôde ser iniciado");
        return Resultado<RespostaHttp>::Falha(
            QStringLiteral("Não foi possível conectar a %1: %2.").arg(descricao, FCausa));
    }
    CURL* c = curl.get();

    const QByteArray url = endereco.toEncoded();
    RespostaHttp resposta;
    char erro[CURL_ERROR_SIZE] = {};
    Preparar(c, url, erro);
    // Covers this one request; each hop of a redirect chain starts with the full limit again.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(FTempoLimiteMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta.corpo);

    curl_slist* bruta = nullptr;
    for (const auto& [nome, valor] : FCabecalhos)
        bruta =
            curl_slist_append(bruta, (nome + QStringLiteral(": ") + valor).toUtf8().constData());
    // The body goes at once: no "100 Continue" round trip.
    bruta = curl_slist_append(bruta, "Expect:");
    // curl keeps only the pointer to the list, so the list must live until curl_easy_perform has
    // returned.
    std::unique_ptr<curl_slist, LiberaLista> cabecalhos(bruta);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    // POSTFIELDS does not copy the body either, so `corpo` must stay unchanged during the
    // transfer. The explicit size lets it hold zero bytes, which would otherwise end it early.
    if (corpo) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo->size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode r = curl_easy_perform(c);
    // curl reports success for any HTTP status here, so a 404 passes this check and reaches the
    // caller as an answer.
    if (r != CURLE_OK) {
        const QString causa = CausaDaFalha(r, erro, endereco, url);
        return Resultado<RespostaHttp>::Falha(
            QStringLiteral("Não foi possível conectar a %1: %2.").arg(descricao, causa));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resposta.status = static_cast<int>(status);
    if (FRedirecionamentos != Redirecionamentos::Nenhum
        && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)) {
        // curl gives the target as an absolute address, already resolved against the current one.
        // The text belongs to the handle, so it is copied before the handle is freed.
        char* para = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &para) == CURLE_OK && para)
            redirecionamento = QUrl::fromEncoded(QByteArray(para));
    }
    return resposta;
}

namespace {

// The state of one transfer to a file, shared by curl's two callbacks.
struct TTransferencia
{
    CURL* curl = nullptr;
    QFile* arquivo = nullptr;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    // Must point to a function object, though that object may be empty: Continuar tests it before
    // calling.
    const ProgressoTransferencia* progresso = nullptr;
    qint64 recebidos = 0;
    long status = 0;
    bool recusada = false;    // a status other than 200
    bool cancelada = false;   // the progress callback said stop
    bool falhaEscrita = false;

    // -1 when the server did not announce a length; the progress callback then gets -1 as the
    // total.
    qint64 Total() const
    {
        curl_off_t total = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK)
            return -1;
        return total < 0 ? -1 : static_cast<qint64>(total);
    }
    // Asked by both curl callbacks. Once the caller has cancelled, the answer stays false and the
    // caller's function is not called again.
    bool Continuar()
    {
        if (cancelada)
            return false;
        if (*progresso && !(*progresso)(recebidos, Total()))
            cancelada = true;
        return !cancelada;
    }
};

// Writes, then hashes and counts, so hash and count cover only bytes that were written. Returning
// 0 for a block makes curl stop with a general write error; the flag set beforehand tells
// BaixarParaArquivo the real reason. A block of 16384 bytes returns 16384 to go on.
size_t GravarBloco(char* dados, size_t tamanho, size_t n, void* estado)
{
    auto* t = static_cast<TTransferencia*>(estado);
    const size_t total = tamanho * n;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &t->status);
    if (t->status != 200) {
        // An error page is not the file: nothing of it is written.
        t->recusada = true;
        return 0;
    }
    if (t->arquivo->write(dados, static_cast<qint64>(total)) != static_cast<qint64>(total)) {
        t->falhaEscrita = true;
        return 0;
    }
    t->hash.addData(QByteArrayView(dados, static_cast<qsizetype>(total)));
    t->recebidos += static_cast<qint64>(total);
    return t->Continuar() ? total : 0;
}

// A result other than 0 makes curl abort. curl's own counters are ignored, since `recebidos`
// counts what reached the file.
int ProgressoCurl(void* estado, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Called while the server is silent too, so that a cancel is seen within about a second.
    auto* t = static_cast<TTransferencia*>(estado);
    return t->Continuar() ? 0 : 1;
}

}   // namespace

// An existing `destino` is removed before the transfer starts, so pass a work file, not one that
// must survive a failure. Redirects are not followed and end as a Status failure. The hash is only
// returned; comparing it is up to the caller.
Resultado<ArquivoRecebido>
RequisicaoHttp::BaixarParaArquivo(const QUrl& endereco, const QString& destino,
                                  const ProgressoTransferencia& progresso)
{
    FFalha = FalhaHttp::Nenhuma;
    FCausa.clear();
    const QString descricao = Descrever(endereco);
    auto falhar = [&](FalhaHttp tipo, const QString& causa) {
        FFalha = tipo;
        FCausa = causa;
        return Resultado<ArquivoRecebido>::Falha(
            QStringLiteral("Não foi possível baixar %1: %2.").arg(descricao, causa));
    };
    if (!EnderecoAceito(endereco))
        return falhar(FalhaHttp::Endereco, QStringLiteral("endereço inválido"));

    QFile arquivo(destino);
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return falhar(FalhaHttp::Arquivo,
                      QStringLiteral("o arquivo %1 não pôde ser substituído").arg(destino));
    // NewOnly fails if a file of that name has appeared since the removal above; Unbuffered makes
    // write errors show at the block that caused them.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return falhar(FalhaHttp::Arquivo, QStringLiteral("o arquivo %1 não pôde ser criado (%2)")
                                              .arg(destino, arquivo.errorString()));
    // Whatever ends the transfer early, no partial file stays behind.
    auto descartar = [&arquivo] {
        arquivo.close();
        arquivo.remove();
    };

    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) {
        descartar();
        return falhar(FalhaHttp::Outra, QStringLiteral("o cliente HTTP não pôde ser iniciado"));
    }
    CURL* c = curl.get();
    const QByteArray url = endereco.toEncoded();
    char erro[CURL_ERROR_SIZE] = {};
    Preparar(c, url, erro);
    // No total limit (an installer on a slow line takes long): a silent server ends it.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 0L);
    // Less than 1 byte per second for FTempoSemDadosS seconds ends the transfer as a timeout,
    // which Classificar turns into TempoEsgotado.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(FTempoSemDadosS));
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);

    TTransferencia t;
    t.curl = c;
    t.arquivo = &arquivo;
    t.progresso = &progresso;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &GravarBloco);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &ProgressoCurl);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode r = curl_easy_perform(c);
    // Read again because GravarBloco never runs for an answer without a body, and `t.status` would
    // still be 0.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.status);
    if (r == CURLE_OK && t.status != 200)
        t.recusada = true;   // a body-less answer (a 204, a redirect not followed)
    // The flags are tested before `r`, because a stop by a callback shows in `r` only as a general
    // curl error that would hide the reason.
    if (t.recusada) {
        descartar();
        return falhar(FalhaHttp::Status,
                      QStringLiteral("o servidor respondeu com o código %1").arg(t.status));
    }
    if (t.cancelada) {
        descartar();
        return falhar(FalhaHttp::Cancelada, QStringLiteral("transferência cancelada"));
    }
    if (t.falhaEscrita) {
        // Read before `descartar`, because closing the file resets its error text.
        const QString causa = arquivo.errorString();
        descartar();
        return falhar(FalhaHttp::Arquivo,
                      QStringLiteral("erro ao gravar %1 (%2)").arg(destino, causa));
    }
    if (r != CURLE_OK) {
        descartar();
        // Sets FFalha and FCausa itself, so this branch does not go through `falhar`.
        const QString causa = CausaDaFalha(r, erro, endereco, url);
        return Resultado<ArquivoRecebido>::Falha(
            QStringLiteral("Não foi possível baixar %1: %2.").arg(descricao, causa));
    }
    // Needs the file still open, so it comes before close. If either step fails, the download
    // fails and the file is removed, even though all the bytes had arrived.
    if (!arquivo.flush() || !SincronizarArquivo(arquivo)) {
        const QString causa = arquivo.errorString();
        descartar();
        return falhar(FalhaHttp::Arquivo,
                      QStringLiteral("erro ao gravar %1 (%2)").arg(destino, causa));
    }
    arquivo.close();
    return ArquivoRecebido{t.recebidos, t.hash.result()};
}
