// Tests of the office's system parameters: the fresh row, the one-time import, saving only
// what changed, NULL columns.

#include <common/Log.h>
#include <data/TParametros.h>

#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>

#include <common/ModeloAno.h>

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Runs TParametros against a real SQLite administration database that SetUp builds for each test
// under a temporary root. The module creates and upgrades the file first; then a separate
// connection, banco, is opened on it and shared by the TParametros objects and the plain SQL
// helpers. Tests call Carregar, change fields, call Salvar or Atualizar, and compare the fields
// with what Linhas and Coluna read straight from the table. Several tests use a second TParametros
// on the same connection to show what reached the row and what stayed in one object's memory.
class Parametros : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The model's year only places the log.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        // The administration database as the program makes it: creation script and upgrades.
        const QString arquivo = Tdm::CaminhoBancoAdm();
        // SQLite creates a missing file but not a missing folder, so the path has to exist before
        // the creation script runs.
        QDir().mkpath(QFileInfo(arquivo).path());
        const auto criado = CriarBancoAdm(modulo, arquivo);
        ASSERT_TRUE(criado.Ok()) << criado.Erro().toStdString();
        ASSERT_TRUE(AtualizaEstruturaCFG(modulo));
        // The creation and upgrade steps go through the module's own connections. They are closed
        // here so that the test's connection is the one working on the file.
        dm().FecharTodas();
        banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("param"));
        banco.setDatabaseName(arquivo);
        ASSERT_TRUE(banco.open());
    }
    // Qt expects no QSqlDatabase handle to a connection to be alive when it is removed. The member
    // is therefore closed and replaced by an empty handle first, which leaves the name "param"
    // free for the next test's addDatabase.
    void TearDown() override
    {
        banco.close();
        banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("param"));
    }
    // Returns -1 when the query gives no row, for instance because the table is missing, so a
    // failed query is not mistaken for an empty table, which gives 0.
    int Linhas()
    {
        QSqlQuery q(banco);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ParametrosSistema"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Reads the column from the first row only, which is enough because the tests keep at most one
    // row. A column name cannot be a bound value, so it is put into the SQL text. NULL and an
    // empty text both come back as an empty string; only a missing row gives the marker.
    QString Coluna(const char* coluna)
    {
        QSqlQuery q(banco);
        q.exec(
            QStringLiteral("SELECT %1 FROM ParametrosSistema").arg(QString::fromLatin1(coluna)));
        return q.next() ? q.value(0).toString() : QStringLiteral("<sem linha>");
    }
    // Declared before modulo and banco, so it is destroyed after them.
    TRaizTemporaria raiz;
    Tdm modulo{EsperasSemPausa()};
    QSqlDatabase banco;
    const TExercicio ex{2025};
};

}   // namespace

