// The workspace's office tabs driven offscreen: the note, the hidden fee sheet, the price-table
// check, the portal login and the pending-items tab with its publication and synchronisation,
// against recording doubles of billing, the portal and the e-mail window.

#include "BaseAnalise.h"
#include "CapturaTela.h"
#include "TDialogosRoteirizados.h"

#include <analysis/telas/IEnvioEmailAnalise.h>
#include <analysis/telas/IFaturamentoAnalise.h>
#include <analysis/telas/IPortalAreaTrabalho.h>
#include <analysis/telas/TAbaPendencias.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/telas/TFrmMensagem.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the workspace window and the pending-items tab through their own handlers and checks what
// stays behind: database rows, PDF files, the texts of the dialogs and the calls kept by the
// recording doubles. The fixture installs billing alone, so a test that needs the portal or the
// e-mail window installs its double itself, and the others show how the screens behave without
// them. The dialog script is shared by the whole process, so tests clear it right before the
// action whose messages they check. Dates rest on a clock fixed at 10 June 2025, 09:30.
const QString CPF = QStringLiteral("52998224725");

class TFaturamentoGravador : public IFaturamentoAnalise
{
public:
    // The request is recorded before the answer is chosen, so a refused sheet still counts as
    // asked. With erro filled the answer carries the error alone and its amounts keep their
    // defaults.
    TFolhaHonorario FolhaHonorario(const TPedidoFolhaHonorario& p) override
    {
        pedidos << p;
        TFolhaHonorario f;
        if (!erro.isEmpty()) {
            f.Erro = erro;
            return f;
        }
        // The leading spaces are part of the value: the label and TotalHonorario are compared with
        // the padded text, so trimming on either side would fail the test.
        f.Total = QStringLiteral("      405,00");
        f.FatorSVM = QStringLiteral("0");
        f.ValorFixo = QStringLiteral("0,00");
        // 10 here and 0,00 in the next field differ from the discounts the tests seed, which is
        // how a write of the sheet's values into the registry shows.
        f.DescontoP = QStringLiteral("10");
        f.DescontoV = QStringLiteral("0,00");
        return f;
    }
    // Keeps the year asked and ignores the taxpayer's id. Tests flip tabela midway to go from a
    // taxpayer without prices to one with them.
    bool TemTabelaPrecos(const QString& ano, qint64) override
    {
        anos << ano;
        return tabela;
    }
    void ReFazerFaturamento(const QString& cpf, const QString& exercicio) override
    {
        // One "cpf/exercise" entry per call, so the size of the list is the number of
        // recomputations.
        refeitos << cpf + QLatin1Char('/') + exercicio;
    }
    bool tabela = false;
    QString erro;
    QStringList anos;
    QStringList refeitos;
    QList<TPedidoFolhaHonorario> pedidos;
};

