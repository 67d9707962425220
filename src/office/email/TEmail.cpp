/*
 * Runs one SMTP exchange per call through libcurl, either a connection check or a whole message.
 * The caller fills the public fields, by hand or partly through ConfigurarConta, and then calls
 * Conectar or Enviar. Both end in Executar, which picks the encryption with Modo, sets up a fresh
 * curl handle, blocks until the exchange ends and turns a curl error into a Portuguese cause. The
 * two callers put that cause in FUltimoErro, the log and OnStatus. Settings are looked up again in
 * each run, so no connection or configuration is carried from one call to the next.
 */
#include "TEmail.h"

#include "TEmailConta.h"

#include <common/Log.h>
#include <network/RequisicaoHttp.h>

#include <platform/ConfiguracoesMaquina.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Email");

QString Config(const QString& nome, const QString& padrao)
{
    const auto v = ConfiguracoesMaquina().Ler(CHAVE, nome);
    return v ? *v : padrao;
}

// The default passes through Config as text, so a missing setting parses back to it. Text that is
// no number, zero and negative values also give the default: "abc", "0" and "-5" all yield
// `padrao`.
int Segundos(const QString& nome, int padrao)
{
    bool ok = false;
    const int s = Config(nome, QString::number(padrao)).trimmed().toInt(&ok);
    return ok && s > 0 ? s : padrao;
}

// These deleters let unique_ptr release the curl objects on each way out of Executar, early
// returns included.
struct LiberaCurl
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct LiberaMime
{
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// A CR or LF inside a header value or address would end its line and let the rest be taken as
// another header or command, so Enviar and Executar refuse such values before curl sees them.
bool TemQuebra(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// Blank entries are dropped, so "a, ,b," gives "a" and "b", and a text of commas and blanks gives
// an empty list, which Enviar takes as no recipient.
QStringList Enderecos(const QString& lista)
{
    QStringList saida;
    for (const QString& e : lista.split(u','))
        if (!e.trimmed().isEmpty())
            saida << e.trimmed();
    return saida;
}

// The text as RFC 2047 words ("=?UTF-8?B?...?="), each of at most `bytes` bytes of UTF-8,
// never splitting a character.
QList<QByteArray> PalavrasCodificadas(const QString& texto, qsizetype bytes)
{
    QList<QByteArray> pedacos;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units. They are converted together,
        // since half a pair has no valid UTF-8 form.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray c = texto.mid(i, n).toUtf8();
        i += n - 1;
        // The piece is closed before the character that would pass the limit: with 45 allowed and
        // 44 held, a two-byte "ã" opens the next piece. `bytes` must be at least 4, the longest
        // UTF-8 character, or an empty piece would be stored.
        if (atual.size() + c.size() > bytes) {
            pedacos << atual;
            atual.clear();
        }
        atual += c;
    }
    if (!atual.isEmpty())
        pedacos << atual;
    QList<QByteArray> palavras;
    for (const QByteArray& p : std::as_const(pedacos))
        palavras << "=?UTF-8?B?" + p.toBase64() + "?=";
    return palavras;
}

}   // namespace

// The sender is not part of this: `De` must be set apart. A port text that is not a number becomes
// 0, which Executar refuses before connecting.
void TEmail::ConfigurarConta(const TEmailConta& conta)
{
    Servidor = conta.ServidorSMTP.Servidor;
    Porta = conta.ServidorSMTP.Porta.trimmed().toInt();
    Usuario = conta.ServidorSMTP.Usuario;
    Senha = conta.ServidorSMTP.Senha;
    AtivarTLS = conta.ServidorSMTP.TLSAtivo;
    AtivarSSL = conta.ServidorSMTP.SSLAtivo;
    RequerAutenticacao = conta.ServidorSMTP.RequerAutenticacao;
    PermitirAutenticacaoSemCriptografia = conta.ServidorSMTP.AutenticacaoSemCriptografia;
}

void TEmail::Status(const QString& texto) const
{
    // The callback is optional and runs on the thread that called Conectar or Enviar, in the
    // middle of the work, so a slow one delays the exchange.
    if (OnStatus)
        OnStatus(texto);
}

