// The registry's workbooks and text export read back: sheet names, titles, merges, hidden
// column, cell kinds and formats; the CSV field writer; the unmasked grid workbook.

#include "AmbienteRelatorios.h"
#include "ImpressaoQt.h"
#include "LeitorXlsx.h"
#include "TServicosTeste.h"

#include <reports/ExportacaoPlanilhas.h>

#include <data/legado/TLinhaListView.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <QScopeGuard>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Runs the exporters on small grids and reads the results back from the temporary root, comparing
// cells, formats and, for the text exports, exact bytes. The tests of the formatted workbook share
// GradeFormatada, whose values sit at known column indexes, so a cell such as I5 can be traced
// back to grid column 8. CriarBancos is not called: the exports get their data from the grid or
// list, plus a portal login source that one test installs in servicos. Each test gets its own
// environment, since the fixture is built anew for it.
class ExportacaoPlanilhasTest : public ::testing::Test
{
protected:
    TAmbienteRelatorios amb;
    TServicosTeste servicos;
};

// The formatted workbook's grid: CPF in column 1, name, e-mail, group, then columns 5 to 28.
std::unique_ptr<QStandardItemModel> GradeFormatada()
{
    QStringList titulos;
    for (int c = 0; c < 29; ++c)
        titulos << QStringLiteral("T%1").arg(c);
    // Each row starts as 29 empty texts, so the columns not set below export as blanks.
    QStringList a(29), b(29), semCpf(29);
    a[1] = QStringLiteral("01234567890");
    a[2] = QStringLiteral("Ana");
    a[3] = QStringLiteral("ana@ex.com.br");
    a[4] = QStringLiteral("001");
    a[5] = QStringLiteral("01/02/1980");
    a[6] = QStringLiteral("1.234,56");
    a[7] = QStringLiteral("15/03/2024");
    a[8] = QStringLiteral("2.000,00");
    // The leading zero would be lost if this were turned into a number; the narrow workbook must
    // keep it as text in J5.
    a[9] = QStringLiteral("0123");
    a[28] = QStringLiteral("obs");
    b[1] = QStringLiteral("52998224725");
    b[2] = QStringLiteral("Bruno");
    semCpf[2] = QStringLiteral("Ninguém");
    // The row without a CPF sits between the other two, so the tests can tell a blank row from a
    // skipped one: with data starting at sheet row 5, Bruno must stay in row 7.
    return TAmbienteRelatorios::Grade(titulos, {a, semCpf, b});
}

TEST_F(ExportacaoPlanilhasTest, CampoCsv)
{
    // A field is quoted when it holds a semicolon, a quote, a line feed or a carriage return, and
    // inner quotes are doubled. The apostrophe goes in before the quoting, so it ends up inside
    // the quotes: a leading tab gets only the apostrophe, a leading carriage return gets both.
    // Only the first character counts, which is why a=1 stays as it is.
    const std::pair<const char*, const char*> casos[] = {
        {"simples", "simples"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"diz \"oi\"", "\"diz \"\"oi\"\"\""},
        {"linha\nnova", "\"linha\nnova\""},
        {"cr\r", "\"cr\r\""},
        // A text a spreadsheet would run as a formula opens as the text it is.
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://x\";\"a\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"a=1", "a=1"},
    };
    for (const auto& [campo, esperado] : casos) {
        SCOPED_TRACE(campo);
        EXPECT_EQ(CampoCsv(QString::fromUtf8(campo)), QString::fromUtf8(esperado));
    }
    // A number field stays a number; anything else in it is text.
    const std::pair<const char*, const char*> numeros[] = {
        {"-1", "-1"}, {"12", "12"},  {"-1.234,56", "-1.234,56"}, {"0,5", "0,5"}, {"-x", "'-x"},
        {"-", "'-"},  {"=2", "'=2"},
    };
    // The same -1 that CampoCsv turns into '-1 passes through NumeroCsv unchanged. A lone minus or
    // -x is no number and is treated as text.
    for (const auto& [campo, esperado] : numeros) {
        SCOPED_TRACE(campo);
        EXPECT_EQ(NumeroCsv(QString::fromUtf8(campo)), QString::fromUtf8(esperado));
    }
    EXPECT_EQ(LinhaCsv({QStringLiteral("a"), QStringLiteral("b;c")}), QStringLiteral("a;\"b;c\""));
    // The second argument lists the number columns, counted from 0: with {1} the first -1 gets the
    // apostrophe and the second stays a number.
    EXPECT_EQ(LinhaCsv({QStringLiteral("-1"), QStringLiteral("-1")}, {1}),
              QStringLiteral("'-1;-1"));
}

