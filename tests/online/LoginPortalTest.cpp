// The portal login form with a browser of the test's own and a stand-in identity server: the
// authorisation page with a random state, the return with that state exchanged for tokens, a
// return of another state refused, the forgotten-password page outside, the form closed by the
// user, and the token steps of the screens (14 minutes, silent renewal, the form).

#include "BaseOnline.h"
#include "NavegadorFalso.h"

#include <online/TIntegracaoQUBERA.h>
#include <online/telas/TFrmLoginQubera.h>

#include <QCoreApplication>
#include <QUrlQuery>

namespace {

// Plays the portal login from authorisation page to stored tokens, with a fake browser in the form
// and the fixture's server answering the token path. A test either drives a form directly or calls
// TrataLogin, which shows the form only when no stored token can be used or renewed. The form's
// random state links the two halves: a return is accepted only if it carries the state sent with
// the page. The recorded token requests show which exchanges took place.
class LoginPortalTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        BaseOnline::SetUp();
        // Hands over the address of the pointer, which is filled when a form creates its browser;
        // until then navegador stays null.
        InstalarNavegadorFalso(servicos, &navegador);
        // Code exchange and renewal use the same path, so this one answer serves both.
        servidor.Responder(Token(),
                           Json(200, "{\"id_token\":\"i\",\"access_token\":\"acesso-1\","
                                     "\"expires_in\":3600,\"refresh_token\":\"renova-1\"}"));
    }
    // Builds the address the portal returns to: the values come after "#", in the fragment and not
    // in the query.
    static QUrl Retorno(const QString& estado)
    {
        return QUrl(QStringLiteral("offline://on-premises/fiscor#code=ABC&id_token=XYZ&state=")
                    + estado);
    }
    // Reads the body of each token request as form fields, in order of arrival, so index 0 is the
    // first exchange.
    QList<QUrlQuery> Trocas() const
    {
        QList<QUrlQuery> r;
        for (const auto& p : PedidosEm(Token()))
            r << QUrlQuery(QString::fromUtf8(p.corpo));
        return r;
    }
    // Replaces the connection check with one that always says yes, so the tests do not depend on a
    // real network.
    static auto Internet()
    {
        return [] { return true; };
    }
    TNavegadorFalso* navegador = nullptr;
};

TEST_F(LoginPortalTest, PaginaDeAutorizacaoComEstadoAleatorio)
{
    TFrmLoginQubera login(nullptr, Internet());
    ASSERT_TRUE(login.LogarQubera().Ok());
    ASSERT_EQ(navegador->Abertas.size(), 1);
    EXPECT_EQ(navegador->Sessao, ESessaoNavegador::Privada);
    const QUrl pagina(navegador->Abertas[0]);
    EXPECT_EQ(pagina.path(), QStringLiteral("/Mop.IdentityServer/connect/authorize"));
    // Taken fully encoded because the encoding of spaces, colons and slashes is part of what is
    // checked.
    const QString consulta = pagina.query(QUrl::FullyEncoded);
    EXPECT_TRUE(consulta.startsWith(
        QStringLiteral("client_id=Fiscor&scope=openid%20fiscor%20offline_access&response_type=code"
                       "%20id_token&redirect_uri=offline%3A%2F%2Fon-premises%2Ffiscor&state=")))
        << consulta.toStdString();
    const QString estado = QUrlQuery(pagina).queryItemValue(QStringLiteral("state"));
    EXPECT_EQ(estado, login.Login().Estado());
    EXPECT_EQ(estado.size(), 32);
    // A second form has another state, so a return meant for one login cannot complete another.
    EXPECT_NE(TFrmLoginQubera(nullptr, Internet()).Login().Estado(), estado);
}

TEST_F(LoginPortalTest, RetornoComOEstadoTrocaOCodigoEFecha)
{
    TFrmLoginQubera login(nullptr, Internet());
    ASSERT_TRUE(login.LogarQubera().Ok());
    // A return with a foreign state is ignored: no exchange, no attempt recorded, and the form
    // stays open to accept the right return below.
    navegador->RetornoLogin(Retorno(QStringLiteral("outro")));
    EXPECT_FALSE(login.TentouLogin());
    EXPECT_TRUE(Trocas().isEmpty());

    navegador->RetornoLogin(Retorno(login.Login().Estado()));
    EXPECT_TRUE(login.TentouLogin());
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(login.Token(), QStringLiteral("acesso-1"));
    EXPECT_EQ(login.RefreshTokenGerado(), QStringLiteral("renova-1"));
    const auto trocas = Trocas();
    // One return causes two requests: the code is exchanged first, and the refresh token just
    // received, renova-1, is then used at once for a renewal.
    ASSERT_EQ(trocas.size(), 2);
    EXPECT_EQ(trocas[0].queryItemValue(QStringLiteral("grant_type")),
              QStringLiteral("authorization_code"));
    EXPECT_EQ(trocas[0].queryItemValue(QStringLiteral("code")), QStringLiteral("ABC"));
    EXPECT_EQ(trocas[0].queryItemValue(QStringLiteral("client_secret")),
              QStringLiteral("7b2e9d41-3c5a-4f8e-a1b6-2d9c8e7f6a50"));
    EXPECT_EQ(trocas[1].queryItemValue(QStringLiteral("grant_type")),
              QStringLiteral("refresh_token"));
    EXPECT_EQ(trocas[1].queryItemValue(QStringLiteral("refresh_token")),
              QStringLiteral("renova-1"));
}

