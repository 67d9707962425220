// DARF slips: the continuous form's lines, the drawn form's positions in the PDF (read back
// with pdftotext) and PDF files that never replace a good one with a failure.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <darf/RodapeDarf.h>
#include <darf/TConteudoDarf.h>
#include <darf/TDarf.h>
#include <darf/TDarfOutro.h>
#include <darf/TEmissorDarf.h>
#include <darf/TQuotaDarf.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks DARF slips in two forms: as the text lines of the continuous form and as PDF pages whose
// words are measured. Contents are built by TConteudoDarf, from a computed quota or from a
// TDarfOutro, and handed to TEmissorDarf, which returns lines or writes a file. The PDF is then
// read back by pdftotext and pdfinfo, run as separate programs that must be installed. Each word
// found becomes one of these records, with y growing downwards from the top of the page. No
// database is opened: the parameters are filled in memory.
struct TPalavra
{
    double xMin, yMin, xMax, yMax;
    QString texto;
};

// The words of one page of a PDF with their boxes in points (pdftotext -bbox).
std::vector<std::vector<TPalavra>> Palavras(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<std::vector<TPalavra>> paginas;
    static const QRegularExpression pagina(QStringLiteral("<page "));
    // Relies on the attributes coming in this order, and takes the word up to the next tag.
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    const QStringList partes = html.split(pagina);
    // Part 0 is what precedes the first page tag, so it is skipped. If the program gave no output,
    // that is the only part and the result has no pages.
    for (qsizetype i = 1; i < partes.size(); ++i) {
        std::vector<TPalavra> palavras;
        auto it = palavra.globalMatch(partes[i]);
        while (it.hasNext()) {
            const auto m = it.next();
            // The output is HTML, so an ampersand arrives escaped and is turned back before texts
            // are compared.
            palavras.push_back(
                {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                 m.captured(4).toDouble(),
                 m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
        }
        paginas.push_back(palavras);
    }
    return paginas;
}

// Compares whole words, and pdftotext splits at blanks: a phrase finds nothing, which is why the
// position tests look for MINISTÉRIO alone. Matches keep the order of the output, so on a drawn
// sheet 0 is the upper slip and 1 the lower.
std::vector<TPalavra> Achar(const std::vector<TPalavra>& pagina, const QString& texto)
{
    std::vector<TPalavra> achadas;
    for (const TPalavra& p : pagina) {
        if (p.texto == texto)
            achadas.push_back(p);
    }
    return achadas;
}

// The -layout option keeps the text of a line together, so phrases can be counted here. Pages are
// divided by form feeds.
QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString InfoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives -1 when pdfinfo printed no page count, a value no expected count can equal.
int PaginasPdf(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(InfoPdf(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A text that cannot be read as an amount gives a default Valor instead of failing, so a slip in a
// literal shows up as a wrong amount.
Valor BR(const char* t)
{
    return Valor::DeTextoBR(QString::fromUtf8(t)).value_or(Valor());
}

class TEmissorDarfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process-wide year model on another exercise: the slips take the parameters' one.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        // The defaults for 2025 are set without Ler, so no yearly database is needed. The two
        // rates are then put over them for quotas 3 and 4.
        FDarf.DefinirPadroes(2025);
        FDarf.DefinirSelic(3, QStringLiteral("1,00"));
        FDarf.DefinirSelic(4, QStringLiteral("0,80"));
    }

    // Quota k of 1.000,00 for the test taxpayer.
    TConteudoDarf Quota(int k, bool juros, bool total)
    {
        // The interest switch goes to the calculation and again to the content below, while the
        // total switch concerns the content alone.
        const auto q = TQuotaDarf::Calcular(k, BR("1.000,00"), FDarf, juros);
        EXPECT_TRUE(q.Ok());
        return TConteudoDarf::DeQuota(QStringLiteral("MARIA DA SILVA"),
                                      QStringLiteral("3333-4444"),
                                      QStringLiteral("111.444.777-35"), q.Valor(), FDarf,
                                      QStringLiteral("31/12/2024"), juros, total);
    }

    // A slip as typed: dates and amounts are texts and the CPF has digits only. Fine, interest and
    // total are not filled; tests that need them set them on their copy.
    TDarfOutro Outro()
    {
        TDarfOutro d;
        d.FId = QStringLiteral("1");
        d.FCpf = QStringLiteral("11144477735");
        d.FPeriodo = QStringLiteral("31/01/2024");
        d.FReceita = QStringLiteral("0190");
        d.FReferencia = QStringLiteral("12345678901234567");
        d.FVencimento = QStringLiteral("29/02/2024");
        d.FPrincipal = QStringLiteral("1.000,00");
        d.FObservacao = QStringLiteral("Carnê-leão de janeiro");
        return d;
    }

    TDarf FDarf{TExercicio(2025)};
    TRaizTemporaria FRaiz;
};

TEST_F(TEmissorDarfTest, ContinuoDaSegundaQuota)
{
    const QStringList l = TEmissorDarf::LinhasContinuo(Quota(2, true, true), 1);
    // One slip takes 24 lines of the form. Indexes into the list start at 0, the numbers given to
    // fimEm at 1.
    ASSERT_EQ(l.size(), 24);
    // Checks a line that holds one right-aligned field: blanks, then the text ending at the given
    // column. 1.000,00 has 8 characters, so ending at 90 means 82 blanks before it.
    const auto fimEm = [&](int linha, const QString& texto, int coluna) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(l[linha - 1], QString(coluna - texto.size(), u' ') + texto);
    };
    fimEm(2, QStringLiteral("31/12/2024"), 70);
    fimEm(4, QStringLiteral("111.444.777-35"), 90);
    fimEm(6, QStringLiteral("0211"), 90);
    const QString nome = QStringLiteral("  MARIA DA SILVA / 3333-4444");
    EXPECT_EQ(l[9], nome + QString(90 - nome.size() - 10, u' ') + QStringLiteral("30/06/2025"));
    fimEm(12, QStringLiteral("1.000,00"), 90);
    EXPECT_EQ(l[14], QStringLiteral("      2a quota do IRPF/2025"));
    // Quota 2 gets 1% without any rate set for it: 10,00 on 1.000,00, and so a total of 1.010,00.
    fimEm(16, QStringLiteral("10,00"), 90);
    fimEm(18, QStringLiteral("1.010,00"), 90);
    // Together with the eight lines checked above these make up the 24, so text on a wrong line is
    // noticed.
    for (int i : {1, 3, 5, 7, 8, 9, 11, 13, 14, 17, 19, 20, 21, 22, 23, 24})
        EXPECT_TRUE(l[i - 1].isEmpty()) << i;
}

TEST_F(TEmissorDarfTest, ContinuoSemJurosOuPrimeiraQuota)
{
    // A field left out still prints its line as 90 blanks, which is not the same as the empty
    // lines between fields.
    const QString vazia(90, u' ');
    // Two ways to have no interest: quota 2 with it switched off, and quota 1, which bears none
    // even with it switched on. In both the total equals the principal.
    for (const auto& [k, juros] : {std::pair{2, false}, std::pair{1, true}}) {
        SCOPED_TRACE(k);
        const QStringList l = TEmissorDarf::LinhasContinuo(Quota(k, juros, true), 1);
        ASSERT_EQ(l.size(), 24);
        EXPECT_EQ(l[15], vazia);
        EXPECT_EQ(l[17], QString(82, u' ') + QStringLiteral("1.000,00"));
    }
    // Without the total its line stays blank, although this quota has interest to add.
    const QStringList semTotal = TEmissorDarf::LinhasContinuo(Quota(2, true, false), 1);
    EXPECT_EQ(semTotal[17], vazia);
}

TEST_F(TEmissorDarfTest, QuotaComNomeETelefoneDaDeclaracao)
{
    TDeclaracao d;
    d.Identificador().Fnome = QStringLiteral("JOSÉ DE SOUZA");
    d.DadosContribuinte().FTelefone = QStringLiteral("5555-6666");
    // Quota 3 has a rate of 1,00 in the parameters, but interest is switched off, so the total
    // stays at 200,00.
    const auto q = TQuotaDarf::Calcular(3, BR("200,00"), FDarf, false);
    ASSERT_TRUE(q.Ok());
    const TConteudoDarf c =
        TConteudoDarf::DeQuota(d, q.Valor(), FDarf, QStringLiteral("31/12/2024"), false, true);
    EXPECT_EQ(c.FNome, QStringLiteral("JOSÉ DE SOUZA"));
    EXPECT_EQ(c.FTelefone, QStringLiteral("5555-6666"));
    EXPECT_EQ(c.FCodigoReceita, QStringLiteral("0211"));
    EXPECT_EQ(c.FVencimento, QStringLiteral("31/07/2025"));
    EXPECT_EQ(c.FObservacao, QStringLiteral("3a quota do IRPF/2025"));
    // Interest left out is an absent value, not a zero; the total was asked for and is present.
    EXPECT_FALSE(c.FJuros.has_value());
    ASSERT_TRUE(c.FTotal.has_value());
    EXPECT_EQ(*c.FTotal, BR("200,00"));
    EXPECT_FALSE(c.FOutro);
}

TEST_F(TEmissorDarfTest, RodapeDaPagina)
{
    // The parameters get a null connection and just the two fields the footer needs, set by hand.
    TParametros p{QSqlDatabase(), TExercicio(2025)};
    p.FEscritorio.FRodape = QStringLiteral("Rua das Flores, 10");
    p.FEscritorio.FNome = QStringLiteral("Escritório Modelo");
    const TRodapeDarf r = RodapeDarf(p, 1);
    EXPECT_EQ(r.FTexto1, QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(r.FTexto2, QStringLiteral("Página: 1"));
    EXPECT_EQ(r.FTexto3, QStringLiteral("Escritório Modelo"));
}

TEST_F(TEmissorDarfTest, ContinuoTresCopiasENomeLongo)
{
    // Lines are slips times copies times 24: 1 x 3 x 24 is 72, and two slips in 2 copies give 96.
    EXPECT_EQ(TEmissorDarf::LinhasContinuo(Quota(2, true, true), 3).size(), 72);
    EXPECT_EQ(TEmissorDarf::LinhasContinuo({Quota(1, true, true), Quota(2, true, true)}, 2).size(),
              96);
    TConteudoDarf c = Quota(1, true, true);
    // With 2 blanks, 80 letters and 12 characters of telephone the text is 94 long, past column
    // 90. The name is not cut: the padding falls to nothing and the date follows at once.
    c.FNome = QString(80, u'A');
    const QStringList l = TEmissorDarf::LinhasContinuo(c, 1);
    EXPECT_EQ(l[9], QStringLiteral("  ") + c.FNome + QStringLiteral(" / 3333-4444")
                        + QStringLiteral("30/05/2025"));
}

TEST_F(TEmissorDarfTest, ContinuoDeOutroDarf)
{
    TDarfOutro d = Outro();
    // Three ways for an amount to stay off the continuous form: a zero principal, a fine that is
    // no number and a zero total each leave 90 blanks. Only the interest of 2,50 is printed.
    d.FPrincipal = QStringLiteral("0,00");
    d.FMulta = QStringLiteral("abc");
    d.FJuros = QStringLiteral("2,50");
    d.FTotal = QStringLiteral("0,00");
    const auto c = TConteudoDarf::DeOutro(d, QStringLiteral("MARIA DA SILVA"),
                                          QStringLiteral("3333-4444"), QDate(2024, 2, 10));
    const QStringList l = TEmissorDarf::LinhasContinuo(c, 1);
    ASSERT_EQ(l.size(), 24);
    const QString vazia(90, u' ');
    EXPECT_EQ(l[1], QString(80, u' ') + QStringLiteral("31/01/2024"));
    EXPECT_EQ(l[3], QString(76, u' ') + QStringLiteral("111.444.777-35"));
    EXPECT_EQ(l[5], QString(86, u' ') + QStringLiteral("0190"));
    EXPECT_EQ(l[11], vazia);
    EXPECT_EQ(l[13], vazia);
    EXPECT_EQ(l[14], QStringLiteral("      Carnê-leão de janeiro"));
    EXPECT_EQ(l[15], QString(86, u' ') + QStringLiteral("2,50"));
    EXPECT_EQ(l[17], vazia);
    // The validity is the last day of the month of the date passed in, 10 February 2024, and not a
    // copy of the due date, which merely falls on the same day here.
    EXPECT_EQ(l[22], QStringLiteral("Cálculos válidos para pagto até: 29/02/2024"));
    EXPECT_TRUE(l[23].isEmpty());
}

TEST_F(TEmissorDarfTest, ValidadePeloRelogioDoPrograma)
{
    TServicosTeste servicos;
    // No date is passed to DeOutro below, so it takes the program's clock, held at 10 February
    // 2024 while servicos lives.
    servicos.FixarRelogio(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    const auto c = TConteudoDarf::DeOutro(Outro(), QString(), QString());
    EXPECT_EQ(c.FValidade, QStringLiteral("Cálculos válidos para pagto até: 29/02/2024"));
}

// A principal that is empty or no number counts as 0: the drawn slip shows 0,00 there.
TEST_F(TEmissorDarfTest, OutroDarfComPrincipalIlegivelSaiComZero)
{
    // The second text has two commas and so is no number. Both turns write to the same path, so
    // the second also replaces an existing PDF.
    for (const char* principal : {"", "12,3,4"}) {
        SCOPED_TRACE(principal);
        TDarfOutro d = Outro();
        d.FPrincipal = QString::fromLatin1(principal);
        const auto c = TConteudoDarf::DeOutro(d, QString(), QString(), QDate(2024, 2, 10));
        EXPECT_EQ(c.FPrincipal, Valor());
        const QString pdf = FRaiz.Em(QStringLiteral("zero.pdf"));
        ASSERT_TRUE(TEmissorDarf::GravarPdf(pdf, c, ELayoutDarf::FolhaSolta, 1).Ok());
        // Two matches, one for each slip on the sheet. More would mean that the unfilled fine,
        // interest or total also print 0,00.
        EXPECT_EQ(Achar(Palavras(pdf)[0], QStringLiteral("0,00")).size(), 2u);
    }
}

// The last calendar day, with weekends not considered: 2024 is a leap year and gives 29 February,
// 2025 gives 28. A date that is already the last day gives itself.
TEST_F(TEmissorDarfTest, ValidadeNoFimDoMes)
{
    EXPECT_EQ(TConteudoDarf::UltimoDiaDoMes(QDate(2024, 2, 10)), QStringLiteral("29/02/2024"));
    EXPECT_EQ(TConteudoDarf::UltimoDiaDoMes(QDate(2025, 2, 1)), QStringLiteral("28/02/2025"));
    EXPECT_EQ(TConteudoDarf::UltimoDiaDoMes(QDate(2025, 12, 31)), QStringLiteral("31/12/2025"));
    EXPECT_EQ(TConteudoDarf::CpfPontuado(QStringLiteral("11144477735")),
              QStringLiteral("111.444.777-35"));
}

// The options are turned on one after the other without turning any off, so the last check has
// both set and shows that HP wins over the loose sheet.
TEST_F(TEmissorDarfTest, LayoutPelasOpcoes)
{
    TDarf d(TExercicio(2025));
    d.DefinirPadroes(2025);
    EXPECT_EQ(TEmissorDarf::LayoutDe(d), ELayoutDarf::Continuo);
    d.DefinirImprimeFolhaSolta(QStringLiteral("S"));
    EXPECT_EQ(TEmissorDarf::LayoutDe(d), ELayoutDarf::FolhaSolta);
    d.DefinirImprimeHP(QStringLiteral("S"));
    EXPECT_EQ(TEmissorDarf::LayoutDe(d), ELayoutDarf::HP);
}

TEST_F(TEmissorDarfTest, TresCopiasDesenhadasSaoTresPaginas)
{
    const QString pdf = FRaiz.Em(QStringLiteral("quota.pdf"));
    ASSERT_TRUE(
        TEmissorDarf::GravarPdf(pdf, Quota(2, true, true), ELayoutDarf::FolhaSolta, 3).Ok());
    EXPECT_EQ(PaginasPdf(pdf), 3);
    EXPECT_TRUE(InfoPdf(pdf).contains(QStringLiteral("(A4)"))) << InfoPdf(pdf).toStdString();
    // A form feed also ends the last page; skipping empty parts drops the piece after it.
    const QStringList paginas = TextoPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each A4 page carries the slip twice, so three copies make three pages with two slips
        // each and not six slips spread otherwise.
        EXPECT_EQ(paginas[i].count(QStringLiteral("MINISTÉRIO DA FAZENDA")), 2);
        EXPECT_EQ(paginas[i].count(QStringLiteral("2a quota do IRPF/2025")), 2);
    }
}

TEST_F(TEmissorDarfTest, PosicoesNaFolhaSoltaENaHP)
{
    const QString folha = FRaiz.Em(QStringLiteral("folha.pdf"));
    const QString hp = FRaiz.Em(QStringLiteral("hp.pdf"));
    ASSERT_TRUE(
        TEmissorDarf::GravarPdf(folha, Quota(2, true, true), ELayoutDarf::FolhaSolta, 1).Ok());
    ASSERT_TRUE(TEmissorDarf::GravarPdf(hp, Quota(2, true, true), ELayoutDarf::HP, 1).Ok());
    // In points, about half a millimetre: room for the space between a font's box and its drawing
    // origin, but not for a field in the wrong place.
    constexpr double TOLERANCIA = 1.5;

    const auto pf = Palavras(folha);
    ASSERT_EQ(pf.size(), 1u);
    const auto ministerio = Achar(pf[0], QStringLiteral("MINISTÉRIO"));
    ASSERT_EQ(ministerio.size(), 2u);
    EXPECT_NEAR(ministerio[0].xMin, 72.0, TOLERANCIA);
    EXPECT_NEAR(ministerio[0].yMin, 14.4, TOLERANCIA);
    EXPECT_NEAR(ministerio[1].xMin, 72.0, TOLERANCIA);
    // The lower slip repeats the upper one 324 points further down, which is 4.5 inches: 14.4 +
    // 324 = 338.4.
    EXPECT_NEAR(ministerio[1].yMin, 338.4, TOLERANCIA);
    const auto principal = Achar(pf[0], QStringLiteral("1.000,00"));
    ASSERT_EQ(principal.size(), 2u);
    EXPECT_NEAR(principal[0].xMin, 504.0, TOLERANCIA);
    // The product turns a layout position into points: 1124 x 0.12 is 134.88.
    EXPECT_NEAR(principal[0].yMin, 1124 * 0.12, TOLERANCIA);

    const auto ph = Palavras(hp);
    ASSERT_EQ(ph.size(), 1u);
    const auto ministerioHp = Achar(ph[0], QStringLiteral("MINISTÉRIO"));
    ASSERT_EQ(ministerioHp.size(), 2u);
    // The HP layout starts 12 points further left than the loose sheet, at 60 instead of 72, but
    // keeps the same heights for both slips.
    EXPECT_NEAR(ministerioHp[0].xMin, 60.0, TOLERANCIA);
    EXPECT_NEAR(ministerioHp[0].yMin, 14.4, TOLERANCIA);
    EXPECT_NEAR(ministerioHp[1].yMin, 338.4, TOLERANCIA);
    const auto cpf = Achar(ph[0], QStringLiteral("111.444.777-35"));
    ASSERT_EQ(cpf.size(), 2u);
    EXPECT_NEAR(cpf[0].xMin, 446.4, TOLERANCIA);
    // Here a unit is 0.24 point, twice that of the loose sheet: 172 x 0.24 is 41.28.
    EXPECT_NEAR(cpf[0].yMin, 172 * 0.24, TOLERANCIA);
}

TEST_F(TEmissorDarfTest, OutroDarfNaFolhaSolta)
{
    const auto c = TConteudoDarf::DeOutro(Outro(), QStringLiteral("MARIA DA SILVA"),
                                          QStringLiteral("3333-4444"), QDate(2024, 2, 10));
    const QString pdf = FRaiz.Em(QStringLiteral("outro.pdf"));
    ASSERT_TRUE(TEmissorDarf::GravarPdf(pdf, c, ELayoutDarf::FolhaSolta, 1).Ok());
    const auto p = Palavras(pdf);
    ASSERT_EQ(p.size(), 1u);
    const auto referencia = Achar(p[0], QStringLiteral("12345678901234567"));
    ASSERT_EQ(referencia.size(), 2u);
    // The reference is centred, so the middle of its box is compared; its left edge would move
    // with the length of the text.
    EXPECT_NEAR((referencia[0].xMin + referencia[0].xMax) / 2, 504.0, 1.5);
    const auto principal = Achar(p[0], QStringLiteral("1.000,00"));
    ASSERT_EQ(principal.size(), 2u);
    // The amount is right-aligned on this slip, so its right edge is what stays put.
    EXPECT_NEAR(principal[0].xMax, 559.8, 1.5);
    // Due date and validity happen to be the same day, so the two slips on the sheet give two
    // matches each.
    EXPECT_EQ(Achar(p[0], QStringLiteral("29/02/2024")).size(), 4u);   // due date, validity
}

TEST_F(TEmissorDarfTest, DestinoInacessivelMantemOArquivoAntigo)
{
    const QString pasta = FRaiz.CriarPasta(QStringLiteral("pdfs"));
    const QString pdf = pasta + QStringLiteral("/DARF.PDF");
    FRaiz.CriarArquivo(QStringLiteral("pdfs/DARF.PDF"), "antigo");
    // Without write permission on the folder no file can be created in it or renamed over the old
    // one, so the save has to fail.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ResultadoSimples r =
        TEmissorDarf::GravarPdf(pdf, Quota(1, true, true), ELayoutDarf::FolhaSolta, 1);
    // Permissions come back before the first ASSERT: a failing one would leave the test at once,
    // with a folder that could not be emptied.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(pdf)) << r.Erro().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content must be whole, which rules out emptying the target before the new PDF is
    // ready.
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));

    // A missing folder is an error too; it is not created on the way.
    EXPECT_FALSE(TEmissorDarf::GravarPdf(FRaiz.Em(QStringLiteral("sem/pasta/x.pdf")),
                                         Quota(1, true, true), ELayoutDarf::HP, 1)
                     .Ok());
    // The continuous form exists as text lines and has no drawing, so asking for it as PDF is
    // refused and must not leave a file behind.
    EXPECT_FALSE(TEmissorDarf::GravarPdf(FRaiz.Em(QStringLiteral("c.pdf")), Quota(1, true, true),
                                         ELayoutDarf::Continuo, 1)
                     .Ok());
    EXPECT_FALSE(QFile::exists(FRaiz.Em(QStringLiteral("c.pdf"))));
}

}   // namespace
