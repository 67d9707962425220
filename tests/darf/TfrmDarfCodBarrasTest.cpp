// The bar-coded DARF driven offscreen against a browser that plays SICALC: the connection with
// the taxpayer's data and the verification window, a quota prepared with SICALC's own due date,
// fine and interest and the captcha cut from the snapshot, the DARF window saved as PDF and the
// reconnection; then what SICALC or the user can get wrong.

#include "BaseCentralDarf.h"
#include "CapturaTela.h"
#include "SicalcFalso.h"

#include <common/ArquivoConfiguracao.h>
#include <controls/Ganchos.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/TMOFlatButton.h>
#include <darf/TDarf.h>
#include <darf/telas/TfrmDarf.h>
#include <darf/telas/TfrmDarfCalibrarCaptcha.h>
#include <darf/telas/TfrmDarfCodBarras.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace {

const QString ENDERECOS = QStringLiteral("SOFTWARE/Tarvel/TvFiscor/Enderecos");

// The settings at the end of the class are copied into the browser when a screen creates it, so a
// test has to set them before calling Abrir. Changing them later has no effect on a screen already
// open.
class TfrmDarfCodBarrasTest : public BaseCentralDarf
{
protected:
    void SetUp() override
    {
        BaseCentralDarf::SetUp();
        // Replaces the embedded browser with the fake one. The factory runs for each screen
        // opened, so every screen starts with a fresh browser and its own record of pages and
        // fields.
        servicos.Instalar(std::make_shared<TFabricaNavegador>(TFabricaNavegador{
            [this](QWidget*, ESessaoNavegador) -> std::unique_ptr<INavegadorEmbutido> {
                auto n = std::make_unique<TSicalcFalso>();
                n->Resposta = resposta;
                n->MarcadorAusente = marcadorAusente;
                n->FalharCriticar = falharCriticar;
                n->Datas = datas;
                n->DarfBaixada = darfBaixada;
                // A plain pointer for the checks. Ownership goes to the caller of the factory, so
                // it must not be used once that screen has been destroyed.
                sicalc = n.get();
                return n;
            }}));
        ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("Sicalc"),
                                      QStringLiteral("http://127.0.0.1:9"));
        // Names of the page elements that reload the captcha and take its text. They come from the
        // settings, and the tests below look for them in the record of clicks and fields.
        ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("SicalcCaptchaRecarregar"),
                                      QStringLiteral("recarregar"));
        ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("SicalcCaptchaTexto"),
                                      QStringLiteral("textoCaptcha"));
    }

    // A with 3 quotas of 1.000,00, born on 15/03/1980 in municipality 7107, SP.
    void DeclararA(const QString& pagar = QStringLiteral("3.000,00"), bool cadastrar = true)
    {
        // A test that declares a second time passes false, since the taxpayer is already
        // registered and just the declaration is to be replaced.
        if (cadastrar)
            Cadastrar(CPF_A, QStringLiteral("Ana Maria"));
        TDeclaracao d;
        d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
        d.Identificador().Fcpf = CPF_A;
        d.Identificador().Fexercicio = QStringLiteral("2025");
        d.Identificador().FtipoDeclaracao = QStringLiteral("0");
        d.Identificador().Fnome = QStringLiteral("Ana Maria");
        d.DadosContribuinte().FDataNascimento = QStringLiteral("15/03/1980");
        // The spaces around the municipality and after the state are deliberate: the page must
        // receive "7107" without them.
        d.DadosContribuinte().FMunicipioCodigo = QStringLiteral(" 7107 ");
        d.DadosContribuinte().FUF = QStringLiteral("SP ");
        TResumoCalculoImposto& c = d.Resumo().CalculoImposto();
        c.FSaldoImpostoPagar = pagar;
        c.FImpostoRestituir = QStringLiteral("0,00");
        // Without tax to pay there are no quotas, so number and value of the quotas go to zero
        // together with the tax.
        c.Parcelamento().FNumQuotas =
            pagar == QStringLiteral("0,00") ? QStringLiteral("0") : QStringLiteral("3");
        c.Parcelamento().FValorQuota =
            pagar == QStringLiteral("0,00") ? QStringLiteral("0,00") : QStringLiteral("1.000,00");
        // The screen reads the declaration from its file, so it must be saved before Abrir.
        const ResultadoSimples r = d.SalvarXML(ArquivoDeclaracao(CPF_A));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    // Returns the screen after its connection has had the chance to run. The event loop is run
    // twice so that work queued during the first pass is handled too.
    std::unique_ptr<TfrmDarfCodBarras> Abrir()
    {
        auto t = std::make_unique<TfrmDarfCodBarras>(exercicio, CPF_A, QStringLiteral("Ana Maria"),
                                                     QStringLiteral("0211"));
        t->show();
        QApplication::processEvents();
        QApplication::processEvents();
        return t;
    }
    // Clicks the middle of the cell on the viewport, where the table receives its mouse events, so
    // the selection takes the same path as a user's click.
    static void ClicarLinha(TfrmDarfCodBarras& t, int linha)
    {
        const QRect r = t.grdQuotas->visualRect(t.grdQuotas->model()->index(linha, 1));
        QTest::mouseClick(t.grdQuotas->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A cell without an item gives "<nenhum>", so that it can't be mistaken for one that is there
    // and empty.
    static QString Celula(TfrmDarfCodBarras& t, int linha, int coluna)
    {
        const QTableWidgetItem* i = t.grdQuotas->item(linha, coluna);
        return i ? i->text() : QStringLiteral("<nenhum>");
    }
    QStringList Avisos() const { return TDialogosRoteirizados::Padrao().Textos(); }
    QString Captcha() const { return raiz.Em(QStringLiteral("2025/Dados/CAPTCHA_DARF.JPG")); }

    // Shared start of the tests in which SICALC answers with something other than the DARF.
    std::unique_ptr<TfrmDarfCodBarras> EnviarCaptcha(TSicalcFalso::EResposta r);

    // Set by the factory each time a browser is made and null before that, which is why the tests
    // assert it after opening.
    TSicalcFalso* sicalc = nullptr;
    TSicalcFalso::EResposta resposta = TSicalcFalso::EResposta::Imprimir;
    // Marker that the fake page leaves out, to play a page that never finishes; empty means
    // nothing is missing.
    QString marcadorAusente;
    int falharCriticar = 0;
    // Number of due dates the fake page offers; eight are enough for every quota.
    int datas = 8;
    bool darfBaixada = false;
};

// Follows one quota the whole way: connect, choose the quota, cut the captcha, send its text, save
// the DARF and connect again.
TEST_F(TfrmDarfCodBarrasTest, QuotaPreparadaCaptchaEDarfSalva)
{
    DeclararA();
    auto t = Abrir();
    ASSERT_NE(sicalc, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Darf Cód. Barras"));
    EXPECT_EQ(t->Status(), QStringLiteral("Conectado."));
    ASSERT_EQ(t->grdQuotas->rowCount(), 3);
    EXPECT_EQ(Celula(*t, 2, 2), QStringLiteral("1.000,00"));
    // The interest is not computed locally on this screen; the cell keeps this text until SICALC
    // gives the figure.
    EXPECT_EQ(Celula(*t, 2, 3), QStringLiteral("a ser calculado"));
    EXPECT_EQ(Celula(*t, 1, 1), QStringLiteral("30/06/2025"));   // the parameters' date
    EXPECT_EQ(t->edImpostoPagar->text().trimmed(), QStringLiteral("3.000,00"));
    EXPECT_EQ(t->edPeriodoApuracao->text(), QStringLiteral("31/12/2024"));
    // A connection opens exactly these two pages in this order. Later checks count on it: four
    // pages opened mean that the screen connected a second time.
    EXPECT_EQ(sicalc->Abertas,
              QStringList({QStringLiteral("http://127.0.0.1:9/sicalc/rapido/contribuinte/0211/01"),
                           QStringLiteral("http://127.0.0.1:9/SicalcWeb/UF.asp?AP=P&Person=N&"
                                          "TipTributo=1&FormaPagto=1")}));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("cpfFormatado")),
              QStringLiteral("111.444.777-35"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("nascimento")), QStringLiteral("15/03/1980"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("municipio")), QStringLiteral("7107"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("CodReceita")), QStringLiteral("0211"));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().TitulosJanelas().contains(
        QStringLiteral("Verificação do Sicalc")));
    // The captcha group stays hidden until there is an image to show.
    EXPECT_FALSE(t->grbxCaptcha->isVisible());

    // Rows start at 0, so row 1 is quota 2.
    ClicarLinha(*t, 1);
    EXPECT_EQ(t->QuotaImpressa(), 2);
    QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
    EXPECT_EQ(t->Status(), QStringLiteral("Captcha gerado."));
    // The year after the end of the period, 31/12/2024, goes into both fields.
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("PA")), QStringLiteral("2025"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("PADesFormatada")), QStringLiteral("2025"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("TxtValRec")), QStringLiteral("1000,00"));
    // This is the second date offered by the page, not the 30/06/2025 that the table showed from
    // the parameters.
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("mVcto")), QStringLiteral("12/06/2025"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("Num_Princ")), QStringLiteral("111444777"));
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("Num_DV")), QStringLiteral("35"));
    // Column 4 is the fine and column 3 the interest, both now filled with what the page returned.
    EXPECT_EQ(Celula(*t, 1, 4), QStringLiteral("2,00"));
    EXPECT_EQ(Celula(*t, 1, 3), QStringLiteral("10,00"));
    const QImage captcha(Captcha());
    // The size is the difference between the corners, 464 - 285 = 179 by 346 - 296 = 50, so the
    // last column and line are left out. Taking the corners as a QRect would give 180 x 51.
    ASSERT_EQ(captcha.size(), QSize(179, 50));
    // Red in the middle shows that the cut fell on the captcha of the snapshot and not on the
    // white page around it.
    EXPECT_GT(captcha.pixelColor(90, 25).red(), 200);
    EXPECT_LT(captcha.pixelColor(90, 25).green(), 60);
    EXPECT_TRUE(t->grbxCaptcha->isVisible());
    // While a captcha is waiting for its text, a second DARF can't be started; the button comes
    // back after the reconnection.
    EXPECT_FALSE(t->butGerarDarf->isEnabled());
    EXPECT_TRUE(t->butOK->isEnabled());
    CapturarTela(*t, QStringLiteral("DarfCodBarras"));

    QTest::keyClicks(t->edCaptcha, QStringLiteral("abc"));
    QTest::mouseClick(t->butOK, Qt::LeftButton);
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("textoCaptcha")), QStringLiteral("abc"));
    EXPECT_EQ(sicalc->ArgumentoDarf, QStringLiteral("../Darf/senda.asp"));
    EXPECT_FALSE(sicalc->Recebendo());
    // The quota is marked as printed once the DARF has arrived; the tests with other answers
    // expect this cell to stay empty.
    EXPECT_EQ(Celula(*t, 1, 5), QStringLiteral("Sim"));
    // Connected again for the next quota.
    EXPECT_EQ(sicalc->Abertas.size(), 4);
    EXPECT_EQ(t->Status(), QStringLiteral("Conectado."));
    EXPECT_TRUE(t->butGerarDarf->isEnabled());

    // Held through a QPointer, which turns null when the window is destroyed, so the end of the
    // test can check that closing really deletes it.
    QPointer<QWidget> janela = t->JanelaDarf();
    ASSERT_TRUE(janela);
    QApplication::processEvents();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Darf"));
    EXPECT_EQ(janela->width(), 920);
    // The quota number is part of the file name, so the DARFs of different quotas don't overwrite
    // each other.
    const QString pdf = PastaPdf(CPF_A) + QStringLiteral("/DARF_SICALC_Q2.PDF");
    EXPECT_EQ(PaginasPdf(pdf), 1);
    auto* lbl = janela->findChild<QLabel*>(QStringLiteral("lblPdf"));
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->text(), QStringLiteral("PDF salvo em ") + QDir::toNativeSeparators(pdf));
    QTest::mouseClick(janela->findChild<TMOFlatButton*>(QStringLiteral("butImprimir")),
                      Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Abertos(), QStringList{pdf});
    janela->close();
    QApplication::processEvents();
    // Deletion requested with deleteLater waits for an event that a plain processEvents call
    // doesn't deliver, so it is sent here by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
}