TEST_F(Parametros, LinhaNovaComValoresFrescosUmaVezSo)
{
    TParametros p(banco, ex);
    // Nothing has created this file, so Carregar takes the path for a missing Geral.xml: it
    // succeeds and inserts a row of fresh values.
    ASSERT_TRUE(p.Carregar(raiz.Em(QStringLiteral("2025/Dados/Geral.xml"))).Ok());
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(p.FTema, QStringLiteral("Tarvel Tecnologia"));
    // The fresh row holds "0" here, while an import whose file lacks the attribute stores "N", as
    // ImportaGeralXmlUmaVez checks. The two defaults are separate.
    EXPECT_EQ(p.FMenuReduzido, QStringLiteral("0"));
    EXPECT_EQ(p.FOrdemDeclaracoes, 1);
    EXPECT_EQ(p.FEscritorio.FControlarMinimo, QStringLiteral("Não"));
    EXPECT_EQ(p.FEscritorio.FArquivoLogo, QString());   // no picture at the default path
    EXPECT_EQ(p.FParametrosCaixa.FPercentualdespesasMedicas, QStringLiteral("20"));
    EXPECT_EQ(p.FPreparacao.FTitulo, QStringLiteral("Att. Sr(a)"));
    // Both years follow ex: 2025 is the exercise and 2025 - 1 = 2024 the base year.
    EXPECT_EQ(p.FDeclaracaoExercicioAnoBase.FAnoExercicio, QStringLiteral("2025"));
    EXPECT_EQ(p.FDeclaracaoExercicioAnoBase.FAnoBase, QStringLiteral("2024"));
    // The delivery date follows the computer's clock and not ex: a run during 2025 expects
    // 30/04/2026.
    EXPECT_EQ(p.FDeclaracaoExercicioAnoBase.FDataFinalEntregaDeclaracao,
              QStringLiteral("30/04/") + QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(p.FEscritorio.FIrf, QStringLiteral("0"));

    // With the row in place an empty path is enough, and loading must not insert a second row.
    TParametros segundo(banco, ex);
    ASSERT_TRUE(segundo.Carregar(QString()).Ok());
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(segundo.FTema, QStringLiteral("Tarvel Tecnologia"));
}

// What each cash analysis reads: the options alone, nothing made while the row is missing.
TEST_F(Parametros, OpcoesDoCaixaSozinhas)
{
    TParametros vazio(banco, ex);
    // The "?" is a marker no default would produce. It must survive the call, which shows that a
    // missing row leaves the fields untouched and is reported as a successful result holding
    // false, not as an error.
    vazio.FParametrosCaixa.FDescontoSimplificado = QStringLiteral("?");
    const Resultado<bool> semLinha = vazio.LerParametrosCaixa();
    ASSERT_TRUE(semLinha.Ok());
    EXPECT_FALSE(semLinha.Valor());
    EXPECT_EQ(vazio.FParametrosCaixa.FDescontoSimplificado, QStringLiteral("?"));
    EXPECT_EQ(Linhas(), 0);

    TParametros p(banco, ex);
    ASSERT_TRUE(p.Carregar(QString()).Ok());
    p.FParametrosCaixa.FDescontoSimplificado = QStringLiteral("S");
    p.FParametrosCaixa.FAtividadeRuralDividas = QStringLiteral("S");
    p.FEscritorio.FNome = QStringLiteral("Escritório");
    ASSERT_TRUE(p.Salvar().Ok());
    TParametros opcoes(banco, ex);
    // ValorOu(false) turns an error into false, so this one assertion fails both on an error and
    // on a missing row.
    ASSERT_TRUE(opcoes.LerParametrosCaixa().ValorOu(false));
    EXPECT_EQ(opcoes.FParametrosCaixa.FDescontoSimplificado, QStringLiteral("S"));
    EXPECT_EQ(opcoes.FParametrosCaixa.FAtividadeRuralDividas, QStringLiteral("S"));
    // This option and the percentage below were not set by p, so they show the fresh values stored
    // when the row was made.
    EXPECT_EQ(opcoes.FParametrosCaixa.FRendTribPJExigSusp, QStringLiteral("N"));
    EXPECT_EQ(opcoes.FParametrosCaixa.FPercentualdespesasMedicas, QStringLiteral("20"));
    // The name is in the row, but this read fills only the cash options, so the office field keeps
    // its initial empty value.
    EXPECT_EQ(opcoes.FEscritorio.FNome, QString());
}

// Both objects load the same row before either saves, so b still holds the old empty name when it
// saves. If Salvar wrote every column, b would erase the name a had just stored. Writing only the
// changed columns lets both changes stand, and Atualizar then brings a's name into b.
TEST_F(Parametros, DoisObjetosGuardamCadaUmSuaMudanca)
{
    TParametros a(banco, ex);
    TParametros b(banco, ex);
    ASSERT_TRUE(a.Carregar(QString()).Ok());
    ASSERT_TRUE(b.Carregar(QString()).Ok());
    a.FEscritorio.FNome = QStringLiteral("Escritório Contábil Ltda");
    ASSERT_TRUE(a.Salvar().Ok());
    b.FTema = QStringLiteral("Azul");
    ASSERT_TRUE(b.Salvar().Ok());
    EXPECT_EQ(Coluna("Nome"), QStringLiteral("Escritório Contábil Ltda"));
    EXPECT_EQ(Coluna("Tema"), QStringLiteral("Azul"));
    ASSERT_TRUE(b.Atualizar().Ok());
    EXPECT_EQ(b.FEscritorio.FNome, QStringLiteral("Escritório Contábil Ltda"));
}

TEST_F(Parametros, NuloLeVazioOuZeroEDataVaziaViraNulo)
{
    TParametros p(banco, ex);
    ASSERT_TRUE(p.Carregar(QString()).Ok());
    QSqlQuery q(banco);
    // The change goes around p, whose fields keep their old values until Atualizar reads the row
    // again.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ParametrosSistema SET Nome = NULL, "
                                      "OrdemDeclaracao = NULL, QtdVias = NULL, Irf = NULL")));
    ASSERT_TRUE(p.Atualizar().Ok());
    EXPECT_EQ(p.FEscritorio.FNome, QString());
    EXPECT_EQ(p.FOrdemDeclaracoes, 0);
    // This field is text over a number, so NULL reads as "0" and not as an empty string.
    EXPECT_EQ(p.FRecibo.FQtdVias, QStringLiteral("0"));

    p.FDeclaracaoExercicioAnoBase.FDataFinalEntregaDeclaracao.clear();
    p.FCompartilharXML.FUrJunctra = QStringLiteral("http://localhost:9000");
    p.FEscritorio.FIrf = QStringLiteral("2,5");
    ASSERT_TRUE(p.Salvar().Ok());
    // Coluna gives an empty string for both NULL and empty text, so the question is put to SQL
    // itself.
    EXPECT_TRUE(QSqlQuery(QStringLiteral("SELECT 1 FROM ParametrosSistema WHERE "
                                         "DataFinalEntregaDeclaracao IS NULL"),
                          banco)
                    .next());
    EXPECT_EQ(Coluna("UrlJunctra"), QStringLiteral("http://localhost:9000"));
    TParametros outro(banco, ex);
    ASSERT_TRUE(outro.Carregar(QString()).Ok());
    EXPECT_EQ(outro.FDeclaracaoExercicioAnoBase.FDataFinalEntregaDeclaracao, QString());
    // The rate goes in and comes back with its decimal comma.
    EXPECT_EQ(outro.FEscritorio.FIrf, QStringLiteral("2,5"));
}