// A portal held in memory. The token and its expiry move together: GravaTokenLogin stores one and
// clears the other, ResetTokenLogin does the reverse, so after a reset the login rule has to ask
// again.
class TPortalGravador : public IPortalAreaTrabalho
{
public:
    bool Disponivel() const override { return disponivel; }
    QString MotivoIndisponivel() const override
    {
        return disponivel ? QString() : QStringLiteral("Falta o endereço do portal.");
    }
    bool InternetDisponivel() override { return internet; }
    bool AccessTokenExpirado() override { return expirado; }
    Resultado<QString> AccessToken() override { return guardado; }
    Resultado<QString> RefreshToken() override { return QString(); }
    ResultadoSimples GravaTokenLogin(const QString& acesso, const QString&) override
    {
        // The refresh token is dropped: RefreshToken above answers an empty text whatever was
        // stored.
        guardado = acesso;
        expirado = false;
        return {};
    }
    ResultadoSimples ResetTokenLogin() override
    {
        guardado.clear();
        expirado = true;
        // Counted because a refused token leaves no other trace here; the publication test expects
        // two resets for two refusals in a row.
        ++resets;
        return {};
    }
    QString GerarAccessToken(const QString&) override { return {}; }
    TLoginInterativoPortal LoginInterativo(QWidget*) override
    {
        ++logins;
        return login;
    }
    // The number fills %1 first; the two-text form of arg then fills %2 and %3 in one pass, so a
    // "%" sequence inside the term would not be taken for the description's place.
    QString GeraJSON(const TDadosPendenciaPortal& d) override
    {
        return QStringLiteral("{\"UsuarioId\": %1, \"CodigoMerrinOskand\": 1001, \"PrazoDias\": "
                              "%2, \"DescricaoItem\": \"%3\"}")
            .arg(d.IdUsuario)
            .arg(d.PrazoDias, d.Descricao);
    }
    Resultado<EEnvioPendenciaPortal> EnviaPendencia(const QString& json, qint64 id,
                                                    const QString&) override
    {
        enviados << json;
        ids << id;
        // Answers are used up in order and an empty queue means success, so a test lists just the
        // sends that must go wrong.
        return respostas.isEmpty() ? EEnvioPendenciaPortal::Integrado : respostas.takeFirst();
    }
    Resultado<TSincronismoPendenciaPortal> SincronizaPendencia(qint64 id, const QString&) override
    {
        sincronizados << id;
        // A default answer, which the synchronisation test expects the tab to report as nothing
        // newly concluded.
        return TSincronismoPendenciaPortal{};
    }
    TErroPortal ErroMessage(const QByteArray& resposta) override
    {
        // The field is fixed and the message is the raw reply, so the message window's lines can
        // be predicted from the text stored in Integracao_Retorno.
        return {QStringLiteral("Descricao"), QString::fromUtf8(resposta)};
    }
    QString URLDetalhePendencia(const QString& guid) override { return url + guid; }
    // A refused token is reported through the result of EnviaPendencia instead, queued in
    // respostas.
    bool TokenRecusado() const override { return false; }

    bool disponivel = true;
    bool internet = true;
    // Starts expired and with no token, so a test that stores neither goes through the interactive
    // login.
    bool expirado = true;
    QString guardado;
    // Token, refresh token, cancelled, attempted. A cancelled login is {"", "", true, false}; an
    // attempt that brought no token is {"", "", false, true}.
    TLoginInterativoPortal login{QStringLiteral("novo"), QStringLiteral("r"), false, true};
    QList<EEnvioPendenciaPortal> respostas;
    QStringList enviados;
    QList<qint64> ids;
    QList<qint64> sincronizados;
    int logins = 0;
    int resets = 0;
    QString url;
};

class TEmailGravador : public IEnvioEmailAnalise
{
public:
    bool Disponivel() const override { return true; }
    void EnviarPendencias(const QString& nome, const QString& email, const QString& cpf,
                          const QStringList& descricoes, QWidget*) override
    {
        // One flat list per request: name, address and CPF, then the descriptions, so two ticked
        // items give five entries.
        pedidos << QStringList{nome, email, cpf} + descricoes;
    }
    QList<QStringList> pedidos;
};

