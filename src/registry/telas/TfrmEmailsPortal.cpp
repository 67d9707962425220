// The registry screen's portal actions: the ticked taxpayers sent to the portal as its users, a
// taxpayer's portal state behind his icon, the integration service's ids of the taxpayers, and
// the registration of a taxpayer typed by hand.

#include "IPortalCadastro.h"
#include "TFrmContribuinteSemCpf.h"
#include "TFrmContribuinteSemLogin.h"
#include "TFrmMensagemInfoPortal.h"
#include "TfrmEmails.h"

#include "../PortalCadastro.h"
#include "../TContribuinte.h"

#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>

#include <controls/telas/TFrmMensagem.h>
#include <controls/telas/TFrmProgresso.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TfrmMsgLogarSincr.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

namespace {

const QString kNaoConfigurado =
    QStringLiteral("O serviço online não está configurado neste computador.");

// Asks the service registry anew on each call. Null stands for both cases, no service registered
// and a service that reports itself unavailable, so callers test one pointer and never call
// Disponivel themselves.
std::shared_ptr<IPortalCadastro> PortalInstalado()
{
    std::shared_ptr<IPortalCadastro> p = ServicosPrograma().Obter<IPortalCadastro>();
    if (p && !p->Disponivel())
        return nullptr;
    return p;
}

// The hourglass and the disabled button for the whole run, restored on every way out.
class TRodadaOcupada
{
public:
    // Holds a plain pointer, so the button has to outlive this object; here it is a button of the
    // screen whose method holds the object on its stack.
    explicit TRodadaOcupada(TMOButton* botao) : FBotao(botao)
    {
        // Qt keeps override cursors on a stack, so this call has to be paired with exactly one
        // restoreOverrideCursor, which the destructor makes.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FBotao->SetEnabled(false);
    }
    ~TRodadaOcupada()
    {
        FBotao->SetEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // A copy would run the destructor a second time and take one cursor too many off Qt's stack.
    TRodadaOcupada(const TRodadaOcupada&) = delete;
    TRodadaOcupada& operator=(const TRodadaOcupada&) = delete;

private:
    TMOButton* FBotao;
};

// The registered taxpayer of a CPF (found with a name), or none.
bool LerRegistrado(TContribuinte& c, const QString& cpf)
{
    // The search is also what fills c, so callers may read its e-mail, login or integration state
    // only after a true result. A failed search, an empty id and an empty name all give false,
    // with no message.
    const Resultado<QString> id = c.PesquisarCpf(cpf);
    return id && !id.Valor().isEmpty() && !c.FNome.isEmpty();
}

}   // namespace

void TfrmEmails::btnIntegrarPortalClick()
{
    const std::shared_ptr<IPortalCadastro> portal = PortalInstalado();
    if (!portal) {
        MostrarAviso(kNaoConfigurado);
        return;
    }
    // Created outside the loop, so the button stays disabled through the message between the two
    // rounds and through a second login.
    TRodadaOcupada ocupada(btnIntegrarPortal);
    NotificarEvento(QStringLiteral("IntegrarPortal"));
    // A token refused while sending restarts the run with a new login once; refused again, the
    // run ends.
    for (int rodada = 0; rodada < 2; ++rodada) {
        // True means only that the portal refused the token. A finished, failed or abandoned round
        // gives false and has already told the user whatever there was to tell.
        if (!RodadaPortal(*portal))
            return;
        // The stored login is reset before the next round looks for a token. A failed reset is
        // reported but does not stop the second attempt.
        const ResultadoSimples limpo = portal->ResetTokenLogin();
        if (!limpo)
            RegistrarFalhaPortal(limpo.Erro());
        // Read by RodadaPortal when it next opens the login, which is then told that the former
        // access was refused.
        FRevokeToken = true;
        MostrarInformacao(
            QStringLiteral("Usuário desconectado por favor, efetue o login novamente."));
    }
}

void TfrmEmails::RegistrarFalhaPortal(const QString& erro)
{
    MostrarErro(QStringLiteral("Atenção ocorreu um erro: \r\n") + erro);
}

// One complete attempt, from reading the ticked rows to writing the log. It gives true solely for
// a refused token, which makes btnIntegrarPortalClick reset the login and call it again; each
// other way out gives false and ends the run. A repeated round starts from the top, so the
// selection, the checks and the notices are all gone through again.
bool TfrmEmails::RodadaPortal(IPortalCadastro& portal)
{
    const QStringList selecionados = CpfsMarcados();
    if (selecionados.isEmpty()) {
        MostrarInformacao(QStringLiteral("Não há contribuintes selecionados."));
        return false;
    }
    if (!portal.InternetDisponivel()) {
        MostrarAviso(QStringLiteral("Sem conexão com a internet\r\nPor favor, verifique a conexão "
                                    "com a internet e tente novamente."));
        return false;
    }
    const QString pastaLog =
        BuscaDiretorioXML(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), QString(), true);

