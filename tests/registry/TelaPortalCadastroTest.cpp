// The registry screen's portal actions against a recording portal: the run over the ticked
// taxpayers with its lists and notices, a token refused while sending, a transport failure, the
// portal icon, the integration ids and the registration after a save.

#include "BaseCarga.h"
#include "CapturaTela.h"
#include "TelaCadastro.h"

#include <registry/telas/IPortalCadastro.h>
#include <registry/telas/TFrmContribuinteSemCpf.h>
#include <registry/telas/TFrmContribuinteSemLogin.h>
#include <registry/telas/TFrmMensagemInfoPortal.h>

#include <controls/telas/TFrmMensagem.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TfrmMsgLogarSincr.h>

#include <QStackedWidget>

#include <QQueue>
#include <QTableWidget>

namespace {

// Drives the registry screen through its widgets while a recorder stands in for the online portal,
// then checks what was sent, what the database holds and which dialogs opened. A test seeds rows,
// opens the screen, acts on it and reads the recorder afterwards; scripted portal answers and
// dialog handlers have to be queued before the click that uses them up. The recorder is held by a
// shared_ptr, so the test can still change and read it while the screen is open. The widget lookup
// holds a reference to the screen and therefore has to go before it.
class TPortalGravador : public IPortalCadastro
{
public:
    bool Disponivel() const override { return true; }
    bool InternetDisponivel() override { return Internet; }
    // An empty token is the only expired one here: a new recorder starts out expired,
    // GravaTokenLogin ends that and ResetTokenLogin brings it back.
    bool AccessTokenExpirado() override { return Token.isEmpty(); }
    Resultado<QString> AccessToken() override { return Token; }
    // Succeeds with an empty string, and GerarAccessToken yields an empty one too, so
    // LoginInterativo is the one method here that hands out a token.
    Resultado<QString> RefreshToken() override { return QString(); }
    ResultadoSimples GravaTokenLogin(const QString& acesso, const QString&) override
    {
        Token = acesso;
        return {};
    }
    // Empties the token so that AccessTokenExpirado turns true again, and counts the call so that
    // a test can tell how many refusals the screen acted on.
    ResultadoSimples ResetTokenLogin() override
    {
        Token.clear();
        ++Resets;
        return {};
    }
    QString GerarAccessToken(const QString&) override { return {}; }
    // Answers at once without opening a window. The token is only returned, not kept: it reaches
    // Token when the caller passes it to GravaTokenLogin. The recorded flag tells a first login
    // (false) from one that follows a refused token (true).
    TLoginPortalCadastro LoginInterativo(QWidget*, bool naoAutorizado) override
    {
        Logins << naoAutorizado;
        TLoginPortalCadastro r;
        r.Token = QStringLiteral("tk");
        r.Tentou = true;
        return r;
    }
    // Records the CPF and the body before choosing an answer, so refused and failed sends show up
    // in Enviados as well.
    Resultado<EEnvioPortalCadastro> EnviaContribuinte(const QString& json, const QString& cpf,
                                                      const QString& token) override
    {
        Enviados << cpf;
        Corpos << json;
        // Checks on each send that the screen passes on the token handed out by the login, or the
        // same text set by the test beforehand.
        EXPECT_EQ(token, QStringLiteral("tk"));
        // Scripted answers are used up one per send, in queue order; once they run out a send
        // succeeds. With two queued answers, a third send gets Integrado.
        if (Respostas.isEmpty())
            return EEnvioPortalCadastro::Integrado;
        return Respostas.dequeue();
    }
    // Answers from the list the test fills, not from the Integrado column, so a test that wants
    // both to agree has to set both.
    bool IntegradoPortal(const QString& cpf) override { return Integrados.contains(cpf); }
    // Gives the same field and message whatever it receives; the bytes are kept in Erros so that a
    // test can check what the screen passed in.
    TErroPortalCadastro ErroMessage(const QByteArray& resposta) override
    {
        Erros << resposta;
        return {QStringLiteral("Email"), QStringLiteral("Inválido")};
    }
    // Writes no file. The three lists replace those of an earlier call, in the order integrated,
    // not integrated, already integrated, so an empty Listas means that no call was made.
    Resultado<QString> GeraListaIntegradosTXT(const QString&, const QStringList& integrados,
                                              const QStringList& naoIntegrados,
                                              const QStringList& jaIntegrados) override
    {
        Listas = {integrados, naoIntegrados, jaIntegrados};
        return QStringLiteral("log.txt");
    }
    QString URLDetalhePortal(const QString& codigo) override
    {
        return QStringLiteral("https://portal.test/cliente/") + codigo;
    }
    // A CPF absent from Conhecidos gives an empty string, which is how this portal says that it
    // does not know the taxpayer.
    QString ConsultaCpfContribuinte(const QString& cpf) override
    {
        Consultas << cpf;
        return Conhecidos.value(cpf);
    }
    QString EnviarRequisicaoContribuinte(const TRegistroIntegracao& d) override
    {
        Registros.append(d);
        return Resposta;
    }
    // Reads the reply made by EnviarRequisicaoContribuinte: the default "ok" becomes id 77, the
    // value the tests then look for in IdPortal, and other replies become 0.
    qint64 LerRetornoContribuinte(const QByteArray& resposta) override
    {
        return resposta == "ok" ? 77 : 0;
    }

