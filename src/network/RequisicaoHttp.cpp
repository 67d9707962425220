// The libcurl client shared by the e-mail call and the connectivity check.

#include "RequisicaoHttp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

void IniciarCurl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

size_t Receber(char* dados, size_t tamanho, size_t n, void* destino)
{
    auto* corpo = static_cast<QByteArray*>(destino);
    const size_t total = tamanho * n;
    corpo->append(dados, static_cast<qsizetype>(total));
    return total;
}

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

void RequisicaoHttp::AdicionarCabecalho(const QString& nome, const QString& valor)
{
    FCabecalhos.append({nome, valor});
}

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

Resultado<RespostaHttp> RequisicaoHttp::Post(const QUrl& endereco, const QByteArray& corpo)
{
    return Executar(endereco, &corpo);
}

Resultado<RespostaHttp> RequisicaoHttp::Executar(const QUrl& endereco, const QByteArray* corpo)
{
    FFalha = FalhaHttp::Nenhuma;
    FCausa.clear();
    const QString descricao = Descrever(endereco);
    const QString esquema = endereco.scheme().toLower();
    if (!endereco.isValid() || endereco.host().isEmpty()
        || (esquema != QLatin1String("https") && esquema != QLatin1String("http"))) {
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
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FTempoConexaoMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(FTempoLimiteMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // This machine itself is never reached through a proxy.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, FSeguir ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta.corpo);

    curl_slist* bruta = nullptr;
    for (const auto& [nome, valor] : FCabecalhos)
        bruta =
            curl_slist_append(bruta, (nome + QStringLiteral(": ") + valor).toUtf8().constData());
    // The body goes at once: no "100 Continue" round trip.
    bruta = curl_slist_append(bruta, "Expect:");
    std::unique_ptr<curl_slist, LiberaLista> cabecalhos(bruta);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    if (corpo) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo->size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode r = curl_easy_perform(c);
    if (r != CURLE_OK) {
        FFalha = Classificar(r);
        QString causa = QString::fromUtf8(erro).trimmed();
        if (causa.isEmpty())
            causa = QString::fromUtf8(curl_easy_strerror(r));
        // The query may carry credentials: it never leaves here, whatever curl wrote.
        const QString consulta = endereco.query(QUrl::FullyEncoded);
        if (!consulta.isEmpty()) {
            causa.replace(QString::fromUtf8(url), descricao);
            causa.replace(consulta, QStringLiteral("…"));
        }
        FCausa = causa;
        return Resultado<RespostaHttp>::Falha(
            QStringLiteral("Não foi possível conectar a %1: %2.").arg(descricao, causa));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resposta.status = static_cast<int>(status);
    return resposta;
}
