// The portal tokens, addresses, totals and virtual printer.

#include "TIntegracaoQUBERA.h"

#include "ConfiguracoesOnline.h"

#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <network/Conectividade.h>
#include <platform/CofreSegredos.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

// Builds portal addresses, sends authenticated calls to them and keeps the user's tokens and the
// pending-item totals. Tokens live in the vault under names made from the exercise, while the
// bearer text sent by Chamar is the in-memory FAccessToken, which callers must set themselves
// because reading or storing a token here does not fill it. Addresses come from a template per
// kind, joined to a configured base. DashBoardRefresh goes through Chamar and writes the totals to
// Parametro, from where GetDashBoardBase reads them back without a call. The JSON search at the
// top stands apart from that flow and serves callers holding a raw answer.
const QString FORMATO_DATA = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int VALIDADE_TOKEN_MINUTOS = 14;

// The templates of the keyed addresses: base ("p" the portal's pages, "a" the pending-item
// API) and the rest, "_ID_CHAVE" standing for the key.
struct TModeloUrl
{
    // Only 'p' is tested by URLDetalhePortal; any other letter selects the pending-item base.
    char base;
    // Points at a string literal, so it stays valid when the struct is returned by value. It is
    // read as Latin-1, so other characters must be percent-encoded in the template.
    const char* resto;
};
TModeloUrl Modelo(TURL_PORTAL tipo)
{
    // There is no default label, so a compiler that warns about unhandled enum values will point
    // at a new kind that lacks a template.
    switch (tipo) {
    case TURL_PORTAL::upDetalheCliente:
        return {'p',
                "/portal/?abauid=589D0D9A-EE0C-4E6B-82B2-800E8B368291&abaquery=id%3D_ID_CHAVE"};
    case TURL_PORTAL::upPendenciaDetalhe:
        return {'p',
                "/portal/?abauid=DB805FB7-43F1-40AC-AB31-B2192B6E891E&abaquery=uid%3D_ID_CHAVE"};
    case TURL_PORTAL::upVerificaPendenciaConcluida:
        return {'a', "/Mop.Pendencia.WebApi/api/v1/PendenciaFiscor/"
                     "ConclusaoData?pendenciaUids=_ID_CHAVE"};
    // This template and the two dashboard ones have no placeholder, so a key passed for them has
    // no effect.
    case TURL_PORTAL::upTotalPendenciasEnviadas:
        return {'a', "/Mop.Pendencia.WebApi/api/v1/PendenciaFiscor/Totais"};
    case TURL_PORTAL::upDetalheDashboardPendenciasEnviadas:
        return {'p', "/portal/?abauid=FF66C75D-FACB-45AB-BA6A-9D9D6A099CEB&abaquery="
                     "CodigoMerrinOskand%3d1001"};
    case TURL_PORTAL::upDetalheDashboardPendenciasRecebidas:
        return {'p', "/portal/?abauid=E4725C5F-A2AB-4387-90CE-F106AA815681&abaquery="
                     "CodigoMerrinOskand%3d1001"};
    }
    // Reached only by a value outside the enum; the address is then the bare base of the portal's
    // pages.
    return {'p', ""};
}

// Recursive search in which an empty text means "not found", so an empty match inside a nested
// value does not end the search in the levels above it.
QString BuscarMembro(const QJsonValue& v, const QString& membro)
{
    if (v.isArray()) {
        for (const QJsonValue& item : v.toArray()) {
            const QString r = BuscarMembro(item, membro);
            if (!r.isEmpty())
                return r;
        }
        return {};
    }
    if (!v.isObject())
        return {};
    const QJsonObject o = v.toObject();
    // QJsonObject walks its members in key order, not in the order of the received text, and that
    // decides which of several matches wins.
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Containers are entered before any name is compared, so one whose own name matches is
        // never returned, only searched. For "id", {"a":{"id":"1"},"id":"2"} gives "1".
        if (it.value().isObject() || it.value().isArray()) {
            const QString r = BuscarMembro(it.value(), membro);
            if (!r.isEmpty())
                return r;
            continue;
        }
        if (it.key().trimmed().compare(membro, Qt::CaseInsensitive) != 0)
            continue;
        const QJsonValue valor = it.value();
        if (valor.isString())
            return valor.toString();
        // 17 significant digits keep every double distinct: 1234567 gives "1234567", but 0.1 gives
        // "0.10000000000000001".
        if (valor.isDouble())
            return QString::number(valor.toDouble(), 'g', 17);
        if (valor.isBool())
            return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Only a JSON null gets here. It comes back as the word "null", which is not empty and
        // therefore ends the search.
        return QStringLiteral("null");
    }
    return {};
}

}   // namespace

