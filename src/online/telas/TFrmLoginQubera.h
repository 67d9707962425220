#pragma once
// The interactive login to the maker's portal: the identity server's page in the embedded
// browser; its return to "offline://on-premises/fiscor#code=..." (with this login's state) is
// caught before it loads and the code is exchanged for a refresh token and an access token.
// Every login runs in a private browser session: no earlier cookies or cached pages, none kept.
// The forgotten-password page opens in the default browser and closes the form; a navigation error
// shows a white panel, and without internet closes the form.

#include "../TLoginPortal.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QDialog>

#include <functional>
#include <memory>

class INavegadorEmbutido;
class QStackedLayout;
class QWidget;

class TFrmLoginQubera : public QDialog
{
    Q_OBJECT
public:
    // `internet` tells whether this machine reaches the internet (the network area's check
    // when empty).
    explicit TFrmLoginQubera(QWidget* parent = nullptr, std::function<bool()> internet = {});
    ~TFrmLoginQubera() override;

    // Opens the authorisation page and waits for it; fails when the portal login is not
    // configured or this installation has no browser.
    ResultadoSimples LogarQubera();
    // Exchanges Token as a refresh token: the access token (Token takes it), or empty.
    QString GeneratorAcessToken();

    const QString& Token() const { return FToken; }
    const QString& RefreshTokenGerado() const { return FRefreshToken; }
    void DefinirToken(const QString& token) { FToken = token; }
    void DefinirRefreshToken(const QString& token) { FRefreshToken = token; }
    bool TentouLogin() const { return FTentouLogin; }
    bool CancelLogin() const { return FCancelLogin; }
    bool Unauthorized() const { return FUnauthorized; }
    void SetUnauthorized(bool valor) { FUnauthorized = valor; }
    const TLoginPortal& Login() const { return FLogin; }
    INavegadorEmbutido* Navegador() const { return FNavegador.get(); }

    QWidget* pnlBranco = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void AoRetornar(const QUrl& retorno);
    bool AntesNavegar(const QUrl& url);
    void AoFalhar();
    bool Internet() const;

    TLoginPortal FLogin;
    std::unique_ptr<INavegadorEmbutido> FNavegador;
    std::function<bool()> FInternet;
    QStackedLayout* FCamadas = nullptr;
    QString FToken;
    QString FRefreshToken;
    bool FTentouLogin = false;
    bool FCancelLogin = false;
    bool FFechaForm = false;
    bool FUnauthorized = false;
};

// A valid portal access token for this user and exercise: the stored one while it is valid,
// else a silent renewal with the stored refresh token, else the login form. Empty when the user
// closed the form; a failure ("Sem conexão com a internet...", "Atenção ocorreu um erro: ...")
// for the screen to show.
Resultado<QString> TrataLogin(const TExercicio& exercicio, QWidget* pai,
                              std::function<bool()> internet = {});