QByteArray TEmail::CodificarAssunto(const QString& assunto)
{
    // Control characters, tab included, count as not plain and send the subject down the encoded
    // path. An empty subject stays plain and comes back empty.
    bool ascii = true;
    for (QChar c : assunto)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return assunto.toLatin1();
    // 45 bytes become 60 Base64 characters, and the 12 of the word's frame make 72, within the 75
    // that RFC 2047 allows. Readers drop the blank between adjacent words, so the pieces join up
    // again.
    return PalavrasCodificadas(assunto, 45).join(' ');
}

QList<QByteArray> TEmail::CabecalhosAnexo(const QString& nome)
{
    bool simples = true;
    for (QChar c : nome)
        simples = simples && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    // The quoted form: plain ASCII with its quote and backslash escaped, or RFC 2047 words.
    QByteArray citado;
    // In the plain case a name such as a"b.pdf travels as a\"b.pdf; unescaped, its quote would end
    // the parameter early. In the other case 36 bytes give words of 60 characters, leaving room
    // for the parameter name before them.
    if (simples) {
        for (char c : nome.toLatin1()) {
            if (c == '"' || c == '\\')
                citado += '\\';
            citado += c;
        }
    } else {
        // Words short enough for each folded line to stay under 78 characters.
        citado = PalavrasCodificadas(nome, 36).join("\r\n ");
    }
    QByteArray tipo = "Content-Type: application/octet-stream;\r\n name=\"" + citado + '"';
    QByteArray disposicao = "Content-Disposition: attachment;\r\n filename=\"" + citado + '"';
    if (!simples) {
        // RFC 2231: UTF-8, percent-encoded, in sections that never split an escape.
        const QByteArray codificado = nome.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
        QList<QByteArray> pedacos;
        for (qsizetype i = 0; i < codificado.size();) {
            // Sections take up to 50 bytes of the encoded name. Only a section that is not the
            // last can cut an escape, so the last is taken as it is.
            qsizetype n = std::min<qsizetype>(50, codificado.size() - i);
            if (i + n < codificado.size()) {
                // Finds the last "%" up to the section's end; one before `i` belongs to an earlier
                // section. An escape takes three bytes: at offset 47 it ends exactly at 50 and
                // stays, at offset 49 it would run to 52, so the section shrinks to 49 and the
                // escape opens the next one.
                const qsizetype escape = codificado.lastIndexOf('%', i + n - 1);
                if (escape >= i && escape + 3 > i + n)
                    n = escape - i;
            }
            pedacos << codificado.mid(i, n);
            i += n;
        }
        for (qsizetype k = 0; k < pedacos.size(); ++k) {
            // The number orders the sections and the asterisk after it marks the value as
            // percent-encoded. The character set is given once, in section 0, as in
            // filename*0*=UTF-8''.
            disposicao += ";\r\n filename*" + QByteArray::number(k) + "*=";
            if (k == 0)
                disposicao += "UTF-8''";
            disposicao += pedacos.at(k);
        }
    }
    return {tipo, disposicao};
}

// The two configured hosts come before the account's flags, and with both flags on TLS wins over
// SSL. Port 587 is judged last so that it also overrides a host match: the implicit-TLS host on
// 587 gets STARTTLS.
TEmail::EModo TEmail::Modo() const
{
    const QString host = Servidor.trimmed();
    EModo modo = EModo::Simples;
    if (host.compare(
            Config(QStringLiteral("ServidorTlsImplicito"), QStringLiteral("smtp.gmail.com")),
            Qt::CaseInsensitive)
        == 0)
        modo = EModo::Implicito;
    else if (host.compare(
                 Config(QStringLiteral("ServidorStartTls"), QStringLiteral("smtp.live.com")),
                 Qt::CaseInsensitive)
             == 0)
        modo = EModo::StartTls;
    else if (AtivarTLS)
        modo = EModo::StartTls;
    else if (AtivarSSL)
        modo = EModo::Implicito;
    // Port 587 is the submission port: it always starts in clear and upgrades.
    if (modo == EModo::Implicito && Porta == 587)
        modo = EModo::StartTls;
    return modo;
}

