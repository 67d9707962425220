// The portal login form and the token steps of the screens.

#include "TFrmLoginQubera.h"

#include "../TIntegracaoQUBERA.h"

#include <common/Log.h>
#include <controls/telas/NavegadorEmbutido.h>
#include <network/Conectividade.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>

// Signs the user in through the portal's page in a private browser and turns the result into
// tokens. LogarQubera loads the page, AoRetornar receives the login's return and exchanges its
// code, and the outcome stays in FToken and FRefreshToken for TrataLogin to read. TrataLogin, at
// the end, is the screens' way in: it tries the stored token, then a silent renewal, and shows
// this form only when both give nothing. An empty FToken means "not signed in" throughout, and
// FTentouLogin separates a failed exchange from a user who gave up.
TFrmLoginQubera::TFrmLoginQubera(QWidget* parent, std::function<bool()> internet)
    : QDialog(parent), FInternet(std::move(internet))
{
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(421, 504);
    FCamadas = new QStackedLayout(this);
    FCamadas->setStackingMode(QStackedLayout::StackAll);
    pnlBranco = new QWidget(this);
    pnlBranco->setAutoFillBackground(true);
    pnlBranco->setStyleSheet(QStringLiteral("background: white;"));
    pnlBranco->hide();
    FCamadas->addWidget(pnlBranco);
    // A private session: every login starts without the cookies and pages of an earlier one,
    // and none of its own stays behind.
    FNavegador = CriarNavegadorEmbutido(this, ESessaoNavegador::Privada);
    if (FNavegador) {
        FNavegador->DefinirRetornoLogin([this](const QUrl& u) { AoRetornar(u); });
        FNavegador->DefinirAntesNavegar([this](const QUrl& u) { return AntesNavegar(u); });
        FNavegador->DefinirErroNavegacao([this] { AoFalhar(); });
        FCamadas->addWidget(FNavegador->Visao());
        FCamadas->setCurrentWidget(FNavegador->Visao());
    }
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

TFrmLoginQubera::~TFrmLoginQubera() = default;

bool TFrmLoginQubera::Internet() const
{
    return FInternet ? FInternet() : TestarAcessoInternet();
}

// Loads the page without showing the form, so the caller can still try a silent renewal first. The
// result of the wait is not part of the answer: a failed load is handled by AoFalhar through the
// browser's error callback.
ResultadoSimples TFrmLoginQubera::LogarQubera()
{
    if (!FNavegador)
        return ResultadoSimples::Falha(MensagemNavegadorIndisponivel());
    const Resultado<QUrl> pagina = FLogin.EnderecoAutorizacao();
    if (!pagina)
        return ResultadoSimples::Falha(pagina.Erro());
    FTentouLogin = false;
    FNavegador->DefinirURL(pagina.Valor().toString(QUrl::FullyEncoded));
    if (!FNavegador->OpenURL())
        return ResultadoSimples::Falha(
            QStringLiteral("A página de login do portal não pôde ser aberta."));
    FNavegador->WaitLoading();
    return {};
}

QString TFrmLoginQubera::GeneratorAcessToken()
{
    if (FToken.isEmpty())
        return {};
    // FToken goes in as a refresh token and comes out as the access token, so DefinirToken must
    // supply a refresh token before each call. A failed exchange empties it, which sends
    // TrataLogin on to the form.
    const Resultado<QString> acesso = FLogin.TrocarRenovacao(FToken);
    FToken = acesso ? acesso.Valor() : QString();
    return FToken;
}

void TFrmLoginQubera::AoRetornar(const QUrl& retorno)
{
    const QString codigo = FLogin.CodigoDoRetorno(retorno);
    if (codigo.isEmpty()) {
        // Not this login's return (another state): refused, the form stays.
        RegistrarLog(QStringLiteral("LoginPortal"), QStringLiteral("Retorno"),
                     QStringLiteral("Retorno de login recusado: estado diferente do pedido."));
        return;
    }
    FTentouLogin = true;
    // Cleared first, so that a failed exchange below cannot leave an older token looking like this
    // login's result.
    FToken.clear();
    const Resultado<QString> renovacao = FLogin.TrocarCodigo(codigo);
    if (renovacao) {
        FRefreshToken = renovacao.Valor();
        // Two exchanges are needed: the code gives the refresh token, and that gives the access
        // token. If either fails FToken stays empty and the form closes as rejected.
        const Resultado<QString> acesso = FLogin.TrocarRenovacao(FRefreshToken);
        if (acesso)
            FToken = acesso.Valor();
    }
    FFechaForm = true;
    done(FToken.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

bool TFrmLoginQubera::AntesNavegar(const QUrl& url)
{
    if (!url.toString().contains(QStringLiteral("EsqueciMinhaSenha"), Qt::CaseInsensitive))
        return true;
    Dialogos().AbrirEndereco(url);
    FFechaForm = true;
    // Closing waits for the next turn of the event loop, since this runs inside the browser's own
    // navigation check.
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    return false;
}

void TFrmLoginQubera::AoFalhar()
{
    FCamadas->setCurrentWidget(pnlBranco);
    pnlBranco->show();
    // With internet the form stays open on the white panel; without it the form closes, and
    // FTentouLogin is left as it was.
    if (!Internet())
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

void TFrmLoginQubera::showEvent(QShowEvent* e)
{
    FCancelLogin = false;
    QDialog::showEvent(e);
}

void TFrmLoginQubera::closeEvent(QCloseEvent* e)
{
    FCancelLogin = true;
    FFechaForm = true;
    QDialog::closeEvent(e);
}

Resultado<QString> TrataLogin(const TExercicio& exercicio, QWidget* pai,
                              std::function<bool()> internet)
{
    const auto falha = [](const QString& texto) {
        return Resultado<QString>::Falha(QStringLiteral("Atenção ocorreu um erro: \r\n") + texto);
    };
    TIntegracaoQUBERA integracao(exercicio);
    integracao.FInternet = internet;
    if (!integracao.InternetDisponivel())
        return Resultado<QString>::Falha(
            QStringLiteral("Sem conexão com a internet\r\nPor favor, verifique a conexão com a "
                           "internet e tente novamente."));
    QString token;
    // An expired token is never read, and a stored one that comes back empty also leads on to the
    // login below.
    if (!integracao.AccessTokenExpirado()) {
        const Resultado<QString> guardado = integracao.GetAccessToken();
        if (!guardado)
            return falha(guardado.Erro());
        token = guardado.Valor();
    }
    if (!token.isEmpty())
        return token;

    TFrmLoginQubera login(pai, internet);
    // The form object is needed even for the silent renewal, because its TLoginPortal does the
    // exchange. A missing browser or portal configuration therefore ends here, before the stored
    // refresh token is tried.
    const ResultadoSimples aberto = login.LogarQubera();
    if (!aberto)
        return falha(aberto.Erro());
    if (login.Token().isEmpty()) {
        const Resultado<QString> renovacao = integracao.RefreshTokenExiste();
        if (!renovacao)
            return falha(renovacao.Erro());
        if (!renovacao.Valor().isEmpty() && integracao.AccessTokenExpirado()) {
            login.DefinirToken(renovacao.Valor());
            // Kept beside the token being exchanged, so that GravaTokenLogin below receives the
            // refresh token together with the renewed access token.
            login.DefinirRefreshToken(renovacao.Valor());
            login.GeneratorAcessToken();
        }
    }
    if (login.Token().isEmpty())
        Dialogos().ExibirJanela(&login);
    if (login.Token().isEmpty()) {
        // A login that came back but produced no token is an error; a form closed before any
        // return gives an empty success, so the screen shows no message.
        if (login.TentouLogin())
            return falha(
                QStringLiteral("Não foi possivel obter o token de acesso tente novamente mais "
                               "tarde."));
        return QString();
    }
    const ResultadoSimples gravado =
        integracao.GravaTokenLogin(login.Token(), login.RefreshTokenGerado());
    if (!gravado)
        return falha(gravado.Erro());
    return login.Token();
}