// Trims the wanted name once for the whole recursion. Invalid JSON parses to a null document,
// which is neither object nor array, and so gives an empty text.
QString getCamposJsonString(const QByteArray& json, const QString& membro)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (doc.isObject())
        return BuscarMembro(doc.object(), membro.trimmed());
    if (doc.isArray())
        return BuscarMembro(doc.array(), membro.trimmed());
    return {};
}

// The sub-clients receive this object while it is still being built. They are declared last, so
// the exercise and token members already exist by then, and the deleted copy operations keep their
// link to this object from being duplicated.
TIntegracaoQUBERA::TIntegracaoQUBERA(const TExercicio& exercicio)
    : FExercicio(exercicio), FPendencia(*this), FContribuinte(*this)
{}

bool TIntegracaoQUBERA::InternetDisponivel() const
{
    return FInternet ? FInternet() : TestarAcessoInternet();
}

// An exercise text of 2024 and "acesso" give "portal/2024/acesso". Reading, storing and erasing
// all use this name, so changing the pattern would leave stored tokens unfound.
QString TIntegracaoQUBERA::NomeCofre(const QString& qual) const
{
    return QStringLiteral("portal/%1/%2").arg(FExercicio.Exercicio(), qual);
}

Resultado<QString> TIntegracaoQUBERA::GetAccessToken() const
{
    return CofreSegredos()->Ler(NomeCofre(QStringLiteral("acesso")));
}

Resultado<QString> TIntegracaoQUBERA::RefreshTokenExiste() const
{
    return CofreSegredos()->Ler(NomeCofre(QStringLiteral("renovacao")));
}

// A vault failure, an empty entry and a text in another format all end as an invalid date, which
// AccessTokenExpirado treats as expired.
QDateTime TIntegracaoQUBERA::LastDateRefreshToken() const
{
    const Resultado<QString> data = CofreSegredos()->Ler(NomeCofre(QStringLiteral("data")));
    if (!data || data.Valor().isEmpty())
        return {};
    return QDateTime::fromString(data.Valor(), FORMATO_DATA);
}

bool TIntegracaoQUBERA::AccessTokenExpirado() const
{
    const QDateTime gravado = LastDateRefreshToken();
    if (!gravado.isValid())
        return true;
    // The integer division drops the seconds: 899 s is 14 minutes and still valid, 900 s is 15 and
    // expired.
    return gravado.secsTo(AgoraLocal()) / 60 > VALIDADE_TOKEN_MINUTOS;
}

// Writes access token, refresh token and time in that order and stops at the first failure. With
// the time last, a failed token write leaves the earlier time in place, so a new token is never
// given a fresh time unless both tokens were stored.
ResultadoSimples TIntegracaoQUBERA::GravaTokenLogin(const QString& acesso,
                                                    const QString& renovacao)
{
    const auto cofre = CofreSegredos();
    for (const auto& [nome, valor] :
         {std::pair{QStringLiteral("acesso"), acesso},
          std::pair{QStringLiteral("renovacao"), renovacao},
          std::pair{QStringLiteral("data"), AgoraLocal().toString(FORMATO_DATA)}}) {
        const ResultadoSimples r = cofre->Gravar(NomeCofre(nome), valor);
        if (!r)
            return r;
    }
    // Older versions kept the tokens in the clear in the yearly database: they go.
    const Resultado<QSqlDatabase> banco = FExercicio.AbrirBanco();
    // Clearing the old columns does not affect the result: the tokens are already in the vault, so
    // a database that cannot be opened or updated still ends in success.
    if (banco) {
        TTransacao t(banco.Valor());
        QSqlQuery q(banco.Valor());
        if (t.Inicio()
            && q.exec(QStringLiteral("UPDATE Parametro SET TokenAcessoQUBERA = NULL, "
                                     "REFRESH_TOKEN = NULL, DATA_ULT_TOKEN = NULL")))
            t.Confirmar();
    }
    return {};
}