    // The access token: the stored one while valid, else one from the stored refresh token, else
    // the login.
    QString token;
    // With an expired token nothing is read here and token stays empty, which leads into the
    // renewal below. A stored token that is valid but empty goes the same way.
    if (!portal.AccessTokenExpirado()) {
        const Resultado<QString> t = portal.AccessToken();
        if (!t) {
            RegistrarFalhaPortal(t.Erro());
            return false;
        }
        token = t.Valor();
    }
    if (token.isEmpty()) {
        // An error while reading the refresh token ends the run, whereas an empty refresh token
        // only means there is nothing to renew from and leads to the login.
        const Resultado<QString> renovacao = portal.RefreshToken();
        if (!renovacao) {
            RegistrarFalhaPortal(renovacao.Erro());
            return false;
        }
        QString novaRenovacao = renovacao.Valor();
        if (!novaRenovacao.isEmpty())
            token = portal.GerarAccessToken(novaRenovacao);
        if (token.isEmpty()) {
            // The flag is copied and cleared before the login opens, so one refusal marks one
            // login and a later, ordinary login is not presented as a refused one.
            const bool naoAutorizado = FRevokeToken;
            FRevokeToken = false;
            const TLoginPortalCadastro login = portal.LoginInterativo(this, naoAutorizado);
            if (login.Token.isEmpty()) {
                // An empty token without an attempt ends the run silently; the message is kept for
                // a login that was tried and produced no token.
                if (login.Tentou)
                    RegistrarFalhaPortal(QStringLiteral(
                        "Não foi possivel obter o token de acesso tente novamente mais tarde."));
                return false;
            }
            token = login.Token;
            novaRenovacao = login.RefreshToken;
        }
        // Reached only with a newly obtained token, from the renewal or from the login. Both
        // tokens are stored before anything is sent, and if that fails the run stops with nothing
        // sent.
        const ResultadoSimples gravado = portal.GravaTokenLogin(token, novaRenovacao);
        if (!gravado) {
            RegistrarFalhaPortal(gravado.Erro());
            return false;
        }
    }

    if (ExibirMsgInfoPortal(FExercicio)) {
        TFrmMensagemInfoPortal aviso(this);
        Dialogos().ExibirJanela(&aviso);
        // The user's choice is stored for this exercise. Failing to store it is reported, but the
        // integration goes on.
        if (aviso.FNaoApresentarMensagem) {
            const ResultadoSimples r = GravarExibirMsgInfoPortal(FExercicio, false);
            if (!r)
                MostrarErro(r.Erro());
        }
    }

