// The small shell windows: message lines, news and remote-access links, the web desktop in the
// browser (web addresses only) and the about picture.

#include <controls/Ganchos.h>
#include <controls/telas/TFrmInformativoFiscor.h>
#include <controls/telas/TFrmMensagem.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TfrmMsgAcessoRemoto.h>
#include <controls/telas/TfrmPontelar.h>
#include <controls/telas/TfrmSobre.h>

#include "../online/NavegadorFalso.h"
#include "CapturaTela.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/telas/TDialogosQt.h>

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Opens each small window, clicks its buttons and checks what reached the dialog service, which is
// a scripted one that records messages, addresses and windows. The fixture installs a source that
// gives a fixed example address for each kind of link, and a test can install another to replace
// it. The web desktop is tried both with and without an embedded browser, which is a fake whose
// callbacks the test calls itself. The scripted service is shared by all tests, so SetUp clears it
// first, and tests clear it again midway when they count from zero.
class JanelasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogos().Limpar();
        servicos.Instalar(
            std::make_shared<TFonteEnderecos>(TFonteEnderecos{[](EnderecoFabricante e) {
                // Each kind listed has its own address, so a window that asks for the wrong one
                // fails its test. A value outside the list gets an empty string, which the windows
                // treat as not configured.
                switch (e) {
                case EnderecoFabricante::AreaTrabalhoWeb:
                    return QStringLiteral("https://web.exemplo.com.br/");
                case EnderecoFabricante::AcessoRemoto:
                    return QStringLiteral("https://suporte.exemplo.com.br/remoto");
                case EnderecoFabricante::ArtigoNovidades:
                    return QStringLiteral("https://ajuda.exemplo.com.br/novidades");
                case EnderecoFabricante::AjudaDashboard:
                    return QStringLiteral("https://ajuda.exemplo.com.br/dashboard");
                }
                return QString();
            }}));
    }
    TServicosTeste servicos;
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    // Presses near the top left corner of the button, not at its centre, which is where QTest
    // clicks when no point is given.
    static void Clicar(TMOFlatButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

TEST_F(JanelasTest, MensagemMostraAsLinhasEFecha)
{
    TFrmMensagem m;
    m.SetMensagem({QStringLiteral("Erro na integração:"), QStringLiteral("CPF 123")});
    m.show();
    EXPECT_EQ(m.memMensagem->toPlainText(), QStringLiteral("Erro na integração:\nCPF 123"));
    // The cursor at position 0 keeps a long message showing from its first line, not its last.
    EXPECT_EQ(m.memMensagem->textCursor().position(), 0);
    EXPECT_TRUE(m.memMensagem->isReadOnly());
    Clicar(m.btnFechar);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.result(), QDialog::Accepted);
}

