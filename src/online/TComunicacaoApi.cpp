// The integration API client.

#include "TComunicacaoApi.h"

#include "ConfiguracoesOnline.h"

#include <common/ArquivoConfiguracao.h>
#include <common/EscritorJson.h>
#include <network/RequisicaoHttp.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace {

// Talks to the integration API on behalf of the sync program's login. Each request first finds its
// address, then trades a refresh token, given by the caller or read from the sync program's SQLite
// cache, for an access token, and sends that as a Bearer header. Settings are read anew along the
// way, so a change takes effect on the next call. ErrCodHtp is shared state: the request methods
// clear it at the start and the token exchange sets it on failure, so read it before the next
// request.
RequisicaoHttp NovoCliente(const TConfiguracaoServicosOnline& c)
{
    RequisicaoHttp http;
    http.DefinirTempoConexao(c.TempoConexao);
    http.DefinirTempoLimite(c.TempoLimite);
    return http;
}

// Encoded text is plain ASCII, so the Latin-1 conversion loses nothing.
QString Porcento(const QString& texto)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

}   // namespace

QString TComunicacaoApi::ClienteSincronizador()
{
    return QStringLiteral("Mob.FiscorVesta.Sync");
}

// Turns a short resource name into a full address. An empty result covers an unusable base
// address, an unknown name and a resource the environment does not have; the request methods stop
// on it before asking for a token.
QString TComunicacaoApi::GetUrl(const QString& api) const
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QString base = BaseServico(c.Integracao);
    if (base.isEmpty())
        return {};
    if (api == QLatin1String("CONTR"))
        return base + QStringLiteral("/api/Contribuinte");
    // This address ends in an open query value, so the caller's text must be appended
    // percent-encoded, as GetApiResponse does.
    if (api == QLatin1String("CONS"))
        return base + QStringLiteral("/api/Contribuinte/GetByCpf?cpf=");
    if (api == QLatin1String("CadECAC")) {
        // The development environment has no status resource.
        if (AmbienteServicos() == EAmbiente::Desenvolvimento)
            return {};
        return base + QStringLiteral("/api/Declaracao/GetDeclaracaoStatusByListaCpf");
    }
    return {};
}

// Performs the OAuth refresh-token exchange, with the client identified by HTTP Basic: the base64
// of "id:secret" in UTF-8. On failure ErrCodHtp tells the cases apart: -1 when no HTTP answer
// came, otherwise the status of the answer.
Resultado<QString> TComunicacaoApi::GetAccessToken(const QString& url, const QString& clientId,
                                                   const QString& clientSecret,
                                                   const QString& refreshToken)
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    RequisicaoHttp http = NovoCliente(c);
    http.AdicionarCabecalho(
        QStringLiteral("Authorization"),
        QStringLiteral("Basic ")
            + QString::fromLatin1(
                (clientId + QLatin1Char(':') + clientSecret).toUtf8().toBase64()));
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("application/x-www-form-urlencoded"));
    http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
    // The token must be encoded in a form body, where a bare "+" would be read as a blank: "a+b="
    // is sent as "a%2Bb%3D".
    const QByteArray corpo =
        "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(refreshToken);
    const Resultado<RespostaHttp> r = http.Post(QUrl(url), corpo);
    if (!r) {
        ErrCodHtp = -1;
        return Resultado<QString>::Falha(r.Erro());
    }
    // A body that is not a JSON object gives an empty text here instead of an error, and the next
    // test turns that into a failure.
    const QString acesso = QJsonDocument::fromJson(r.Valor().corpo)
                               .object()
                               .value(QStringLiteral("access_token"))
                               .toString();
    // Status 200 alone is not enough: an answer without a token also fails, and ErrCodHtp is then
    // 200.
    if (r.Valor().status != 200 || acesso.isEmpty()) {
        ErrCodHtp = r.Valor().status;
        return Resultado<QString>::Falha(
            QStringLiteral("O servidor de identidade recusou o acesso ao serviço online (%1).")
                .arg(r.Valor().status));
    }
    return acesso;
}

