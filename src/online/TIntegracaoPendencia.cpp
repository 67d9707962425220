// Publishing pending items and asking for their conclusion.

#include "TIntegracaoPendencia.h"

#include "ConfiguracoesOnline.h"
#include "TIntegracaoQUBERA.h"

#include <common/EscritorJson.h>
#include <common/Relogio.h>
#include <registry/TPendencia.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The portal's answer, as the item keeps it for the user to read.
QString TextoResposta(const QByteArray& corpo)
{
    return QString::fromUtf8(corpo);
}

}   // namespace

QString TIntegracaoPendencia::GeraJSON(const RDadosIntegracaoPendencia& dados)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 15 " goes as 15, while "15 dias" or an empty text
    // fails the conversion and goes as 0.
    const qint64 prazo = dados.PrazoDias.trimmed().toLongLong(&ok);
    TEscritorJson json;
    json.Numero(QStringLiteral("UsuarioId"), dados.IdUsuario)
        .Numero(QStringLiteral("CodigoMerrinOskand"), 1001)
        .Numero(QStringLiteral("PrazoDias"), ok ? prazo : 0)
        .Texto(QStringLiteral("Observacao"), dados.Observacao)
        .Texto(QStringLiteral("DescricaoItem"), dados.Descricao);
    return json.Texto();
}

// Posts first, then reads the item, fills its integration fields and writes it back. Reading it
// after the answer keeps the wait for the portal from falling between the read and the write.
Resultado<EEnvioPortal> TIntegracaoPendencia::EnviaPendencias(const QString& json, qint64 codigo)
{
    const QString base = BaseServico(LerConfiguracaoServicosOnline().PortalPendencias);
    if (base.isEmpty())
        return Resultado<EEnvioPortal>::Falha(MensagemOnlineNaoConfigurado());
    const QByteArray corpo = json.toUtf8();
    const Resultado<RespostaHttp> r = FOwner.Chamar(
        base + QStringLiteral("/Mop.Pendencia.WebApi/api/v1/PendenciaFiscor"), &corpo);
    if (!r)
        return Resultado<EEnvioPortal>::Falha(r.Erro());
    const int status = r.Valor().status;
    // Leaves before the item is read, so a refused token does not mark it as not integrated.
    if (status == 401)
        return EEnvioPortal::TokenRecusado;
    const bool integrado = status >= 200 && status <= 299;
    TPendencia p(FOwner.Exercicio());
    // The status decides what an unreadable item means: after a 2xx the portal's id cannot be
    // stored here, which is a failure; after a refusal the refusal itself is the result.
    if (!p.Ler(codigo)) {
        if (integrado)
            return Resultado<EEnvioPortal>::Falha(
                QStringLiteral("A pendência %1 não foi encontrada.").arg(codigo));
        return EEnvioPortal::NaoIntegrado;
    }
    p.FIntegracaoData = AgoraLocal();
    p.FIntegrado = integrado;
    p.FIntegracaoRetorno = TextoResposta(r.Valor().corpo);
    // Taken on acceptance only, so a refusal keeps an id stored earlier. SincronizaPendencias
    // builds its address from it.
    if (integrado)
        p.FIntegracaoGuidPendencia =
            getCamposJsonString(r.Valor().corpo, QStringLiteral("pendenciaUid"));
    if (!p.Alterar(codigo))
        return Resultado<EEnvioPortal>::Falha(
            QStringLiteral("A pendência %1 não pôde ser gravada.").arg(codigo));
    return integrado ? EEnvioPortal::Integrado : EEnvioPortal::NaoIntegrado;
}

// Reports through the pair Success and Return and stores nothing. Return holds the transport
// error, the fixed 401 text or the portal's answer; a 2xx other than 200, such as 204, is a
// success with Return empty.
TReturnStatusPendencia TIntegracaoPendencia::GetStatusPendenciaWebApi(const QString& url)
{
    TReturnStatusPendencia s;
    const Resultado<RespostaHttp> r = FOwner.Chamar(url, nullptr);
    if (!r) {
        s.Return = r.Erro();
        return s;
    }
    const int status = r.Valor().status;
    s.Success = status >= 200 && status <= 299;
    if (status == 401)
        s.Return = QStringLiteral("401 Unauthorized");
    else if (!s.Success || status == 200)
        s.Return = TextoResposta(r.Valor().corpo);
    return s;
}

