// The DEC import screen, driven offscreen with a stand-in of the tax program's windows.

#include "JanelasFalsas.h"

#include <legacy/telas/TfrmConverteDEC_XML.h>

#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>

#include <CapturaTela.h>
#include <TDialogosRoteirizados.h>
#include <TServicosTeste.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the DEC import screen from picking a folder to the finished XML, with no real tax program.
// SetUp writes sample DEC files, then replaces each outside step with a function: finding the
// program, starting it, looking for the XML and pausing. Those functions and the fake windows
// share the Xml path, whose file appears only once the fake windows finish. The tests cover
// listing, conversion and sorting, then an empty choice or folder, and last the clipboard route
// used when windows cannot be driven.
const QString CPF = QStringLiteral("11144477735");

// Writes a Latin-1 header with fixed positions: counting from 0, the exercise sits at 8 to 11 and
// the CPF at 21 to 31. The "2018" after the exercise stays the same for every file. A failed
// ASSERT leaves only this helper, not the caller.
void EscreverDec(const QString& caminho, const QString& exercicio, const QString& cpf)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("IRPF    ") + exercicio + QStringLiteral("2018ABCDE") + cpf
             + QStringLiteral("NOME\r\nresto\r\n"))
                .toLatin1());
}

class ConverteDecTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dlg.Limpar();
        ASSERT_TRUE(Pasta.isValid());
        const QDir d(Pasta.path());
        // Two files belong to the screen's CPF, one to another CPF and one has no valid header, so
        // the list must keep exactly two of the four.
        EscreverDec(d.filePath("11144477735-2018.DEC"), "2018", CPF);
        EscreverDec(d.filePath("11144477735-2016.DEC"), "2016", CPF);
        EscreverDec(d.filePath("52998224725-2018.DEC"), "2018", QStringLiteral("52998224725"));
        QFile lixo(d.filePath("lixo.DEC"));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\r\n");
        lixo.close();
        Xml = d.filePath("declaracao.xml");

        // Only 2018 has a program folder; the empty answer for 2016 is what leads to the "não está
        // instalado" message.
        Ambiente.PastaPrograma = [](const QString& ano) {
            return ano == QStringLiteral("2018") ? QStringLiteral("/irpf2018") : QString();
        };
        // Starting the program opens a fake window titled with the year, such as "IRPF 2018", and
        // Iniciados counts the starts.
        Ambiente.IniciarPrograma = [this](const QString&, const QString& ano) {
            ++Iniciados;
            Janelas.Abrir(QStringLiteral("IRPF ") + ano);
            return true;
        };
        // Answers empty until the file exists, so the import cannot see an XML before AoTerminar
        // below has written it.
        Ambiente.ArquivoDeclaracao = [this](const QString&, const QString&) {
            return QFile::exists(Xml) ? Xml : QString();
        };
        // No real pauses and one-second limits keep a wait that never succeeds from stalling the
        // tests.
        Ambiente.Pausa = [](int) {};
        Ambiente.LimiteJanelaSegundos = 1;
        Ambiente.LimiteXmlSegundos = 1;
        Janelas.AoTerminar = [this] {
            QFile f(Xml);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<x/>");
        };

        Tela.edtCPF->setText(CPF);
        Tela.edtContribuinte->setText(QStringLiteral("JOSÉ DA SILVA"));
        Tela.DefinirImportacao(&Janelas, Ambiente);
        Tela.show();
    }
    void EscolherPasta()
    {
        // The scripted answer is one file's path, yet the list then shows its neighbours too: the
        // folder is what gets listed.
        Dlg.ResponderCaminho(QDir(Pasta.path()).filePath("11144477735-2018.DEC"));
        QTest::mouseClick(Tela.SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(Tela.butLista, Qt::LeftButton);
    }

    TServicosTeste Servicos;
    TDialogosRoteirizados& Dlg = TDialogosRoteirizados::Padrao();
    QTemporaryDir Pasta;
    QString Xml;
    TJanelasFalsas Janelas;
    TAmbienteImportacaoDec Ambiente;
    int Iniciados = 0;
    // Declared last so that it is destroyed first, while the fake windows it points to still
    // exist.
    TfrmConverteDEC_XML Tela{TExercicio(2025)};
};

}   // namespace