// Drops the copy in memory first, so it is gone even if the vault refuses. The stored time stays,
// and AccessTokenExpirado goes on judging by it alone.
ResultadoSimples TIntegracaoQUBERA::ResetTokenLogin()
{
    FAccessToken.clear();
    return CofreSegredos()->Apagar(NomeCofre(QStringLiteral("acesso")));
}

QString TIntegracaoQUBERA::URLDetalhePortal(TURL_PORTAL tipo, const QString& chave)
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const TModeloUrl m = Modelo(tipo);
    const QString base = BaseServico(m.base == 'p' ? c.PortalPaginas : c.PortalPendencias);
    if (base.isEmpty())
        return {};
    QString url = base + QString::fromLatin1(m.resto);
    // The key is percent-encoded before it goes in, so "a&b" becomes "a%26b" and cannot start
    // another parameter.
    url.replace(QStringLiteral("_ID_CHAVE"), QString::fromLatin1(QUrl::toPercentEncoding(chave)),
                Qt::CaseInsensitive);
    return url;
}

QString TIntegracaoQUBERA::GetDetalhePendenciasEnviadas()
{
    return URLDetalhePortal(TURL_PORTAL::upDetalheDashboardPendenciasEnviadas, {});
}

QString TIntegracaoQUBERA::GetDetalhePendenciasRecebidas()
{
    return URLDetalhePortal(TURL_PORTAL::upDetalheDashboardPendenciasRecebidas, {});
}

TRecImpressoraVirtual TIntegracaoQUBERA::IntegracaoImpressoraVirtual(const QString& arquivo,
                                                                     qint64 codigoUsuario)
{
    return ChamadaImpressoraVirtual(arquivo, codigoUsuario);
}

// A null body means GET; a non-null one means POST, even when it is empty. The configuration is
// read on each call, so a changed address or timeout applies from the next one.
Resultado<RespostaHttp> TIntegracaoQUBERA::Chamar(const QString& url, const QByteArray* corpo)
{
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    const QUrl endereco(url);
    // Checked before the request is built, so the bearer token is not sent to an address that the
    // check rejects.
    if (url.isEmpty() || !EnderecoServicoSeguro(endereco))
        return Resultado<RespostaHttp>::Falha(MensagemOnlineNaoConfigurado());
    RequisicaoHttp http;
    http.DefinirTempoConexao(c.TempoConexao);
    http.DefinirTempoLimite(c.TempoLimite);
    // The request carries the bearer token, hence redirects are confined to the same server.
    http.DefinirRedirecionamentos(Redirecionamentos::MesmoServidor);
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("application/json; charset=utf-8"));
    http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
    http.AdicionarCabecalho(QStringLiteral("Authorization"),
                            QStringLiteral("Bearer ") + FAccessToken);
    Resultado<RespostaHttp> r = corpo ? http.Post(endereco, *corpo) : http.Get(endereco);
    // Other statuses, such as 403 or 500, and calls without an answer leave the mark as it was, so
    // it may date from an earlier call.
    if (r) {
        if (r.Valor().status == 401)
            FTokenExpirado = true;
        else if (r.Valor().status >= 200 && r.Valor().status <= 299)
            FTokenExpirado = false;
    }
    return r;
}