// The portal and the e-mail doubles are not installed by default. Those built here are shared
// pointers, so the test keeps reading the same object the services hold. GoogleTest makes a new
// fixture for each test, so their counters start from zero.
class AbasEscritorioTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        // The target dates hang on this day: 9 June is refused and 10 June accepted, whatever the
        // date of the machine.
        servicos.FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        TDialogosRoteirizados::Padrao().Limpar();
        servicos.Instalar<IFaturamentoAnalise>(faturamento);
        // Keeps the place name of each print and ignores the flag that comes with it.
        servicos.Instalar(std::make_shared<TRegistroImpressao>(TRegistroImpressao{
            [this](const QString& local, bool) { impressoes << local; }}));
        id = Cadastrar(CPF, QStringLiteral("Ana Teste"));
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    static QStringList Mensagens()
    {
        QStringList m = dialogos().Textos();
        // Requests without text are dropped; removeAll with a null QString takes out empty texts
        // as well, as the two compare equal.
        m.removeAll(QString());
        return m;
    }
    static void Clicar(QAbstractButton* b)
    {
        // ASSERT leaves this helper and not the calling test, so after a failure here the test
        // goes on without the click. Without the check a disabled button would swallow the click
        // and the failure would show up later, somewhere else.
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The caller owns the window, and letting go of it is how the note test leaves the workspace.
    // The events are processed so the layout has settled before widgets are read or captured.
    std::unique_ptr<TfrmAnaliseCaixa> Abrir(int numero = 0)
    {
        auto w = std::make_unique<TfrmAnaliseCaixa>(ex, CPF, numero, nullptr);
        w->resize(1366, 700);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    std::unique_ptr<TAbaPendencias> AbaPendencias()
    {
        auto a = std::make_unique<TAbaPendencias>(ex, CPF, 0);
        // The tab stands alone here, without the workspace that would log in for it, so the two
        // callbacks take that place. They are set before loading and capture the fixture, which
        // outlives the tab.
        a->DefinirLogin([this] { return Login(); }, [this] { return cancelou; });
        a->resize(1366, 500);
        a->show();
        a->Carregar();
        return a;
    }
    // The workspace's login rule over the double (as TfrmAnaliseCaixa::TrataLogin does).
    Resultado<QString> Login()
    {
        // Both conditions count: an unexpired but empty token still leads to the dialog.
        if (!portal->expirado && !portal->guardado.isEmpty())
            return portal->guardado;
        const TLoginInterativoPortal l = portal->LoginInterativo(nullptr);
        // Written on each dialog, so an earlier cancel does not stick to a later login.
        cancelou = l.Cancelado;
        // An empty token is not stored, so expirado stays as it was and the next call asks again.
        if (!l.Token.isEmpty())
            portal->GravaTokenLogin(l.Token, l.RefreshToken);
        // A cancelled or fruitless login comes back as a success with an empty text; the tab tells
        // the two apart through cancelou.
        return l.Token;
    }
    QString Pendencia(const QString& descricao, const QString& integrado = QStringLiteral("N"))
    {
        // Written straight into the table, behind the tab's back: a tab already loaded needs
        // Carregar to show the row. The target date is fixed at 1 July 2025.
        Executar(QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo, "
                                "Integrado) VALUES (?, ?, '2025-07-01 00:00:00', ?)"),
                 {descricao, id, integrado});
        // The highest id is taken as the row just inserted, and it comes back as text.
        return Um(QStringLiteral("SELECT MAX(PendenciaId) FROM Pendencia"));
    }
    // Finds the file anywhere below the folder, the last match winning, and reads it with the
    // pdftotext program, which must be on the path. Without a file the text is empty, so the
    // caller's check for a phrase fails.
    static QString Pdf(const QString& raizPasta, const QString& nome)
    {
        QString pdf;
        for (QDirIterator it(raizPasta, {nome}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            pdf = it.next();
        if (pdf.isEmpty())
            return {};
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Waits up to 30 seconds; the "-" argument sends the text to the standard output, which is
        // read after the end.
        texto.waitForFinished(30000);
        return QString::fromUtf8(texto.readAllStandardOutput());
    }

    std::shared_ptr<TFaturamentoGravador> faturamento = std::make_shared<TFaturamentoGravador>();
    std::shared_ptr<TPortalGravador> portal = std::make_shared<TPortalGravador>();
    QStringList impressoes;
    qint64 id = 0;
    bool cancelou = false;
};

TEST_F(AbasEscritorioTest, AnotacaoGuardadaAoSairEReaberta)
{
    {
        // Opened with number 1, which is why printing below is counted under a second place as
        // well.
        auto w = Abrir(1);
        // Opening without a note creates an empty one.
        EXPECT_EQ(Um(QStringLiteral("SELECT Anotacao FROM Anotacao WHERE ContribuinteId = ?"),
                     {id}),
                  QString());
        // An empty note cannot be printed; typing text enables the button below.
        EXPECT_FALSE(w->btnAnotacaoImprimir->isEnabled());
        w->actAnotacoesExecute();
        w->edAnotacao->setFocus();
        w->edAnotacao->setPlainText(QStringLiteral("a\nb\nc"));
        EXPECT_TRUE(w->btnAnotacaoImprimir->isEnabled());
        // Saved by a direct call, so the stored form can be checked while the window is still
        // open: each line ends in "#$A", the last one included, and "a\nb\nc" becomes
        // "a#$Ab#$Ac#$A".
        w->SalvarAnotacao();
        EXPECT_EQ(Um(QStringLiteral("SELECT Anotacao FROM Anotacao WHERE ContribuinteId = ?"),
                     {id}),
                  QStringLiteral("a#$Ab#$Ac#$A"));
        QCoreApplication::processEvents();   // the header's new widths
        CapturarTela(*w, QStringLiteral("area_trabalho_anotacoes"));
        dialogos().Limpar();
        Clicar(w->btnAnotacaoImprimir);
        EXPECT_EQ(impressoes, (QStringList{QStringLiteral("Analise Caixa-Anotações"),
                                           QStringLiteral("Analise Caixa\\Conjuge-Anotações")}));
        const QString texto = Pdf(raiz.Caminho(), QStringLiteral("anotacoes_52998224725.PDF"));
        EXPECT_TRUE(texto.contains(QStringLiteral("Fiscor - ANOTAÇÕES"))) << texto.toStdString();
        // Closing saves too.
        w->edAnotacao->setPlainText(QStringLiteral("d"));
    }
    // No save was called after typing "d": the row changed because the window went out of scope.
    // The new text replaces the old lines instead of joining them.
    EXPECT_EQ(Um(QStringLiteral("SELECT Anotacao FROM Anotacao WHERE ContribuinteId = ?"), {id}),
              QStringLiteral("d#$A"));
    // Written while no window is open, so the next one can take the text from nowhere but the
    // table.
    Executar(QStringLiteral("UPDATE Anotacao SET Anotacao = 'a#$Ab#$Ac#$A'"));
    Pendencia(QStringLiteral("Informe"));
    auto w = Abrir();
    // Three end markers read back as three lines, without an empty fourth one.
    EXPECT_EQ(w->edAnotacao->toPlainText(), QStringLiteral("a\nb\nc"));
    // The pending-items tab counts the items.
    EXPECT_EQ(w->PageControl2->tabText(w->PageControl2->indexOf(w->tabPendencias)),
              QStringLiteral(" Pendências ( 1 )"));
}

TEST_F(AbasEscritorioTest, FolhaDeHonorariosEEntradasGravadas)
{
    // A discount of 3 is seeded so that the sheet's 0,00 shows as a write: the row must read
    // 0|0|10|0 afterwards.
    Executar(QStringLiteral("UPDATE Contribuinte SET ValorDesconto = 3 WHERE ContribuinteId = ?"),
             {id});
    auto w = Abrir();
    ASSERT_FALSE(faturamento->pedidos.isEmpty());
    // A reference into the double's list, good until the next fee request is appended; the checks
    // that use it come before further actions on the window.
    const TPedidoFolhaHonorario& p = faturamento->pedidos.last();
    EXPECT_EQ(p.Cpf, CPF);
    EXPECT_EQ(p.ContribuinteId, id);
    EXPECT_EQ(p.AnoBase, QStringLiteral("2024"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("      405,00"));
    EXPECT_EQ(w->TotalHonorario(), QStringLiteral("      405,00"));
    // The sheet's tab is hidden, yet its total still feeds the workspace label and TotalHonorario.
    EXPECT_FALSE(w->PageControl2->isTabVisible(w->PageControl2->indexOf(w->tabFaturamento)));
    // The registry holds the four inputs of the calculation.
    EXPECT_EQ(Um(QStringLiteral("SELECT printf('%g|%g|%g|%g', ValorFatorSVM, ValorFixo, "
                                "PorcentagemDesconto, ValorDesconto) FROM Contribuinte WHERE "
                                "ContribuinteId = ?"),
                 {id}),
              QStringLiteral("0|0|10|0"));
    // The fee evolution page without the fee screens (the taxpayer has his price table): the
    // exercise of the year filter recomputed first, at each visit.
    faturamento->tabela = true;
    w->PageControl2->setCurrentWidget(w->tbsEvolFaturamento);
    // The visit recomputes one exercise, the one shown in the year filter.
    EXPECT_EQ(faturamento->refeitos, QStringList{CPF + QLatin1Char('/') + w->FiltroAno()});
    auto* aviso = w->tbsEvolFaturamento->findChild<QLabel*>(
        QStringLiteral("lblEvolucaoIndisponivel"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), ServicoNaoInstalado(QStringLiteral("Evolução do faturamento")));
    // The page is left and entered again, with another year in between, because the recomputation
    // belongs to the visit.
    w->PageControl2->setCurrentIndex(0);
    w->cbbFiltroPorAno->setCurrentIndex(2);
    w->PageControl2->setCurrentWidget(w->tbsEvolFaturamento);
    // Still one label: the second visit does not stack another notice on the first.
    EXPECT_EQ(w->tbsEvolFaturamento->findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(faturamento->refeitos.size(), 2);
    EXPECT_EQ(faturamento->refeitos.last(),
              CPF + QLatin1Char('/') + w->cbbFiltroPorAno->currentText());
}

// A sheet the fee rules refuse (a discount above the total): the message, no fee, and the
// taxpayer's inputs left as they are.
TEST_F(AbasEscritorioTest, FolhaRecusadaNadaGrava)
{
    // 600 against a fixed fee of 500. These values also differ from those the double would return,
    // so an unwanted write would show as 0|0|10|0.
    Executar(QStringLiteral("UPDATE Contribuinte SET ValorFixo = 500, ValorDesconto = 600 WHERE "
                            "ContribuinteId = ?"),
             {id});
    // Set before the window is opened, since opening already asks for the sheet.
    faturamento->erro = QStringLiteral(
        "Desconto (R$): o valor de 600,00 é maior que o total do honorário, 500,00.");
    auto w = Abrir();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O honorário deste contribuinte não foi "
                                                      "calculado.\rDesconto (R$): o valor de "
                                                      "600,00 é maior que o total do "
                                                      "honorário, 500,00.")});
    // With the sheet refused the total is empty, not zero; the analysis screen relies on that to
    // ask billing for nothing.
    EXPECT_TRUE(w->TotalHonorario().isEmpty());
    EXPECT_EQ(Um(QStringLiteral("SELECT printf('%g|%g|%g|%g', ValorFatorSVM, ValorFixo, "
                                "PorcentagemDesconto, ValorDesconto) FROM Contribuinte WHERE "
                                "ContribuinteId = ?"),
                 {id}),
              QStringLiteral("0|500|0|600"));
}

TEST_F(AbasEscritorioTest, TabelaDePrecosAusenteEDialogoCancelado)
{
    auto w = Abrir();
    dialogos().Limpar();
    // The plain test answers without a question or a window; GetTabelaContribuinte below is the
    // one that speaks to the user.
    EXPECT_FALSE(w->TestaTabelaContribuinte());
    EXPECT_TRUE(dialogos().Pedidos().isEmpty());
    EXPECT_TRUE(dialogos().TitulosJanelas().isEmpty());
    EXPECT_FALSE(w->GetTabelaContribuinte());   // the attach dialog answers 0: cancelled
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Contribuinte ainda não tem tabela de "
                                                      "preços definida.\rSelecione uma tabela "
                                                      "para continuar.")});
    EXPECT_EQ(dialogos().TitulosJanelas().size(), 1);
    faturamento->tabela = true;
    // Once there is a table the answer comes at once, and the year asked about is the base year
    // 2024.
    EXPECT_TRUE(w->GetTabelaContribuinte());
    EXPECT_EQ(faturamento->anos.last(), QStringLiteral("2024"));
}