    bool Internet = true;
    QString Token;
    int Resets = 0;
    QList<bool> Logins;
    // Enviados and Corpos grow together, so Corpos[1] is the body sent for Enviados[1]. Clearing
    // just one of them ends that pairing.
    QStringList Enviados;
    QStringList Corpos;
    QQueue<Resultado<EEnvioPortalCadastro>> Respostas;
    QStringList Integrados;
    QList<QByteArray> Erros;
    QList<QStringList> Listas;
    QStringList Consultas;
    QMap<QString, QString> Conhecidos;
    QList<TRegistroIntegracao> Registros;
    QString Resposta = QStringLiteral("ok");
};

// These CPFs carry valid check digits, which matters where a test types one into the form. For kD
// the first nine digits weighted 10 down to 2 add up to 325; 325 mod 11 is 6 and 11 - 6 gives 5,
// its tenth digit.
const QString kA = QStringLiteral("52998224725");
const QString kB = QStringLiteral("11144477735");
const QString kC = QStringLiteral("39053344705");
const QString kD = QStringLiteral("86288366757");

}   // namespace

class TelaPortalCadastroTest : public BaseCarga
{
protected:
    void SetUp() override
    {
        BaseCarga::SetUp();
        // The notice setting as the yearly database's upgrade adds it.
        Executar(EConexao::cn, QStringLiteral("ALTER TABLE Parametro ADD COLUMN "
                                              "ExibirMsgInfoPortal BOOLEAN DEFAULT TRUE"));
        // Installed before a test calls Abrir. A test that wants no portal installs nullptr over
        // it, also before opening the screen.
        servicos.Instalar<IPortalCadastro>(portal);
    }
    void TearDown() override
    {
        // The lookup refers to the screen, so it goes first; the screen in turn goes before the
        // base takes down what the screen was built on.
        widgets.reset();
        tela.reset();
        BaseCarga::TearDown();
    }