TEST_F(JanelasTest, NovidadesAbreOArtigoEFicaAberta)
{
    TFrmInformativoFiscor n(QStringLiteral("Novidade: declaração pré-preenchida."));
    n.show();
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(n.txtNovidade->toPlainText(),
              QStringLiteral("Novidade: declaração pré-preenchida."));
    Clicar(n.btnSaibaMais);
    EXPECT_EQ(dialogos().Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://ajuda.exemplo.com.br/novidades"))});
    // The link leaves the news open; it is the OK button that closes the window.
    EXPECT_TRUE(n.isVisible());
    Clicar(n.btnOK);
    EXPECT_EQ(n.result(), 1);
}

TEST_F(JanelasTest, NovidadesCabemNaJanelaSemSobrarCaixaVazia)
{
    const QString texto = QStringList{QStringLiteral("Não será mais necessário instalar "),
                                      QStringLiteral("anualmente novas versões do Fiscor."),
                                      QString(),
                                      QStringLiteral("Os anos/exercícios a partir de 2025 "),
                                      QStringLiteral("serão adicionados automaticamente "),
                                      QStringLiteral("nesta mesma versão do Fiscor, bastando "),
                                      QStringLiteral("apenas mantê-lo atualizado")}
                              .join(u'\n');
    TFrmInformativoFiscor n(texto);
    n.show();
    QTextBrowser& t = *n.txtNovidade;
    // The height the laid-out text needs. The viewport must hold it with no scroll bar, yet exceed
    // it by no more than 20 pixels: text of 150 allows a viewport from 150 to 170.
    const int altura = static_cast<int>(t.document()->size().height());
    // All of the text shows, and the box is not much taller than the text.
    EXPECT_LE(altura, t.viewport()->height());
    EXPECT_LE(t.viewport()->height(), altura + 20);
    EXPECT_FALSE(t.verticalScrollBar()->isVisible());
    // The window has to fit whole on a 1366 x 768 screen.
    EXPECT_LE(n.width(), 1366);
    EXPECT_LE(n.height(), 768);
    CapturarTela(n, QStringLiteral("TFrmInformativoFiscor"));
}

TEST_F(JanelasTest, AcessoRemotoAbreAPaginaEFecha)
{
    TfrmMsgAcessoRemoto a;
    a.show();
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Acesso Remoto"));
    EXPECT_TRUE(a.lblLinha2->text().startsWith(QStringLiteral("Em seguida abra")));
    Clicar(a.btnOk);
    EXPECT_EQ(dialogos().Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://suporte.exemplo.com.br/remoto"))});
    // Unlike the news window, this one closes as soon as its link has been opened.
    EXPECT_EQ(a.result(), QDialog::Accepted);
}

TEST_F(JanelasTest, AreaDeTrabalhoWebNoNavegadorSoComEnderecoWeb)
{
    TfrmPontelar p;
    p.show();
    // Set beforehand so that the check after the click proves the button cleared it.
    p.lCancel = true;
    Clicar(p.btnAbrir);
    EXPECT_FALSE(p.lCancel);
    // The page and its query are added to the configured address, whose final slash is not
    // doubled.
    EXPECT_EQ(dialogos().Enderecos(),
              QList<QUrl>{QUrl(
                  QStringLiteral("https://web.exemplo.com.br/#/main?sysname=tarvel_fiscor"))});
    dialogos().Limpar();
    struct Caso
    {
        const char* endereco;
        bool abre;
    };
    // The scheme decides: http and https open, others do not. "cmd.exe /c del *.*" has no scheme
    // at all and is refused as well.
    const Caso casos[] = {
        {"https://portal.exemplo.com.br/x?a=1", true},
        {"http://exemplo.com.br", true},
        {"file:///bin/sh", false},
        {"cmd.exe /c del *.*", false},
        {"javascript:alert(1)", false},
        {"ftp://exemplo.com.br/a", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.endereco);
        EXPECT_EQ(p.AbrirJanelaExterna(QUrl(QString::fromLatin1(c.endereco))), c.abre);
    }
    // The list was cleared before the loop, so the two entries are the two accepted rows and the
    // refused ones left no trace.
    EXPECT_EQ(dialogos().Enderecos().size(), 2);
}

TEST_F(JanelasTest, AreaDeTrabalhoWebDentroDoProgramaJanelasNoNavegador)
{
    TNavegadorFalso* navegador = nullptr;
    // The pointer is filled when a window creates its browser, which is why it is checked after
    // the TfrmPontelar below is built.
    InstalarNavegadorFalso(servicos, &navegador);
    TfrmPontelar p;
    ASSERT_NE(navegador, nullptr);
    ASSERT_EQ(p.Navegador(), navegador);
    // Creating the window loads nothing; the page is opened when it is first shown.
    EXPECT_TRUE(navegador->Abertas.isEmpty());
    p.lCancel = true;
    p.show();
    // The page opens inside the program, once; showing the tab again keeps it where it is.
    EXPECT_FALSE(p.lCancel);
    EXPECT_EQ(navegador->Abertas, QStringList{QStringLiteral(
                                      "https://web.exemplo.com.br/#/main?sysname=tarvel_fiscor")});
    EXPECT_TRUE(navegador->Visao()->isVisibleTo(&p));
    p.hide();
    p.show();
    // Showing it again must not load the page a second time, or the user would lose their place in
    // it.
    EXPECT_EQ(navegador->Abertas.size(), 1);
    EXPECT_TRUE(dialogos().Enderecos().isEmpty());

    // A window the page opens never shows: its address goes to the default browser.
    ASSERT_TRUE(navegador->ReceberJanela);
    auto janela = std::make_unique<TNavegadorFalso>(nullptr);
    // Ownership moves to the receiver on the next line, so a plain pointer is kept to reach the
    // new browser afterwards. It stays valid only while the receiver keeps that browser alive.
    TNavegadorFalso* nova = janela.get();
    navegador->ReceberJanela(std::move(janela));
    ASSERT_TRUE(nova->AntesNavegar);
    // False refuses the navigation in the new browser; the address is handed to the dialog service
    // during the same call.
    EXPECT_FALSE(nova->AntesNavegar(QUrl(QStringLiteral("https://portal.exemplo.com.br/doc"))));
    EXPECT_EQ(dialogos().Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://portal.exemplo.com.br/doc"))});
    // The button still opens the web desktop in the default browser.
    Clicar(p.btnAbrir);
    // One address came from the page's new window and one from the button.
    EXPECT_EQ(dialogos().Enderecos().size(), 2);
    // The page closing its browser marks the page cancelled.
    ASSERT_TRUE(navegador->AoFechar);
    navegador->AoFechar();
    EXPECT_TRUE(p.lCancel);
    CapturarTela(p, QStringLiteral("TfrmPontelar"));
}

TEST_F(JanelasTest, EnderecosNaoConfiguradosDizemPorque)
{
    // No maker's address on this computer: each button says so and opens nothing.
    servicos.Instalar(std::make_shared<TFonteEnderecos>(
        TFonteEnderecos{[](EnderecoFabricante) { return QString(); }}));
    TNavegadorFalso* navegador = nullptr;
    // A browser is available here, so the null Navegador below comes from the missing address and
    // not from a missing browser.
    InstalarNavegadorFalso(servicos, &navegador);
    const QString aviso = QStringLiteral("Endereço não configurado neste computador.");
    {
        TfrmPontelar p;
        p.show();
        EXPECT_EQ(p.Navegador(), nullptr);   // nothing to show inside the program
        EXPECT_TRUE(p.lblInfo->text().contains(QStringLiteral("não está configurada")));
        Clicar(p.btnAbrir);
        EXPECT_EQ(dialogos().Textos(), QStringList{aviso});
    }
    dialogos().Limpar();
    {
        TFrmInformativoFiscor n(QStringLiteral("Novidade"));
        n.show();
        Clicar(n.btnSaibaMais);
        EXPECT_TRUE(n.isVisible());
    }
    {
        TfrmMsgAcessoRemoto a;
        a.show();
        Clicar(a.btnOk);
        // The window closes as accepted even when there was no address to open.
        EXPECT_EQ(a.result(), QDialog::Accepted);
    }
    // One warning from each of the two windows above; the one from the web desktop was cleared
    // before them.
    EXPECT_EQ(dialogos().Textos(), (QStringList{aviso, aviso}));
    EXPECT_TRUE(dialogos().Enderecos().isEmpty());
}

TEST_F(JanelasTest, SobreMostraAFiguraQuandoExiste)
{
    TRaizTemporaria raiz;
    // The opening window's data folder, not the year model's: the picture of the model's year
    // is never shown.
    const QString pasta = raiz.CriarPasta(QStringLiteral("2021"));
    // The test proves nothing if both folders are the same, so it stops here in that case.
    ASSERT_NE(pasta, DIR_P());
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    // CriarPasta is given paths relative to the temporary root, so the model year's folder is
    // first made relative to it.
    raiz.CriarPasta(QDir(raiz.Caminho()).relativeFilePath(DIR_P() + QStringLiteral("/IMAGENS")));
    ASSERT_TRUE(figura.save(DIR_P() + QStringLiteral("/IMAGENS/Sobre.jpg")));
    {
        TfrmSobre s(pasta);
        s.show();
        EXPECT_EQ(s.size(), QSize(630, 500));
        // A picture exists at this point, but in the model year's folder, so the window must stay
        // without one.
        EXPECT_FALSE(s.imgSobre->isVisible());
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Sobre o Tarvel Fiscor"));
    }
    raiz.CriarPasta(QStringLiteral("2021/IMAGENS"));
    ASSERT_TRUE(figura.save(pasta + QStringLiteral("/IMAGENS/Sobre.jpg")));
    TfrmSobre s(pasta);
    s.show();
    EXPECT_TRUE(s.imgSobre->isVisible());
    EXPECT_EQ(s.imgSobre->pos(), QPoint(0, 0));
    // The picture keeps its own 40 x 30 pixels and is not stretched to the 630 x 500 window.
    EXPECT_EQ(s.imgSobre->pixmap().size(), QSize(40, 30));
}

TEST_F(JanelasTest, SobreDizOProdutoAVersaoOFabricanteEOQt)
{
    TfrmSobre s(DIR_P());
    s.show();
    const QStringList linhas = s.lblProduto->text().split(u'\n');
    // Comparing the whole list also fixes the order and the number of lines. The Qt line uses
    // qVersion(), the version of the library loaded at run time.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("Tarvel Fiscor"), QStringLiteral("Versão ") + Versao(),
                           QStringLiteral("Tarvel Tecnologia"),
                           QStringLiteral("Qt ") + QString::fromLatin1(qVersion())}));
    // The box and every title give one version, the program's own.
    EXPECT_TRUE(Titulo().endsWith(linhas.value(1)));
    EXPECT_NE(Versao(), QStringLiteral("1.0.0.0"));
    EXPECT_TRUE(s.lblProduto->isVisible());
    EXPECT_TRUE(s.rect().contains(s.lblProduto->geometry()));
    // A label lower than its size hint would cut off lines, even while lying inside the window.
    EXPECT_GE(s.lblProduto->height(), s.lblProduto->sizeHint().height());
    CapturarTela(s, QStringLiteral("TfrmSobre"));
}