// The registry's grid export and the old store's list export write a formula-like name as
// text, through the one writer: Windows-1252, CR LF.
TEST_F(ExportacaoPlanilhasTest, CsvsEscrevemFormulaComoTexto)
{
    QStringList titulos;
    for (int c = 0; c < 29; ++c)
        titulos << QStringLiteral("T%1").arg(c);
    QStringList linha(29);
    linha[3] = QStringLiteral("11144477735");
    linha[4] = QStringLiteral("=1+1");
    linha[5] = QStringLiteral("@x.com");
    // The CPF punctuated: a spreadsheet keeps it as text, its leading zero too.
    QStringList zero(29);
    zero[3] = QStringLiteral("01234567890");
    const auto grade = TAmbienteRelatorios::Grade(titulos, {linha, zero});
    const QString csv = amb.Em(QStringLiteral("grade.csv"));
    ASSERT_TRUE(MontaContribuinteCSV(*grade, csv).Ok());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only eight of the 29 columns are written, and column 6 comes after 9, in the titles as in
    // the rows. Blank fields keep their separators, so each line has seven semicolons.
    EXPECT_EQ(f.readAll(), QByteArray("T3;T4;T5;T7;T8;T9;T6;T28\r\n"
                                      "111.444.777-35;'=1+1;'@x.com;;;;;\r\n"
                                      "012.345.678-90;;;;;;;\r\n"));

    // The target already has content, so the final comparison also shows that an export replaces
    // it instead of adding to it.
    const QString lista = amb.Raiz().CriarArquivo(QStringLiteral("lista.txt"), "antigo");
    QList<TLinhaListView> linhas(2);
    linhas[0].SubItens = {QStringLiteral("João"), QStringLiteral("j@e.br")};
    linhas[1].SubItens = {QStringLiteral("=1+1"), QStringLiteral("a;b")};
    // With no line marked the export must refuse with this message; the same lines are exported
    // below once they are marked.
    const ResultadoSimples nenhum = ExportarListaMarcada(linhas, lista);
    EXPECT_EQ(nenhum.Erro(), QStringLiteral("Não foi selecionado nenhum contribuinte."));
    linhas[0].Marcado = true;
    linhas[1].Marcado = true;
    ASSERT_TRUE(ExportarListaMarcada(linhas, lista).Ok());
    QFile l(lista);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    // The ã is the single byte E3 in Windows-1252. In UTF-8 it would take two bytes and the
    // comparison would fail.
    EXPECT_EQ(l.readAll(), QByteArray("Jo\xe3o;j@e.br\r\n'=1+1;\"a;b\"\r\n"));
}

// A new workbook gets the permissions a new text file gets in the same folder (what the
// process's file-creation mask leaves), so others in a shared folder can open it.
TEST_F(ExportacaoPlanilhasTest, PlanilhaNovaTemAsPermissoesDeUmCsvNovo)
{
#ifdef Q_OS_UNIX
    // The mask belongs to the whole process. Setting it to 022 makes the expected permissions
    // independent of the shell that runs the tests, and the guard puts the old mask back even when
    // an ASSERT leaves the test early.
    const mode_t anterior = umask(022);
    const auto restaurar = qScopeGuard([anterior] { umask(anterior); });
#endif
    const auto grade = GradeFormatada();
    const QString csv = amb.Em(QStringLiteral("novo.csv"));
    const QString xlsx = amb.Em(QStringLiteral("novo.xlsx"));
    const QString simples = amb.Em(QStringLiteral("simples.xlsx"));
    ASSERT_TRUE(MontaContribuinteCSV(*grade, csv).Ok());
    ASSERT_TRUE(ExportaExcel(amb.Exercicio(), *grade, xlsx, false).Ok());
    ASSERT_TRUE(ExportaExcelSimples(*grade, simples).Ok());
    const QFileDevice::Permissions modo = QFileInfo(csv).permissions();
    // Without this check, three files readable by their owner alone would agree with each other
    // and pass.
    EXPECT_TRUE(modo & QFileDevice::ReadGroup);
    EXPECT_EQ(QFileInfo(xlsx).permissions(), modo);
    EXPECT_EQ(QFileInfo(simples).permissions(), modo);
}

