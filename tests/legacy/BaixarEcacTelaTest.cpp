// The e-CAC download dialog over a stand-in of the portal.

#include "NavegadorEcacFalso.h"

#include <legacy/TExtratoEcac.h>
#include <legacy/telas/TfrmBaixarDeclaracoesECAC.h>

#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>

#include <CapturaTela.h>
#include <TDialogosRoteirizados.h>
#include <TServicosTeste.h>

#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs the e-CAC download dialog against a fake browser and checks the addresses it opens, the
// files it saves and the messages it shows. The fixture's fields are copied into each
// TNavegadorEcacFalso when it is configured; the page made by Extrato then fills the dialog's
// list, and the ticked rows become files under Dados. A test therefore changes those fields before
// calling Buscar, and sets the answers in Dlg before the click that raises the question.
const QString HOST = QStringLiteral("https://ecac.teste");
// Built on first use: the path is another file's static, set only when that file is initialised.
QString Prefixo()
{
    return HOST + TExtratoEcac::CAMINHO_DOWNLOAD;
}
const QString ERRO_LOGIN = QStringLiteral(
    "Erro ao logar no site do eCAC com o certificado digital do contribuinte. Verifique se o "
    "certificado digital selecionado pertence ao contribuinte e tente novamente.");

// Makes a page with one download link per year in two forms: the first has the year right after
// "=", the second at a set distance into its text, so both are tried.
QString Extrato(const QString& ano1, const QString& ano2)
{
    QString linha2 = QStringLiteral("<td><a href=\"") + Prefixo() + QStringLiteral("&x=1");
    // Fills with dots until the text from the td tag on has 131 characters, so ano2 starts at
    // offset 131. A prefix that already went past that length would get no dots and push the year
    // further along.
    while (linha2.size() < 131)
        linha2 += u'.';
    linha2 += ano2 + QStringLiteral("\">baixar</a></td>");
    return QStringLiteral("<html><body>\n<p>Declarações do Imposto de Renda</p>\n<a href=\"")
           + Prefixo() + u'=' + ano1 + QStringLiteral("\">x</a>\n  ") + linha2
           + QStringLiteral("\n</body></html>");
}

class BaixarEcacTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dlg.Limpar();
        ConfiguracoesMaquina().Gravar(TExtratoEcac::CHAVE_ENDERECOS, QStringLiteral("ECAC"), HOST);
        ConfiguracoesMaquina().Gravar(TExtratoEcac::CHAVE_ENDERECOS,
                                      QStringLiteral("ECACServicos"), HOST);
        // The first lambda reads the fields when a browser is configured, not now, so a test can
        // still change Downloads or the page after SetUp. Navegador stays null until there is a
        // browser.
        InstalarEcacFalso(
            Servicos,
            [this](TNavegadorEcacFalso& n) {
                n.Extrato = ExtratoServido;
                n.CpfCertificado = CpfCertificado;
                n.RespondeLogin = RespondeLogin;
                n.Downloads = Downloads;
            },
            &Navegador);
        Tela = std::make_unique<TfrmBaixarDeclaracoesECAC>(TExercicio(2019));
        Tela->edCPF->setText(QStringLiteral("11144477735"));
        Tela->edNome->setText(QStringLiteral("JOSÉ DA SILVA"));
        Tela->DefinirPastaDados(Dados.path());
        Tela->DefinirLimiteDownload(2);
        Tela->DefinirAoBaixar([this](const QString& ano) { Baixados << ano; });
        Tela->show();
    }
    // Sim is set first because the click raises the question about the certificate, and a no there
    // ends the search.
    void Buscar()
    {
        Dlg.Responder(RespostaDialogo::Sim);
        QTest::mouseClick(Tela->butConectarECAC, Qt::LeftButton);
    }

    TServicosTeste Servicos;
    TDialogosRoteirizados& Dlg = TDialogosRoteirizados::Padrao();
    QTemporaryDir Dados;
    TNavegadorEcacFalso* Navegador = nullptr;
    QString ExtratoServido = Extrato(QStringLiteral("2018"), QStringLiteral("2017"));
    QString CpfCertificado = QStringLiteral("111.444.777-35");
    bool RespondeLogin = true;
    // Maps each year to the file name offered for it; ListaEBaixaAsMarcadas shows what each of the
    // two becomes on disk.
    QMap<QString, QString> Downloads{{QStringLiteral("2018"), QStringLiteral("../../a b.DEC")},
                                     {QStringLiteral("2017"), QStringLiteral("decweb.asp")}};
    QStringList Baixados;
    std::unique_ptr<TfrmBaixarDeclaracoesECAC> Tela;
};

}   // namespace

