// The registry's printed listings written to PDF and read back with pdftotext: titles,
// captions, rows, CPFs not in the registry, page breaks and failures.

#include "BaseRegistro.h"

#include <registry/TContribuinte.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The text of a PDF laid out as on the page, ligatures spelt out; empty when pdftotext fails.
QString TextoPdf(const QString& pdf)
{
    QProcess p;
    // "-layout" keeps the columns of a row on one line, which the patterns rely on, and the final
    // "-" sends the text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so that case gives
    // an empty text as well.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// A CPF with valid check digits made from nine digits.
QString CpfValido(int n)
{
    // For n from 1 to 60 the base runs from 200000037 to 200002220: always nine digits, and
    // different for each n.
    QString cpf = QString::number(200000000 + n * 37);
    // The first pass weighs nine digits from 10 down to 2, the second weighs ten digits, including
    // the new check digit, from 11 down to 2. For n = 1, 200000037 sums to 43, remainder 10, digit
    // 1; then 2000000371 sums to 57, remainder 2, digit 9, giving 20000003719.
    for (int peso = 10; peso <= 11; ++peso) {
        int soma = 0;
        for (int i = 0; i < cpf.size(); ++i)
            soma += cpf.at(i).digitValue() * (peso - i);
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are two characters long, so both become
        // 0.
        cpf += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return cpf;
}

}   // namespace

// Prints listings from a small registry and checks the text extracted from the PDF. Completo and
// Grupo fill the tables, Tres builds the usual set of CPFs and Pdf names the output file. Because
// the contact data is derived from the CPF, a test can write down the expected row without asking
// the database.
class TContribuinteImpressaoTest : public BaseRegistro
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once, so neither the base set-up nor the test body runs where
        // the tool is not installed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext ausente";
        BaseRegistro::SetUp();
    }

    void Completo(const QString& cpf, const QString& nome, const QVariant& grupo,
                  const QVariant& nascimento, int fechado)
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Email, Telefone, Celular, "
                                "GrupoId, DataNascimento, Fechado) VALUES (?, ?, ?, ?, ?, ?, "
                                "datetime(?), ?)"),
                 {cpf, nome,
                  QStringLiteral("contato.") + cpf.left(3) + QStringLiteral("@exemplo.com"),
                  QStringLiteral("(61) 3333") + cpf.right(4),
                  QStringLiteral("(61) 9888") + cpf.right(4), grupo, nascimento, fechado});
    }

    qint64 Grupo(const QString& descricao)
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Grupo (Descricao) VALUES (?)"), {descricao});
        // The new id is found again by its description, so a test should not use the same
        // description twice.
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT GrupoId FROM Grupo WHERE Descricao = ?"), {descricao})
            .toLongLong();
    }

    // Ana (group, birth date), José (no group, no birth date); the third CPF is not registered.
    QStringList Tres()
    {
        Completo(QStringLiteral("52998224725"), QStringLiteral("José Ávila"), {}, {}, 0);
        Completo(QStringLiteral("11144477735"), QStringLiteral("Ana Souza"),
                 Grupo(QStringLiteral("Família")), QStringLiteral("1980-04-05 00:00:00"), 1);
        // The unregistered CPF stands between the two registered ones, so the listing has to go on
        // after skipping it.
        return {QStringLiteral("52998224725"), QStringLiteral("39053344705"),
                QStringLiteral("11144477735")};
    }

    QString Pdf(const QString& nome) const { return raiz.Em(nome); }
};

TEST_F(TContribuinteImpressaoTest, GraficaComTitulosLinhasEAusentesIgnorados)
{
    const QStringList cpfs = Tres();
    const QString pdf = Pdf(QStringLiteral("grafica.pdf"));
    TContribuinte c(ex);
    const Resultado<TDestinoImpresso> r = c.Listar(cpfs, true, pdf);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().Impresso);
    EXPECT_EQ(r.Valor().ArquivoPdf, pdf);
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QRegularExpression(
        QStringLiteral("LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES\\s+Data: 10/03/2026"))))
        << t.toStdString();
    // The angle brackets belong to the title of the text style and must not show up in the graphic
    // one.
    EXPECT_FALSE(t.contains(u"<<<"));
    // Spacing in the extracted text varies with the layout, so the patterns accept any run of
    // blanks between captions.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(
        "Nome\\s+CPF\\s+DDD\\s+Telefone\\s+DDD\\s+Celular\\s+E-mail\\s+Grupo\\s+Data Nasc\\."))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(
        "Ana Souza\\s+111\\.444\\.777-35\\s+\\(61\\) 33337735\\s+\\(61\\) 98887735\\s+"
        "contato\\.111@exemplo\\.com\\s+Família\\s+05/04/1980"))));
    // No group and no birth date known: the group's placeholder, no date.
    EXPECT_TRUE(t.contains(QRegularExpression(
        QStringLiteral("José Ávila\\s+529\\.982\\.247-25.*Sem grupo definido *\\n"))))
        << t.toStdString();
    // A missing birth date must stay blank and not be printed as a date in 1899.
    EXPECT_FALSE(t.contains(u"1899"));
    EXPECT_FALSE(t.contains(u"390.533.447-05"));                    // not registered: skipped
    EXPECT_LT(t.indexOf(u"José Ávila"), t.indexOf(u"Ana Souza"));   // the list's order
    EXPECT_TRUE(t.contains(u"Pag.: 1"));
    // pdftotext ends each page with a form feed, so one form feed means one page.
    EXPECT_EQ(t.count(u'\f'), 1);
}

