// Base forms and progress windows: field navigation, closing, the opener disabled while the gauge
// lives, the step and waiting lines, elapsed time and cancelling.

#include <controls/ExecucaoComProgresso.h>
#include <controls/Ganchos.h>
#include <controls/telas/TFrmMOImprimir.h>
#include <controls/telas/TFrmMOProgresso.h>
#include <controls/telas/TFrmProgresso.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <controls/telas/TrabalhoEmSegundoPlano.h>

#include "ImpressaoQt.h"
#include "TServicosTeste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the base forms and progress windows as a user would, with key presses and mouse clicks,
// and reads the state of their widgets afterwards. Time is not waited for in the gauge tests: a
// replaceable clock and direct calls to the timer method move it on. Cancelling is followed from
// the button to the loop or the background thread that has to stop. Forms created on the stack
// have WA_DeleteOnClose turned off, because closing them would otherwise delete an object the
// stack owns; the first test leaves it on to see the form delete itself.
TEST(TfrmMOFormBase, EnterAvancaEscVolta)
{
    auto* f = new TfrmMOFormBase;
    auto* l = new QVBoxLayout(f);
    QLineEdit* e[3];
    for (auto& x : e) {
        x = new QLineEdit(f);
        l->addWidget(x);
    }
    f->show();
    QApplication::setActiveWindow(f);
    // Qt gives keyboard focus to widgets of the active window, so the hasFocus checks below would
    // fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    e[0]->setFocus();
    QTest::keyClick(e[0], Qt::Key_Return);
    EXPECT_TRUE(e[1]->hasFocus());
    // Key_Enter is the keypad key and Key_Return the main one; both have to advance.
    QTest::keyClick(e[1], Qt::Key_Enter);
    EXPECT_TRUE(e[2]->hasFocus());
    QTest::keyClick(e[2], Qt::Key_Escape);
    EXPECT_TRUE(e[1]->hasFocus());
    EXPECT_TRUE(f->isVisible());   // Esc never closes the form

    QPointer<TfrmMOFormBase> vigia(f);
    f->close();
    // Deletion on close is a posted event and no event loop runs here, so it is delivered by hand.
    // The QPointer turns null once the form is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigia.isNull());
}

// Counts the calls to HabilitaControle, to show that a change of state reaches the override of a
// derived form.
class FormEstado : public TfrmMOFormBase
{
public:
    bool HabilitaControle() override
    {
        ++chamadas;
        return true;
    }
    int chamadas = 0;
};

TEST(TfrmMOFormBase, EstadoChamaHabilitaControleETituloVazioMantemLegenda)
{
    FormEstado f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(f.TemAlteracoesPendentes());
    f.SetEstadoVisualizador(TEstadoVisualizador::evEdicao);
    EXPECT_EQ(f.chamadas, 1);
    EXPECT_TRUE(f.TemAlteracoesPendentes());
    // A form embedded in another (a page of it) makes the outer one report its work too.
    FormEstado externo;
    externo.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* pagina = new QWidget(&externo);
    auto* embutido = new FormEstado;
    // The embedded form sits two levels down, inside a plain page widget, so the outer form has to
    // look beyond its direct children. The parent chain also owns it and deletes it.
    embutido->setParent(pagina);
    EXPECT_FALSE(externo.TemAlteracoesPendentes());
    embutido->SetEstadoVisualizador(TEstadoVisualizador::evInsercao);
    EXPECT_TRUE(externo.TemAlteracoesPendentes());
    embutido->SetEstadoVisualizador(TEstadoVisualizador::evNone);
    EXPECT_FALSE(externo.TemAlteracoesPendentes());
    f.SetTitulo(QStringLiteral("Cadastro"));
    // An empty title is stored, but the window keeps its last caption.
    f.SetTitulo(QString());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro"));
    EXPECT_TRUE(f.Titulo().isEmpty());
}