// The captcha typed (an empty one is not sent) and SICALC's answer other than the DARF.
std::unique_ptr<TfrmDarfCodBarras> TfrmDarfCodBarrasTest::EnviarCaptcha(TSicalcFalso::EResposta r)
{
    DeclararA();
    // Set before the screen opens, because the browser takes its answer when it is created.
    resposta = r;
    auto t = Abrir();
    // No row was clicked, so this prepares the first quota; its row 0 is the one checked at the
    // end.
    QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
    EXPECT_EQ(t->Status(), QStringLiteral("Captcha gerado."));
    QTest::mouseClick(t->butOK, Qt::LeftButton);
    EXPECT_TRUE(Avisos().contains(QStringLiteral("É necessário preencher o captcha.")));
    QTest::keyClicks(t->edCaptcha, QStringLiteral(" x "));
    QTest::mouseClick(t->butOK, Qt::LeftButton);
    // The text goes out exactly as typed, spaces included.
    EXPECT_EQ(sicalc->Campos.value(QStringLiteral("textoCaptcha")), QStringLiteral(" x "));
    // Nothing was printed, so the mark in the last column stays empty whatever the answer was.
    EXPECT_EQ(Celula(*t, 0, 5), QString());
    return t;
}

TEST_F(TfrmDarfCodBarrasTest, Programa2019EscolheOEstadoAntesDoMunicipio)
{
    DeclararA();
    {
        // The block destroys this screen, and its browser with it, before the program variant
        // changes.
        auto atual = Abrir();
        ASSERT_NE(sicalc, nullptr);
        EXPECT_FALSE(sicalc->Campos.contains(QStringLiteral("UF")));
        EXPECT_EQ(sicalc->Campos.value(QStringLiteral("municipio")), QStringLiteral("7107"));
    }
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{true}));
    // Reset so that the assertion below proves the second screen made a browser of its own, rather
    // than finding the old pointer.
    sicalc = nullptr;
    auto t = Abrir();
    ASSERT_NE(sicalc, nullptr);
    EXPECT_EQ(t->Status(), QStringLiteral("Conectado."));
    const QStringList& ordem = sicalc->Ordem;
    // The record keeps the order of the calls. The state has to be set first, then SetaPagina
    // called, and the municipality filled in last, each directly after the other.
    const qsizetype uf = ordem.indexOf(QStringLiteral("UF=SP26"));
    ASSERT_GE(uf, 0) << ordem.join(u'|').toStdString();
    // Makes sure the two entries after the state exist before they are read by position.
    ASSERT_LT(uf + 2, ordem.size());
    EXPECT_EQ(ordem.at(uf + 1), QStringLiteral("SetaPagina"));
    EXPECT_EQ(ordem.at(uf + 2), QStringLiteral("municipio=7107"));
}