TEST_F(Parametros, ImportaGeralXmlUmaVez)
{
    // The attributes cover different reasons for a default: OrdemDeclaracao is not a number, Logo
    // names a file that does not exist, DescricaoServico is present but empty, and others are
    // absent. The good values beside them must still be imported.
    const QString geral =
        raiz.CriarArquivo(QStringLiteral("2025/Dados/Geral.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Geral AssistiuVideo=\"Sim\" OrdemDeclaracao=\"x\">\n"
                          "  <Escritorio Nome=\"Contábil Silva\" Logo=\"/nao/existe.jpg\"/>\n"
                          "  <Recibo DescricaoServico=\"\"/>\n"
                          "</Geral>\n");
    TParametros p(banco, ex);
    ASSERT_TRUE(p.Carregar(geral).Ok());
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna("Nome"), QStringLiteral("Contábil Silva"));
    EXPECT_EQ(Coluna("AssistiuVideo"), QStringLiteral("Sim"));
    EXPECT_EQ(Coluna("TransferenciaExecutada"), QStringLiteral("Não"));
    EXPECT_EQ(Coluna("MenuReduzido"), QStringLiteral("N"));   // missing in the file
    EXPECT_EQ(Coluna("DescServico"), QStringLiteral("1"));
    EXPECT_EQ(Coluna("OrdemDeclaracao"), QStringLiteral("1"));
    EXPECT_EQ(Coluna("ArquivoLogo"), QString());
    EXPECT_EQ(Coluna("Titulo"), QStringLiteral("Att. Sr(a)"));   // no Preparacao element

    // Once the row exists the file is never read again.
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Geral.xml"), "<Geral Tema=\"Verde\"/>");
    TParametros segundo(banco, ex);
    ASSERT_TRUE(segundo.Carregar(geral).Ok());
    // The first file had no Tema, so the row holds the fresh one. "Verde" would appear here if the
    // rewritten file were read.
    EXPECT_EQ(segundo.FTema, QStringLiteral("Tarvel Tecnologia"));
}