TEST(TFrmProgresso, ReabilitaQuemAbriuMesmoComRetornoAntecipado)
{
    QWidget opener;
    opener.show();
    auto trabalho = [&opener](bool falhar) {
        // The unique_ptr destroys the gauge on each way out of the lambda, and that is what
        // enables the opener again, with no call needed before an early return.
        auto janela = std::make_unique<TFrmProgresso>(&opener);
        janela->SetMaxValue(10);
        janela->show();
        EXPECT_FALSE(opener.isEnabled());
        // The gauge is a window of its own, so disabling its parent does not disable it.
        EXPECT_TRUE(janela->isEnabled());
        if (falhar)
            return false;   // returns early
        for (int i = 1; i <= 10; ++i)
            janela->IncProgress(i, QStringLiteral("Passo %1").arg(i));
        EXPECT_EQ(janela->GaugeProcesso->value(), 10);
        EXPECT_EQ(janela->lblDisplay->text(), QStringLiteral("Passo 10"));
        return true;
    };
    EXPECT_FALSE(trabalho(true));
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(trabalho(false));
    EXPECT_TRUE(opener.isEnabled());

    // A gauge without an opener must leave unrelated windows alone.
    TFrmProgresso sozinha;
    sozinha.show();
    EXPECT_TRUE(opener.isEnabled());
}

TEST(TFrmMOProgresso, TempoDecorrido)
{
    struct Caso
    {
        qint64 segundos;
        const char16_t* texto;
    };
    // Hours appear from 3600 seconds on: 3787 = 3600 + 3 * 60 + 7 gives 01:03:07. Whole days are
    // dropped, so 86405 seconds shows as 00:05.
    const Caso casos[] = {
        {187, u"Tempo decorrido: 03:07"},       {3599, u"Tempo decorrido: 59:59"},
        {3600, u"Tempo decorrido: 01:00:00"},   {3787, u"Tempo decorrido: 01:03:07"},
        {86400 + 5, u"Tempo decorrido: 00:05"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segundos);
        EXPECT_EQ(TFrmMOProgresso::TextoTempoDecorrido(c.segundos), QString::fromUtf16(c.texto));
    }
}

TEST(TFrmMOProgresso, PontosDeEsperaEPassos)
{
    TFrmMOProgresso p;
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    QDateTime agora(QDate(2026, 3, 10), QTime(14, 0, 0));
    // The lambda holds agora by reference, so each later change to the variable moves the time the
    // form sees.
    p.DefinirRelogio([&agora] { return agora; });
    // The form is never shown, so isVisible would be false for each child; isVisibleTo tells what
    // would show if the form did.
    EXPECT_FALSE(p.lblMensagem01->isVisibleTo(&p));
    EXPECT_TRUE(p.JvAnimate1->isVisibleTo(&p));
    EXPECT_TRUE(p.btnCancelar->isVisibleTo(&p));

    QStringList linhas;
    for (int i = 0; i < 6; ++i) {
        p.tmrProgressoTimer();
        linhas << p.lblAguarde->text();
    }
    // The dots go through 0, 1, 2 and 3 and start over, so the fifth tick repeats the first.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Aguarde "), QStringLiteral("Aguarde ."),
                                   QStringLiteral("Aguarde .."), QStringLiteral("Aguarde ..."),
                                   QStringLiteral("Aguarde "), QStringLiteral("Aguarde .")}));
    agora = agora.addSecs(187);
    p.tmrProgressoTimer();
    EXPECT_EQ(p.lblTempoDecorrido->text(), QStringLiteral("Tempo decorrido: 03:07"));

    p.SetTituloProgresso(QStringLiteral("Contribuintes"));
    p.SetValorMaximo(40);
    EXPECT_EQ(p.lblMensagem03->text(), QStringLiteral("Processando: Contribuintes 0 de 40"));
    EXPECT_EQ(p.prgAguarde->maximum(), 40);
    EXPECT_TRUE(p.tmrProgresso->isActive());
    p.SetValorPosicao(7);
    EXPECT_EQ(p.prgAguarde->value(), 7);
    p.SetValorMaximo(0);
    EXPECT_EQ(p.prgAguarde->maximum(), 0);   // busy bar

    // A message with no title set is dropped, and the line stays empty.
    p.SetMensagem01(QStringLiteral("sem titulo"));
    EXPECT_TRUE(p.lblMensagem01->text().isEmpty());
    // One separator whether the title brings its colon or not.
    for (const char* titulo : {"CPF", "CPF:"}) {
        p.SetTitulo01(QString::fromLatin1(titulo));
        p.SetMensagem01(QStringLiteral("123"));
        EXPECT_EQ(p.lblMensagem01->text(), QStringLiteral("CPF: 123")) << titulo;
    }
    p.SetTitulo02(QStringLiteral("Status:"));
    p.SetMensagem02(QStringLiteral("Fechando"));
    EXPECT_EQ(p.lblMensagem02->text(), QStringLiteral("Status: Fechando"));
    // The clock restarted when the work begins after the questions.
    agora = agora.addSecs(14);
    // Without the restart the last tick would count from the first moment, 187 + 14 + 2 = 203
    // seconds, and show 03:23 in place of 00:02.
    p.ReiniciarTempo();
    agora = agora.addSecs(2);
    p.tmrProgressoTimer();
    EXPECT_EQ(p.lblTempoDecorrido->text(), QStringLiteral("Tempo decorrido: 00:02"));
    EXPECT_TRUE(p.lblMensagem01->isVisibleTo(&p));
    EXPECT_FALSE(p.JvAnimate1->isVisibleTo(&p));
    p.SetCancelarProcesso(false);
    EXPECT_FALSE(p.btnCancelar->isVisibleTo(&p));
}