    // Writes the row straight into the database, past the checks of the form, so it can hold a
    // taxpayer the form would refuse, such as one without an e-mail. The tests call it before
    // Abrir so that the grid opens with the row in it.
    void Novo(const QString& cpf, const QString& nome, const QString& email,
              const QString& login = {}, bool integrado = false)
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Email, LoginPortal, "
                                "Integrado, AnoDeclaracao) VALUES (?, ?, ?, ?, ?, '2025')"),
                 {cpf, nome, email, login, integrado ? QStringLiteral("S") : QStringLiteral("N")});
    }

    TTelaCadastro& Abrir()
    {
        tela = std::make_unique<TfrmEmails>(ex);
        tela->resize(1200, 700);
        tela->show();
        tela->activateWindow();
        // The tests send keys and clicks right after this, and keyboard focus needs an active
        // window, so the opening waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        // Built after the screen because its members look the widgets up by name while it is being
        // constructed.
        widgets = std::make_unique<TTelaCadastro>(*tela);
        return *widgets;
    }

    // Scrolls first because the rectangle of a row out of sight lies outside the visible area and
    // the click would miss it. The click goes to the viewport, the widget in which an item view
    // receives its mouse events.
    void Clicar(QTreeView* v, const QModelIndex& i)
    {
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }

    // The four taxpayers A (no e-mail), B (e-mail, no login), C (integrated), D (ok), ticked.
    TTelaCadastro& QuatroMarcados()
    {
        Novo(kA, QStringLiteral("Ana"), QString());
        Novo(kB, QStringLiteral("Bia"), QStringLiteral("b@x.com"));
        Novo(kC, QStringLiteral("Caio"), QStringLiteral("c@x.com"), QStringLiteral("c"), true);
        Novo(kD, QStringLiteral("Davi"), QStringLiteral("d@x.com"), QStringLiteral("d"));
        // C is marked as integrated in two places, 'S' in its row and here in the recorder, so
        // that the database and the portal tell the same story.
        portal->Integrados = {kC};
        TTelaCadastro& t = Abrir();
        // Ticks through the grid itself, one space bar per row. A failed ASSERT inside Marcar ends
        // only that call, so the remaining CPFs are still tried.
        for (const QString& cpf : {kA, kB, kC, kD})
            t.Marcar(cpf, true);
        return t;
    }

    // A handler receives the dialog before it is on screen. The Alt shortcuts used to answer it
    // reach a button only in an active window, hence the show and the wait.
    static void Ativar(QDialog* d)
    {
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    }

    // Script of the three dialogs of a run: the notice (box ticked), the e-mail list, the login
    // list answered with `sugerir`.
    void ResponderDialogos(bool sugerir, QStringList* listaEmail, QStringList* listaLogin)
    {
        // Handlers are consumed in the order they are queued, which has to be the order in which
        // the run opens its dialogs: notice, e-mail list, login list.
        dialogos.ResponderJanela([](QDialog* d) {
            auto* aviso = dynamic_cast<TFrmMensagemInfoPortal*>(d);
            EXPECT_NE(aviso, nullptr);
            Ativar(aviso);
            // Ticked before the dialog is closed with Alt+O; the test later expects to find the
            // setting stored as 0.
            aviso->chkNaoMostrarMSG->SetChecked(true);
            CapturarTela(*aviso, QStringLiteral("aviso-portal"));
            QTest::keyClick(aviso, Qt::Key_O, Qt::AltModifier);
            return d->result();
        });
        // The pointer is captured by value and written to during the click, so the list it points
        // to has to live in the test until the run is over.
        dialogos.ResponderJanela([listaEmail](QDialog* d) {
            Ativar(d);
            auto* g = d->findChild<QTableWidget*>(QStringLiteral("grdLista"));
            for (int i = 0; i < g->rowCount(); ++i)
                *listaEmail << g->item(i, 0)->text();
            CapturarTela(*d, QStringLiteral("contribuintes-sem-email"));
            QTest::keyClick(d, Qt::Key_F, Qt::AltModifier);
            return d->result();
        });
        // Copies the flag and the pointers because the handler runs after this method has
        // returned; references to its parameters would dangle by then.
        dialogos.ResponderJanela([=](QDialog* d) {
            Ativar(d);
            auto* g = d->findChild<QTableWidget*>(QStringLiteral("grdLista"));
            for (int i = 0; i < g->rowCount(); ++i)
                *listaLogin << g->item(i, 0)->text();
            CapturarTela(*d, QStringLiteral("contribuintes-sem-login"));
            // Alt+S accepts the suggested login and Alt+N declines it.
            QTest::keyClick(d, sugerir ? Qt::Key_S : Qt::Key_N, Qt::AltModifier);
            return d->result();
        });
    }

    // Keeps the texts and titles recorded so far until Limpar is called, so a test clears it
    // before a second round to compare that round alone.
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    // A test starts over by assigning a new recorder into this object. Replacing the pointer
    // instead would leave the installed service on the old recorder.
    std::shared_ptr<TPortalGravador> portal = std::make_shared<TPortalGravador>();
    std::unique_ptr<TfrmEmails> tela;
    // Declared after tela, so it is destroyed before it even without the explicit resets.
    std::unique_ptr<TTelaCadastro> widgets;
};