// Reads the refresh token that the sync program stored for its current login. A missing file,
// login or token row gives an empty text as a success, meaning nobody has logged in; only a cache
// that cannot be opened is a failure.
Resultado<QString> TComunicacaoApi::GetTokenCache() const
{
    const QString arquivo = LerConfiguracaoServicosOnline().CacheSincronizador;
    if (!QFileInfo::exists(arquivo))
        return QString();
    // Qt keeps connections in a registry by name, and adding a name twice replaces the earlier
    // connection; the UUID keeps calls apart.
    const QString nome = QStringLiteral("cache_sincronizador_") + QUuid::createUuid().toString();
    QString token;
    QString erro;
    {
        // The connection and its queries live in this inner block because removeDatabase, called
        // after it, requires that no object still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        // Read-only, since the file belongs to another program; the option also keeps SQLite from
        // creating a missing database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            erro = QStringLiteral("O cache do sincronizador não pôde ser aberto.");
        } else {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT value FROM CacheNew WHERE key = ?"));
            q.addBindValue(QStringLiteral("login"));
            // Two lookups are needed because the token's key is built from the login: the value
            // "ana" under "login" leads to the key "ana_rtoken".
            if (q.exec() && q.next()) {
                const QString login = q.value(0).toString();
                q.finish();
                QSqlQuery t(db);
                t.prepare(QStringLiteral("SELECT value FROM CacheNew WHERE key = ?"));
                t.addBindValue(login + QStringLiteral("_rtoken"));
                if (t.exec() && t.next())
                    token = t.value(0).toString();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    if (!erro.isEmpty())
        return Resultado<QString>::Falha(erro);
    return token;
}

// Only the parse error is looked at; the parsed document is thrown away.
bool TComunicacaoApi::IsJSON(const QByteArray& texto)
{
    QJsonParseError erro;
    QJsonDocument::fromJson(texto, &erro);
    return erro.error == QJsonParseError::NoError;
}

// Takes a refresh token and returns an access token. An empty argument means the cached login is
// used. The settings are checked first, so an installation without them gets the configuration
// message before the cache is touched.
Resultado<QString> TComunicacaoApi::TokenDeAcesso(const QString& token)
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QString identidade = BaseServico(c.Identidade);
    if (identidade.isEmpty() || c.SegredoSincronizador.isEmpty())
        return Resultado<QString>::Falha(MensagemOnlineNaoConfigurado());
    QString renovacao = token;
    if (renovacao.isEmpty()) {
        const Resultado<QString> cache = GetTokenCache();
        // The cache's failure is passed on unchanged, which keeps "could not be opened" distinct
        // from the "no login" message below.
        if (!cache)
            return cache;
        renovacao = cache.Valor();
    }
    if (renovacao.isEmpty())
        return Resultado<QString>::Falha(
            QStringLiteral("Não há login do sincronizador online neste computador."));
    return GetAccessToken(identidade + QStringLiteral("/Mop.IdentityServer/connect/token"),
                          ClienteSincronizador(), c.SegredoSincronizador, renovacao);
}

// Sends an authorised GET for one resource, with cmd appended percent-encoded to its address. A
// failure carries a message when settings, token or connection are at fault, but just the number,
// such as "404", when the service answers outside 200 to 299.
Resultado<QByteArray> TComunicacaoApi::GetApiResponse(const QString& api, const QString& cmd,
                                                      const QString& token)
{
    ErrCodHtp = 0;
    const QString base = GetUrl(api);
    if (base.isEmpty())
        return Resultado<QByteArray>::Falha(MensagemOnlineNaoConfigurado());
    const Resultado<QString> acesso = TokenDeAcesso(token);
    if (!acesso)
        return Resultado<QByteArray>::Falha(acesso.Erro());
    RequisicaoHttp http = NovoCliente(LerConfiguracaoServicosOnline());
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("application/json; charset=utf-8"));
    http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
    http.AdicionarCabecalho(QStringLiteral("Authorization"),
                            QStringLiteral("Bearer ") + acesso.Valor());
    // Only cmd is encoded: encoding the base as well would destroy its "://" and "?".
    const Resultado<RespostaHttp> r = http.Get(QUrl(base + Porcento(cmd)));
    if (!r)
        return Resultado<QByteArray>::Falha(r.Erro());
    if (r.Valor().status < 200 || r.Valor().status > 299)
        return Resultado<QByteArray>::Falha(QString::number(r.Valor().status));
    return r.Valor().corpo;
}