TEST_F(TfrmDarfCodBarrasTest, CaptchaInvalidoTrazOutro)
{
    auto t = EnviarCaptcha(TSicalcFalso::EResposta::Continuar);
    EXPECT_TRUE(Avisos().contains(QStringLiteral("Captcha inválido. Tente novamente.")));
    // The new image comes from a click on the configured reload element. The page isn't opened
    // again, so the connection and the quota prepared stay as they are.
    EXPECT_EQ(sicalc->Cliques, QStringList{QStringLiteral("recarregar")});
    EXPECT_EQ(t->Status(), QStringLiteral("Captcha gerado."));
    EXPECT_TRUE(t->isVisible());
}

TEST_F(TfrmDarfCodBarrasTest, CpfForaDaBaseReconecta)
{
    auto t = EnviarCaptcha(TSicalcFalso::EResposta::CpfInexistente);
    EXPECT_TRUE(Avisos().contains(QStringLiteral(
        "O Número do CPF informado não existe na base Cadastro de Pessoa Física da RFB.")));
    EXPECT_EQ(t->Status(), QStringLiteral("Conectado."));
    // Unlike a wrong captcha, this answer starts over: the two pages of the first connection plus
    // two more.
    EXPECT_EQ(sicalc->Abertas.size(), 4);
}

