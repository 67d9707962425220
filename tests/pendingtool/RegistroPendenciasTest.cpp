// The pending-items tool: the taxpayers of the 2015 tax program's index, and the item that
// "Gravar" appends to the notebook of the taxpayer chosen at that moment.

#include "CapturaTela.h"
#include "FilhoPorNome.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <pendingtool/TRegistroPendencias.h>
#include <pendingtool/telas/TfrmPrincipal.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The attributes of each Pendencia of a notebook, and the sections it has.
struct TCaderno
{
    // Names stay in document order and repeats are kept, so comparing this list checks the order
    // of the sections as well as their presence.
    QStringList secoes;
    QList<QXmlStreamAttributes> pendencias;
};

// A file that cannot be opened gives an empty TCaderno, and malformed XML ends the loop with what
// was read until then, so callers check the sizes before they index.
TCaderno LerCaderno(const QString& arquivo)
{
    TCaderno c;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        // End tags carry the same names as start tags; letting them through would record each
        // element twice.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The names are compared whole, so the container "Pendencias" is not taken for an item and
        // lands among the sections, while the outer "Contribuinte" is left out of both lists.
        if (xml.name() == QLatin1String("Pendencia"))
            c.pendencias.append(xml.attributes());
        else if (xml.name() != QLatin1String("Contribuinte"))
            c.secoes.append(xml.name().toString());
    }
    return c;
}

// Each test gets its own temporary root, settings and index. SetUp only prepares the disk; the
// window is opened by Abrir(), so a test can still alter the files before the window exists.
class RegistroPendenciasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are stored inside the temporary root, so raiz must exist before this call;
        // as a member it is built before SetUp runs.
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                                      QStringLiteral("PastaProgramasRFB"),
                                      raiz.CriarPasta(QStringLiteral("ProgramasRFB")));
        dados = raiz.CriarPasta(QStringLiteral("dados2015"));
        // The empty value name writes the default value of the key, which here holds the data
        // folder of 2015.
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2015\\DIR_P"),
                                      QString(), dados);
        // Created in advance because one test takes away its write permission and another expects
        // to find it still empty.
        raiz.CriarPasta(QStringLiteral("dados2015/Dados"));
        raiz.CriarArquivo(
            QStringLiteral("ProgramasRFB/IRPF2015/aplicacao/dados/idDeclaracoes.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>"
            "<item cpf=\"111.444.777-35\" nome=\"Ana\" numReciboTransmitido=\"\"/>"
            "<item cpf=\"529.982.247-25\" nome=\"Beto\" numReciboTransmitido=\"\"/>"
            "</declaracoes>");
    }

    // The window, shown and active, with its fields.
    void Abrir()
    {
        // Built here and not in SetUp, since the scripted dialogs and the index on disk must
        // already be in the state the test wants.
        janela = std::make_unique<TfrmPrincipal>(TExercicio(2015), dialogos);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        contribuinte = Filho<QComboBox>(*janela, "cbxContribuinte");
        documento = Filho<QLineEdit>(*janela, "edDocumento");
        observacao = Filho<QPlainTextEdit>(*janela, "edObservacao");
        gravar = Filho<QAbstractButton>(*janela, "btnGravar");
    }

    // Takes the CPF as bare digits, although the index and the combo box show it with punctuation:
    // "529.982.247-25" is kept in Dados/52998224725.xml.
    QString Caderno(const char* cpf) const
    {
        return dados + QStringLiteral("/Dados/") + QString::fromUtf8(cpf) + QStringLiteral(".xml");
    }

    // Members are destroyed in reverse order, so the window goes first, then the dialogs handed to
    // it, and the temporary root last. Keep this order when adding members.
    TRaizTemporaria raiz;
    TDialogosRoteirizados dialogos;
    QString dados;
    std::unique_ptr<TfrmPrincipal> janela;
    // These four point into janela, which outlives their use; they are null until Abrir() has
    // filled them and are not deleted here.
    QComboBox* contribuinte = nullptr;
    QLineEdit* documento = nullptr;
    QPlainTextEdit* observacao = nullptr;
    QAbstractButton* gravar = nullptr;
};

