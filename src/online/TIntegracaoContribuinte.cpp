// Taxpayers as portal users and the batch's result file.

#include "TIntegracaoContribuinte.h"

#include "ConfiguracoesOnline.h"
#include "TIntegracaoQUBERA.h"

#include <common/Relogio.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>
#include <registry/TContribuinte.h>

#include <QJsonDocument>
#include <QJsonObject>

// Registers taxpayers as portal users and reports on the batch. EnviaContribuinte posts the JSON
// of one taxpayer through FOwner and records the outcome in the registry; IntegradoPortal reads
// the flag stored there; GeraListaIntegradosTXT writes out three lists of CPFs that the caller has
// already sorted. The exercise, the log folder and the HTTP call come from the owner, held by
// reference, which must outlive this object.
bool TIntegracaoContribuinte::IntegradoPortal(const TExercicio& exercicio, const QString& cpf)
{
    TContribuinte c(exercicio);
    return c.LerContribuinte(cpf) && c.FIntegrado;
}

// The registry is touched only after an answer has come, so a transport failure leaves the
// taxpayer's record as it was and the same JSON can be sent again.
Resultado<EEnvioPortal> TIntegracaoContribuinte::EnviaContribuinte(const QString& json,
                                                                   const QString& cpf)
{
    using R = Resultado<EEnvioPortal>;
    const QString base = BaseServico(LerConfiguracaoServicosOnline().PortalUsuarios);
    if (base.isEmpty())
        return R::Falha(MensagemOnlineNaoConfigurado());
    const QByteArray corpo = json.toUtf8();
    const Resultado<RespostaHttp> r = FOwner.Chamar(
        base + QStringLiteral("/Mop.Portal.WebApi/Api/v1/UsuarioImportacaoFiscor"), &corpo);
    if (!r)
        return R::Falha(r.Erro());
    const int status = r.Valor().status;
    // A 401 concerns the token and not the taxpayer, so it returns before his record could be
    // marked as refused.
    if (status == 401)
        return EEnvioPortal::TokenRecusado;
    const bool integrado = status >= 200 && status <= 299;
    const QString resposta = QString::fromUtf8(r.Valor().corpo);
    if (resposta.isEmpty())
        return integrado ? EEnvioPortal::Integrado : EEnvioPortal::NaoIntegrado;

    RJSON_RETORNO_CADASTRO retorno;
    // Text that is not JSON parses to an empty object: Login is then empty and UsuarioID 0, and
    // the raw answer is still stored below.
    const QJsonObject o = QJsonDocument::fromJson(r.Valor().corpo).object();
    retorno.ID = o.value(QStringLiteral("$id")).toString();
    retorno.UsuarioID = o.value(QStringLiteral("UsuarioId")).toInteger();
    retorno.Login = o.value(QStringLiteral("Login")).toString();
    TContribuinte c(FOwner.Exercicio());
    const Resultado<QString> id = c.PesquisarCpf(cpf);
    if (!id)
        return R::Falha(id.Erro());
    // An empty id means that the search found no record to update; the status alone then decides
    // the result.
    if (!id.Valor().isEmpty()) {
        c.FIntegracaoData = AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        c.FIntegracaoRetorno = resposta;
        c.FIntegrado = integrado;
        // An answer without a Login leaves the stored one in place.
        if (!retorno.Login.isEmpty())
            c.FLoginPortal = retorno.Login;
        // The first user id is kept: a stored 0 becomes 57 when the portal answers 57, and a later
        // answer of 80 does not replace it.
        if (c.FIntegracaoCodigoUsuario == 0)
            c.FIntegracaoCodigoUsuario = retorno.UsuarioID;
        const ResultadoSimples g = c.AlterarContribuinte(id.Valor().toLongLong(), true);
        if (!g)
            return R::Falha(g.Erro());
    }
    return integrado ? EEnvioPortal::Integrado : EEnvioPortal::NaoIntegrado;
}

// Text that is not a JSON object gives both fields empty, so the caller must be ready for an error
// without a message.
TErroMessage TIntegracaoContribuinte::ErroMessage(const QByteArray& json)
{
    TErroMessage e;
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    if (o.contains(QStringLiteral("MessageDetail"))) {
        e.PropertyName = QStringLiteral("Erro no servidor WebApi.");
        e.Mensagem = QString::fromUtf8(json);
        return e;
    }
    e.PropertyName = o.value(QStringLiteral("PropertyName")).toString();
    e.Mensagem = o.value(QStringLiteral("Message")).toString();
    return e;
}

Resultado<QString>
TIntegracaoContribuinte::GeraListaIntegradosTXT(const QStringList& integrados,
                                                const QStringList& naoIntegrados,
                                                const QStringList& jaIntegrados)
{
    if (FOwner.PathArquivoLog.isEmpty())
        return QString();
    // Taken once, so the title line and the file name carry the same moment: 14:07:09 in the title
    // ends the name as 140709.
    const QDateTime agora = AgoraLocal();
    QStringList linhas;
    linhas << QStringLiteral("Resultado da integração dos contribuintes como usuários no Portal ")
                  + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // A title is written even when its list is empty, so the file has the same three sections for
    // every batch.
    const auto lista = [this, &linhas](const QString& titulo, const QStringList& cpfs) {
        linhas << titulo;
        for (const QString& cpf : cpfs) {
            // A new object for each CPF keeps the fields of one taxpayer out of the next one's
            // row.
            TContribuinte c(FOwner.Exercicio());
            c.LerContribuinte(cpf);
            linhas << QStringList{cpf, c.FNome, c.FDescGrupo, c.FEmail}.join(QLatin1Char(';'));
        }
    };
    lista(QStringLiteral("Lista de contribuintes integrados"), integrados);
    lista(QStringLiteral("Lista de contribuintes não integrados"), naoIntegrados);
    lista(QStringLiteral("Lista de contribuintes que já existiam no portal"), jaIntegrados);
    const QString arquivo = FOwner.PathArquivoLog + QStringLiteral("/LOG_QUBERA_CONTRIBUINTES_")
                            + agora.toString(QStringLiteral("ddMMyyyyhhmmss"))
                            + QStringLiteral(".txt");
    const ResultadoSimples r = GravarArquivoAtomico(
        arquivo, CodificarCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    return arquivo;
}