TEST_F(ConverteDecTela, ListaSoOsDoCpfEConverte)
{
    EXPECT_FALSE(Tela.butConverte->isEnabled());
    EscolherPasta();
    // Rows come in exercise order, 2016 before 2018, although the 2018 file was written first.
    ASSERT_EQ(Tela.grdArquivos->rowCount(), 2);
    EXPECT_EQ(Tela.grdArquivos->item(0, 1)->text(), QStringLiteral("2016"));
    EXPECT_EQ(Tela.grdArquivos->item(1, 1)->text(), QStringLiteral("2018"));
    EXPECT_EQ(Tela.grdArquivos->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(Tela.butConverte->isEnabled());
    CapturarTela(Tela, QStringLiteral("TfrmConverteDEC_XML"));

    Dlg.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(Tela.butConverte, Qt::LeftButton);
    // The missing 2016 program leaves that row's status blank and does not stop the 2018 row from
    // being converted.
    EXPECT_EQ(Tela.grdArquivos->item(0, 3)->text(), QString());
    EXPECT_EQ(Tela.grdArquivos->item(1, 3)->text(), QStringLiteral("XML Ok"));
    const QStringList textos = Dlg.Textos();
    // Guards the mid() below, which compares just the last three messages.
    ASSERT_GE(textos.size(), 3);
    EXPECT_EQ(
        textos.mid(textos.size() - 3),
        (QStringList{QStringLiteral("Confirma a conversão dos arquivos listados ?"),
                     QStringLiteral("O programa do IRPF do exercício de 2016 não está instalado."),
                     QStringLiteral("Processo finalizado.")}));
    EXPECT_EQ(Iniciados, 1);
    EXPECT_EQ(Janelas.Contar(QStringLiteral("Enter")), 4);

    // A header click sorts by that column, a second one the other way; the tick column by tick.
    QHeaderView* cabecalho = Tela.grdArquivos->horizontalHeader();
    const auto clicarCabecalho = [cabecalho](int coluna) {
        // Mouse events of a header view arrive at its viewport, and the section position is in
        // viewport coordinates; the 5 pixels put the click inside the section.
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                          QPoint(cabecalho->sectionViewportPosition(coluna) + 5, 5));
    };
    const auto exercicios = [this] {
        return QStringList{Tela.grdArquivos->item(0, 1)->text(),
                           Tela.grdArquivos->item(1, 1)->text()};
    };
    // The first click gives ascending order, which looks the same as the starting one; the second
    // reverses it to 2018, 2016.
    clicarCabecalho(1);
    clicarCabecalho(1);
    EXPECT_EQ(exercicios(), (QStringList{QStringLiteral("2018"), QStringLiteral("2016")}));
    // After that reversal 2016 is in row 1. Once unticked it sorts ahead of the ticked 2018, so
    // the rows change places again.
    Tela.grdArquivos->item(1, 0)->setCheckState(Qt::Unchecked);   // 2016's
    clicarCabecalho(0);
    EXPECT_EQ(exercicios(), (QStringList{QStringLiteral("2016"), QStringLiteral("2018")}));
}

TEST_F(ConverteDecTela, NadaMarcadoOuPastaSemDec)
{
    EscolherPasta();
    // With no row ticked the click must stop at the warning: no confirmation is asked and no key
    // reaches the fake windows.
    Tela.MarcarTodos(false);
    QTest::mouseClick(Tela.butConverte, Qt::LeftButton);
    EXPECT_EQ(Dlg.Textos().last(), QStringLiteral("É necessário selecionar ao menos um arquivo."));
    EXPECT_FALSE(
        Dlg.Textos().contains(QStringLiteral("Confirma a conversão dos arquivos listados ?")));
    EXPECT_TRUE(Janelas.Teclas.isEmpty());

    QTemporaryDir vazia;
    // The first folder's rows are still listed and the button enabled, so this also checks that
    // listing an empty folder clears both.
    Tela.edtCaminho->setText(vazia.path() + u'/');
    QTest::mouseClick(Tela.butLista, Qt::LeftButton);
    EXPECT_EQ(Tela.grdArquivos->rowCount(), 0);
    EXPECT_FALSE(Tela.butConverte->isEnabled());
}

TEST_F(ConverteDecTela, SemCamadaDeJanelasCopiaOCaminho)
{
    // Changed on the object the screen already points to, so DefinirImportacao need not be called
    // again.
    Janelas.FDisponivel = false;
    EscolherPasta();
    // Unticks 2016, leaving the 2018 path as the only one that can end up on the clipboard.
    Tela.grdArquivos->item(0, 0)->setCheckState(Qt::Unchecked);
    Dlg.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(Tela.butConverte, Qt::LeftButton);
    EXPECT_TRUE(
        QApplication::clipboard()->text().endsWith(QStringLiteral("11144477735-2018.DEC")));
    EXPECT_TRUE(Dlg.Textos().contains(QStringLiteral(
        "No programa do IRPF 2018, tecle Ctrl+T e cole o caminho do arquivo (já copiado).")));
    // The program is still started; only the typing is left to the user.
    EXPECT_EQ(Iniciados, 1);
}