    // Without e-mail: listed, still sent.
    {
        TFrmContribuinteSemCpf lista(this);
        bool algum = false;
        for (const QString& cpf : selecionados) {
            TContribuinte c(FExercicio);
            // An e-mail made only of blanks counts as missing. A CPF that is not registered is
            // left out of the list, as there is no record to show.
            if (LerRegistrado(c, cpf) && c.FEmail.trimmed().isEmpty()) {
                lista.AddCPFEMail(c);
                algum = true;
            }
        }
        if (algum)
            Dialogos().ExibirJanela(&lista);
    }
    // Without portal login: the e-mail suggested as login.
    {
        QStringList semLogin;
        TFrmContribuinteSemLogin lista(this);
        for (const QString& cpf : selecionados) {
            TContribuinte c(FExercicio);
            // Only taxpayers with an e-mail are listed, because the e-mail is what would become
            // the login; one lacking both appears only in the previous list.
            if (LerRegistrado(c, cpf) && c.FLoginPortal.trimmed().isEmpty()
                && !c.FEmail.trimmed().isEmpty()) {
                lista.AddContribuinteSemLogin(c);
                semLogin << cpf;
            }
        }
        if (!semLogin.isEmpty()) {
            Dialogos().ExibirJanela(&lista);
            if (lista.FSugerirLogin) {
                for (const QString& cpf : std::as_const(semLogin)) {
                    TContribuinte c(FExercicio);
                    // The record is read again, since the one from the listing loop ended with its
                    // iteration. An e-mail without "@" is not taken as a login, and that taxpayer
                    // stays unchanged.
                    if (!LerRegistrado(c, cpf) || !c.FEmail.contains(QLatin1Char('@')))
                        continue;
                    c.FLoginPortal = c.FEmail;
                    // Each login is saved on its own. An error ends the run before anything is
                    // sent, with the logins saved so far kept.
                    const ResultadoSimples r = c.AlterarContribuinte(c.FID.toLongLong(), true);
                    if (!r) {
                        RegistrarFalhaPortal(r.Erro());
                        return false;
                    }
                }
            } else {
                MostrarInformacao(QStringLiteral(
                    "Serão integrados apenas os contribuintes que possuem login cadastrado."));
            }
        }
    }

    // Decided once, before the sending, so the list is the same for the notice, for the skipping
    // below, for the usage events and for the log.
    QStringList jaIntegrados;
    for (const QString& cpf : selecionados)
        if (portal.IntegradoPortal(cpf))
            jaIntegrados << cpf;
    if (!jaIntegrados.isEmpty())
        MostrarInformacao(QStringLiteral("Foram selecionados contribuintes que já estão "
                                         "integrados ao portal. Eles serão desconsiderados da "
                                         "integração"));

    struct RDadosEnvioContribuinte
    {
        QString JSON;
        QString CPF;
        QString Nome;
    };
    // Two passes: the first builds the JSON of all taxpayers, the second sends them. The CPF
    // travels with its JSON because positions in envio differ from those in selecionados once
    // someone is skipped.
    QList<RDadosEnvioContribuinte> envio;
    QStringList enviados;
    QStringList naoEnviados;
    {
        TFrmProgresso progresso(this);
        progresso.SetMinValue(0);
        progresso.SetMaxValue(int(selecionados.size()));
        progresso.SetTextBarra(QStringLiteral("Integração em progresso."));
        progresso.show();
        for (int i = 0; i < selecionados.size(); ++i) {
            TContribuinte c(FExercicio);
            // An unregistered CPF never enters envio, so it ends up in neither enviados nor
            // naoEnviados.
            if (!LerRegistrado(c, selecionados[i]))
                continue;
            if (jaIntegrados.contains(selecionados[i])) {
                progresso.IncProgress(i, QStringLiteral("Já enviado ") + c.FNome);
                continue;
            }
            envio.append({JsonPortalContribuinte(c), selecionados[i], c.FNome});
            progresso.IncProgress(i, QStringLiteral("Criando lista ") + c.FNome);
        }
        // The bar starts over for the second pass with a new maximum. With 5 ticked, 1 already
        // integrated and 1 unregistered, it runs to 5 while building and to 3 while sending.
        progresso.SetMaxValue(int(envio.size()));
        for (int i = 0; i < envio.size(); ++i) {
            progresso.IncProgress(i, QStringLiteral("Enviando ") + envio[i].Nome);
            const Resultado<EEnvioPortalCadastro> r =
                portal.EnviaContribuinte(envio[i].JSON, envio[i].CPF, token);
            // A failed call stops the whole run, unlike a rejected taxpayer, who goes to
            // naoEnviados while the loop carries on with the next.
            if (!r) {
                progresso.close();
                MostrarErro(QStringLiteral("Ocorreu um erro ao tentar enviar os contribuintes "
                                           "verifique a conexão com a internet e tente "
                                           "novamente.\r\n")
                            + r.Erro());
                return false;
            }
            // The progress window is closed before returning, so it is gone when the caller shows
            // its message about logging in again.
            if (r.Valor() == EEnvioPortalCadastro::TokenRecusado) {
                progresso.close();
                return true;
            }
            if (r.Valor() == EEnvioPortalCadastro::Integrado)
                enviados << envio[i].CPF;
            else
                naoEnviados << envio[i].CPF;
        }
        progresso.close();
    }
    AtualizaGrid(FAnoAtual);
    // The run's usage events: each taxpayer by its outcome.
    for (const QString& cpf : std::as_const(enviados))
        NotificarEvento(QStringLiteral("IntegrarPortalCPF"), {cpf, {}, {}});
    for (const QString& cpf : std::as_const(jaIntegrados))
        NotificarEvento(QStringLiteral("IntegrarPortalJaPossui"), {cpf, {}, {}});
    for (const QString& cpf : std::as_const(naoEnviados))
        NotificarEvento(QStringLiteral("IntegrarPortalFalha"), {cpf, {}, {}});
    MostrarInformacao(QStringLiteral("Integração concluída!!!."));
    // The log comes last because it needs the three final lists. An error here is only reported;
    // the sending is already done.
    const Resultado<QString> log =
        portal.GeraListaIntegradosTXT(pastaLog, enviados, naoEnviados, jaIntegrados);
    if (!log)
        MostrarErro(log.Erro());
    return false;
}