TEST_F(TfrmDarfCodBarrasTest, RespostaDesconhecidaPerguntaEFecha)
{
    auto t = EnviarCaptcha(TSicalcFalso::EResposta::Nada);
    EXPECT_TRUE(Avisos().contains(QStringLiteral(
        "Erro na comunicação com o Sicalc (D16), tentar a comunicação novamente ?")));
    // No answer is scripted for the question and the screen closes. When Sim is scripted, in the
    // next test, it stays open and connects again.
    EXPECT_FALSE(t->isVisible());
}

TEST_F(TfrmDarfCodBarrasTest, FalhasDaComunicacao)
{
    DeclararA();
    QStringList usos;
    // Usage records are collected as event and place, so the test can check that failures are
    // reported too.
    servicos.Instalar(std::make_shared<TRegistroUso>(TRegistroUso{
        [&usos](const QString& evento, const QString& local) { usos << evento + u'/' + local; }}));
    // A marker that never comes: no answer, the buttons left for a retry.
    marcadorAusente = QStringLiteral("DescPerApur");
    {
        auto t = Abrir();
        EXPECT_EQ(t->Status(), QStringLiteral("Sem resposta do Sicalc."));
        // A page that doesn't answer asks nothing and keeps the screen open, unlike a script
        // error, which brings up the question.
        EXPECT_TRUE(t->butGerarDarf->isEnabled());
        EXPECT_TRUE(t->isVisible());
    }
    // The script of step 17 raises: message C, and No closes the screen.
    marcadorAusente.clear();
    // Still set when the third screen opens further down, so that one meets the same error.
    falharCriticar = 3;
    {
        TDialogosRoteirizados::Padrao().Limpar();
        auto t = Abrir();
        QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
        EXPECT_TRUE(Avisos().contains(QStringLiteral(
            "Erro na comunicação com o Sicalc (C17 - Objeto não definido), tentar a comunicação "
            "novamente ?")));
        EXPECT_FALSE(t->isVisible());
    }
    // The list covers both screens above, which is why it is compared here, before the third one
    // adds its own records.
    EXPECT_EQ(usos, QStringList({QStringLiteral("DarfCodBarras/FALHA"),
                                 QStringLiteral("DarfCodBarras/DARFs Barras")}));
    // The same with Yes: connected again from the start.
    {
        TDialogosRoteirizados::Padrao().Limpar();
        // Scripted after Limpar, which clears the dialogs' state, and before the screen opens.
        TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
        auto t = Abrir();
        QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
        EXPECT_TRUE(t->isVisible());
        // Two pages for the first connection and two for the one after the question.
        EXPECT_EQ(sicalc->Abertas.size(), 4);
        EXPECT_EQ(t->Status(), QStringLiteral("Conectado."));
    }
}

