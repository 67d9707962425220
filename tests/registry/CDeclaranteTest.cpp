// The taxpayer notebook: a new file's sections, item numbering across adds and deletes, reads,
// the CPMF sum, damaged files left as they were and failed writes that keep the old file.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <registry/CDeclarante.h>

#include <pugixml.hpp>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An in-memory grid that stands in for a screen's, so a test can read back what PreencheGrid and
// PreencheGridPendencia write. The two vectors are resized together and share the row index.
class GradeTeste : public IGradeTexto
{
public:
    int QuantidadeLinhas() const override { return int(celulas.size()); }
    void DefinirQuantidadeLinhas(int linhas) override
    {
        // New rows get six empty cells, so columns 0 to 5 can be written. Growing keeps the text
        // of the rows already there and shrinking drops rows from the end.
        celulas.resize(size_t(linhas), QStringList(6));
        alturas.resize(size_t(linhas), 0);
    }
    void DefinirCelula(int coluna, int linha, const QString& texto) override
    {
        // at() throws for a row beyond the count, so a fill that writes cells before setting the
        // number of rows fails the test.
        celulas.at(size_t(linha))[coluna] = texto;
    }
    void DefinirAlturaLinha(int linha, int pixels) override { alturas.at(size_t(linha)) = pixels; }
    std::vector<QStringList> celulas;
    std::vector<int> alturas;
};

// A file that cannot be opened reads as empty, the same as a file with no content.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CDeclaranteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is created but the notebook is not. Each test starts without the file and
        // makes it through the class or by writing to this same path under the root.
        caderno.Arquivo =
            raiz.CriarPasta(QStringLiteral("2025/Dados")) + QStringLiteral("/52998224725.xml");
    }
    TRaizTemporaria raiz;
    CDeclarante caderno;
};