TEST_F(TelaPortalCadastroTest, NadaMarcadoOuSemInternetNaoChamaOPortal)
{
    Novo(kA, QStringLiteral("Ana"), QStringLiteral("a@x.com"));
    TTelaCadastro& t = Abrir();
    QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);
    t.Marcar(kA, true);
    // The taxpayer is ticked by now, so the second click gets past the check for a selection and
    // meets the missing connection.
    portal->Internet = false;
    QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(),
              QStringList({QStringLiteral("Não há contribuintes selecionados."),
                           QStringLiteral("Sem conexão com a internet\r\nPor favor, verifique a "
                                          "conexão com a internet e tente novamente.")}));
    EXPECT_TRUE(dialogos.TitulosJanelas().isEmpty());
    EXPECT_TRUE(portal->Logins.isEmpty());
    EXPECT_TRUE(portal->Enviados.isEmpty());
    // A run that was turned away leaves the button enabled, so the user can try again.
    EXPECT_TRUE(t.btnIntegrarPortal->GetEnabled());
}

TEST_F(TelaPortalCadastroTest, RodadaComListasAvisoELoginSugerido)
{
    // Goes through the whole run twice, once accepting the suggested login for B and once
    // declining it; rows, settings, dialogs and recorder are put back at the top of each pass.
    for (const bool sugerir : {true, false}) {
        SCOPED_TRACE(sugerir);
        Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte"));
        // The pass before ticked the box that switches the notice off, so it is switched on again
        // for its handler to be used.
        Executar(EConexao::cn, QStringLiteral("UPDATE Parametro SET ExibirMsgInfoPortal = 1"));
        dialogos.Limpar();
        *portal = TPortalGravador();
        portal->Integrados = {kC};
        TTelaCadastro& t = QuatroMarcados();
        QStringList semEmail, semLogin;
        ResponderDialogos(sugerir, &semEmail, &semLogin);
        QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);

        // A has neither e-mail nor login but is listed just for the e-mail; B has an e-mail and
        // appears in the login list.
        EXPECT_EQ(semEmail, QStringList{kA});
        EXPECT_EQ(semLogin, QStringList{kB});
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ExibirMsgInfoPortal FROM Parametro")),
                  QStringLiteral("0"));
        // Accepting the suggestion stores the e-mail of B as its portal login; declining leaves
        // the login empty.
        EXPECT_EQ(
            Um(EConexao::fdcFiscorCfg,
               QStringLiteral("SELECT ifnull(LoginPortal, '') FROM Contribuinte WHERE Cpf = ?"),
               {kB}),
            sugerir ? QStringLiteral("b@x.com") : QString());
        // C is ticked but left out of the sends because it is already integrated. B comes second,
        // which is why its body is Corpos[1] below.
        EXPECT_EQ(portal->Enviados, QStringList({kA, kB, kD}));
        EXPECT_TRUE(portal->Corpos[1].contains(sugerir ? QStringLiteral("\"login\":\"b@x.com\"")
                                                       : QStringLiteral("\"login\":\"\"")));
        // Declining adds one more notice at the front, so the accepted pass expects two texts and
        // the declined one three.
        QStringList esperados;
        if (!sugerir)
            esperados << QStringLiteral(
                "Serão integrados apenas os contribuintes que possuem login cadastrado.");
        esperados << QStringLiteral("Foram selecionados contribuintes que já estão integrados ao "
                                    "portal. Eles serão desconsiderados da integração")
                  << QStringLiteral("Integração concluída!!!.");
        EXPECT_EQ(dialogos.Textos(), esperados);
        EXPECT_EQ(portal->Listas, QList<QStringList>({{kA, kB, kD}, {}, {kC}}));
        EXPECT_EQ(
            dialogos.TitulosJanelas(),
            QStringList({QStringLiteral("Atenção"), QStringLiteral("Contribuintes sem E-MAIL"),
                         QStringLiteral("CPF sem login portal")}));
        // Lookup and screen are dropped before the next pass deletes the rows and opens another
        // screen.
        widgets.reset();
        tela.reset();
    }
    // The notice was switched off: the next run does not show it.
    dialogos.Limpar();
    *portal = TPortalGravador();
    // With a token already present AccessTokenExpirado answers false. The row of D is still there
    // from the last pass, since the rows are not deleted again.
    portal->Token = QStringLiteral("tk");
    TTelaCadastro& t = Abrir();
    t.Marcar(kD, true);
    QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);
    EXPECT_TRUE(dialogos.TitulosJanelas().isEmpty());
    EXPECT_EQ(portal->Enviados, QStringList{kD});
}