TEST_F(AbasEscritorioTest, LoginNoPortal)
{
    servicos.Instalar<IPortalAreaTrabalho>(portal);
    auto w = Abrir();
    // A stored, unexpired token: no dialog.
    portal->guardado = QStringLiteral("guardado");
    portal->expirado = false;
    EXPECT_EQ(w->TrataLogin().ValorOu({}), QStringLiteral("guardado"));
    EXPECT_EQ(portal->logins, 0);
    // No internet.
    portal->internet = false;
    dialogos().Limpar();
    // The fallback "x" separates two outcomes: a failed result would give "x", so an empty text
    // proves a success that carries no token.
    EXPECT_TRUE(w->TrataLogin().ValorOu(QStringLiteral("x")).isEmpty());
    // Being offline yields an empty token too, but it does not count as a cancel.
    EXPECT_FALSE(w->FCancelouLogin);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Sem conexão com a internet\r\nPor favor, "
                                                      "verifique a conexão com a internet e tente "
                                                      "novamente.")});
    // Cancelled.
    portal->internet = true;
    // The token stored above would otherwise be reused and the dialog never reached.
    portal->expirado = true;
    portal->login = {QString(), QString(), true, false};
    EXPECT_TRUE(w->TrataLogin().ValorOu(QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(w->FCancelouLogin);
    // Attempted without a token: the error.
    portal->login = {QString(), QString(), false, true};
    const Resultado<QString> r = w->TrataLogin();
    // The failure is checked before its text is read. An attempt without a token is an error,
    // unlike the cancel above.
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("Atenção ocorreu um erro: \r\nNão foi possivel obter o "
                                       "token de acesso tente novamente mais tarde."));
    // A new login is stored.
    portal->login = {QStringLiteral("novo"), QStringLiteral("r"), false, true};
    EXPECT_EQ(w->TrataLogin().ValorOu({}), QStringLiteral("novo"));
    EXPECT_EQ(portal->guardado, QStringLiteral("novo"));
}