TEST_F(TfrmDarfCodBarrasTest, CliqueNoCabecalhoESemImposto)
{
    DeclararA();
    {
        auto t = Abrir();
        ClicarLinha(*t, 2);
        EXPECT_EQ(t->QuotaImpressa(), 3);
        // A click on the header selects no quota. The screen warns and falls back to the first
        // one, although quota 3 was chosen before.
        QTest::mouseClick(t->grdQuotas->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(20, 5));
        EXPECT_TRUE(Avisos().contains(
            QStringLiteral("Selecione uma linha com a quota que deseja gerar a Darf.")));
        EXPECT_EQ(t->QuotaImpressa(), 1);
        EXPECT_EQ(t->grdQuotas->currentRow(), 0);
    }
    DeclararA(QStringLiteral("0,00"), false);
    auto t = Abrir();
    // No tax to pay leaves the table without rows, and the connection doesn't depend on having
    // any.
    EXPECT_EQ(t->grdQuotas->rowCount(), 0);
    EXPECT_EQ(t->Status(), QStringLiteral("Conectado."));   // connected all the same
}

TEST_F(TfrmDarfCodBarrasTest, AreaDoCaptchaGravada)
{
    DeclararA();
    // The start-up's rectangle: cut from row 246, above the red captcha.
    for (const auto& [nome, valor] :
         {std::pair{"L1", "246"}, {"C1", "285"}, {"L2", "296"}, {"C2", "464"}})
        ConfiguracoesMaquina().Gravar(ChaveCaptcha(exercicio.Exercicio()),
                                      QString::fromLatin1(nome), QString::fromLatin1(valor));
    {
        auto t = Abrir();
        QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
        const QImage captcha(Captcha());
        ASSERT_EQ(captcha.size(), QSize(179, 50));
        EXPECT_GT(captcha.pixelColor(90, 25).green(), 200);   // white
        // The area is in the wrong place but has a valid size, so the calibration isn't opened.
        EXPECT_EQ(t->Calibracao(), nullptr);
    }
    // Columns stored inverted: the 20 x 20 fallback and the calibration.
    ConfiguracoesMaquina().Gravar(ChaveCaptcha(exercicio.Exercicio()), QStringLiteral("C1"),
                                  QStringLiteral("500"));
    auto t = Abrir();
    QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
    // With C1 = 500 and C2 = 464 the width would be negative, so the cut falls back to a small
    // square and the calibration opens by itself.
    EXPECT_EQ(QImage(Captcha()).size(), QSize(20, 20));
    ASSERT_NE(t->Calibracao(), nullptr);
    EXPECT_TRUE(t->Calibracao()->isVisible());
    // The new captcha takes the fallback too, and says so.
    QTest::mouseClick(t->butNovoCaptcha, Qt::LeftButton);
    EXPECT_TRUE(Avisos().contains(
        QStringLiteral("Tamanho do captcha inválido. Por favor calibre novamente.")));
}