// With `enviar` false it stops after connecting and logging in; with true it goes on to send the
// message. `causa` is written only on failure. Enviar has already checked the addresses, subject
// and attachment names, which are not checked again here.
bool TEmail::Executar(bool enviar, QString& causa)
{
    IniciarCurl();
    const EModo modo = Modo();
    const QString host = Servidor.trimmed();
    if (host.isEmpty() || TemQuebra(host) || Porta <= 0 || Porta > 65535) {
        causa = QStringLiteral("servidor de saída ou porta inválidos (\"%1\", %2).")
                    .arg(host)
                    .arg(Porta);
        return false;
    }
    // Keeps the password off a connection in clear unless the account allows it. STARTTLS may pass
    // because the handle is told below to fail if the upgrade does not happen.
    if (RequerAutenticacao && modo == EModo::Simples && !PermitirAutenticacaoSemCriptografia) {
        causa = QStringLiteral("A conta exige autenticação, mas a conexão não é criptografada. "
                               "Ative SSL ou TLS na conta.");
        return false;
    }
    FTempoEsgotado = false;
    // A positive TempoLimite replaces both waits; otherwise each has its own setting and default.
    const int tempoConexao =
        TempoLimite > 0 ? TempoLimite : Segundos(QStringLiteral("TempoConexao"), 15);
    const int tempoSemResposta =
        TempoLimite > 0 ? TempoLimite : Segundos(QStringLiteral("TempoSemResposta"), 60);

    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) {
        causa = QStringLiteral("o cliente SMTP não pôde ser iniciado.");
        return false;
    }
    CURL* c = curl.get();
    const QString esquema =
        modo == EModo::Implicito ? QStringLiteral("smtps") : QStringLiteral("smtp");
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(esquema, host).arg(Porta).toUtf8();
    // Starts zeroed, so it reads as empty when curl fails without leaving a text.
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps curl from using signals for its timeouts, which would be unsafe in a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(tempoConexao));
    // This limits the wait for each server answer, while the low-speed pair below ends a transfer
    // that moves less than one byte per second for that long. No limit is set on the whole run, so
    // a large attachment may take minutes while it keeps moving.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(tempoSemResposta));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(tempoSemResposta));
    // The asterisk matches every host, so a proxy set in the environment is not used.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    // The first option checks the certificate's chain, the second, with 2, that it was issued for
    // this host. Both are needed: a valid certificate of another server must not pass.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = Config(QStringLiteral("CertificadosCA"), {}).toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // CURLUSESSL_ALL makes the upgrade compulsory: a server without STARTTLS ends in
    // CURLE_USE_SSL_FAILED instead of going on in clear.
    if (modo == EModo::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const QByteArray usuario = Usuario.toUtf8();
    const QByteArray senha = Senha.toUtf8();
    if (RequerAutenticacao) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    // Curl keeps pointers to these lists without copying them, so they are declared out here to
    // outlive curl_easy_perform. Being declared after the handle, they are also freed before it.
    std::unique_ptr<curl_slist, LiberaLista> destinatarios;
    std::unique_ptr<curl_slist, LiberaLista> cabecalhos;
    std::unique_ptr<curl_mime, LiberaMime> mime;
    QByteArray de;
    std::vector<QByteArray> guardados;   // texts curl reads while it sends
    if (!enviar) {
        curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        de = "<" + De.trimmed().toUtf8() + ">";
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
        curl_slist* lista = nullptr;
        const QStringList para = Enderecos(Para);
        // Each append copies its text, so the temporaries may die at once. The same filtered list
        // feeds the To header below, which keeps envelope and header in agreement.
        for (const QString& e : para)
            lista = curl_slist_append(lista, ("<" + e.toUtf8() + ">").constData());
        destinatarios.reset(lista);
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());

        curl_slist* h = nullptr;
        h = curl_slist_append(
            h, ("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1())
                   .constData());
        h = curl_slist_append(h, ("From: " + De.trimmed().toUtf8()).constData());
        h = curl_slist_append(h, ("To: " + para.join(QStringLiteral(", ")).toUtf8()).constData());
        h = curl_slist_append(h, ("Subject: " + CodificarAssunto(Assunto)).constData());
        // A new random identifier for each run, so sending the same message again does not repeat
        // its Message-ID.
        h = curl_slist_append(h, ("Message-ID: <"
                                  + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()
                                  + "@fiscor>")
                                     .constData());
        cabecalhos.reset(h);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());

        mime.reset(curl_mime_init(c));
        const QString texto = Corpo.join(QStringLiteral("\r\n"));
        guardados.push_back(texto.toUtf8());
        curl_mimepart* corpo = curl_mime_addpart(mime.get());
        curl_mime_data(corpo, guardados.back().constData(),
                       static_cast<size_t>(guardados.back().size()));
        curl_mime_type(corpo, texto.startsWith(QStringLiteral("<html"))
                                  ? "text/html; charset=UTF-8"
                                  : "text/plain; charset=UTF-8");
        // Keeps the body in short ASCII lines, so accented text and long HTML lines get through
        // servers limited to 7 bits.
        curl_mime_encoder(corpo, "quoted-printable");
        for (const QString& anexo : std::as_const(Anexos)) {
            const QFileInfo info(anexo);
            // A missing attachment does not stop the message: it is noted in FIgnorados, reported,
            // and the rest goes out without it.
            if (!info.isFile()) {
                FIgnorados << anexo;
                Status(
                    QStringLiteral("Anexo não encontrado, não enviado: %1").arg(info.fileName()));
                continue;
            }
            curl_mimepart* parte = curl_mime_addpart(mime.get());
            curl_mime_filedata(parte, QFile::encodeName(info.absoluteFilePath()).constData());
            // The name travels only in the headers made here, never as curl would quote it.
            curl_mime_filename(parte, nullptr);
            curl_mime_encoder(parte, "base64");
            curl_slist* ph = nullptr;
            for (const QByteArray& linha : CabecalhosAnexo(info.fileName()))
                ph = curl_slist_append(ph, linha.constData());
            const QByteArray id = info.fileName().toUtf8().toPercentEncoding("!#$&'*+/=?^_`{|}~@");
            ph = curl_slist_append(ph, ("Content-ID: <" + id + ">").constData());
            // The final 1 hands the list to the part, which frees it together with `mime`; freeing
            // `ph` here as well would free it twice.
            curl_mime_headers(parte, ph, 1);
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    }

    // Curl calls the function only with NOPROGRESS at 0, and a non-zero return ends the run as
    // CURLE_ABORTED_BY_CALLBACK. It gets a bare pointer, so Interromper must keep holding the same
    // flag until the run is over.
    if (Interromper) {
        // Asked every second or so, also while the server is silent.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, Interromper.get());
        curl_easy_setopt(
            c, CURLOPT_XFERINFOFUNCTION,
            +[](void* dados, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                return static_cast<std::atomic_bool*>(dados)->load() ? 1 : 0;
            });
    }
    const CURLcode r = curl_easy_perform(c);
    if (r == CURLE_OK)
        return true;
    FTempoEsgotado = r == CURLE_OPERATION_TIMEDOUT;
    const QString detalhe = QString::fromUtf8(erro).trimmed();
    const QString onde = QStringLiteral("%1, porta %2").arg(host).arg(Porta);
    switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
        causa = QStringLiteral("o servidor %1 não foi encontrado.").arg(host);
        break;
    case CURLE_COULDNT_CONNECT:
        causa = QStringLiteral("o servidor %1 recusou a conexão ou não está acessível.").arg(onde);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        // Curl does not tell which limit ran out, so the longer one is named: with 15 and 60 the
        // text says 60.
        causa = QStringLiteral("o servidor %1 não respondeu em %2 segundos.")
                    .arg(onde)
                    .arg(std::max(tempoConexao, tempoSemResposta) == tempoSemResposta
                             ? tempoSemResposta
                             : tempoConexao);
        break;
    case CURLE_USE_SSL_FAILED:
        causa = QStringLiteral("o servidor %1 não oferece conexão criptografada (STARTTLS).")
                    .arg(onde);
        break;
    // A CertificadosCA file that cannot be used also lands here, so this message may point to the
    // local setting and not to the server.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        causa = QStringLiteral("o certificado do servidor %1 não é confiável.").arg(host);
        break;
    case CURLE_SSL_CONNECT_ERROR:
        causa = QStringLiteral("não foi possível estabelecer a conexão criptografada com %1.")
                    .arg(onde);
        break;
    case CURLE_LOGIN_DENIED:
        causa = QStringLiteral("o servidor %1 recusou o usuário ou a senha.").arg(host);
        break;
    case CURLE_READ_ERROR: causa = QStringLiteral("não foi possível ler um dos anexos."); break;
    case CURLE_ABORTED_BY_CALLBACK: causa = QStringLiteral("o envio foi interrompido."); break;
    default:
        // A refused recipient has no curl code of its own here; it is recognised by the SMTP
        // command named in curl's text.
        if (enviar && detalhe.contains(QStringLiteral("RCPT")))
            causa = QStringLiteral("o servidor %1 recusou o destinatário (%2).")
                        .arg(host, Para.trimmed());
        else
            causa = QStringLiteral("falha na comunicação com o servidor %1.").arg(onde);
        break;
    }
    // The transfer library's own words (English) on a line of their own, after the cause.
    if (!detalhe.isEmpty())
        causa += QStringLiteral("\nDetalhe técnico: %1").arg(detalhe);
    return false;
}