TEST_F(RegistroPendenciasTest, PendenciaVaiParaOContribuinteEscolhidoAoGravar)
{
    Abrir();
    // An ASSERT that fails inside Abrir() leaves only that function, so the test checks the
    // pointers itself before using them.
    ASSERT_TRUE(contribuinte && documento && observacao && gravar);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Registro de Pendências"));
    EXPECT_EQ(janela->size(), QSize(416, 244));
    ASSERT_EQ(contribuinte->count(), 2);
    EXPECT_EQ(contribuinte->itemText(0), QStringLiteral("111.444.777-35 - Ana"));
    EXPECT_EQ(contribuinte->itemText(1), QStringLiteral("529.982.247-25 - Beto"));
    EXPECT_FALSE(gravar->isEnabled());

    // Ana, "RG", the field left; then Beto; then "Gravar".
    contribuinte->setCurrentIndex(0);
    documento->setFocus();
    QTest::keyClicks(documento, QStringLiteral("RG"));
    QTest::keyClicks(observacao, QStringLiteral("Copia autenticada"));
    EXPECT_TRUE(gravar->isEnabled());
    // The choice changes after the text was typed, so an item tied to the taxpayer selected during
    // typing would end up in the wrong notebook.
    contribuinte->setCurrentIndex(1);
    CapturarTela(*janela, QStringLiteral("registro-pendencias"));
    QTest::mouseClick(gravar, Qt::LeftButton);

    EXPECT_TRUE(dialogos.Textos().isEmpty());
    // Ana was selected while the fields were filled, yet not even an empty notebook may appear for
    // her.
    EXPECT_FALSE(QFileInfo::exists(Caderno("11144477735")));
    const TCaderno caderno = LerCaderno(Caderno("52998224725"));
    EXPECT_EQ(caderno.secoes, (QStringList{QStringLiteral("Analise"), QStringLiteral("Anotacoes"),
                                           QStringLiteral("CPMFs"), QStringLiteral("Pendencias"),
                                           QStringLiteral("DARFs")}));
    // ASSERT and not EXPECT, because at(0) on an empty list is out of range.
    ASSERT_EQ(caderno.pendencias.size(), 1);
    const QXmlStreamAttributes& p = caderno.pendencias.at(0);
    EXPECT_EQ(p.value(QLatin1String("Id")), QLatin1String("1"));
    EXPECT_EQ(p.value(QLatin1String("Docto")), QLatin1String("RG"));
    EXPECT_EQ(p.value(QLatin1String("StatusDocto")), QLatin1String("0"));
    EXPECT_EQ(p.value(QLatin1String("Observacao")).toString(),
              QStringLiteral("Copia autenticada"));
    // value() returns an empty view both for a missing attribute and for an empty one, so the
    // presence of DataAlvo is checked apart from its emptiness.
    EXPECT_TRUE(p.hasAttribute(QLatin1String("DataAlvo")));
    EXPECT_TRUE(p.value(QLatin1String("DataAlvo")).isEmpty());
    EXPECT_TRUE(p.value(QLatin1String("Entrega")).isEmpty());

    // The fields are ready for the next item.
    EXPECT_TRUE(documento->text().isEmpty());
    EXPECT_TRUE(observacao->toPlainText().isEmpty());
    EXPECT_TRUE(documento->hasFocus());
    EXPECT_FALSE(gravar->isEnabled());

    // The same document again is a second item.
    QTest::keyClicks(documento, QStringLiteral("RG"));
    // Only the document was typed this time: the note is optional, and a disabled button would
    // ignore the click and leave the count at 1.
    QTest::mouseClick(gravar, Qt::LeftButton);
    const TCaderno depois = LerCaderno(Caderno("52998224725"));
    ASSERT_EQ(depois.pendencias.size(), 2);
    EXPECT_EQ(depois.pendencias.at(1).value(QLatin1String("Id")), QLatin1String("2"));
}

TEST_F(RegistroPendenciasTest, SemIndiceOsCamposFicamDesligados)
{
    // Must come before Abrir(), so that the window meets a program folder without its index.
    QFile::remove(
        raiz.Em(QStringLiteral("ProgramasRFB/IRPF2015/aplicacao/dados/idDeclaracoes.xml")));
    Abrir();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Não foi possível ler a relação de contribuintes.")});
    EXPECT_FALSE(documento->isEnabled());
    EXPECT_FALSE(observacao->isEnabled());
    EXPECT_FALSE(gravar->isEnabled());
    EXPECT_EQ(contribuinte->count(), 0);
}

TEST_F(RegistroPendenciasTest, CadernoQueNaoPodeSerGravadoMantemOsCampos)
{
    const QString pasta = dados + QStringLiteral("/Dados");
    // Without write permission no new file can be created in the folder, though it can still be
    // entered and listed. Permission bits do not bind root, so the test needs an ordinary user.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    Abrir();
    QTest::keyClicks(documento, QStringLiteral("Informe de rendimentos"));
    QTest::mouseClick(gravar, Qt::LeftButton);
    // Permission comes back before the first ASSERT, which could otherwise leave the test with the
    // folder still read-only.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    ASSERT_EQ(dialogos.Textos().size(), 1);
    // The fixed sentence comes first and the reason follows the line break, so the two are checked
    // separately.
    EXPECT_TRUE(dialogos.Textos().at(0).startsWith(
        QStringLiteral("Não foi possível gravar a pendência.\n")));
    EXPECT_TRUE(dialogos.Textos().at(0).contains(QStringLiteral("somente leitura")));
    EXPECT_EQ(documento->text(), QStringLiteral("Informe de rendimentos"));
    // No taxpayer was picked, and a QComboBox selects the first item it receives, so the notebook
    // at stake is Ana's.
    EXPECT_FALSE(QFileInfo::exists(Caderno("11144477735")));
}

TEST_F(RegistroPendenciasTest, SoUmCpfDeOnzeDigitosFormaOCaminho)
{
    // The entries have the form of the combo box texts, "cpf - name": one has no digits and tries
    // to climb out of the folder, one has three digits, one is empty.
    for (const char* entrada : {"../../x - Ana", "123 - Beto", ""}) {
        SCOPED_TRACE(entrada);
        const ResultadoSimples r = TRegistroPendencias::Gravar(
            TExercicio(2015), QString::fromUtf8(entrada), QStringLiteral("RG"), {});
        EXPECT_FALSE(r.Ok());
    }
    EXPECT_TRUE(QDir(dados + QStringLiteral("/Dados")).isEmpty());
}

}   // namespace
