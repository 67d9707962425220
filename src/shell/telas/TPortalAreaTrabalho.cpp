// The workspace's portal over the online services.

#include "TPortalAreaTrabalho.h"

#include <online/ConfiguracoesOnline.h>
#include <online/TIntegracaoQUBERA.h>
#include <online/TLoginPortal.h>
#include <online/telas/TFrmLoginQubera.h>
#include <platform/ServicoDialogos.h>

#include <QStringList>

// Adapts the workspace's portal calls to the online integration and translates its results into
// the workspace's own types. The token methods build an integration for the exercise given at that
// moment, so nothing of an earlier year is held. Sending and synchronising put the caller's token
// on the integration first, then remember in FTokenRecusado whether it was refused, which the
// caller reads through TokenRecusado.
bool TPortalAreaTrabalho::Disponivel() const
{
    return MotivoIndisponivel().isEmpty();
}

QString TPortalAreaTrabalho::MotivoIndisponivel() const
{
    // The machine settings the pending items' publishing and synchronising need, named as
    // the installation sets them.
    const TConfiguracaoServicosOnline c = LerConfiguracaoServicosOnline();
    // Gathers every missing setting before answering, so one message names them all. An empty
    // result means available, which is what Disponivel tests.
    QStringList faltam;
    if (BaseServico(c.PortalPendencias).isEmpty())
        faltam << QStringLiteral("o endereço das pendências do portal (PortalPendencias)");
    if (BaseServico(c.IdentidadePortal).isEmpty())
        faltam << QStringLiteral("o endereço de identificação do portal (IdentidadePortal)");
    if (c.SegredoPortal.isEmpty())
        faltam << QStringLiteral("a chave de acesso do portal (SegredoPortal)");
    if (faltam.isEmpty())
        return {};
    // With the two addresses missing, the text ends in "Falta: ", the first item, "; ", the second
    // item and a full stop.
    return MensagemOnlineNaoConfigurado() + QStringLiteral("\rFalta: ")
           + faltam.join(QStringLiteral("; ")) + QLatin1Char('.');
}

bool TPortalAreaTrabalho::InternetDisponivel()
{
    return TIntegracaoQUBERA(FExercicio()).InternetDisponivel();
}

bool TPortalAreaTrabalho::AccessTokenExpirado()
{
    return TIntegracaoQUBERA(FExercicio()).AccessTokenExpirado();
}

Resultado<QString> TPortalAreaTrabalho::AccessToken()
{
    return TIntegracaoQUBERA(FExercicio()).GetAccessToken();
}

Resultado<QString> TPortalAreaTrabalho::RefreshToken()
{
    return TIntegracaoQUBERA(FExercicio()).RefreshTokenExiste();
}

ResultadoSimples TPortalAreaTrabalho::GravaTokenLogin(const QString& acesso,
                                                      const QString& renovacao)
{
    return TIntegracaoQUBERA(FExercicio()).GravaTokenLogin(acesso, renovacao);
}

ResultadoSimples TPortalAreaTrabalho::ResetTokenLogin()
{
    return TIntegracaoQUBERA(FExercicio()).ResetTokenLogin();
}

QString TPortalAreaTrabalho::GerarAccessToken(const QString& renovacao)
{
    const Resultado<QString> r = TLoginPortal().TrocarRenovacao(renovacao);
    // A failed exchange comes back as an empty string; its error text is dropped, so callers must
    // test for empty.
    return r ? r.Valor() : QString();
}

TLoginInterativoPortal TPortalAreaTrabalho::LoginInterativo(QWidget* pai)
{
    TLoginInterativoPortal r;
    TFrmLoginQubera login(pai);
    const ResultadoSimples aberto = login.LogarQubera();
    // When the login cannot be started the user is told here, and the result counts as cancelled
    // with no token.
    if (!aberto) {
        MostrarAviso(aberto.Erro());
        r.Cancelado = true;
        return r;
    }
    // LogarQubera may already have produced a token; the form is shown only when it has not.
    if (login.Token().isEmpty())
        Dialogos().ExibirJanela(&login);
    r.Token = login.Token();
    r.RefreshToken = login.RefreshTokenGerado();
    r.Tentou = login.TentouLogin();
    // A token outweighs the cancel flag: closing the form after a successful login still counts as
    // logged in.
    r.Cancelado = login.CancelLogin() && r.Token.isEmpty();
    return r;
}

QString TPortalAreaTrabalho::GeraJSON(const TDadosPendenciaPortal& dados)
{
    return TIntegracaoPendencia::GeraJSON(
        {dados.IdUsuario, dados.Descricao, dados.PrazoDias, dados.Observacao});
}

Resultado<EEnvioPendenciaPortal>
TPortalAreaTrabalho::EnviaPendencia(const QString& json, qint64 id, const QString& token)
{
    // One named integration serves the whole call, because the token is set on it before sending
    // and its refusal is read from it afterwards.
    TIntegracaoQUBERA integracao(FExercicio());
    integracao.DefinirAccessToken(token);
    const Resultado<EEnvioPortal> r = integracao.Pendencia().EnviaPendencias(json, id);
    // Stored before the failure test, so that TokenRecusado describes this call even when it
    // returns an error.
    FTokenRecusado = integracao.TokenExpirado();
    if (!r)
        return Resultado<EEnvioPendenciaPortal>::Falha(r.Erro());
    switch (r.Valor()) {
    case EEnvioPortal::Integrado: return EEnvioPendenciaPortal::Integrado;
    case EEnvioPortal::NaoIntegrado: return EEnvioPendenciaPortal::NaoIntegrado;
    // Leaves the switch for the return below it, which gives the function a value on every path.
    case EEnvioPortal::TokenRecusado: break;
    }
    return EEnvioPendenciaPortal::TokenRecusado;
}

Resultado<TSincronismoPendenciaPortal>
TPortalAreaTrabalho::SincronizaPendencia(qint64 id, const QString& token)
{
    TIntegracaoQUBERA integracao(FExercicio());
    integracao.DefinirAccessToken(token);
    const Resultado<TRetornoSincronismoPendencia> r =
        integracao.Pendencia().SincronizaPendencias(id);
    // Overwrites the answer left by the previous call, also when synchronising failed.
    FTokenRecusado = integracao.TokenExpirado();
    if (!r)
        return Resultado<TSincronismoPendenciaPortal>::Falha(r.Erro());
    return TSincronismoPendenciaPortal{r.Valor().MensagemWebAPI, r.Valor().SincronizadoComSucesso,
                                       r.Valor().Finalizada};
}

TErroPortal TPortalAreaTrabalho::ErroMessage(const QByteArray& resposta)
{
    const TErroMessage e = TIntegracaoPendencia::ErroMessage(resposta);
    return {e.PropertyName, e.Mensagem};
}

QString TPortalAreaTrabalho::URLDetalhePendencia(const QString& guid)
{
    return TIntegracaoQUBERA::URLDetalhePortal(TURL_PORTAL::upPendenciaDetalhe, guid);
}