TEST_F(TelaPortalCadastroTest, TokenRecusadoRefazOLoginUmaVezEFalhaDeEnvioNaoGeraArquivo)
{
    Novo(kA, QStringLiteral("Ana"), QStringLiteral("a@x.com"), QStringLiteral("a"));
    Novo(kB, QStringLiteral("Bia"), QStringLiteral("b@x.com"), QStringLiteral("b"));
    // Switches the notice off so that the run opens no dialog that would need a handler.
    Executar(EConexao::cn, QStringLiteral("UPDATE Parametro SET ExibirMsgInfoPortal = 0"));
    TTelaCadastro& t = Abrir();
    t.Marcar(kA, true);
    t.Marcar(kB, true);
    // Two rounds of answers: A goes through and B has its token refused; after a new login the run
    // starts over, and again A goes through and B is refused. The second refusal ends the run, so
    // there are four sends, two resets and two logins.
    for (const EEnvioPortalCadastro e :
         {EEnvioPortalCadastro::Integrado, EEnvioPortalCadastro::TokenRecusado,
          EEnvioPortalCadastro::Integrado, EEnvioPortalCadastro::TokenRecusado})
        portal->Respostas.enqueue(e);
    QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);
    const QString desconectado =
        QStringLiteral("Usuário desconectado por favor, efetue o login novamente.");
    EXPECT_EQ(dialogos.Textos(), QStringList({desconectado, desconectado}));
    EXPECT_EQ(portal->Logins, QList<bool>({false, true}));
    EXPECT_EQ(portal->Resets, 2);
    EXPECT_EQ(portal->Enviados, QStringList({kA, kB, kA, kB}));
    // A run cut short by a refused token does not reach the list of results.
    EXPECT_TRUE(portal->Listas.isEmpty());

    dialogos.Limpar();
    portal->Enviados.clear();
    portal->Respostas.enqueue(EEnvioPortalCadastro::Integrado);
    // This time the second send fails outright instead of reporting a refused token; the text of
    // the failure is expected at the end of the message, after a line break.
    portal->Respostas.enqueue(Resultado<EEnvioPortalCadastro>::Falha(QStringLiteral("recusada")));
    QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Ocorreu um erro ao tentar enviar os contribuintes "
                                         "verifique a conexão com a internet e tente novamente."
                                         "\r\nrecusada")});
    EXPECT_TRUE(portal->Listas.isEmpty());
}