// The record decides what a click does. Without integration and without a stored reply nothing
// happens; a reply without integration is shown as a rejection; an integrated taxpayer opens his
// portal page, even if a reply is still stored.
void TfrmEmails::ClicarIconePortal(const QString& cpf)
{
    TContribuinte c(FExercicio);
    if (!LerRegistrado(c, cpf))
        return;
    if (!c.FIntegrado && c.FIntegracaoRetorno.isEmpty())
        return;
    const std::shared_ptr<IPortalCadastro> portal = PortalInstalado();
    if (!portal) {
        MostrarAviso(kNaoConfigurado);
        return;
    }
    if (!c.FIntegrado) {
        // The stored reply is kept as received and only here taken apart into the rejected field
        // and its message.
        const TErroPortalCadastro erro = portal->ErroMessage(c.FIntegracaoRetorno.toUtf8());
        TFrmMensagem mensagem(this);
        mensagem.SetMensagem({QStringLiteral("Local da rejeição campo:") + erro.Campo, QString(),
                              QStringLiteral("Mensagem rejeição: ") + erro.Mensagem});
        Dialogos().ExibirJanela(&mensagem);
        return;
    }
    const QString endereco = portal->URLDetalhePortal(QString::number(c.FIntegracaoCodigoUsuario));
    // An empty address opens nothing and shows no message.
    if (!endereco.isEmpty())
        Dialogos().AbrirEndereco(QUrl(endereco));
}