TEST_F(LoginPortalTest, EsqueciASenhaAbreForaEFecha)
{
    TFrmLoginQubera login(nullptr, Internet());
    ASSERT_TRUE(login.LogarQubera().Ok());
    EXPECT_TRUE(navegador->AntesNavegar(QUrl(servidor.Endereco(QStringLiteral("/conta/login")))));
    const QUrl esqueci(servidor.Endereco(QStringLiteral("/conta/EsqueciMinhaSenha")));
    // False stops the navigation inside the form; the same address is then opened outside, while
    // the ordinary login page above is allowed to load.
    EXPECT_FALSE(navegador->AntesNavegar(esqueci));
    // Runs pending events before the checks, so work the form has queued is done by then.
    QCoreApplication::processEvents();
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Enderecos(), QList<QUrl>{esqueci});
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_TRUE(login.Token().isEmpty());
}

TEST_F(LoginPortalTest, FormularioFechadoPeloUsuarioCancela)
{
    // The callback stands in for the user while the dialog is shown, and what it returns is taken
    // as the dialog's result.
    TDialogosRoteirizados::Padrao().ResponderJanela([](QDialog* janela) {
        janela->close();
        return janela->result();
    });
    const auto r = TrataLogin(exercicio, nullptr, Internet());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Cancelling is not an error: the result is Ok with an empty token, so callers must test for
    // empty before using it.
    EXPECT_EQ(r.Valor(), QString());
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Login")});
    EXPECT_EQ(TIntegracaoQUBERA(exercicio).GetAccessToken().Valor(), QString());
}

TEST_F(LoginPortalTest, LoginPeloFormularioGuardaOsTokensSoNoCofre)
{
    // A pointer to the pointer, because navegador is still null here; it is set only when
    // TrataLogin creates the form, before the callback reads it.
    TNavegadorFalso** n = &navegador;
    TDialogosRoteirizados::Padrao().ResponderJanela([n](QDialog* janela) {
        // The cast gives access to the state this form generated, without which the return would
        // be ignored.
        auto* login = dynamic_cast<TFrmLoginQubera*>(janela);
        (*n)->RetornoLogin(Retorno(login->Login().Estado()));
        return janela->result();
    });
    const auto r = TrataLogin(exercicio, nullptr, Internet());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), QStringLiteral("acesso-1"));
    TIntegracaoQUBERA q(exercicio);
    EXPECT_EQ(q.GetAccessToken().Valor(), QStringLiteral("acesso-1"));
    EXPECT_EQ(q.RefreshTokenExiste().Valor(), QStringLiteral("renova-1"));
    QFile banco(exercicio.CaminhoBanco());
    ASSERT_TRUE(banco.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the database, so a token left in any column would be found.
    const QByteArray bytes = banco.readAll();
    EXPECT_FALSE(bytes.contains("acesso-1") || bytes.contains("renova-1"));
    EXPECT_FALSE(Log().contains(QStringLiteral("acesso-1"))
                 || Log().contains(QStringLiteral("renova-1")));
}

TEST_F(LoginPortalTest, TokenDeQuatorzeMinutosUsadoDeQuinzeRenovado)
{
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    ASSERT_TRUE(TIntegracaoQUBERA(exercicio)
                    .GravaTokenLogin(QStringLiteral("guardado"), QStringLiteral("renova-0"))
                    .Ok());
    // Exactly 14 minutes after saving, the stored token is still returned, with no request and no
    // form.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(9, 14)));
    auto r = TrataLogin(exercicio, nullptr, Internet());
    EXPECT_EQ(r.Valor(), QStringLiteral("guardado"));
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    EXPECT_TRUE(navegador == nullptr);   // no form was made

    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(9, 15)));
    // At 15 minutes the stored refresh token renova-0 is exchanged silently: one request and no
    // window.
    r = TrataLogin(exercicio, nullptr, Internet());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), QStringLiteral("acesso-1"));
    const auto trocas = Trocas();
    ASSERT_EQ(trocas.size(), 1);
    EXPECT_EQ(trocas[0].queryItemValue(QStringLiteral("refresh_token")),
              QStringLiteral("renova-0"));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().TitulosJanelas().isEmpty());
    // The renewed token was saved with the current time, so its 14 minutes start again at 9:15.
    EXPECT_FALSE(TIntegracaoQUBERA(exercicio).AccessTokenExpirado());
}

TEST_F(LoginPortalTest, SemInternetNemConfiguracao)
{
    // The connection check comes first and gives its own message.
    auto r = TrataLogin(exercicio, nullptr, [] { return false; });
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("Sem conexão com a internet\r\nPor favor, verifique a "
                                       "conexão com a internet e tente novamente."));
    Online(QStringLiteral("SegredoPortal"), QString());
    r = TrataLogin(exercicio, nullptr, Internet());
    ASSERT_FALSE(r.Ok());
    // The "not configured" message comes at the end of the error, so text may stand before it.
    EXPECT_TRUE(r.Erro().endsWith(MensagemOnlineNaoConfigurado()));
    // Both failures are found before anything is sent to the server.
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

}   // namespace