// A no to the certificate question must stop the search before a browser exists, hence the null
// Navegador at the end.
TEST_F(BaixarEcacTela, SemCertificadoNadaAbre)
{
    Dlg.Responder(RespostaDialogo::Nao);
    QTest::mouseClick(Tela->butConectarECAC, Qt::LeftButton);
    EXPECT_EQ(Dlg.Textos().last(),
              QStringLiteral("Essa operação poderá ser executada somente com "
                             "um certificado digital conectado ao computador."));
    EXPECT_EQ(Tela->lblStatus->text(), QStringLiteral("Erro."));
    EXPECT_EQ(Navegador, nullptr);
}

TEST_F(BaixarEcacTela, ListaEBaixaAsMarcadas)
{
    Buscar();
    ASSERT_NE(Navegador, nullptr);
    EXPECT_EQ(Navegador->Abertas.first(), HOST + QStringLiteral("/eCAC/publico/login.aspx"));
    EXPECT_TRUE(
        Navegador->Scripts.first().contains(QStringLiteral("document.loginCert.submit()")));
    ASSERT_EQ(Tela->lvwDeclaracoes->topLevelItemCount(), 2);
    const QTreeWidgetItem* a = Tela->lvwDeclaracoes->topLevelItem(0);
    const QTreeWidgetItem* b = Tela->lvwDeclaracoes->topLevelItem(1);
    EXPECT_EQ(a->text(1), QStringLiteral("2018"));
    EXPECT_EQ(a->text(2), QStringLiteral("2017"));
    EXPECT_EQ(a->text(3), Prefixo() + QStringLiteral("=2018"));
    EXPECT_EQ(b->text(1), QStringLiteral("2017"));
    EXPECT_EQ(b->text(2), QStringLiteral("2016"));
    EXPECT_EQ(Tela->grpDeclaracoes->title(),
              QStringLiteral("2 declarações disponíveis para download no site do eCAC"));
    EXPECT_EQ(Tela->lblStatus->text(), QStringLiteral("Downloads preparados."));
    EXPECT_TRUE(Tela->butDownload->isEnabled());
    CapturarTela(*Tela, QStringLiteral("TfrmBaixarDeclaracoesECAC"));

    // Remembers how many addresses the search opened, so the checks below see only what the
    // download button adds.
    const int abertas = int(Navegador->Abertas.size());
    QTest::mouseClick(Tela->butDownload, Qt::LeftButton);
    EXPECT_EQ(Dlg.Textos().last(),
              QStringLiteral("Deverá ser selecionada no mínimo uma declaração para o download."));
    EXPECT_EQ(Navegador->Abertas.size(), abertas);

    Tela->MarcarTodos(true);
    Dlg.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(Tela->butDownload, Qt::LeftButton);
    // One address per ticked row, in list order. The second ends in "=2017" although the page's
    // link has other text before the year, so the link is not used as written.
    EXPECT_EQ(Navegador->Abertas.mid(abertas), (QStringList{Prefixo() + QStringLiteral("=2018"),
                                                            Prefixo() + QStringLiteral("=2017")}));
    const QDir pasta(Dados.path() + QStringLiteral("/Downloads/eCAC/11144477735"));
    // "../../a b.DEC" loses its folders and its space becomes "_", so it stays in the taxpayer's
    // folder; "decweb.asp" is replaced by a name made of CPF and year.
    EXPECT_EQ(pasta.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("11144477735-2017.DEC"), QStringLiteral("a_b.DEC")}));
    EXPECT_EQ(Baixados, (QStringList{QStringLiteral("2018"), QStringLiteral("2017")}));
    EXPECT_EQ(Tela->lblStatus->text(), QStringLiteral("Download concluído."));
}

TEST_F(BaixarEcacTela, LinkQueResponderPaginaFalha)
{
    // Changed before Buscar, because the browser takes its copy of Downloads when it is
    // configured.
    Downloads[QStringLiteral("2018")] = QString();
    Buscar();
    Tela->lvwDeclaracoes->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Dlg.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(Tela->butDownload, Qt::LeftButton);
    EXPECT_EQ(Tela->lblStatus->text(), QStringLiteral("Erro durante o download."));
    EXPECT_TRUE(Baixados.isEmpty());
    EXPECT_TRUE(Tela->butDownload->isEnabled());
}