void TfrmEmails::SincronizarIDPortal1Click()
{
    const std::shared_ptr<IPortalCadastro> portal = PortalInstalado();
    if (!portal) {
        MostrarAviso(kNaoConfigurado);
        return;
    }
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral(
        "Será realizada apenas a integração\rdos contribuintes que não possuem\rcadastro no "
        "Programa de IRPF da RFB (PGD).\rOs demais contribuintes já são integrados\rpara o "
        "Portal através do sincronizador\rFiscor de forma automática. \r\rEsta ação pode levar "
        "vários minutos.\r\rContinuar ?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    // "Não" is the default, so confirming without reading does not start a run that may take
    // minutes.
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    // An error is shown, while an empty list ends quietly, without the closing message.
    const Resultado<QList<TContribuinteSemId>> linhas = ContribuintesSemIdPortal(FExercicio);
    if (!linhas) {
        MostrarErro(linhas.Erro());
        return;
    }
    if (linhas.Valor().isEmpty())
        return;
    {
        TFrmProgresso progresso(this);
        progresso.SetMinValue(0);
        progresso.SetMaxValue(int(linhas.Valor().size()));
        progresso.SetTextBarra(QStringLiteral("Integração em progresso."));
        progresso.show();
        int posicao = 0;
        for (const TContribuinteSemId& l : linhas.Valor()) {
            // Counted before use, so the bar goes from 1 to the number of lines and stands at its
            // maximum on the last one.
            progresso.IncProgress(++posicao, QStringLiteral("Integrando ") + l.Nome);
            // The service is asked for the CPF first, so a taxpayer it already knows is not
            // registered again; his id is just stored here. An empty or non-numeric answer
            // converts to 0, which stands for unknown.
            const qint64 conhecido = portal->ConsultaCpfContribuinte(l.Cpf).toLongLong();
            if (conhecido != 0) {
                GravarIdPortal(FExercicio, conhecido, l.Cpf);
                continue;
            }
            const TCelularIntegracao celular = CelularIntegracao(l.Celular);
            const QString resposta = portal->EnviarRequisicaoContribuinte(
                {l.Nome, l.Nome, l.Email, l.Cpf, DataNascimentoIntegracao(l.DataNascimento),
                 celular.Ddd, celular.Numero, FExercicio.Exercicio()});
            // Without a reply there is no id to read, so nothing is stored and the loop moves on
            // to the next taxpayer.
            if (!resposta.isEmpty())
                GravarIdPortal(FExercicio, portal->LerRetornoContribuinte(resposta.toUtf8()),
                               l.Cpf);
            // The loop runs on the interface thread; without this call the progress window might
            // not repaint between requests.
            QApplication::processEvents();
        }
        progresso.close();
    }
    MostrarInformacao(QStringLiteral("Integrado com sucesso."));
}

// Looks up the CPF typed on the screen, not a stored one. 0 means that the service is unavailable
// or that its answer held no number, and the two cannot be told apart here.
qint64 TfrmEmails::GetIdPortal()
{
    const std::shared_ptr<IPortalCadastro> portal = PortalInstalado();
    if (!portal)
        return 0;
    return portal->ConsultaCpfContribuinte(edCPF->text().trimmed()).toLongLong();
}

// Sends what the edit fields hold at this moment. A missing service or an empty reply ends it
// without a message, so callers cannot tell from it whether an id was stored.
void TfrmEmails::CadastrarContribuintePortal()
{
    const std::shared_ptr<IPortalCadastro> portal = PortalInstalado();
    if (!portal)
        return;
    const TCelularIntegracao celular = CelularIntegracao(edCelular->text());
    const QString resposta = portal->EnviarRequisicaoContribuinte(
        {edContribuinte->text(), edContribuinte->text(), edEmail->text(), edCPF->text().trimmed(),
         edDataNasc->date().toString(QStringLiteral("dd/MM/yyyy")), celular.Ddd, celular.Numero,
         FExercicio.Exercicio()});
    if (resposta.isEmpty())
        return;
    const qint64 id = portal->LerRetornoContribuinte(resposta.toUtf8());
    // Only a positive id is stored. It is saved under the CPF of FContribuinte, not under the text
    // of the field, so FContribuinte has to be set and hold the same taxpayer by now.
    if (id > 0)
        GravarIdPortal(FExercicio, id, FContribuinte->FCpf);
}

bool TfrmEmails::TemPastaNoPrograma(const QString& cpf) const
{
    // The folder's path is built only from the CPF's 11 digits.
    const QString digitos = TIndiceDeclaracoes::CpfValido(cpf);
    if (digitos.isEmpty())
        return false;
    const int ano = FExercicio.Ano();
    // Looks in the program of the exercise's year and in that of the year before: for 2024, first
    // 2024 and then 2023. A program with no folder gives an empty path and is passed over. Only a
    // directory named by the CPF counts, not a file of that name.
    for (const QString& programa :
         {DIR_IRPF(FExercicio.AnoTrabalho(), ano), DIR_IRPF(FExercicio.AnoTrabalho(), ano - 1)}) {
        if (!programa.isEmpty()
            && QFileInfo(QDir(TIndiceDeclaracoes::PastaDados(programa)).filePath(digitos)).isDir())
            return true;
    }
    return false;
}