TEST_F(TelaPortalCadastroTest, IconeMostraARejeicaoOuAbreAPaginaDoPortal)
{
    Novo(kA, QStringLiteral("Ana"), QStringLiteral("a@x.com"));
    Novo(kB, QStringLiteral("Bia"), QStringLiteral("b@x.com"), QStringLiteral("b"), true);
    // A rejection as stored with the taxpayer. The recorder does not parse it, so the test proves
    // that the text arrives unchanged, as UTF-8 bytes.
    const QString recusa = QStringLiteral(
        "{\"PropertyName\":\"Email\",\"Message\":\"Inválido\",\"CustomState\":null}");
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET INTEGRACAO_RETORNO = ? WHERE Cpf = ?"),
             {recusa, kA});
    Executar(
        EConexao::fdcFiscorCfg,
        QStringLiteral("UPDATE Contribuinte SET INTEGRACAO_CODIGO_USUARIO = 55 WHERE Cpf = ?"),
        {kB});
    TTelaCadastro& t = Abrir();
    QStringList linhas;
    dialogos.ResponderJanela([&linhas](QDialog* d) {
        linhas = dynamic_cast<TFrmMensagem*>(d)->Mensagem();
        return 0;
    });
    // Column 2 of the flat grid is the portal icon: with a stored rejection the click shows it,
    // and for the integrated B below it opens the page built from code 55.
    Clicar(t.grdContribuinte, t.grdContribuinte->model()->index(t.LinhaDoCpf(kA), 2));
    EXPECT_EQ(linhas, QStringList({QStringLiteral("Local da rejeição campo:Email"), QString(),
                                   QStringLiteral("Mensagem rejeição: Inválido")}));
    EXPECT_EQ(portal->Erros, QList<QByteArray>{recusa.toUtf8()});
    Clicar(t.grdContribuinte, t.grdContribuinte->model()->index(t.LinhaDoCpf(kB), 2));
    EXPECT_EQ(dialogos.Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://portal.test/cliente/55"))});
}

TEST_F(TelaPortalCadastroTest, IdsDaIntegracaoConsultaRegistraEGrava)
{
    Novo(kA, QStringLiteral("Ana"), QStringLiteral("a@x.com"));
    Novo(kB, QStringLiteral("Bia"), QStringLiteral("b@x.com"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Celular = '11 987654321' WHERE Cpf = ?"),
             {kB});
    // A is known to the portal, so id 42 is taken over without registering. B is not, so it is
    // registered and the reply "ok" gives it 77.
    portal->Conhecidos = {{kA, QStringLiteral("42")}};
    TTelaCadastro& t = Abrir();
    dialogos.Responder(RespostaDialogo::Sim);
    t.acIntegracaoPortal->trigger();
    // The question offers No as its default, so the action goes ahead only on an explicit Yes.
    EXPECT_EQ(dialogos.Pedidos().first().padrao, RespostaDialogo::Nao);
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("Integrado com sucesso."));
    EXPECT_EQ(portal->Consultas, QStringList({kA, kB}));
    ASSERT_EQ(portal->Registros.size(), 1);
    EXPECT_EQ(portal->Registros[0].Cpf, kB);
    // The stored '11 987654321' is split at the space into area code and number.
    EXPECT_EQ(portal->Registros[0].Ddd, QStringLiteral("11"));
    EXPECT_EQ(portal->Registros[0].Celular, QStringLiteral("987654321"));
    // Novo stores no birth date, and this is the date sent in its place.
    EXPECT_EQ(portal->Registros[0].DataNascimento, QStringLiteral("31/12/1899"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT group_concat(IdPortal) FROM (SELECT IdPortal FROM "
                                "Contribuinte ORDER BY Nome)")),
              QStringLiteral("42,77"));

    // Everyone holds an id: the question, then nothing.
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    t.acIntegracaoPortal->trigger();
    EXPECT_EQ(dialogos.Pedidos().size(), 1);
    EXPECT_EQ(portal->Registros.size(), 1);
}