Resultado<TRetornoDashBoard> TIntegracaoQUBERA::DashBoardRefresh()
{
    using R = Resultado<TRetornoDashBoard>;
    const Resultado<RespostaHttp> r =
        Chamar(URLDetalhePortal(TURL_PORTAL::upTotalPendenciasEnviadas, {}), nullptr);
    if (!r)
        return R::Falha(r.Erro());
    const QString erro =
        QStringLiteral("Ocorreu um erro ao tentar obter o Dashbord por favor tente mais tarde");
    // A 401 gets the same message as other refusals; TokenExpirado is what tells them apart.
    if (r.Valor().status < 200 || r.Valor().status > 299)
        return R::Falha(erro);
    QByteArray corpo = r.Valor().corpo;
    // Unwraps a one-item list: [{"Enviadas":3,"Retornadas":1}] becomes a plain object. An empty
    // list, or one with two items, no longer parses as an object and fails the check below.
    corpo.replace('[', QByteArray()).replace(']', QByteArray());
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    // A missing total, or one sent as text, is a failure here; toInt alone would turn it into 0
    // and overwrite the stored figure.
    if (!o.value(QStringLiteral("Enviadas")).isDouble()
        || !o.value(QStringLiteral("Retornadas")).isDouble())
        return R::Falha(erro);
    TRetornoDashBoard d;
    d.DataHoraAtualizacao = AgoraLocal();
    d.Pendencias.Enviadas = o.value(QStringLiteral("Enviadas")).toInt();
    d.Pendencias.Retornadas = o.value(QStringLiteral("Retornadas")).toInt();
    const Resultado<QSqlDatabase> banco = FExercicio.AbrirBanco();
    if (!banco)
        return R::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return R::Falha(t.Inicio().Erro());
    QSqlQuery q(banco.Valor());
    // There is no WHERE, so the totals go to every row of Parametro. The values bind by position
    // and must follow the column order.
    q.prepare(
        QStringLiteral("UPDATE Parametro SET INTEGRACAO_DASHBOARD_ATUALIZACAO = ?, "
                       "INTEGRACAO_PENDENCIAS_ENVIADAS = ?, INTEGRACAO_PENDENCIAS_RETORNADAS = ?, "
                       "INTEGRACAO_PLANILHAS_ENVIADAS = ?, INTEGRACAO_PLANILHAS_RETORNADAS = ?"));
    q.addBindValue(d.DataHoraAtualizacao.toString(FORMATO_DATA));
    q.addBindValue(d.Pendencias.Enviadas);
    q.addBindValue(d.Pendencias.Retornadas);
    q.addBindValue(d.PlanilhaDados.Enviadas);
    q.addBindValue(d.PlanilhaDados.Retornadas);
    if (!q.exec())
        return R::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    // The totals are returned only after the commit succeeds, so what the caller shows matches
    // what GetDashBoardBase will read.
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return R::Falha(c.Erro());
    return d;
}

Resultado<TRetornoDashBoard> TIntegracaoQUBERA::GetDashBoardBase() const
{
    using R = Resultado<TRetornoDashBoard>;
    const Resultado<QSqlDatabase> banco = FExercicio.AbrirBanco();
    if (!banco)
        return R::Falha(banco.Erro());
    QSqlQuery q(banco.Valor());
    if (!q.exec(QStringLiteral(
            "SELECT INTEGRACAO_DASHBOARD_ATUALIZACAO, INTEGRACAO_PENDENCIAS_ENVIADAS, "
            "INTEGRACAO_PENDENCIAS_RETORNADAS, INTEGRACAO_PLANILHAS_ENVIADAS, "
            "INTEGRACAO_PLANILHAS_RETORNADAS FROM Parametro")))
        return R::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    TRetornoDashBoard d;
    // Without a row in Parametro the result is still a success, with an invalid date and zero
    // totals; NULL columns read the same way.
    if (q.next()) {
        d.DataHoraAtualizacao = QDateTime::fromString(q.value(0).toString(), FORMATO_DATA);
        d.Pendencias.Enviadas = q.value(1).toInt();
        d.Pendencias.Retornadas = q.value(2).toInt();
        d.PlanilhaDados.Enviadas = q.value(3).toInt();
        d.PlanilhaDados.Retornadas = q.value(4).toInt();
    }
    return d;
}