// Posts a body with an access token already obtained. Any HTTP answer counts as success here, even
// a 500, so the caller must judge the status. That is written only when an answer came, through a
// pointer that must not be null.
Resultado<QByteArray> TComunicacaoApi::Postar(const QString& url, const QByteArray& corpo,
                                              const QString& acesso, const QString& tipo,
                                              int* status)
{
    RequisicaoHttp http = NovoCliente(LerConfiguracaoServicosOnline());
    http.AdicionarCabecalho(QStringLiteral("Content-Type"), tipo);
    http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
    http.AdicionarCabecalho(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + acesso);
    const Resultado<RespostaHttp> r = http.Post(QUrl(url), corpo);
    if (!r)
        return Resultado<QByteArray>::Falha(r.Erro());
    *status = r.Valor().status;
    return r.Valor().corpo;
}

// Asks for the status of a list of CPFs in one POST and returns the raw body for the caller to
// parse. In the development environment GetUrl gives no address, so the call ends with the
// configuration message and nothing is sent.
Resultado<QByteArray> TComunicacaoApi::EnviarRequisicaoSitucaoRFBCpfs(const QStringList& cpfs,
                                                                      int anoExercicio,
                                                                      const QString& token)
{
    ErrCodHtp = 0;
    const QString url = GetUrl(QStringLiteral("CadECAC"));
    if (url.isEmpty())
        return Resultado<QByteArray>::Falha(MensagemOnlineNaoConfigurado());
    const Resultado<QString> acesso = TokenDeAcesso(token);
    if (!acesso)
        return Resultado<QByteArray>::Falha(acesso.Erro());
    TEscritorJson corpo;
    corpo.Numero(QStringLiteral("AnoExercicio"), anoExercicio)
        .ListaTextos(QStringLiteral("ListaCpf"), cpfs);
    int status = 0;
    const Resultado<QByteArray> r =
        Postar(url, corpo.Utf8(), acesso.Valor(), QStringLiteral("application/json"), &status);
    if (!r)
        return r;
    // Postar reports an HTTP error as a success, so the range is checked here before the body is
    // passed on.
    if (status < 200 || status > 299)
        return Resultado<QByteArray>::Falha(
            QStringLiteral("O serviço de integração respondeu %1 à consulta da situação na "
                           "Receita Federal.")
                .arg(status));
    return r;
}

// Registers a taxpayer and returns the body of the answer as text. Any failure, from missing
// settings to a refused request, gives an empty text, so the caller cannot tell the causes apart
// by the result alone.
QString TComunicacaoApi::EnviarRequisicaoContribuinte(const QString& nome, const QString& apelido,
                                                      const QString& email, const QString& cpf,
                                                      const QString& dataNascimento,
                                                      const QString& ddd, const QString& celular,
                                                      const QString& anoExercicio)
{
    ErrCodHtp = 0;
    const QString url = GetUrl(QStringLiteral("CONTR"));
    if (url.isEmpty())
        return {};
    // The empty argument makes TokenDeAcesso use the sync program's cached login.
    const Resultado<QString> acesso = TokenDeAcesso({});
    if (!acesso)
        return {};
    TEscritorJson corpo;
    corpo.Texto(QStringLiteral("nome"), nome)
        .Texto(QStringLiteral("apelido"), apelido)
        .Texto(QStringLiteral("email"), email)
        .Texto(QStringLiteral("cpf"), cpf)
        .Texto(QStringLiteral("dataNascimento"), dataNascimento)
        .Texto(QStringLiteral("ddd"), ddd)
        .Texto(QStringLiteral("celular"), celular)
        .Texto(QStringLiteral("anoExercicio"), anoExercicio);
    int status = 0;
    const Resultado<QByteArray> r =
        Postar(url, corpo.Utf8(), acesso.Valor(),
               QStringLiteral("application/json; charset=utf-8"), &status);
    // Only status 200 counts here, unlike the whole 2xx range accepted by the other requests: a
    // 201 gives an empty text.
    return r && status == 200 ? QString::fromUtf8(r.Valor()) : QString();
}