TEST_F(TelaPortalCadastroTest, SemPortalInstaladoAsAcoesAvisamENaoMexemEmNada)
{
    servicos.Instalar<IPortalCadastro>(nullptr);
    Novo(kA, QStringLiteral("Ana"), QStringLiteral("a@x.com"), QStringLiteral("a"), true);
    TTelaCadastro& t = Abrir();
    t.Marcar(kA, true);
    QTest::mouseClick(t.btnIntegrarPortal, Qt::LeftButton);
    t.acIntegracaoPortal->trigger();
    Clicar(t.grdContribuinte, t.grdContribuinte->model()->index(t.LinhaDoCpf(kA), 2));
    const QString naoConfigurado =
        QStringLiteral("O serviço online não está configurado neste computador.");
    // One notice for each of the three actions: the button, the menu action and the click on the
    // icon.
    EXPECT_EQ(dialogos.Textos(), QStringList({naoConfigurado, naoConfigurado, naoConfigurado}));
    EXPECT_TRUE(dialogos.Enderecos().isEmpty());
}

TEST_F(TelaPortalCadastroTest, SalvarSemPastaNoProgramaRegistraNoServicoEAvisaDoSincronizador)
{
    TTelaCadastro& t = Abrir();
    const auto novo = [&t](const QString& cpf) {
        QTest::mouseClick(t.btnInserir, Qt::LeftButton);
        // The first entry spells out std::pair because it fixes the element type for the bare
        // braces that follow.
        for (auto [ed, texto] : {std::pair{t.edCPF, cpf},
                                 {t.edContribuinte, QStringLiteral("Eva")},
                                 {t.edEmail, QStringLiteral("eva@x.com")},
                                 {t.edCelular, QStringLiteral("11987654321")}}) {
            ed->setFocus();
            QTest::keyClicks(ed, texto);
        }
        t.edDataNasc->setDate(QDate(1980, 5, 4));
        QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    };
    int largura = 0;
    // kA has no folder in the tax program, so saving it ends in this dialog instead of the success
    // text. The width is read in here, while the dialog still exists.
    dialogos.ResponderJanela([&largura](QDialog* d) {
        auto* aviso = dynamic_cast<TfrmMsgLogarSincr*>(d);
        EXPECT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->pgcMensagens->currentWidget(), aviso->TabMsgDadosContr);
        largura = d->width();
        return 0;
    });
    novo(kA);
    EXPECT_EQ(largura, 308);
    ASSERT_EQ(portal->Registros.size(), 1);
    EXPECT_EQ(portal->Registros[0].Cpf, kA);
    // The date goes out with the day first: 4 May 1980 becomes 04/05/1980.
    EXPECT_EQ(portal->Registros[0].DataNascimento, QStringLiteral("04/05/1980"));
    EXPECT_EQ(portal->Registros[0].Ddd, QStringLiteral("11"));
    EXPECT_EQ(portal->Registros[0].Celular, QStringLiteral("987654321"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT IdPortal FROM Contribuinte WHERE Cpf = ?"), {kA}),
              QStringLiteral("77"));
    EXPECT_TRUE(dialogos.Textos().isEmpty());

    // With a folder in the tax program: saved, nobody registered.
    raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/") + kB);
    novo(kB);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    // Still the one registration made for kA.
    EXPECT_EQ(portal->Registros.size(), 1);

    // Editing one without an online id asks the service; a service that knows nothing changes
    // nothing of the save.
    dialogos.Limpar();
    t.grdContribuinte->setCurrentIndex(t.grdContribuinte->model()->index(t.LinhaDoCpf(kB), 4));
    Clicar(t.grdContribuinte, t.grdContribuinte->model()->index(t.LinhaDoCpf(kB), 4));
    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    t.edObservacao->setFocus();
    QTest::keyClicks(t.edObservacao, QStringLiteral("obs"));
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    // kB was saved without being registered, so it has no online id and the edit looks it up;
    // Conhecidos is empty, so the answer is empty as well.
    EXPECT_TRUE(portal->Consultas.contains(kB));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Observacao FROM Contribuinte WHERE Cpf = ?"), {kB}),
              QStringLiteral("obs"));
}
