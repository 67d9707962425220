// The portal login's exchanges.

#include "TLoginPortal.h"

#include "ConfiguracoesOnline.h"
#include "PoliticaNavegacao.h"

#include <network/RequisicaoHttp.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

// Carries out the portal login in three steps that share one object: build the authorisation
// address, take the code from the return address, then trade it for tokens. The state and nonce
// are random texts drawn when the object is made, so the object that built the address must also
// read the return. A code yields a refresh token, and a refresh token yields an access token, both
// through the same form post. Nothing is stored here; the caller keeps the tokens.
QString Aleatorio()
{
    // 16 bytes are four quint32, which the generator fills whole, so the size must stay a multiple
    // of 4. The result is 32 hex digits.
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    return QString::fromLatin1(bytes.toHex());
}

// Encodes only the value, so names must be plain: scope with "openid fiscor" gives
// "scope=openid%20fiscor".
QByteArray Campo(const char* nome, const QString& valor)
{
    return QByteArray(nome) + '=' + QUrl::toPercentEncoding(valor);
}

}   // namespace

TLoginPortal::TLoginPortal() : FState(Aleatorio()), FNonce(Aleatorio()) {}

QString TLoginPortal::ClienteId()
{
    return QStringLiteral("Fiscor");
}

Resultado<QUrl> TLoginPortal::EnderecoAutorizacao() const
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QString base = BaseServico(c.IdentidadePortal);
    // The secret is not part of this address, but Trocar needs it; testing it now fails before the
    // user has typed a login that could not be completed.
    if (base.isEmpty() || c.SegredoPortal.isEmpty())
        return Resultado<QUrl>::Falha(MensagemOnlineNaoConfigurado());
    QUrl url(base + QStringLiteral("/Mop.IdentityServer/connect/authorize"));
    // With "code id_token" the OpenID Connect answer comes in the fragment by default, which is
    // where CodigoDoRetorno looks. The offline_access scope asks for the refresh token that
    // TrocarCodigo expects.
    const QByteArray consulta = Campo("client_id", ClienteId()) + '&'
                                + Campo("scope", QStringLiteral("openid fiscor offline_access"))
                                + '&' + Campo("response_type", QStringLiteral("code id_token"))
                                + '&' + Campo("redirect_uri", EnderecoRetornoLogin()) + '&'
                                + Campo("state", FState) + '&' + Campo("nonce", FNonce);
    // Campo has already encoded the values, so strict mode takes the text without trying to repair
    // it.
    url.setQuery(QString::fromLatin1(consulta), QUrl::StrictMode);
    return url;
}

QString TLoginPortal::CodigoDoRetorno(const QUrl& retorno) const
{
    if (retorno.scheme() != QLatin1String("offline")
        || retorno.host() != QLatin1String("on-premises")
        || retorno.path() != QLatin1String("/fiscor"))
        return {};
    // The fragment is split while still encoded and decoded value by value; a code sent as "a%26b"
    // therefore stays one item and reads "a&b".
    const QUrlQuery fragmento(retorno.fragment(QUrl::FullyEncoded));
    // A missing state reads as empty and never equals the 32 digits of FState.
    if (fragmento.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != FState)
        return {};
    return fragmento.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
}

Resultado<QString> TLoginPortal::Trocar(const QByteArray& corpo, const QString& membro) const
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QString base = BaseServico(c.IdentidadePortal);
    if (base.isEmpty() || c.SegredoPortal.isEmpty())
        return Resultado<QString>::Falha(MensagemOnlineNaoConfigurado());
    RequisicaoHttp http;
    http.DefinirTempoConexao(c.TempoConexao);
    http.DefinirTempoLimite(c.TempoLimite);
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("application/x-www-form-urlencoded"));
    http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
    const Resultado<RespostaHttp> r =
        http.Post(QUrl(base + QStringLiteral("/Mop.IdentityServer/connect/token")), corpo);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    // An answer that is not JSON gives an empty object and so an empty token, which is refused
    // below together with statuses other than 200.
    const QString token =
        QJsonDocument::fromJson(r.Valor().corpo).object().value(membro).toString();
    if (r.Valor().status != 200 || token.isEmpty())
        return Resultado<QString>::Falha(
            QStringLiteral("O servidor de identidade do portal recusou o login (%1).")
                .arg(r.Valor().status));
    return token;
}

// Only the refresh token is taken from the answer; an access token needs a further
// TrocarRenovacao. OAuth 2 requires redirect_uri to equal the one sent with the authorisation
// request, so both use EnderecoRetornoLogin.
Resultado<QString> TLoginPortal::TrocarCodigo(const QString& codigo) const
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QByteArray corpo =
        Campo("client_id", ClienteId()) + '&' + Campo("client_secret", c.SegredoPortal) + '&'
        + Campo("code", codigo) + '&' + Campo("redirect_uri", EnderecoRetornoLogin()) + '&'
        + Campo("grant_type", QStringLiteral("authorization_code"));
    return Trocar(corpo, QStringLiteral("refresh_token"));
}

Resultado<QString> TLoginPortal::TrocarRenovacao(const QString& renovacao) const
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QByteArray corpo =
        Campo("client_id", ClienteId()) + '&' + Campo("client_secret", c.SegredoPortal) + '&'
        + Campo("grant_type", QStringLiteral("refresh_token")) + '&'
        + Campo("refresh_token", renovacao) + '&' + Campo("redirect_uri", EnderecoRetornoLogin());
    return Trocar(corpo, QStringLiteral("access_token"));
}
