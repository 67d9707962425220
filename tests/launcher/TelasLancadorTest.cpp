// The launcher's windows: the welcome slides (pages, dots, the two buttons in one place) and the
// question window over an earlier download; both driven with clicks and keys.

#include "BaseLancador.h"
#include "CapturaTela.h"
#include "FilhoPorNome.h"

#include <launcher/telas/TFrmBoasVindasFiscor.h>
#include <launcher/telas/TfrmAutoUpdate.h>

#include <QFontMetrics>
#include <QStackedWidget>
#include <QTest>

namespace {

// Drives the launcher's dialogs with simulated input and checks what the clicks and keys leave
// behind. The first test uses the welcome dialog alone, following it by page number, dot colours
// and visible button. The TelasLancadorTest cases share the BaseLancador fixture; two of them
// script the dialog's answer through dialogos, call Executar and then read the recorded program
// starts from gravador. Answers and server replies have to be set before Executar, since the
// dialog opens inside that call.
TEST(BoasVindasTest, AvancarAteOFimEVoltarPeloPonto)
{
    TFrmBoasVindasFiscor w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* avancar = Filho<QAbstractButton>(w, "btnAvancar");
    auto* comecar = Filho<QAbstractButton>(w, "btnVamosComecar");
    ASSERT_TRUE(avancar && comecar);
    EXPECT_EQ(w.PaginaAtual(), 1);
    EXPECT_EQ(w.CorPonto(1), QColor(0, 145, 72));
    CapturarTela(w, QStringLiteral("boasvindas"));

    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(avancar, Qt::LeftButton);
    EXPECT_EQ(w.PaginaAtual(), 5);
    EXPECT_FALSE(avancar->isVisible());
    EXPECT_TRUE(comecar->isVisible());
    EXPECT_EQ(comecar->text(), QStringLiteral("   Vamos começar"));
    // Only one of the two buttons is visible at a time, so equal geometry means the last one takes
    // over without moving.
    EXPECT_EQ(comecar->geometry(), avancar->geometry());
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(w.CorPonto(p),
                  p == 5 ? TFrmBoasVindasFiscor::COR_ATUAL : TFrmBoasVindasFiscor::COR_OUTRAS)
            << p;

    // The dot jumps from page 5 straight to page 2, which must also undo the button swap and
    // recolour both dots.
    QTest::mouseClick(Filho<QWidget>(w, "ponto2"), Qt::LeftButton);
    EXPECT_EQ(w.PaginaAtual(), 2);
    EXPECT_TRUE(avancar->isVisible());
    EXPECT_FALSE(comecar->isVisible());
    EXPECT_EQ(w.CorPonto(2), QColor(0, 145, 72));
    EXPECT_EQ(w.CorPonto(5), QColor(128, 128, 128));

    // Within 1366 x 768, and the last button's caption with its picture inside the button.
    EXPECT_LE(w.width(), 1366);
    EXPECT_LE(w.height(), 768);
    EXPECT_LT(QFontMetrics(comecar->font()).horizontalAdvance(comecar->text()) + 24 + 8,
              comecar->width());

    w.IrPara(5);
    CapturarTela(w, QStringLiteral("boasvindas-fim"));
    QTest::mouseClick(comecar, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

using TelasLancadorTest = BaseLancador;

// Escape and the final button must both end in the same single start of the main program. The ini
// file is removed once, before the loop, so the second round expects the welcome dialog again even
// after a complete first run.
TEST_F(TelasLancadorTest, PrimeiroInicioMostraBoasVindasEContinuaComoForFechado)
{
    QFile::remove(raiz.Em(QStringLiteral("FiscorCFG.ini")));
    ResponderCentral(RespostaSemVersao());
    const std::function<int(QDialog*)> formas[] = {
        [](QDialog* j) {
            j->show();
            QTest::keyClick(j, Qt::Key_Escape);
            return j->result();
        },
        [](QDialog* j) {
            j->show();
            auto* w = static_cast<TFrmBoasVindasFiscor*>(j);
            w->IrPara(5);
            QTest::mouseClick(j->findChild<QAbstractButton*>(QStringLiteral("btnVamosComecar")),
                              Qt::LeftButton);
            return j->result();
        },
    };
    // The checks compare whole lists, so titles and starts recorded in the first round would make
    // the second one fail.
    for (const auto& fechar : formas) {
        dialogos.Limpar();
        gravador.Inicios.clear();
        dialogos.ResponderJanela(fechar);
        Executar();
        EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Bem-vindo ao Fiscor")});
        EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
    }
}

TEST_F(TelasLancadorTest, PerguntaSoSaiPelosBotoes)
{
    int sim = 0;
    int nao = 0;
    // The first callback returns false on its first call (1 > 1) and would return true from the
    // second on; that false makes the dialog go back to its question.
    TfrmAutoUpdate w(
        raiz.Caminho(), [&] { return ++sim > 1; }, [&] { ++nao; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.size(), QSize(478, 387));
    CapturarTela(w, QStringLiteral("pergunta-atualizacao"));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());

    // A download that failed: the question again.
    auto* btnSim = Filho<QAbstractButton>(w, "BtnSim");
    QTest::mouseClick(btnSim, Qt::LeftButton);
    EXPECT_EQ(sim, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(btnSim->isVisible());
    EXPECT_FALSE(Filho<QWidget>(w, "lblMsgAtualizacao")->isVisible());

    QTest::mouseClick(Filho<QAbstractButton>(w, "btnNao"), Qt::LeftButton);
    EXPECT_EQ(nao, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TelasLancadorTest, NaoNaPerguntaIniciaOPrincipal)
{
    ResponderCentral(RespostaNovaVersao(servidor.Endereco(QStringLiteral("/v/i.exe"))));
    // The contents serve as a mark: reading "anterior" back at the end shows that answering no
    // left the earlier file untouched.
    raiz.CriarArquivo(QStringLiteral("programa/Update/Fiscor_AutoUpdate.exe"), "anterior");
    dialogos.ResponderJanela([](QDialog* j) {
        j->show();
        QTest::mouseClick(j->findChild<QAbstractButton*>(QStringLiteral("btnNao")),
                          Qt::LeftButton);
        return j->result();
    });
    Executar();
    EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
    EXPECT_EQ(Ler(Update()), QByteArray("anterior"));
    // Nothing was downloaded.
    for (const auto& p : servidor.Pedidos())
        EXPECT_EQ(p.caminho, QStringLiteral("/central"));
}

}   // namespace