TEST_F(TContribuinteImpressaoTest, TextoEmQuatroLinhasPorContribuinte)
{
    const QStringList cpfs = Tres();
    const QString pdf = Pdf(QStringLiteral("texto.pdf"));
    ASSERT_TRUE(TContribuinte(ex).Listar(cpfs, false, pdf).Ok());
    const QString t = TextoPdf(pdf);
    // QString::count also counts overlapping matches, so a rule of 78 dashes would count twice and
    // upset the total of 6 below.
    const QString regua = QString(77, u'-');
    // The blanks are worked out so that the second field starts after 45 characters: "NOME" and 41
    // blanks, "JOSE AVILA" and 35, the 23 characters of the e-mail and 22. The birth date follows
    // 17 characters later, the 14 of a formatted CPF and three blanks.
    const QStringList esperadas{
        QStringLiteral("<<< LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES >>>         Data: "
                       "10/03/2026"),
        QStringLiteral("NOME") + QString(41, u' ') + QStringLiteral("CPF") + QString(14, u' ')
            + QStringLiteral("DATA NASCIMENTO"),
        QStringLiteral("EMAIL") + QString(40, u' ') + QStringLiteral("GRUPO"),
        QStringLiteral("TELEFONE") + QString(37, u' ') + QStringLiteral("CELULAR"),
        // Fixed-width fields: upper case, accents made plain.
        QStringLiteral("JOSE AVILA") + QString(35, u' ') + QStringLiteral("529.982.247-25"),
        QStringLiteral("ANA SOUZA") + QString(36, u' ')
            + QStringLiteral("111.444.777-35   05/04/1980"),
        QStringLiteral("CONTATO.111@EXEMPLO.COM") + QString(22, u' ') + QStringLiteral("FAMILIA"),
        QStringLiteral("(61) 33337735") + QString(32, u' ') + QStringLiteral("(61) 98887735"),
    };
    for (const QString& e : esperadas)
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
    // Rules above and below the title and captions, one after each taxpayer, one in the footer.
    EXPECT_EQ(t.count(regua), 6);
    EXPECT_FALSE(t.contains(u"390.533.447-05"));
    EXPECT_TRUE(t.contains(u"Pag.: 1"));
}

// 60 taxpayers: the graphic style holds 53 a page (lines 6 to 58), the text style 13 (four
// lines each from line 9); the next page repeats the header and ends with its own number.
TEST_F(TContribuinteImpressaoTest, QuebraDePagina)
{
    QStringList cpfs;
    for (int i = 1; i <= 60; ++i) {
        cpfs << CpfValido(i);
        // Two-digit numbers keep the names apart in a search: without the zero, "Contribuinte 1"
        // would also be found in "Contribuinte 13".
        Completo(cpfs.last(), QStringLiteral("Contribuinte %1").arg(i, 2, 10, QChar(u'0')), {}, {},
                 0);
    }
    struct Caso
    {
        bool grafico;
        int porPagina;
        int paginas;
    };
    // The graphic style needs two pages, 53 + 7. The text style needs five: four full ones hold 52
    // and the last holds 8.
    for (const Caso& caso : {Caso{true, 53, 2}, Caso{false, 13, 5}}) {
        SCOPED_TRACE(caso.grafico ? "grafica" : "texto");
        const QString pdf = Pdf(caso.grafico ? QStringLiteral("g.pdf") : QStringLiteral("t.pdf"));
        ASSERT_TRUE(TContribuinte(ex).Listar(cpfs, caso.grafico, pdf).Ok());
        // The text style prints in upper case, so folding both styles lets the same checks serve
        // them.
        const QString t = TextoPdf(pdf).toUpper();
        // An ASSERT, because the page sections taken below make sense only when the page count is
        // right.
        ASSERT_EQ(t.count(u'\f'), caso.paginas) << t.toStdString();
        // Section 0 is the text before the first form feed, that is page 1; section 1 is page 2.
        const QString p1 = t.section(u'\f', 0, 0);
        const QString p2 = t.section(u'\f', 1, 1);
        const auto nome = [](int i) {
            return QStringLiteral("CONTRIBUINTE %1").arg(i, 2, 10, QChar(u'0'));
        };
        // Tests the break from both sides: in the graphic style number 53 closes page 1 and 54 is
        // already on page 2, in the text style 13 and 14.
        EXPECT_TRUE(p1.contains(nome(caso.porPagina)));
        EXPECT_FALSE(p1.contains(nome(caso.porPagina + 1)));
        EXPECT_TRUE(p1.contains(u"PAG.: 1"));
        EXPECT_TRUE(p2.contains(nome(caso.porPagina + 1)));
        EXPECT_TRUE(p2.contains(u"LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES"));
        EXPECT_TRUE(p2.contains(u"PAG.: 2"));
        // The last taxpayer sits on a page that is not full, which must still be written out.
        EXPECT_TRUE(t.contains(nome(60)));
    }
}