TEST_F(AbasEscritorioTest, PendenciasDatasEBotoes)
{
    auto a = AbaPendencias();
    EXPECT_TRUE(a->btnInserir->isEnabled());
    EXPECT_FALSE(a->btnPendImprimir->isEnabled());
    Clicar(a->btnInserir);
    QTest::keyClicks(a->edDescricao, QStringLiteral("Informe de rendimentos"));
    // The day before the fixed date. The form stays open after the refusal, so the corrected date
    // is saved from the same edit.
    a->edDataAlvo->setDate(QDate(2025, 6, 9));
    dialogos().Limpar();
    Clicar(a->btnSalvar);
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("A data alvo deve ser superior a data atual.")});
    a->edDataAlvo->setDate(QDate(2025, 6, 10));
    dialogos().Limpar();
    Clicar(a->btnSalvar);
    // No portal: nothing asked.
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
    // date() cuts the time off, leaving the day to compare.
    EXPECT_EQ(Um(QStringLiteral("SELECT Descricao || '|' || date(DataAlvo) FROM Pendencia")),
              QStringLiteral("Informe de rendimentos|2025-06-10"));

    // A finish date that is no date.
    a->grdPendencias->setCurrentCell(0, 2);
    a->grdPendenciasClick();
    Clicar(a->btnEditar);
    // The right shape but no such day, so matching the DD/MM/AAAA pattern is not enough to pass.
    a->edEntrega->setText(QStringLiteral("31/02/2024"));
    dialogos().Limpar();
    Clicar(a->btnSalvar);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                               "Data incorreta, informa a data no formato DD/MM/AAAA.")});
    Clicar(a->btnCancelar);

    // Two rows ticked.
    Pendencia(QStringLiteral("Recibo médico"));
    // The second row came in by SQL, so the tab has to load again before it can be ticked.
    a->Carregar();
    a->MarcarTodos(true);
    // With two rows ticked, the actions on a single item and the insertion are off, while those
    // that take a set stay on.
    EXPECT_FALSE(a->btnEditar->isEnabled());
    EXPECT_FALSE(a->btnExcluir->isEnabled());
    EXPECT_FALSE(a->btnPendImprimir->isEnabled());
    EXPECT_FALSE(a->btnInserir->isEnabled());
    EXPECT_TRUE(a->btnSincronizar->isEnabled());
    EXPECT_TRUE(a->btnPendEmail->isEnabled());
    // Without the online services and the e-mail window: what is missing, the portal's as a
    // setting of this computer, the e-mail window's as the empty slot it is.
    dialogos().Limpar();
    // The handlers are called directly, so the messages do not depend on the state of the buttons.
    a->btnPublicarClick();
    a->btnSincronizarClick();
    a->btnPendEmailClick();
    EXPECT_EQ(
        Mensagens(),
        (QStringList{QStringLiteral("O serviço online não está configurado neste "
                                    "computador."),
                     QStringLiteral("O serviço online não está configurado neste "
                                    "computador."),
                     ServicoNaoInstalado(QStringLiteral("Janelas de e-mail das análises"))}));
    CapturarTela(*a, QStringLiteral("aba_pendencias"));

    // With the e-mail window: the ticked items' descriptions in row order.
    auto email = std::make_shared<TEmailGravador>();
    // Installed after the tab was built and loaded, and still found: the service is looked up at
    // the click, and so is the address written next.
    servicos.Instalar<IEnvioEmailAnalise>(email);
    Executar(QStringLiteral("UPDATE Contribuinte SET Email = 'ana@exemplo.com.br'"));
    a->btnPendEmailClick();
    ASSERT_EQ(email->pedidos.size(), 1);
    EXPECT_EQ(email->pedidos.first(),
              (QStringList{QStringLiteral("Ana Teste"), QStringLiteral("ana@exemplo.com.br"), CPF,
                           QStringLiteral("Informe de rendimentos"),
                           QStringLiteral("Recibo médico")}));

    dialogos().Limpar();
    // The button is off with two rows ticked, so the handler is called in its place.
    a->btnPendImprimirClick();
    EXPECT_EQ(impressoes, QStringList{QStringLiteral("Analise Caixa-Pendências")});
    const QString texto = Pdf(raiz.Caminho(), QStringLiteral("pendencias_52998224725.PDF"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Recibo médico"))) << texto.toStdString();
}

TEST_F(AbasEscritorioTest, PublicacaoESincronizacao)
{
    servicos.Instalar<IPortalAreaTrabalho>(portal);
    // Rows 0 and 1 are already published and row 2 is not; the cell numbers below rest on this
    // order.
    Pendencia(QStringLiteral("A"), QStringLiteral("S"));
    Pendencia(QStringLiteral("B"), QStringLiteral("S"));
    const QString c = Pendencia(QStringLiteral("C"));
    auto a = AbaPendencias();
    a->MarcarTodos(true);
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    a->btnPublicarClick();
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Foram selecionadas pendencias já "
                                                       "publicadas, elas serão ignoradas na "
                                                       "publicação. Confirma S/N?"),
                                        QStringLiteral("Fim da publicação")}));
    ASSERT_EQ(portal->enviados.size(), 1);
    EXPECT_TRUE(portal->enviados.first().contains(QStringLiteral("\"CodigoMerrinOskand\": 1001")));
    // A and B were ticked too but were skipped, so C's id is the only one sent.
    EXPECT_EQ(portal->ids, QList<qint64>{c.toLongLong()});
    // From 10 June 09:30 to 1 July 00:00 there are 20 days and 14 and a half hours, that is 20
    // whole days.
    EXPECT_TRUE(portal->enviados.first().contains(QStringLiteral("\"PrazoDias\": 20")));

    // The status column: a published item opens its portal page; one without icon does
    // nothing.
    Executar(QStringLiteral("UPDATE Pendencia SET Integracao_Guid_Pendencia = 'g1' WHERE "
                            "Descricao = 'A'"));
    portal->url = QStringLiteral("https://portal.exemplo/pendencia/");
    dialogos().Limpar();
    // The guid was written after the tab was loaded, so the click reads the row again from the
    // table.
    a->grdPendenciasClickCell(0, 1);
    ASSERT_EQ(dialogos().Enderecos().size(), 1);
    EXPECT_EQ(dialogos().Enderecos().first().toString(),
              QStringLiteral("https://portal.exemplo/pendencia/g1"));
    a->grdPendenciasClickCell(2, 1);
    EXPECT_EQ(dialogos().Enderecos().size(), 1);
    EXPECT_TRUE(dialogos().TitulosJanelas().isEmpty());

    // A refused send.
    portal->enviados.clear();
    portal->respostas = {EEnvioPendenciaPortal::NaoIntegrado};
    a->MarcarTodos(false);
    // C alone is ticked, so the question about items already published does not come up this time.
    a->grdPendencias->item(2, 0)->setCheckState(Qt::Checked);
    dialogos().Limpar();
    a->btnPublicarClick();
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Existe(m) pendência(s) que não foi(ram) "
                                                       "publicada(s). Clique no ícone vermelho "
                                                       "para visualizar o detalhe do erro."),
                                        QStringLiteral("Fim da publicação")}));
    // Its red icon shows the portal's reason in the message window.
    Executar(QStringLiteral("UPDATE Pendencia SET Integracao_Retorno = 'recusada' WHERE "
                            "Descricao = 'C'"));
    QStringList linhas;
    dialogos().Limpar();
    // Runs in place of the user. The lines are copied out here, since the dialog is at hand only
    // during the call; the cast relies on the window being a TFrmMensagem.
    dialogos().ResponderJanela([&linhas](QDialog* janela) {
        linhas = static_cast<TFrmMensagem*>(janela)->Mensagem();
        return 0;
    });
    a->grdPendenciasClickCell(2, 1);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Local da rejeição campo:Descricao"), QString(),
                                   QStringLiteral("Mensagem rejeição: recusada")}));

    // The token refused twice: one new login, then the login error.
    portal->respostas = {EEnvioPendenciaPortal::TokenRecusado,
                         EEnvioPendenciaPortal::TokenRecusado};
    a->grdPendencias->item(2, 0)->setCheckState(Qt::Checked);
    dialogos().Limpar();
    a->btnPublicarClick();
    // The first refusal brings the message, a reset and a login that yields "novo"; the second
    // send is refused as well and ends in the login error instead of a third try.
    EXPECT_EQ(Mensagens(),
              (QStringList{QStringLiteral("Atenção usuário desconectado por favor efetue o login "
                                          "novamente."),
                           QStringLiteral("Ocorreu um erro ao tentar logar, verifique sua "
                                          "conexão com a internet e tente novamente.")}));
    EXPECT_EQ(portal->resets, 2);

    // A cancelled login ends the publication silently.
    portal->login = {QString(), QString(), true, false};
    // The last reset left no token, so this publication has to log in and meets the cancel.
    a->grdPendencias->item(2, 0)->setCheckState(Qt::Checked);
    dialogos().Limpar();
    a->btnPublicarClick();
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();

    // A saved item published on the spot: that item alone.
    portal->login = {QStringLiteral("t"), QString(), false, true};
    portal->enviados.clear();
    portal->ids.clear();
    Clicar(a->btnInserir);
    QTest::keyClicks(a->edDescricao, QStringLiteral("D"));
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(a->btnSalvar);
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Deseja publicar a pendência ?."),
                                        QStringLiteral("Fim da publicação")}));
    ASSERT_EQ(portal->ids.size(), 1);
    // The id that was sent is looked up in the table, to prove it belongs to the item just typed
    // and not to one already there.
    EXPECT_EQ(Um(QStringLiteral("SELECT Descricao FROM Pendencia WHERE PendenciaId = ?"),
                 {portal->ids.first()}),
              QStringLiteral("D"));

    // Synchronising with nothing concluded.
    portal->login = {QStringLiteral("t"), QString(), false, true};
    a->MarcarTodos(true);
    dialogos().Limpar();
    a->btnSincronizarClick();
    // A, B, C and D: synchronising goes through all the ticked rows.
    EXPECT_EQ(portal->sincronizados.size(), 4);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Sincronização concluída com sucesso.\r\n"
                                                      "Não há novas pendências finalizadas")});
}

}   // namespace