// Stores the portal's conclusion date as the item's delivery date. A successful result with both
// flags false means that nothing was stored; failures are transport errors, an unreadable date and
// a failed write.
Resultado<TRetornoSincronismoPendencia>
TIntegracaoPendencia::SincronizaPendencias(qint64 pendenciaId)
{
    TRetornoSincronismoPendencia ret;
    TPendencia p(FOwner.Exercicio());
    // Only an item marked integrated is asked about, since the address needs the id that the
    // portal gave on acceptance.
    if (!p.Ler(pendenciaId) || !p.FIntegrado)
        return ret;
    const QString url = TIntegracaoQUBERA::URLDetalhePortal(
        TURL_PORTAL::upVerificaPendenciaConcluida, p.FIntegracaoGuidPendencia);
    const Resultado<RespostaHttp> r = FOwner.Chamar(url, nullptr);
    if (!r)
        return Resultado<TRetornoSincronismoPendencia>::Falha(r.Erro());
    const int status = r.Valor().status;
    if (status < 200 || status > 299) {
        if (status != 401)
            ret.MensagemWebAPI = TextoResposta(r.Valor().corpo);
        return ret;
    }
    const QByteArray corpo = r.Valor().corpo;
    if (corpo.trimmed().startsWith("[]"))
        return ret;
    // Brackets and capitals are changed in the message only; the date below is read from the
    // untouched body.
    QString texto = TextoResposta(corpo);
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    ret.MensagemWebAPI = texto.toLower();
    const QString data = getCamposJsonString(corpo, QStringLiteral("date"));
    // The text "null" counts as no date, like an empty one: the message is returned and the item
    // stays open.
    if (data.isEmpty() || data == QLatin1String("null"))
        return ret;
    // The pattern must match the whole text, so a day-first date with a time, one without and an
    // ISO one each need their own attempt. Only the day is kept.
    QDateTime quando = QDateTime::fromString(data, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!quando.isValid())
        quando = QDateTime::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!quando.isValid())
        quando = QDateTime::fromString(data, Qt::ISODate);
    if (!quando.isValid())
        return Resultado<TRetornoSincronismoPendencia>::Falha(
            QStringLiteral("O portal respondeu uma data de conclusão inválida: %1.").arg(data));
    // Read again after the request, so that Alterar writes the item as it stands now and not the
    // copy taken before the wait.
    TPendencia atual(FOwner.Exercicio());
    if (!atual.Ler(pendenciaId))
        return ret;
    atual.FEntrega = quando.date().toString(QStringLiteral("dd/MM/yyyy"));
    atual.FIntegracaoPendenciaFinalizada = true;
    if (!atual.Alterar(pendenciaId))
        return Resultado<TRetornoSincronismoPendencia>::Falha(
            QStringLiteral("A pendência %1 não pôde ser gravada.").arg(pendenciaId));
    // Set after the write has succeeded, so the flags cannot announce a date that was not stored.
    ret.SincronizadoComSucesso = true;
    ret.Finalizada = true;
    return ret;
}

// Tries a JSON object, then the markers, then the whole text, so the message comes back empty only
// for an empty input.
TErroMessage TIntegracaoPendencia::ErroMessage(const QByteArray& json)
{
    TErroMessage e;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        e.PropertyName = o.value(QStringLiteral("PropertyName")).toString();
        e.Mensagem = o.value(QStringLiteral("Message")).toString();
    } else {
        // Not JSON: the markers of the portal's error text.
        const QString texto = QString::fromUtf8(json);
        const QString m1 = QStringLiteral("\"PropertyName\":\"");
        const QString m2 = QStringLiteral("\"Message\":\"");
        const QString m3 = QStringLiteral("\",\"CustomState\":");
        const qsizetype p1 = texto.indexOf(m1, 0, Qt::CaseInsensitive);
        const qsizetype p2 = texto.indexOf(m2, 0, Qt::CaseInsensitive);
        const qsizetype p3 = texto.indexOf(m3, 0, Qt::CaseInsensitive);
        // The 2 takes off the quote and comma before the second marker. In
        // "PropertyName":"Cpf","Message":" with p1 at 0, the value starts at 16 and p2 is 21, so
        // the length is 21 - 2 - 16 = 3.
        if (p1 >= 0 && p2 > p1)
            e.PropertyName = texto.mid(p1 + m1.size(), p2 - 2 - (p1 + m1.size()));
        // The third marker begins with the message's closing quote, so no correction is needed
        // here.
        if (p2 >= 0 && p3 > p2)
            e.Mensagem = texto.mid(p2 + m2.size(), p3 - (p2 + m2.size()));
    }
    // Replaces a PropertyName already found as well, so that the general title goes with the whole
    // text.
    if (e.Mensagem.isEmpty()) {
        e.PropertyName = QStringLiteral("Erro interno no servidor.");
        e.Mensagem = QString::fromUtf8(json);
    }
    return e;
}