TEST_F(TfrmDarfCodBarrasTest, CaptchaNaoConfigurado)
{
    DeclararA();
    // An empty name for the text field doesn't stop the connection or the captcha image. It is
    // noticed when OK has to fill the field, and the quota must then stay unmarked.
    ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("SicalcCaptchaTexto"), QString());
    auto t = Abrir();
    QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
    QTest::keyClicks(t->edCaptcha, QStringLiteral("abc"));
    QTest::mouseClick(t->butOK, Qt::LeftButton);
    EXPECT_TRUE(
        Avisos().contains(QStringLiteral("Captcha do Sicalc não configurado neste computador.")));
    EXPECT_EQ(Celula(*t, 0, 5), QString());
}

}   // namespace

TEST_F(TfrmDarfCodBarrasTest, CentroAbreParaOContribuinteDaLinha)
{
    DeclararA();
    auto f = std::make_unique<TfrmDarf>(exercicio, true);
    f->resize(1340, 640);
    f->show();
    QApplication::processEvents();
    // Selecting the current tab again would signal nothing, so the test goes to the other tab
    // first to make the return to 0 a real change.
    f->pgcDarf->setCurrentIndex(1);
    f->pgcDarf->setCurrentIndex(0);
    const QModelIndex linha = f->grdContribuinte->model()->index(0, 1);
    // The button for the bar-coded DARF depends on a chosen taxpayer, so a row is clicked before
    // it is checked.
    QTest::mouseClick(f->grdContribuinte->viewport(), Qt::LeftButton, {},
                      f->grdContribuinte->visualRect(linha).center());
    ASSERT_TRUE(f->btnDarfCodBarras->isEnabled());
    QStringList dados;
    // The waiting notice and the hourglass stay while the screen connects, until SICALC answers.
    bool aguardeAoAbrir = false;
    // Starts with the value that would fail, as the flags around it do, so the test can't pass if
    // the handler never meets the screen.
    bool aguardeConectado = true;
    bool ampulhetaAoAbrir = false;
    // Called for each modal window while the click on the button further down is still being
    // handled. Windows of other types are answered with 0 and left alone.
    TDialogosRoteirizados::Padrao().ResponderJanela([&](QDialog* j) {
        auto* t = qobject_cast<TfrmDarfCodBarras*>(j);
        if (!t)
            return 0;
        dados << t->edCpf->text() << t->edNome->text() << t->edtCodReceita->text();
        // Sampled before the screen is shown, when the connection is still ahead; the second
        // sample is taken after the status says it is connected.
        aguardeAoAbrir = f->AguardeSicalc() && f->AguardeSicalc()->isVisible();
        if (aguardeAoAbrir)
            CapturarTela(*f->AguardeSicalc(), QStringLiteral("DarfAguardeSicalc"));
        ampulhetaAoAbrir = QApplication::overrideCursor() != nullptr;
        t->show();
        // The connection goes on through the event loop, so the status is awaited, for at most 5
        // seconds, instead of being read at once.
        EXPECT_TRUE(
            QTest::qWaitFor([t] { return t->Status() == QStringLiteral("Conectado."); }, 5000))
            << t->Status().toStdString();
        aguardeConectado = f->AguardeSicalc() && f->AguardeSicalc()->isVisible();
        t->close();
        return 0;
    });
    QTest::mouseClick(f->btnDarfCodBarras, Qt::LeftButton);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().TitulosJanelas().contains(
        QStringLiteral("Darf Cód. Barras")));
    EXPECT_EQ(dados, QStringList({CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("0211")}));
    EXPECT_TRUE(aguardeAoAbrir);
    EXPECT_TRUE(ampulhetaAoAbrir);
    EXPECT_FALSE(aguardeConectado);
    // After the screen has closed, both the notice and the cursor override must be gone, or the
    // centre would be left looking busy.
    EXPECT_EQ(f->AguardeSicalc(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TfrmDarfCodBarrasTest, EnderecoNaoConfigurado)
{
    DeclararA();
    // A blank address counts as not configured. It is the second page's address, yet no page at
    // all is opened, so both are checked before the connection starts.
    ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("SicalcWeb"), QStringLiteral(" "));
    auto t = Abrir();
    EXPECT_TRUE(Avisos().contains(QStringLiteral("Endereço não configurado neste computador.")));
    EXPECT_TRUE(sicalc->Abertas.isEmpty());
    EXPECT_FALSE(t->isVisible());
}