// Values of an old Geral.xml that the columns do not take: each field takes its fresh value
// and is logged, the others keep what the file says, and the row is written once.
TEST_F(Parametros, ValorQueNaoConverteFicaComOValorFrescoEOLogRegistra)
{
    // One bad value per case. elemento is the only child placed in Geral, and coluna serves both
    // to read the stored value and to find the log message.
    struct Caso
    {
        const char* nome;
        const char* elemento;
        const char* coluna;
        const char* esperado;   // empty: the fresh value is the year model's
    };
    const Caso casos[] = {
        {"alíquota com porcentagem", "<Escritorio Nome=\"Contábil Silva\" IRF=\"10%\"/>", "Irf",
         "0"},
        {"data sem zeros",
         "<DeclaracaoExercicioAnoBase AnoBase=\"2023\" "
         "DataFinalEntregaDeclaracao=\"30/4/2024\"/>",
         "DataFinalEntregaDeclaracao", ""},
        {"quantidade de vias com letras", "<Recibo QuantVias=\"duas\"/>", "QtdVias", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database. Without this delete the second case would find the first
        // one's row and import nothing.
        QSqlQuery(banco).exec(QStringLiteral("DELETE FROM ParametrosSistema"));
        const QString geral = raiz.CriarArquivo(
            QStringLiteral("2025/Dados/Geral.xml"),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Geral Tema=\"Azul\">")
                + c.elemento + "</Geral>\n");
        TParametros p(banco, ex);
        const ResultadoSimples r = p.Carregar(geral);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(Linhas(), 1);
        EXPECT_EQ(Coluna("Tema"), QStringLiteral("Azul"));
        // An empty esperado selects the other branch, which only asks for some value, since the
        // date is not fixed by the test.
        if (*c.esperado) {
            EXPECT_EQ(Coluna(c.coluna), QString::fromUtf8(c.esperado));
        } else {
            EXPECT_FALSE(Coluna(c.coluna).isEmpty());
        }
        // The log's name carries the current day, so the cases look in the same file; the column
        // name in the message tells them apart.
        QFile log(raiz.Em(QStringLiteral("2025/Log/FSC")
                          + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                          + QStringLiteral(".log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(DecodificarLog(log.readAll())
                        .contains(QStringLiteral("Valor do Geral.xml não convertido em ")
                                  + QString::fromLatin1(c.coluna)))
            << c.coluna;
        // A second object finds the row and does not import again.
        TParametros segundo(banco, ex);
        ASSERT_TRUE(segundo.Carregar(geral).Ok());
        EXPECT_EQ(Linhas(), 1);
    }
    const QString geral = raiz.Em(QStringLiteral("2025/Dados/Geral.xml"));
    // The row of the last case is still there, so this load takes the field from it: "duas" became
    // "0".
    TParametros p(banco, ex);
    ASSERT_TRUE(p.Carregar(geral).Ok());
    EXPECT_EQ(p.FRecibo.FQtdVias, QStringLiteral("0"));
}

// A missing file leads to a fresh row, but a file that exists and gives nothing usable is an error
// and leaves the table empty. The row then stays missing, so a later Carregar can still import.
TEST_F(Parametros, GeralXmlSemInformacaoNaoGravaNada)
{
    struct Caso
    {
        const char* nome;
        QByteArray conteudo;
        QString mensagem;
    };
    // Attributes on the root alone do not count as information: Tema is given in the first case
    // and the load still fails. An empty mensagem means that only the failure is checked, not its
    // text.
    const Caso casos[] = {
        {"raiz sem filhos", "<Geral Tema=\"Azul\"/>",
         QStringLiteral("Não existe nenhuma informação para leitura.")},
        {"vazio", "", QString()},
        {"malformado", "<Geral><Escritorio", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString geral = raiz.CriarArquivo(QStringLiteral("Geral.xml"), c.conteudo);
        TParametros p(banco, ex);
        const ResultadoSimples r = p.Carregar(geral);
        EXPECT_FALSE(r.Ok());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(r.Erro(), c.mensagem);
        }
        EXPECT_EQ(Linhas(), 0);
    }
}