TEST_F(ExportacaoPlanilhasTest, PlanilhaFormatadaEstreita)
{
    const auto grade = GradeFormatada();
    const QString arquivo = amb.Em(QStringLiteral("info.xlsx"));
    // The last argument chooses the layout: false leaves out the portal login columns, true adds
    // them.
    ASSERT_TRUE(ExportaExcel(amb.Exercicio(), *grade, arquivo, false).Ok());
    const TLeitorXlsx x(arquivo);
    ASSERT_TRUE(x.Ok()) << x.Erro().toStdString();
    EXPECT_EQ(x.Planilhas(), QStringList{QStringLiteral("InformacoesGeraisContribuintes")});
    EXPECT_EQ(x.Celula(QStringLiteral("B1")).valor, QStringLiteral("Dados do Ano 2025"));
    EXPECT_EQ(x.Celula(QStringLiteral("B2")).valor,
              QStringLiteral("Data da geração: ")
                  + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(x.GradeOculta());
    // The order of merges in a workbook has no meaning, so both lists are sorted before they are
    // compared.
    QStringList mesclas = x.Mesclas();
    mesclas.sort();
    // Row 3 holds seven side-by-side group titles, from B to Z, above the column titles of row 4.
    // The last merge is different: it joins rows 3 and 4 of one column.
    QStringList esperadas{"B3:E3", "F3:H3", "I3:M3", "N3:P3",
                          "Q3:S3", "T3:V3", "W3:Z3", "AA3:AA4"};
    esperadas.sort();
    EXPECT_EQ(mesclas, esperadas);
    EXPECT_EQ(x.Celula(QStringLiteral("AA3")).valor, QStringLiteral("Observações"));
    EXPECT_EQ(x.Celula(QStringLiteral("N3")).valor, QStringLiteral("Caixa"));
    EXPECT_EQ(x.Celula(QStringLiteral("B4")).valor, QStringLiteral("CPF"));
    EXPECT_EQ(x.Celula(QStringLiteral("F4")).valor, QStringLiteral("Nascimento"));
    EXPECT_EQ(x.Celula(QStringLiteral("Z4")).valor, QStringLiteral("Pagamento"));
    EXPECT_TRUE(x.ColunasOcultas().isEmpty());
    // Row 5: the first grid row.
    EXPECT_EQ(x.Celula(QStringLiteral("B5")).valor, QStringLiteral("01234567890"));
    // The text format keeps the leading zero of the CPF.
    EXPECT_EQ(x.Celula(QStringLiteral("B5")).formato, QStringLiteral("@"));
    EXPECT_TRUE(x.Celula(QStringLiteral("B5")).comBorda);
    EXPECT_EQ(x.Celula(QStringLiteral("E5")).valor, QStringLiteral("001"));
    EXPECT_EQ(x.Celula(QStringLiteral("F5")).valor, QStringLiteral("01/02/1980"));   // grid 5
    EXPECT_EQ(x.Celula(QStringLiteral("F5")).formato, QStringLiteral("@"));
    // G and H stay text in both layouts.
    EXPECT_EQ(x.Celula(QStringLiteral("G5")).valor, QStringLiteral("1.234,56"));
    EXPECT_EQ(x.Celula(QStringLiteral("G5")).formato, QStringLiteral("@"));
    EXPECT_EQ(x.Celula(QStringLiteral("H5")).formato, QStringLiteral("@"));
    EXPECT_EQ(x.Celula(QStringLiteral("H5")).valor, QStringLiteral("15/03/2024"));
    // An empty type means a number, so 2.000,00 was converted to 2000 and only its format shows
    // the two decimals. J5 below has type s, a shared string, and keeps 0123 as typed.
    EXPECT_EQ(x.Celula(QStringLiteral("I5")).tipo, QString());
    EXPECT_EQ(x.Celula(QStringLiteral("I5")).valor.toDouble(), 2000.0);
    EXPECT_EQ(x.Celula(QStringLiteral("I5")).formato, QStringLiteral("#,##0.00"));
    EXPECT_EQ(x.Celula(QStringLiteral("J5")).valor, QStringLiteral("0123"));
    EXPECT_EQ(x.Celula(QStringLiteral("J5")).tipo, QStringLiteral("s"));
    EXPECT_EQ(x.Celula(QStringLiteral("AC5")).valor, QStringLiteral("obs"));
    // Row 6 has no CPF: empty, only its borders.
    for (const char* c : {"B6", "C6", "F6"}) {
        EXPECT_TRUE(x.Celula(QString::fromUtf8(c)).valor.isEmpty()) << c;
        EXPECT_TRUE(x.Celula(QString::fromUtf8(c)).comBorda) << c;
    }
    // Bruno is grid row 2, so sheet row 7: the row without a CPF kept its place. Nothing is
    // written after the last grid row.
    EXPECT_EQ(x.Celula(QStringLiteral("C7")).valor, QStringLiteral("Bruno"));
    EXPECT_FALSE(x.Existe(QStringLiteral("B8")));
}

TEST_F(ExportacaoPlanilhasTest, ValorEmDinheiroGravadoComoODigitado)
{
    // Amounts whose nearest double lies a hair off: the cell reads back exactly as typed.
    const struct
    {
        const char* digitado;
        const char* celula;
    } casos[] = {{"98.866,15", "98866.15"}, {"0,10", "0.1"}, {"1.234.567,89", "1234567.89"},
                 {"-0,07", "-0.07"}, {"2.000,00", "2000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto grade = GradeFormatada();
        // Row 0, column 8 is the amount that lands in I5. The grid is rebuilt for each case, so no
        // earlier amount remains.
        grade->setData(grade->index(0, 8), QString::fromUtf8(c.digitado));
        const QString arquivo = amb.Em(QStringLiteral("valor.xlsx"));
        ASSERT_TRUE(ExportaExcel(amb.Exercicio(), *grade, arquivo, false).Ok());
        const TLeitorXlsx x(arquivo);
        ASSERT_TRUE(x.Ok()) << x.Erro().toStdString();
        EXPECT_EQ(x.Celula(QStringLiteral("I5")).valor, QString::fromUtf8(c.celula));
        EXPECT_EQ(x.Celula(QStringLiteral("I5")).formato, QStringLiteral("#,##0.00"));
        EXPECT_EQ(x.Celula(QStringLiteral("C5")).valor, QStringLiteral("Ana"));
    }
}

TEST_F(ExportacaoPlanilhasTest, PlanilhaFormatadaLargaComLoginDoPortal)
{
    // The source must be installed before the export that asks it. It fails for an exercise of
    // another year, so an export that passed on the wrong one would not get the login values
    // checked below.
    servicos.Instalar(std::make_shared<TFonteLoginPortal>(TFonteLoginPortal{
        [ano = amb.Exercicio().Ano()](const TExercicio& exercicio,
                                      const QString& cpf) -> Resultado<std::optional<QString>> {
            // Asked of the exercise exported, not of the process's year.
            if (exercicio.Ano() != ano)
                return Resultado<std::optional<QString>>::Falha(QStringLiteral("outro ano"));
            // A registered CPF gives a value that is present though empty, and the cell shows a
            // dash between blanks (G5). Any other CPF gives no value at all, and the cell stays
            // empty (G7).
            if (cpf == u"01234567890")
                return std::optional<QString>(QString());
            return std::optional<QString>();
        }}));
    const auto grade = GradeFormatada();
    const QString arquivo = amb.Em(QStringLiteral("largo.xlsx"));
    ASSERT_TRUE(ExportaExcel(amb.Exercicio(), *grade, arquivo, true).Ok());
    const TLeitorXlsx x(arquivo);
    ASSERT_TRUE(x.Ok());
    QStringList mesclas = x.Mesclas();
    mesclas.sort();
    // The login group takes F and G, so the later groups move two columns to the right: F3:H3 of
    // the narrow layout becomes H3:J3, and W3:Z3 becomes Y3:AB3.
    QStringList esperadas{"B3:E3", "F3:G3", "H3:J3",  "K3:O3",  "P3:R3",
                          "S3:U3", "V3:X3", "Y3:AB3", "AC3:AC4"};
    esperadas.sort();
    EXPECT_EQ(mesclas, esperadas);
    // F is hidden, so G is the one visible column of the login group.
    EXPECT_EQ(x.ColunasOcultas(), QStringList{QStringLiteral("F")});
    EXPECT_EQ(x.Celula(QStringLiteral("G4")).valor, QStringLiteral("Login Portal"));
    EXPECT_EQ(x.Celula(QStringLiteral("H4")).valor, QStringLiteral("Nascimento"));
    EXPECT_EQ(x.Celula(QStringLiteral("AB4")).valor, QStringLiteral("Pagamento"));
    EXPECT_EQ(x.Celula(QStringLiteral("AC3")).valor, QStringLiteral("Observações"));
    EXPECT_EQ(x.Celula(QStringLiteral("G5")).valor, QStringLiteral(" - "));
    EXPECT_TRUE(x.Celula(QStringLiteral("G7")).valor.isEmpty());   // CPF not registered
    EXPECT_EQ(x.Celula(QStringLiteral("H5")).valor, QStringLiteral("01/02/1980"));
    EXPECT_EQ(x.Celula(QStringLiteral("H5")).formato, QStringLiteral("@"));
    // Grid column 6, which stays text in the narrow layout, is a number here: 1.234,56 is stored
    // as 1234.56.
    EXPECT_EQ(x.Celula(QStringLiteral("I5")).valor.toDouble(), 1234.56);
    EXPECT_EQ(x.Celula(QStringLiteral("I5")).formato, QStringLiteral("#,##0.00"));
    EXPECT_EQ(x.Celula(QStringLiteral("J5")).formato, QStringLiteral("dd/mm/yyyy"));
    // Dates are stored as a count of days: 01/01/2024 is 45292, and 15/03/2024 comes 74 days
    // later, giving 45366.
    EXPECT_EQ(x.Celula(QStringLiteral("J5")).valor.toDouble(), 45366.0);   // 15/03/2024
}

TEST_F(ExportacaoPlanilhasTest, PlanilhaSimples)
{
    QStringList titulos{QStringLiteral("x"), QStringLiteral("CPF"), QStringLiteral("Nome")};
    // The names are chosen for the split made by the export: one with several words, one on a row
    // without a CPF, and one of a single word.
    const auto grade = TAmbienteRelatorios::Grade(
        titulos, {QStringList{{}, QStringLiteral("12345678901"), QStringLiteral("MARIA DA SILVA")},
                  QStringList{{}, QString(), QStringLiteral("SEM CPF")},
                  QStringList{{}, QStringLiteral("52998224725"), QStringLiteral("MARIA")}});
    const QString arquivo = amb.Em(QStringLiteral("simples.xlsx"));
    ASSERT_TRUE(ExportaExcelSimples(*grade, arquivo).Ok());
    const TLeitorXlsx x(arquivo);
    ASSERT_TRUE(x.Ok());
    EXPECT_EQ(x.Planilhas(), QStringList{QStringLiteral("Dados")});
    // The titles come from the export and not from the grid, whose first title is x and which has
    // no Celular column.
    EXPECT_EQ(x.Celula(QStringLiteral("A1")).valor, QStringLiteral("Nome"));
    EXPECT_TRUE(x.Celula(QStringLiteral("A1")).negrito);
    EXPECT_EQ(x.Celula(QStringLiteral("E1")).valor, QStringLiteral("Celular"));
    EXPECT_EQ(x.Celula(QStringLiteral("A2")).valor, QStringLiteral("MARIA DA SILVA"));
    // The first word of the name gets a column of its own, beside the full name in A2.
    EXPECT_EQ(x.Celula(QStringLiteral("B2")).valor, QStringLiteral("MARIA"));
    EXPECT_EQ(x.Celula(QStringLiteral("C2")).valor, QStringLiteral("123.456.789.01"));
    EXPECT_EQ(x.Celula(QStringLiteral("C2")).formato, QStringLiteral("@"));
    EXPECT_TRUE(x.Celula(QStringLiteral("D2")).valor.isEmpty());
    // The row without a CPF writes no cells but still uses up its row number, so the third grid
    // row is found in row 4.
    EXPECT_FALSE(x.Existe(QStringLiteral("A3")));
    EXPECT_EQ(x.Celula(QStringLiteral("A4")).valor, QStringLiteral("MARIA"));
    // A single-word name is not repeated as a first name; B stays empty.
    EXPECT_TRUE(x.Celula(QStringLiteral("B4")).valor.isEmpty());
}

TEST_F(ExportacaoPlanilhasTest, GradeSemMascara)
{
    const auto grade = TAmbienteRelatorios::Grade(
        {QStringLiteral("Data/Hora"), QStringLiteral("Data de 01/02"), QStringLiteral("Valor")},
        {QStringList{QStringLiteral("a-b/c"), QStringLiteral("01/02/2024"),
                     QStringLiteral("-10,50")},
         QStringList{QStringLiteral("x"), QStringLiteral(" 'CPF 529.982.247-25' "),
                     QStringLiteral("1.234,56")}});
    const QString arquivo = amb.Em(QStringLiteral("grade.xlsx"));
    ASSERT_TRUE(SalvaGridXLSSemMascara(*grade, arquivo).Ok());
    const TLeitorXlsx x(arquivo);
    ASSERT_TRUE(x.Ok());
    // Titles go out as they are, even with slashes or a date inside; conversion applies to the
    // rows below them.
    EXPECT_EQ(x.Celula(QStringLiteral("A1")).valor, QStringLiteral("Data/Hora"));
    EXPECT_EQ(x.Celula(QStringLiteral("B1")).valor, QStringLiteral("Data de 01/02"));
    EXPECT_EQ(x.Celula(QStringLiteral("A2")).valor, QStringLiteral("a-b/c"));
    // Amounts are numbers and dates are dates (a SUM over them adds up); other texts lose
    // their masks.
    const struct
    {
        const char* celula;
        const char* valor;
        const char* tipo;   // empty for a number
        const char* formato;
    } celulas[] = {
        {"B2", "45323", "", "dd/mm/yyyy"},   // 01/02/2024
        {"C2", "-10.5", "", "#,##0.00"},
        {"B3", "CPF 529.982.24725", "s", "General"},
        {"C3", "1234.56", "", "#,##0.00"},
    };
    // B2 also settles the order of day and month: 01/02/2024 read month first would be 45293. In
    // B3 the outer blanks, the apostrophes and the dash are gone while the dots remain, so the
    // text still can't be taken for a number.
    for (const auto& c : celulas) {
        SCOPED_TRACE(c.celula);
        const TCelulaXlsx celula = x.Celula(QString::fromLatin1(c.celula));
        EXPECT_EQ(celula.valor, QString::fromUtf8(c.valor));
        EXPECT_EQ(celula.tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(celula.formato, QString::fromLatin1(c.formato));
    }
}

TEST_F(ExportacaoPlanilhasTest, FalhaDeGravacaoMantemOArquivo)
{
    const auto grade = GradeFormatada();
    // An ordinary file stands where the path needs a folder, so nothing can be created below it.
    // This makes the write fail without relying on permissions, which an administrator account may
    // bypass.
    const QString pasta = amb.Raiz().CriarArquivo(QStringLiteral("naoepasta"), "x");
    const ResultadoSimples r =
        ExportaExcel(amb.Exercicio(), *grade, pasta + QStringLiteral("/a.xlsx"), false);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    const ResultadoSimples c = MontaContribuinteCSV(*grade, pasta + QStringLiteral("/a.csv"));
    EXPECT_FALSE(c.Ok());
    // Both failed exports must reach the log as well as return an error; the lower bound leaves
    // room for further entries.
    EXPECT_GE(amb.Log().count(QStringLiteral("Erro : ")), 2);
}

}   // namespace