TEST_F(CDeclaranteTest, NovoCadernoTemAsCincoSecoes)
{
    ASSERT_TRUE(caderno.CriarXML(caderno.Arquivo));
    pugi::xml_document doc;
    // Parsed with pugixml rather than read back through the class, so the layout on disk is what
    // gets checked.
    ASSERT_TRUE(doc.load_file(QFile::encodeName(caderno.Arquivo).constData()));
    const pugi::xml_node raizXml = doc.document_element();
    EXPECT_STREQ(raizXml.name(), "Contribuinte");
    std::vector<std::string> secoes;
    for (pugi::xml_node n : raizXml.children())
        secoes.emplace_back(n.name());
    // Comparing the vectors fixes the order of the sections as well as their names, and an extra
    // section would fail too.
    EXPECT_EQ(secoes,
              (std::vector<std::string>{"Analise", "Anotacoes", "CPMFs", "Pendencias", "DARFs"}));
    std::string analise;
    for (pugi::xml_attribute a : raizXml.child("Analise").attributes())
        analise += std::string(a.name()) + "=" + a.value() + ";";
    // The attributes are joined in document order, so this one string fixes their names, order and
    // starting values, including which zeros are written "0" and which "0,00".
    EXPECT_EQ(analise, "ValorFixo=0;VlrOutros=0,00;VlrPerdas=0,00;VlrVdaPatrimonio=0;"
                       "SaldoNegativo=N;Fechado=N;SaldoCPMF=N;DescontoP=0;DescontoV=0;Fator=0;"
                       "MostrarPgtos=N;");
    // Checked on the raw bytes because pugixml's default parsing drops the XML declaration.
    EXPECT_TRUE(Ler(caderno.Arquivo).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // A section that is present but empty counts as read: the result is true and the text is
    // empty.
    EXPECT_TRUE(caderno.LeAnotacao());
    EXPECT_EQ(caderno.Anotacao, QString());
}

TEST_F(CDeclaranteTest, NumeracaoDosItensSobreviveAExclusao)
{
    // The pending-items tool's call creates the notebook.
    for (const char* docto : {"Informe A", "Informe B", "Informe C"})
        ASSERT_TRUE(caderno.AdicionarPendencia(QString::fromUtf8(docto), QStringLiteral("0"),
                                               QStringLiteral("obs"), QString(), QString()));
    EXPECT_EQ(caderno.TotalPendencias(), 3);
    EXPECT_EQ(caderno.TotalPendenciasEmAberto(), 3);
    // Deleting closes the gap: A, B, C becomes A, C, so number 2 now finds C, and D, added next,
    // is number 3 rather than 4.
    ASSERT_TRUE(caderno.DeletarPendencia(2));
    ASSERT_TRUE(caderno.LePendencia(2));
    EXPECT_EQ(caderno.PENDENCIA.docto, QStringLiteral("Informe C"));
    ASSERT_TRUE(caderno.AdicionarPendencia(QStringLiteral("Informe D"), QStringLiteral("0"),
                                           QString(), QString(), QString()));
    ASSERT_TRUE(caderno.LePendencia(3));
    EXPECT_EQ(caderno.PENDENCIA.docto, QStringLiteral("Informe D"));
    EXPECT_FALSE(caderno.LePendencia(9));
    // A number that is not found also empties PENDENCIA, so the data of "Informe D" from the read
    // before does not linger.
    EXPECT_EQ(caderno.PENDENCIA.docto, QString());
    EXPECT_TRUE(caderno.DeletarPendencia(9));   // nothing matched: still written, true
    // The third argument is the state. Item 1 goes from "0" to "1", which takes it out of the open
    // count: three items, two still open.
    ASSERT_TRUE(caderno.AlterarPendencia(1, QStringLiteral("Informe A"), QStringLiteral("1"),
                                         QString(), QStringLiteral("30/04/2026"),
                                         QStringLiteral("02/04/2026")));
    ASSERT_TRUE(caderno.LePendencia(1));
    EXPECT_EQ(caderno.PENDENCIA.dataAlvo, QStringLiteral("30/04/2026"));
    EXPECT_EQ(caderno.PENDENCIA.entrega, QStringLiteral("02/04/2026"));
    EXPECT_EQ(caderno.TotalPendenciasEmAberto(), 2);
    EXPECT_TRUE(caderno.ExistePendencia(QStringLiteral("Informe D")));
    EXPECT_FALSE(caderno.ExistePendencia(QStringLiteral("Informe B")));

    GradeTeste grade;
    // The grid starts with one row and the fill has to grow it. Row 0 holds no item, so three
    // items need four rows and item 3 lands in row 3.
    grade.DefinirQuantidadeLinhas(1);
    caderno.PreencheGridPendencia(grade);
    ASSERT_EQ(grade.QuantidadeLinhas(), 4);
    // The first four of the six columns are compared; the last two are left out.
    EXPECT_EQ(
        grade.celulas.at(3).mid(0, 4),
        (QStringList{QStringLiteral("3"), QStringLiteral("Informe D"), QString(), QString()}));
    EXPECT_EQ(grade.alturas.at(3), 18);
}

TEST_F(CDeclaranteTest, DarfsECpmfs)
{
    ASSERT_TRUE(caderno.AdicionarDarf(
        QString(), QStringLiteral("31/12/2025"), QStringLiteral("0211"), QStringLiteral("x"),
        QStringLiteral("30/04/2026"), QStringLiteral("100,00"), QStringLiteral("0,00"),
        QStringLiteral("0,00"), QStringLiteral("100,00"), QStringLiteral("N")));
    EXPECT_FALSE(caderno.LeDARF(1));   // an empty first field reads false...
    EXPECT_EQ(caderno.DARF.receita, QStringLiteral("0211"));   // ...with the rest copied
    // The lookup compares receita, the field after it and the due date together. Changing just the
    // middle one from "x" to "y" is enough for no match.
    EXPECT_TRUE(caderno.ExisteDARF(QStringLiteral("0211"), QStringLiteral("x"),
                                   QStringLiteral("30/04/2026")));
    EXPECT_FALSE(caderno.ExisteDARF(QStringLiteral("0211"), QStringLiteral("y"),
                                    QStringLiteral("30/04/2026")));

    ASSERT_TRUE(caderno.AdicionarCpmf(QStringLiteral("001"), QStringLiteral("1234"),
                                      QStringLiteral("5678-9"), QStringLiteral("1234,56")));
    ASSERT_TRUE(caderno.AdicionarCpmf(QStringLiteral("237"), QStringLiteral("1"),
                                      QStringLiteral("2"), QStringLiteral("10,00")));
    // Summing twice shows that SomaCPMF starts again from zero. If it added to the earlier result,
    // the second pass would give 2489.12 instead of 1244.56.
    for (int vez = 0; vez < 2; ++vez) {
        caderno.SomaCPMF();
        // Exact cents: the value is compared whole, not rounded.
        EXPECT_EQ(caderno.ValorCpmf38, Valor::Fixo("1244.56"));
        EXPECT_EQ(caderno.ValorCpmfTotal(), Valor::Fixo("1244.56"));
        EXPECT_EQ(caderno.ValorCpmf30, Valor());
    }
    GradeTeste grade;
    caderno.PreencheGrid(grade);
    ASSERT_EQ(grade.QuantidadeLinhas(), 3);
    // The amount stored as "1234,56" is shown with a thousands point and padded to 30 characters:
    // 8 of text and 22 of blanks.
    EXPECT_EQ(grade.celulas.at(1).at(5).trimmed(), QStringLiteral("1.234,56"));
    EXPECT_EQ(grade.celulas.at(1).at(5).size(), 30);
    ASSERT_TRUE(caderno.LeCPMF(2));
    EXPECT_EQ(caderno.CPMF.banco, QStringLiteral("237"));
    // AdicionarCpmf was given a single amount, and the other one reads back as "0".
    EXPECT_EQ(caderno.CPMF.valor30, QStringLiteral("0"));
}

TEST_F(CDeclaranteTest, AnaliseComAtributosOpcionaisEObrigatorios)
{
    CDeclarante sem;
    // Reading a missing notebook fails but still leaves the default "N" in MostrarPgtos, and it
    // does not create the file as adding an item does.
    sem.Arquivo = raiz.Em(QStringLiteral("nao-existe.xml"));
    EXPECT_FALSE(sem.LeAnalise());
    EXPECT_EQ(sem.ANALISE.MostrarPgtos, QStringLiteral("N"));
    EXPECT_FALSE(QFileInfo::exists(sem.Arquivo));

    // Written over the fixture's own path. DescontoP and MostrarPgtos are among the attributes
    // left out: the read still succeeds and gives "0" and "N" for them.
    raiz.CriarArquivo(
        QStringLiteral("2025/Dados/52998224725.xml"),
        "<?xml version=\"1.0\"?><Contribuinte><Analise VlrOutros=\"1,00\" "
        "VlrPerdas=\"2,00\" VlrVdaPatrimonio=\"3\" SaldoNegativo=\"S\" Fechado=\"N\" "
        "SaldoCPMF=\"N\"/></Contribuinte>");
    ASSERT_TRUE(caderno.LeAnalise());
    EXPECT_EQ(caderno.ANALISE.Outros, QStringLiteral("1,00"));
    EXPECT_EQ(caderno.ANALISE.DescontoP, QStringLiteral("0"));
    EXPECT_EQ(caderno.ANALISE.MostrarPgtos, QStringLiteral("N"));
    // The arguments are told apart by position alone. The reads below check the fifth, Fechado,
    // and the tenth, Fator.
    ASSERT_TRUE(caderno.AdicionarAnalise(
        QStringLiteral("5,00"), QStringLiteral("6,00"), QStringLiteral("7"), QStringLiteral("N"),
        QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("S")));
    ASSERT_TRUE(caderno.LeAnalise());
    EXPECT_EQ(caderno.ANALISE.Fator, QStringLiteral("4"));
    EXPECT_EQ(caderno.ANALISE.Fechado, QStringLiteral("S"));

    raiz.CriarArquivo(QStringLiteral("2025/Dados/52998224725.xml"),
                      "<?xml version=\"1.0\"?><Contribuinte><Analise VlrOutros=\"1,00\" "
                      "VlrPerdas=\"2,00\" VlrVdaPatrimonio=\"3\" SaldoNegativo=\"S\"/>"
                      "</Contribuinte>");
    EXPECT_FALSE(caderno.LeAnalise());   // Fechado missing
}

TEST_F(CDeclaranteTest, ArquivoDanificadoOuPastaSemEscritaNaoPerdeNada)
{
    // Two elements are opened and not closed, so the XML does not parse. Adding must then refuse,
    // because starting a new notebook would wipe what the user could still recover.
    const QByteArray danificado = "<Contribuinte><Pendencias>";
    raiz.CriarArquivo(QStringLiteral("2025/Dados/52998224725.xml"), danificado);
    EXPECT_FALSE(caderno.LePendencia(1));
    EXPECT_EQ(caderno.TotalPendencias(), 0);
    EXPECT_FALSE(caderno.AdicionarPendencia(QStringLiteral("x"), QStringLiteral("0"), QString(),
                                            QString(), QString()));
    EXPECT_EQ(Ler(caderno.Arquivo), danificado);

    CDeclarante semPasta;
    // The folder does not exist either. Adding creates a missing file but not a missing folder.
    semPasta.Arquivo = raiz.Em(QStringLiteral("sumida/52998224725.xml"));
    EXPECT_FALSE(semPasta.AdicionarPendencia(QStringLiteral("x"), QStringLiteral("0"), QString(),
                                             QString(), QString()));
    EXPECT_EQ(semPasta.TotalPendencias(), 0);
    EXPECT_FALSE(QFileInfo::exists(semPasta.Arquivo));

    // A failed write keeps the previous notebook.
    ASSERT_TRUE(QFile::remove(caderno.Arquivo));
    ASSERT_TRUE(caderno.AdicionarPendencia(QStringLiteral("Primeiro"), QStringLiteral("0"),
                                           QString(), QString(), QString()));
    const QByteArray antes = Ler(caderno.Arquivo);
    const QString pasta = QFileInfo(caderno.Arquivo).path();
    // Write permission is taken from the folder, not from the file. No new file can be created
    // there, so a save that needs one cannot complete.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool escreveu = caderno.AdicionarPendencia(
        QStringLiteral("Segundo"), QStringLiteral("0"), QString(), QString(), QString());
    // Restored before any check, so that a failing assertion cannot leave a locked folder behind
    // for the temporary root to remove.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    // Permission bits do not stop root. If the write went through for that reason, there is no
    // failed write to examine and the test is skipped.
    if (QFileInfo(pasta).isWritable() && escreveu)
        GTEST_SKIP() << "a pasta continua gravável (root)";
    EXPECT_FALSE(escreveu);
    EXPECT_EQ(Ler(caderno.Arquivo), antes);
}

}   // namespace