TEST(TFrmMOProgresso, CancelarParaOLacoNoPasso)
{
    TFrmMOProgresso p;
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    p.show();
    int ultimo = -1;
    const int feitos = ExecutarComProgresso(p, 200, [&](int i) {
        ultimo = i;
        // The click is handled inside the work of step 57. That step still ends and counts, so
        // steps 0 to 57 make 58 done and the bar stops at 58.
        if (i == 57)
            QTest::mouseClick(p.btnCancelar, Qt::LeftButton, {}, QPoint(10, 10));
    });
    EXPECT_EQ(ultimo, 57);
    EXPECT_EQ(feitos, 58);
    EXPECT_TRUE(p.Cancelar());
    EXPECT_TRUE(p.isVisible());   // Cancel only raises the flag
    EXPECT_EQ(p.prgAguarde->maximum(), 200);
    EXPECT_EQ(p.prgAguarde->value(), 58);
}

TEST(TFrmMOImprimir, BotoesEImpressaoRegistrada)
{
    QStringList locais;
    TServicosTeste servicos;
    // The print record is replaced by one that notes the place name, with a "+" added when pago is
    // true. The list is declared before the services, so it outlives the lambda that refers to it.
    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[&](const QString& local, bool pago) {
            locais << local + (pago ? QStringLiteral("+") : QString());
        }}));
    // Re-declares the click handler as public so the test can call it directly.
    class Tela : public TFrmMOImprimir
    {
    public:
        using TFrmMOImprimir::btnImprimirPDFClick;
    };
    Tela t;
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(t.btnImprimirPDF->text(), QStringLiteral("&Imprimir / PDF"));
    EXPECT_EQ(t.btnEnviarEMailPDF->geometry(), QRect(751, 4, 100, 33));
    EXPECT_EQ(t.btnAtualizar->pos(), QPoint(539, 4));
    EXPECT_EQ(t.MOListaArquivoDeclaracao(), nullptr);
    t.btnImprimirPDFClick();
    // One entry without "+" means a single print was recorded, with pago false.
    EXPECT_EQ(locais, QStringList{QStringLiteral("MOImprimir")});
}

}   // namespace

TEST(TrabalhoEmSegundoPlano, RodaForaDaTelaECancelarPedeParada)
{
    // To the end: the work ran on another thread while the window stayed alive.
    const Qt::HANDLE tela = QThread::currentThreadId();
    // Starts equal to the window's thread, so the check below also fails if the work never runs.
    Qt::HANDLE trabalho = tela;
    EXPECT_TRUE(ExecutarEmSegundoPlano(nullptr, QStringLiteral("Localizando"),
                                       [&trabalho](std::stop_token) {
                                           trabalho = QThread::currentThreadId();
                                       }));
    EXPECT_NE(trabalho, tela);

    // "Cancelar" on the progress window: the work is asked to stop and the call says so.
    QTimer::singleShot(100, [] {
        // This runs from a timer while the call below is still busy, so that call has to keep
        // handling events. The window is created inside it, hence the search among the top-level
        // widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TFrmMOProgresso*>(w); p && p->isVisible())
                QTest::mouseClick(p->btnCancelar, Qt::LeftButton);
        }
    });
    bool parou = false;
    EXPECT_FALSE(ExecutarEmSegundoPlano(nullptr, QStringLiteral("Localizando"),
                                        [&parou](std::stop_token parada) {
                                            // Ends only when a stop is requested; a cancel that
                                            // did not reach the token would leave the test
                                            // hanging.
                                            while (!parada.stop_requested())
                                                QThread::msleep(5);
                                            parou = true;
                                        }));
    // The flag is set as the work's last act, so finding it true shows that the call waited for
    // the thread before it returned.
    EXPECT_TRUE(parou);
}
