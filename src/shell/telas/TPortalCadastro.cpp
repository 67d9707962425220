// The registry screen's portal over the online services.

#include "TPortalCadastro.h"

#include "TPortalAreaTrabalho.h"

#include <online/TComunicacaoApi.h>
#include <online/TIntegracaoQUBERA.h>
#include <online/TLoginPortal.h>
#include <online/telas/TFrmLoginQubera.h>
#include <platform/ServicoDialogos.h>

// Serves the registry screen's portal calls: login and tokens, sending a taxpayer, and the
// separate integration service behind TComunicacaoApi. Portal work runs on an integration built
// for the exercise FExercicio returns at each call, while the TComunicacaoApi calls take no
// exercise. Results are translated into the registry's own types, so the screen does not depend on
// the online ones.
bool TPortalCadastro::Disponivel() const
{
    // Borrows the workspace portal's test, so both screens become available on the same settings.
    return TPortalAreaTrabalho(FExercicio).Disponivel();
}

bool TPortalCadastro::InternetDisponivel()
{
    return TIntegracaoQUBERA(FExercicio()).InternetDisponivel();
}

bool TPortalCadastro::AccessTokenExpirado()
{
    return TIntegracaoQUBERA(FExercicio()).AccessTokenExpirado();
}

Resultado<QString> TPortalCadastro::AccessToken()
{
    return TIntegracaoQUBERA(FExercicio()).GetAccessToken();
}

Resultado<QString> TPortalCadastro::RefreshToken()
{
    return TIntegracaoQUBERA(FExercicio()).RefreshTokenExiste();
}

ResultadoSimples TPortalCadastro::GravaTokenLogin(const QString& acesso, const QString& renovacao)
{
    return TIntegracaoQUBERA(FExercicio()).GravaTokenLogin(acesso, renovacao);
}

ResultadoSimples TPortalCadastro::ResetTokenLogin()
{
    return TIntegracaoQUBERA(FExercicio()).ResetTokenLogin();
}

QString TPortalCadastro::GerarAccessToken(const QString& renovacao)
{
    const Resultado<QString> r = TLoginPortal().TrocarRenovacao(renovacao);
    // An empty string stands for a refused or failed exchange; the reason is not passed on.
    return r ? r.Valor() : QString();
}

TLoginPortalCadastro TPortalCadastro::LoginInterativo(QWidget* pai, bool naoAutorizado)
{
    TLoginPortalCadastro r;
    TFrmLoginQubera login(pai);
    // Set before LogarQubera, so the form knows about the refusal from its first step.
    login.SetUnauthorized(naoAutorizado);
    const ResultadoSimples aberto = login.LogarQubera();
    if (!aberto) {
        MostrarAviso(aberto.Erro());
        r.Cancelado = true;
        return r;
    }
    // The window is skipped when LogarQubera has already left a token in the form.
    if (login.Token().isEmpty())
        Dialogos().ExibirJanela(&login);
    r.Token = login.Token();
    r.RefreshToken = login.RefreshTokenGerado();
    r.Tentou = login.TentouLogin();
    // Cancelled means closed without a token; with a token present the cancel flag is ignored.
    r.Cancelado = login.CancelLogin() && r.Token.isEmpty();
    return r;
}

Resultado<EEnvioPortalCadastro>
TPortalCadastro::EnviaContribuinte(const QString& json, const QString& cpf, const QString& token)
{
    TIntegracaoQUBERA integracao(FExercicio());
    integracao.DefinirAccessToken(token);
    const Resultado<EEnvioPortal> r = integracao.Contribuinte().EnviaContribuinte(json, cpf);
    // An error in sending is kept apart from the three outcomes below: it returns as a failure
    // with its text, while a refused token is a successful result of its own kind.
    if (!r)
        return Resultado<EEnvioPortalCadastro>::Falha(r.Erro());
    switch (r.Valor()) {
    case EEnvioPortal::Integrado: return EEnvioPortalCadastro::Integrado;
    case EEnvioPortal::NaoIntegrado: return EEnvioPortalCadastro::NaoIntegrado;
    case EEnvioPortal::TokenRecusado: break;
    }
    return EEnvioPortalCadastro::TokenRecusado;
}

bool TPortalCadastro::IntegradoPortal(const QString& cpf)
{
    return TIntegracaoContribuinte::IntegradoPortal(FExercicio(), cpf);
}

TErroPortalCadastro TPortalCadastro::ErroMessage(const QByteArray& resposta)
{
    const TErroMessage e = TIntegracaoContribuinte::ErroMessage(resposta);
    return {e.PropertyName, e.Mensagem};
}

Resultado<QString> TPortalCadastro::GeraListaIntegradosTXT(const QString& pasta,
                                                           const QStringList& integrados,
                                                           const QStringList& naoIntegrados,
                                                           const QStringList& jaIntegrados)
{
    TIntegracaoQUBERA integracao(FExercicio());
    // The folder must be on this same object before Contribuinte() writes the lists, hence the
    // named variable and not a temporary.
    integracao.PathArquivoLog = pasta;
    return integracao.Contribuinte().GeraListaIntegradosTXT(integrados, naoIntegrados,
                                                            jaIntegrados);
}

QString TPortalCadastro::URLDetalhePortal(const QString& codigo)
{
    return TIntegracaoQUBERA::URLDetalhePortal(TURL_PORTAL::upDetalheCliente, codigo);
}

QString TPortalCadastro::ConsultaCpfContribuinte(const QString& cpf)
{
    return TComunicacaoApi().ConsultaCpfContribuinte(cpf);
}

QString TPortalCadastro::EnviarRequisicaoContribuinte(const TRegistroIntegracao& d)
{
    // The fields go by position, so a change in their order must be made on both sides together.
    return TComunicacaoApi().EnviarRequisicaoContribuinte(
        d.Nome, d.Apelido, d.Email, d.Cpf, d.DataNascimento, d.Ddd, d.Celular, d.AnoExercicio);
}

qint64 TPortalCadastro::LerRetornoContribuinte(const QByteArray& resposta)
{
    const Resultado<TContribuintePortal> r = TComunicacaoApi::LerRetornoContribuinte(resposta);
    // Zero stands for an answer that could not be read, so callers must not take it for an id.
    return r ? r.Valor().ContribuinteId : 0;
}
