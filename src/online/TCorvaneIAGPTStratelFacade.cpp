// The assistant's talk request and reply.

#include "TCorvaneIAGPTStratelFacade.h"

#include "ConfiguracoesOnline.h"
#include "corvane/TCorvaneLogger.h"

#include <network/RequisicaoHttp.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Talk drives one question and its answer: it gets the base address from BaseServico, has Corpo
// build the JSON body, posts it to /api/talk and passes a 2xx body to LerResposta, which gives the
// typed response. The only state is the address and the time limit set at construction, so the
// caller has to carry the session id from one answer to the next question. Question and answer are
// both written to the debug log under this category, the answer before its status is judged.
const QString CATEGORIA = QStringLiteral("gpt");

}   // namespace

TCorvaneIAGPTStratelFacade::TCorvaneIAGPTStratelFacade(QString endereco, int tempoLimiteSegundos)
    : FEndereco(std::move(endereco)), FTempoLimite(tempoLimiteSegundos)
{}

// The order of the calls below is the order of the members in the body, so moving a call changes
// the text that is sent.
QByteArray TCorvaneIAGPTStratelFacade::Corpo(const QString& question, const QString& sessionId,
                                             const TParametrosGenericos& parametros)
{
    TEscritorJson aplicacao;
    aplicacao.Texto(QStringLiteral("line"), QStringLiteral("IR"))
        .Texto(QStringLiteral("name"), QStringLiteral("IR"))
        .Texto(QStringLiteral("module"), QStringLiteral("IR"));
    TEscritorJson corpo;
    corpo.Objeto(QStringLiteral("application"), aplicacao);
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (parametros) {
        TEscritorJson genericos;
        parametros(genericos);
        corpo.Objeto(QStringLiteral("genericParams"), genericos);
    }
    corpo.Texto(QStringLiteral("agentName"), QStringLiteral("tarvel-fiscor"));
    corpo.Texto(QStringLiteral("question"), question);
    if (!sessionId.isEmpty())
        corpo.Texto(QStringLiteral("sessionId"), sessionId);
    return corpo.Utf8();
}

// Checks that all five members are there before converting the first, so a caller gets a whole
// record or a failure.
Resultado<TCorvaneIAGPTStratelFacadeResponse>
TCorvaneIAGPTStratelFacade::LerResposta(const QByteArray& resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    const QJsonObject o = doc.object();
    const QStringList membros = {QStringLiteral("response"), QStringLiteral("transferToHuman"),
                                 QStringLiteral("sessionId"), QStringLiteral("messageId"),
                                 QStringLiteral("moderated")};
    // Only presence is tested: a "sessionId" of null passes and gives an empty text, and a
    // "moderated" that is not a boolean gives false. For bad JSON doc.object() is merely empty, so
    // the loop below is harmless.
    bool completo = erro.error == QJsonParseError::NoError && doc.isObject();
    for (const QString& m : membros)
        completo = completo && o.contains(m);
    if (!completo) {
        TCorvaneLoggerContext::Error(CATEGORIA, QStringLiteral("Erro ao processar o conteúdo"));
        return Resultado<TCorvaneIAGPTStratelFacadeResponse>::Falha(
            QStringLiteral("Erro ao processar o conteúdo"));
    }
    TCorvaneIAGPTStratelFacadeResponse r;
    r.FResponse = o.value(QStringLiteral("response")).toString();
    r.FTransferToHuman = o.value(QStringLiteral("transferToHuman")).toBool();
    r.FSessionId = o.value(QStringLiteral("sessionId")).toString();
    r.FMessageId = o.value(QStringLiteral("messageId")).toString();
    r.FModerated = o.value(QStringLiteral("moderated")).toBool();
    return r;
}

// The checks run in order: address, transport, HTTP status, content. The first that fails ends the
// call, so nothing is posted without a base address and LerResposta sees 2xx bodies only.
Resultado<TCorvaneIAGPTStratelFacadeResponse>
TCorvaneIAGPTStratelFacade::Talk(const QString& /*line*/, const QString& /*app*/,
                                 const QString& /*module*/, const QString& /*agentName*/,
                                 const QString& question, const QString& sessionId, int /*numero*/,
                                 const TParametrosGenericos& parametros)
{
    using R = Resultado<TCorvaneIAGPTStratelFacadeResponse>;
    const QString base = BaseServico(FEndereco);
    if (base.isEmpty())
        return R::Falha(MensagemOnlineNaoConfigurado());
    const QByteArray corpo = Corpo(question, sessionId, parametros);
    RequisicaoHttp http;
    http.DefinirTempoLimite(FTempoLimite);
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("application/json; charset=utf-8"));
    http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
    TCorvaneLoggerContext::Debug(CATEGORIA,
                                 QStringLiteral("Pergunta: ") + QString::fromUtf8(corpo));
    const Resultado<RespostaHttp> r = http.Post(QUrl(base + QStringLiteral("/api/talk")), corpo);
    if (!r)
        return R::Falha(r.Erro());
    TCorvaneLoggerContext::Debug(CATEGORIA, QStringLiteral("Resposta: ")
                                                + QString::fromUtf8(r.Valor().corpo));
    // An HTTP error can still be a successful Resultado of the transport, hence this separate
    // test: a 503 gives "O serviço de IA respondeu 503." and its body is not parsed.
    if (r.Valor().status < 200 || r.Valor().status > 299)
        return R::Falha(QStringLiteral("O serviço de IA respondeu %1.").arg(r.Valor().status));
    return LerResposta(r.Valor().corpo);
}