TEST_F(JanelasTest, ServicoRoteirizadoRegistraJanelasSemBloquear)
{
    TfrmSobre s(DIR_P());
    // The scripted answer serves one window: the first call returns its 7, and the second finds
    // none left and returns 0.
    dialogos().ResponderJanela([](QDialog* j) {
        j->show();
        return 7;
    });
    EXPECT_EQ(Dialogos().ExibirJanela(&s), 7);
    EXPECT_EQ(Dialogos().ExibirJanela(&s), 0);   // nothing scripted: not shown
    // Both calls are recorded, including the one whose window was not shown.
    EXPECT_EQ(dialogos().TitulosJanelas(), (QStringList{QStringLiteral("Sobre o Tarvel Fiscor"),
                                                        QStringLiteral("Sobre o Tarvel Fiscor")}));
}

TEST_F(JanelasTest, ServicoRealRecusaEnderecoQueNaoEhWeb)
{
    // The real service is used here in place of the scripted one. Each address below has to be
    // refused, so no browser starts during the test.
    TDialogosQt real;
    EXPECT_FALSE(real.AbrirEndereco(QUrl(QStringLiteral("file:///bin/sh"))));
    EXPECT_FALSE(real.AbrirEndereco(QUrl(QStringLiteral("calc.exe"))));
    // The scheme is right but there is no host, so checking the scheme alone would let it through.
    EXPECT_FALSE(real.AbrirEndereco(QUrl(QStringLiteral("https://"))));
    // A null window gives 0, the same answer as a window that was not shown.
    EXPECT_EQ(real.ExibirJanela(nullptr), 0);
}

}   // namespace