// Four searches that differ in page, certificate and login answer. An empty mensagem stands for a
// search that ends well, and only then is titulo compared.
TEST_F(BaixarEcacTela, CasosDaBusca)
{
    const struct
    {
        const char* caso;
        QString extrato;
        QString cpf;
        bool respondeLogin;
        QString mensagem;   // last message ("" none)
        QString titulo;
    } casos[] = {
        {"sem link", QStringLiteral("<p>Declarações do Imposto de Renda</p>"),
         QStringLiteral("111.444.777-35"), true, QString(),
         QStringLiteral("0 declarações disponíveis para download no site do eCAC")},
        {"outro CPF",
         ExtratoServido,
         QStringLiteral("529.982.247-25"),
         true,
         QStringLiteral("O CPF selecionado não confere com o CPF do certificado digital."),
         {}},
        {"ano ilegível",
         Extrato(QStringLiteral("20X8"), QStringLiteral("20X8")),
         QStringLiteral("111.444.777-35"),
         true,
         ERRO_LOGIN,
         {}},
        {"login cancelado",
         ExtratoServido,
         QStringLiteral("111.444.777-35"),
         false,
         QStringLiteral("Excedido o tempo de resposta do eCAC ou certificado digital "
                        "inexistente.\nVerifique a conexão de internet, o certificado digital e "
                        "tente novamente."),
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Dlg.Limpar();
        ExtratoServido = c.extrato;
        CpfCertificado = c.cpf;
        RespondeLogin = c.respondeLogin;
        // Each round gets a new dialog and no browser, so nothing left by the previous case can
        // satisfy the checks.
        Navegador = nullptr;
        Tela = std::make_unique<TfrmBaixarDeclaracoesECAC>(TExercicio(2019));
        Tela->edCPF->setText(QStringLiteral("11144477735"));
        Tela->DefinirPastaDados(Dados.path());
        Tela->show();
        // Counts this round's waits. The fifth closes the login window, if there is one, which
        // ends the wait for a login that is never answered.
        int esperas = 0;
        // The user closes the login window while the site never answers.
        Servicos.Instalar<TFabricaNavegador>(nullptr);
        // Takes the place of the factory from SetUp, so that this round's browser also carries the
        // AoEsperar hook.
        InstalarEcacFalso(
            Servicos,
            [&](TNavegadorEcacFalso& n) {
                n.Extrato = ExtratoServido;
                n.CpfCertificado = CpfCertificado;
                n.RespondeLogin = RespondeLogin;
                n.AoEsperar = [&] {
                    if (++esperas == 5 && Tela->JanelaLogin())
                        Tela->JanelaLogin()->close();
                };
            },
            &Navegador);
        Buscar();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(Tela->grpDeclaracoes->title(), c.titulo);
            EXPECT_EQ(Tela->lblStatus->text(), QStringLiteral("Downloads preparados."));
        } else {
            EXPECT_EQ(Dlg.Textos().last(), c.mensagem);
            EXPECT_EQ(Tela->lblStatus->text(), QStringLiteral("Erro."));
        }
        // Only the case with another taxpayer's certificate, the one whose CPF starts with 529,
        // closes the dialog; the others leave it open.
        EXPECT_EQ(Tela->isVisible(), !c.cpf.startsWith(QStringLiteral("529")));
    }
}

// The dialog has its own frame and close button, and "Fechar" and Escape end it.
TEST_F(BaixarEcacTela, FechaPeloBotaoEPeloEsc)
{
    // With this attribute on, closing would delete the dialog that Tela still owns and the next
    // lines read.
    Tela->setAttribute(Qt::WA_DeleteOnClose, false);   // as the dialog service shows it
    EXPECT_FALSE(Tela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Tela->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    CapturarTela(*Tela, QStringLiteral("TfrmBaixarDeclaracoesECAC"));
    QTest::keyClick(Tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(Tela->isVisible());
    EXPECT_EQ(Tela->result(), QDialog::Rejected);
    Tela->show();
    ASSERT_TRUE(Tela->isVisible());
    QTest::mouseClick(Tela->btnFechar, Qt::LeftButton);
    EXPECT_FALSE(Tela->isVisible());
    EXPECT_EQ(Navegador, nullptr);
}