bool TEmail::Conectar()
{
    FUltimoErro.clear();
    Status(QStringLiteral("Configurando servidor de saída."));
    Status(QStringLiteral("Estabelecendo conexão com o servidor de saída."));
    // Announced before the attempt because Executar connects and logs in as a single step and
    // reports nothing in between.
    if (RequerAutenticacao)
        Status(QStringLiteral("Efetuando autenticação."));
    QString causa;
    if (!Executar(false, causa)) {
        FUltimoErro = QStringLiteral("Não foi possível conectar no servidor. Erro: ") + causa;
        RegistrarLog(Usuario, Maquina(), QStringLiteral("uEmail"), QStringLiteral("Conectar"),
                     FUltimoErro);
        Status(FUltimoErro);
        return false;
    }
    if (RequerAutenticacao)
        Status(QStringLiteral("Autenticação realizada com sucesso."));
    return true;
}

bool TEmail::Enviar()
{
    FUltimoErro.clear();
    // Executar only appends to this list, so without the clearing the files left out of an earlier
    // message would show up again.
    FIgnorados.clear();
    Status(QStringLiteral("Configurando mensagem."));
    QString causa;
    QString anexoComQuebra;
    for (const QString& anexo : std::as_const(Anexos)) {
        if (TemQuebra(QFileInfo(anexo).fileName()))
            anexoComQuebra = QFileInfo(anexo).fileName();
    }
    if (TemQuebra(Assunto) || TemQuebra(De) || TemQuebra(Para))
        causa = QStringLiteral("o assunto e os endereços não podem conter quebras de linha.");
    else if (!anexoComQuebra.isEmpty())
        causa = QStringLiteral("o nome do anexo \"%1\" contém quebra de linha; renomeie o "
                               "arquivo antes de enviá-lo.")
                    .arg(anexoComQuebra.replace(u'\r', u' ').replace(u'\n', u' '));
    else if (De.trimmed().isEmpty() || Enderecos(Para).isEmpty())
        causa = QStringLiteral("informe o remetente e ao menos um destinatário.");
    // An empty `causa` means the checks passed. A refused message never reaches the network but
    // shares the error report below with a failed one.
    if (causa.isEmpty()) {
        Status(QStringLiteral("Enviando mensagem."));
        if (Executar(true, causa)) {
            Status(QStringLiteral("Mensagem enviado com sucesso."));
            return true;
        }
    }
    FUltimoErro = QStringLiteral("Não foi possível enviar a mensagem. Erro: ") + causa;
    RegistrarLog(Usuario, Maquina(), QStringLiteral("uEmail"), QStringLiteral("Enviar"),
                 FUltimoErro);
    Status(FUltimoErro);
    return false;
}

void TEmail::Desconectar()
{
    // Every exchange closes its own connection (QUIT) when it ends: nothing stays open.
}