TEST_F(TContribuinteImpressaoTest, StatusDeTodosPorNome)
{
    // Inserted as Bruno, Ana, Carla, so the alphabetical order expected below has to come from the
    // listing itself. Only Ana has Fechado = 1.
    Completo(QStringLiteral("52998224725"), QStringLiteral("Bruno Lima"), {}, {}, 0);
    Completo(QStringLiteral("11144477735"), QStringLiteral("Ana Souza"), {}, {}, 1);
    Completo(QStringLiteral("39053344705"), QStringLiteral("Carla Dias"), {}, {}, 0);
    const QString pdf = Pdf(QStringLiteral("status.pdf"));
    const Resultado<TDestinoImpresso> r = TContribuinte(ex).ListarStatusDeclaracao(pdf);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().Impresso);
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QRegularExpression(
        QStringLiteral("RELAÇÃO DO STATUS DAS DECLARAÇÕES\\s+Data: 10/03/2026"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(
        QRegularExpression(QStringLiteral("Nome\\s+CPF\\s+DDD\\s+Telefone\\s+Status"))));
    // The dot does not match a line break, so the status must stand on the same line as whatever
    // follows the CPF.
    const QStringList linhas{QStringLiteral("Ana Souza\\s+111\\.444\\.777-35\\s+.*Fechada"),
                             QStringLiteral("Bruno Lima\\s+529\\.982\\.247-25\\s+.*Em Aberto"),
                             QStringLiteral("Carla Dias\\s+390\\.533\\.447-05\\s+.*Em Aberto")};
    // indexOf gives -1 for a missing row, which is never greater than anterior, even at its
    // starting value of -1. One comparison thus checks both presence and order.
    qsizetype anterior = -1;
    for (const QString& l : linhas) {
        const qsizetype pos = t.indexOf(QRegularExpression(l));
        EXPECT_GT(pos, anterior) << l.toStdString();
        anterior = pos;
    }
}

// Without a file and without a printer the listing goes to the reports folder.
TEST_F(TContribuinteImpressaoTest, SemImpressoraVaiParaPastaDeRelatorios)
{
    const QStringList cpfs = Tres();
    // Leaving out the third argument means that no output file is named.
    const Resultado<TDestinoImpresso> r = TContribuinte(ex).Listar(cpfs, true);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor().ArquivoPdf,
              DiretorioRelatoriosCartas() + QStringLiteral("/ListagemContribuintes.pdf"));
    EXPECT_TRUE(TextoPdf(r.Valor().ArquivoPdf).contains(u"Ana Souza"));
    // The second listing has a file name of its own, so it does not overwrite the first in the
    // shared folder.
    const Resultado<TDestinoImpresso> s = TContribuinte(ex).ListarStatusDeclaracao();
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    EXPECT_EQ(s.Valor().ArquivoPdf,
              DiretorioRelatoriosCartas() + QStringLiteral("/StatusDeclaracoes.pdf"));
}

// A registry that cannot be read fails both listings with the database's cause, and nothing is
// written.
TEST_F(TContribuinteImpressaoTest, FalhaDoBancoNaoImprime)
{
    // The registry is filled first, so the failure cannot be mistaken for a listing with nothing
    // to print.
    Tres();
    // Renaming the table makes queries on Contribuinte fail while the database itself stays open.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("ALTER TABLE Contribuinte RENAME TO Outra"));
    const QString pdf = Pdf(QStringLiteral("falha.pdf"));
    const Resultado<TDestinoImpresso> listar =
        TContribuinte(ex).Listar({QStringLiteral("11144477735")}, true, pdf);
    EXPECT_FALSE(listar.Ok());
    EXPECT_FALSE(listar.Erro().isEmpty());
    // Uses the same path as the first listing, so the single check at the end covers both.
    const Resultado<TDestinoImpresso> status = TContribuinte(ex).ListarStatusDeclaracao(pdf);
    EXPECT_FALSE(status.Ok());
    EXPECT_FALSE(status.Erro().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}