// Reads the taxpayer out of the service's envelope, where the fields sit under "data" and then
// "value". Three outcomes must be kept apart: invalid JSON or a missing field is a failure, an
// answer without "success" true is a default record returned as a success, and the rest is a
// filled record.
Resultado<TContribuintePortal> TComunicacaoApi::LerRetornoContribuinte(const QByteArray& json)
{
    using R = Resultado<TContribuintePortal>;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return R::Falha(QStringLiteral("A resposta do serviço de integração não é válida."));
    const QJsonObject o = doc.object();
    TContribuintePortal c;
    if (!o.value(QStringLiteral("success")).toBool())
        return c;
    // A missing or mistyped level gives an empty object, so the check below reports its first
    // field as missing.
    const QJsonObject v =
        o.value(QStringLiteral("data")).toObject().value(QStringLiteral("value")).toObject();
    const QStringList membros = {QStringLiteral("contribuinteId"),
                                 QStringLiteral("contribuinteGuid"),
                                 QStringLiteral("cpf"),
                                 QStringLiteral("nome"),
                                 QStringLiteral("dataNascimento"),
                                 QStringLiteral("status"),
                                 QStringLiteral("agrupadorId"),
                                 QStringLiteral("codigo")};
    // Presence is checked before reading because the conversions below turn an absent field into 0
    // or an empty text without notice. A field present with null passes and takes those defaults.
    for (const QString& m : membros) {
        if (!v.contains(m))
            return R::Falha(
                QStringLiteral("A resposta do serviço de integração não traz \"%1\".").arg(m));
    }
    c.ContribuinteId = v.value(QStringLiteral("contribuinteId")).toInteger();
    c.ContribuinteGuid = v.value(QStringLiteral("contribuinteGuid")).toString();
    c.CPF = v.value(QStringLiteral("cpf")).toString();
    c.Nome = v.value(QStringLiteral("nome")).toString();
    // The time is moved to UTC, so an offset shifts it: "1980-05-10T00:00:00-03:00" becomes 03:00
    // of the same day. Text that is not an ISO date gives an invalid QDateTime, not a failure.
    c.DataNascimento =
        QDateTime::fromString(v.value(QStringLiteral("dataNascimento")).toString(), Qt::ISODate)
            .toUTC();
    c.Status = v.value(QStringLiteral("status")).toInt();
    c.AgrupadorId = v.value(QStringLiteral("agrupadorId")).toInteger();
    c.Codigo = v.value(QStringLiteral("codigo")).toString();
    return c;
}

// Looks up the portal's identifier for a CPF, with the cached login. An empty text stands for a
// failed request as well as for an answer without a numeric "contribuinteId". This resource is
// read at the top level, not inside the envelope that LerRetornoContribuinte expects.
QString TComunicacaoApi::ConsultaCpfContribuinte(const QString& cpf)
{
    const Resultado<QByteArray> r = GetApiResponse(QStringLiteral("CONS"), cpf, {});
    if (!r)
        return {};
    const QJsonObject o = QJsonDocument::fromJson(r.Valor()).object();
    if (!o.contains(QStringLiteral("contribuinteId")))
        return {};
    const QJsonValue id = o.value(QStringLiteral("contribuinteId"));
    if (!id.isDouble())
        return {};
    // The integer conversion matters: formatted as a double, 12345678 would come out as
    // "1.23457e+07".
    return QString::number(id.toInteger());
}