TEST_F(TfrmDarfCodBarrasTest, VencimentoNaoOferecidoPerguntaDeNovo)
{
    DeclararA();
    // The page offers two dates and the test picks quota 3, whose entry in the list of due dates
    // is therefore empty.
    datas = 2;
    auto t = Abrir();
    ClicarLinha(*t, 2);
    QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
    EXPECT_TRUE(Avisos().contains(QStringLiteral(
        "Erro na comunicação com o Sicalc (B16), tentar a comunicação novamente ?")));
    // The due date field must stay untouched rather than be filled with an empty text or another
    // quota's date.
    EXPECT_FALSE(sicalc->Campos.contains(QStringLiteral("mVcto")));
    EXPECT_FALSE(t->isVisible());
}

TEST_F(TfrmDarfCodBarrasTest, DarfQueChegaComoPdfBaixado)
{
    DeclararA();
    // The DARF now comes as a downloaded PDF instead of a page. The window and the file in the
    // taxpayer's folder must come out the same, with Q1 in the name because no row was clicked.
    darfBaixada = true;
    auto t = Abrir();
    QTest::mouseClick(t->butGerarDarf, Qt::LeftButton);
    QTest::keyClicks(t->edCaptcha, QStringLiteral("abc"));
    QTest::mouseClick(t->butOK, Qt::LeftButton);
    QPointer<QWidget> janela = t->JanelaDarf();
    ASSERT_TRUE(janela);
    QApplication::processEvents();
    const QString pdf = PastaPdf(CPF_A) + QStringLiteral("/DARF_SICALC_Q1.PDF");
    EXPECT_EQ(PaginasPdf(pdf), 1);
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("lblPdf"))->text(),
              QStringLiteral("PDF salvo em ") + QDir::toNativeSeparators(pdf));
    janela->close();
    // Delivers the pending deletion, so the window is gone before the test ends.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TfrmDarfCodBarrasTest, CodigoDeReceitaDiferente)
{
    DeclararA();
    // Goes through both answers to the question, No first. The code 0190 is saved again in each
    // pass, so that each starts from the same state.
    for (const bool trocar : {false, true}) {
        TDarf darf(exercicio);
        ASSERT_TRUE(darf.Ler().Ok());
        darf.DefinirCodigoReceita(QStringLiteral("0190"));
        ASSERT_TRUE(darf.Salvar().Ok());
        TDialogosRoteirizados::Padrao().Limpar();
        TDialogosRoteirizados::Padrao().Responder(trocar ? RespostaDialogo::Sim
                                                         : RespostaDialogo::Nao);
        auto t = Abrir();
        EXPECT_TRUE(Avisos().contains(QStringLiteral(
            "O código da receita está diferente de 0211. Deseja alterá-lo para este código?")));
        // Read from disk into a new object, so the check covers what was saved and not what the
        // screen holds in memory.
        TDarf lido(exercicio);
        ASSERT_TRUE(lido.Ler().Ok());
        EXPECT_EQ(lido.CodigoReceita(), trocar ? QStringLiteral("0211") : QStringLiteral("0190"));
        // The notice about printing with 0190 belongs to the answer No; after Yes the code is 0211
        // and the notice must not appear.
        EXPECT_EQ(Avisos().contains(
                      QStringLiteral("Os DARF serão impressos com o código de receita 0190")),
                  !trocar);
    }
}
