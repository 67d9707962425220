// The printed taxpayer listings, written to PDF and read back with pdftotext: titles, rows,
// page footers and the page break after 52 rows of the text layout.

#include <data/legado/TContribuinteXML.h>
#include <data/legado/TListagemImpressa.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <random>

namespace {

// The exercise of the stores (the child program lists with the same).
const QString EXERCICIO = QStringLiteral("2025");

// The text of a PDF, or empty when pdftotext is missing or fails.
QString TextoPdf(const QString& pdf)
{
    QProcess p;
    // "-layout" keeps the columns side by side as on the page, so neighbouring titles can be
    // matched on one line, and the last "-" sends the text to standard output instead of to a
    // file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // An empty text makes the checks for present text fail, but the checks for absent text pass on
    // it; a test that looks for missing text therefore needs a positive check on the same text
    // too.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page count from the form feeds pdftotext puts between pages.
int Paginas(const QString& texto)
{
    // The last page also ends with a form feed, so the count needs no correction: one page gives
    // 1, two pages give 2.
    return static_cast<int>(texto.count(u'\f'));
}

// Loja writes the store that a test lists and returns its path, Entrada builds one taxpayer
// element for it, and FRaiz supplies the paths of the PDFs.
class TListagemImpressaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running; without the tool every text read
        // back would be empty and the tests would fail for the wrong reason.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext ausente";
        // QFile does not create folders, so Loja could not open its file without this one. mkpath
        // also makes the missing parents.
        QDir().mkpath(DIR_Exercicio(EXERCICIO) + QStringLiteral("/Dados"));
    }

    QString Loja(const QByteArray& entradas) const
    {
        const QString arquivo =
            DIR_Exercicio(EXERCICIO) + QStringLiteral("/Dados/contribuinte.xml");
        // The local QFile is closed on return, so the entries are flushed to disk before the
        // caller hands the path to a reader. Truncating makes a second call replace the store.
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The total stays 9 whatever is passed (the tests write from zero to three entries), so no
        // expectation may rest on it.
        f.write("<Relacao><Contribuintes TotalContribuintes=\"9\">" + entradas
                + "</Contribuintes></Relacao>");
        return arquivo;
    }

    static QByteArray Entrada(int id, const char* cpf, const char* nome, const char* fechado)
    {
        // The values go in without XML escaping: names must not hold quotes, "&" or "<". The
        // e-mail is built from the name, which is why the graphic listing is searched for "Ana
        // Souza@exemplo".
        return QByteArray("<Contribuinte id=\"") + QByteArray::number(id) + "\" cpf=\"" + cpf
               + "\" nome=\"" + nome + "\" email=\"" + nome + "@exemplo.com.br\""
               + " telefone=\"61 3333-4444\" grupoid=\"3\" observacao=\"\" fechado=\"" + fechado
               + "\"/>";
    }

    // googletest builds a new fixture object for each test, so no test sees the files of another
    // through this member.
    TRaizTemporaria FRaiz;
};

TEST_F(TListagemImpressaTest, ListagemSimplesEmTextoEGrafica)
{
    TContribuinteXML c(Loja(Entrada(1, "11144477735", "Ana Souza", "S")
                            + Entrada(2, "52998224725", "Bruno Lima", "N")),
                       EXERCICIO);
    // The reverse of the store's order, with a CPF the store lacks in the middle: a listing in
    // store order, or one that stops at the unknown CPF, would be noticed.
    const QStringList cpfs{QStringLiteral("52998224725"), QStringLiteral("39053344705"),
                           QStringLiteral("11144477735")};
    {
        SCOPED_TRACE("texto");
        const QString pdf = FRaiz.Em(QStringLiteral("texto.pdf"));
        // The second argument picks the layout: false is the text one, whose title is framed by
        // "<<<" and ">>>", and true the graphic one, which has no frame but adds the e-mail
        // column.
        const Resultado<TDestinoImpresso> r = c.Listar(cpfs, false, pdf);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_TRUE(r.Valor().Impresso);
        EXPECT_EQ(r.Valor().ArquivoPdf, pdf);
        const QString t = TextoPdf(pdf);
        EXPECT_TRUE(t.contains(u"<<< LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES >>>"))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Data: ")
                               + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        // These are regular expressions: "\\s+" accepts whatever gap the layout leaves between two
        // titles, and "\\." matches a real dot.
        for (const char* titulo : {"Nome", "CPF", "DDD\\s+Telefone", "Grupo", "Pag\\.: 1"})
            EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(titulo)))) << titulo;
        EXPECT_TRUE(t.contains(u"Bruno Lima"));
        // The store holds digits only; the listing punctuates them, so 52998224725 must come out
        // as 529.982.247-25.
        EXPECT_TRUE(t.contains(u"529.982.247-25"));
        EXPECT_TRUE(t.contains(u"61 3333-4444"));
        EXPECT_TRUE(t.contains(u"111.444.777-35"));
        EXPECT_FALSE(t.contains(u"390.533.447-05"));   // not in the store: skipped
        EXPECT_LT(t.indexOf(u"Bruno Lima"), t.indexOf(u"Ana Souza"));   // list order
    }
    {
        SCOPED_TRACE("grafico");
        const QString pdf = FRaiz.Em(QStringLiteral("grafico.pdf"));
        ASSERT_TRUE(c.Listar(cpfs, true, pdf).Ok());
        const QString t = TextoPdf(pdf);
        EXPECT_TRUE(t.contains(u"LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES"))
            << t.toStdString();
        EXPECT_FALSE(t.contains(u"<<<"));
        EXPECT_TRUE(t.contains(u"E-mail"));
        // The e-mail column starts near the right edge: long addresses are cut by the page.
        EXPECT_TRUE(t.contains(u"Ana Souza@exemplo")) << t.toStdString();
        const QRegularExpression titulos(QStringLiteral("DDD\\s+Telefone\\s+E-mail"));
        EXPECT_TRUE(t.contains(titulos));
        EXPECT_TRUE(t.contains(u"Pag.: 1"));
    }
}

TEST_F(TListagemImpressaTest, StatusDasDeclaracoes)
{
    // One entry for each kind of "fechado" value: "S", "N" and blank. Only the first two may give
    // a row.
    TContribuinteXML c(Loja(Entrada(1, "11144477735", "Ana Souza", "S")
                            + Entrada(2, "52998224725", "Bruno Lima", "N")
                            + Entrada(3, "39053344705", "Carla Dias", " ")),
                       EXERCICIO);
    const QString pdf = FRaiz.Em(QStringLiteral("status.pdf"));
    const Resultado<TDestinoImpresso> r = c.ListarStatusDeclaracao(pdf);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(u"RELAÇÃO DO STATUS DAS DECLARAÇÕES")) << t.toStdString();
    EXPECT_TRUE(t.contains(u"Status"));
    EXPECT_TRUE(t.contains(u"Fechada"));
    EXPECT_TRUE(t.contains(u"Em Aberto"));
    EXPECT_FALSE(t.contains(u"Carla Dias"));   // blank status: skipped
}

TEST_F(TListagemImpressaTest, LojaVaziaNaoImprime)
{
    TContribuinteXML c(Loja(QByteArray()), EXERCICIO);
    const QString pdf = FRaiz.Em(QStringLiteral("vazio.pdf"));
    const Resultado<TDestinoImpresso> r = c.ListarStatusDeclaracao(pdf);
    // An empty store is a success with Impresso false, not an error, and no file may be created.
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r.Valor().Impresso);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(TListagemImpressaTest, SemNenhumCpfDaLojaSaiUmaPaginaSoComCabecalhoERodape)
{
    TContribuinteXML c(Loja(Entrada(1, "11144477735", "Ana Souza", "S")), EXERCICIO);
    const QString pdf = FRaiz.Em(QStringLiteral("vazia.pdf"));
    // Unlike the empty store, a list of CPFs that matches no entry still prints: the file exists
    // and has one page without rows.
    ASSERT_TRUE(c.Listar({QStringLiteral("52998224725")}, false, pdf).Ok());
    const QString t = TextoPdf(pdf);
    EXPECT_EQ(Paginas(t), 1);
    EXPECT_TRUE(t.contains(u"Pag.: 1"));
    EXPECT_FALSE(t.contains(u"Ana Souza"));
}

// Without a file name the listing goes to the printer the screens installed; with none
// installed, or no default printer, to the PDF meant for that case; a printer failure is
// passed on.
TEST_F(TListagemImpressaTest, ImpressoraDasTelasOuPdf)
{
    const QList<TLinhaListagem> linhas{
        {QStringLiteral("Ana Souza"), QStringLiteral("111.444.777-35"), QString(), QString()}};
    const QString semImpressora = FRaiz.Em(QStringLiteral("sem-impressora.pdf"));
    const QString papel = FRaiz.Em(QStringLiteral("papel.pdf"));
    struct Caso
    {
        const char* nome;
        int impressora;   // 0 none installed, 1 prints, 2 no default printer, 3 fails
        bool ok;
        QString arquivo;   // where the pages land
        QString destino;   // TDestinoImpresso::ArquivoPdf
    };
    const Caso casos[] = {
        {"sem impressora instalada", 0, true, semImpressora, semImpressora},
        {"impressora padrão", 1, true, papel, QString()},
        {"sem impressora padrão", 2, true, semImpressora, semImpressora},
        {"impressora falha", 3, false, QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share both paths, so a PDF left by an earlier one could satisfy or break the
        // checks of the next.
        QFile::remove(semImpressora);
        QFile::remove(papel);
        // Declared before servicos, and so destroyed after it, because the installed printer keeps
        // a reference to this string.
        QString documento;
        TServicosTeste servicos;
        // Case 0 installs nothing, so Imprimir has no printer to call and must use the fallback
        // file.
        if (c.impressora != 0) {
            const int modo = c.impressora;
            servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
                [&documento, modo, papel](const QString& doc,
                                          const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                    documento = doc;
                    // false is a success meaning that nothing was printed, and leads to the
                    // fallback PDF; the Falha of mode 3 is an error, which must reach the caller
                    // without any PDF being written.
                    if (modo == 2)
                        return false;
                    if (modo == 3)
                        return Resultado<bool>::Falha(QStringLiteral("Impressora sem papel."));
                    // In mode 1 a PDF writer plays the paper: the listing draws on it as on a
                    // printer, and the result can be read back as text.
                    QPdfWriter folha(papel);
                    folha.setPageSize(QPageSize(QPageSize::A4));
                    const ResultadoSimples r = desenhar(folha);
                    if (!r)
                        return Resultado<bool>::Falha(r.Erro());
                    return true;
                }}));
        }
        // The empty second argument means that no file name was asked for; the third is the PDF
        // used when no printer takes the pages.
        const Resultado<TDestinoImpresso> r =
            TListagemImpressa(TLayoutListagem::Grafico).Imprimir(linhas, {}, semImpressora);
        ASSERT_EQ(r.Ok(), c.ok) << r.Erro().toStdString();
        if (!c.ok) {
            EXPECT_EQ(r.Erro(), QStringLiteral("Impressora sem papel."));
            EXPECT_FALSE(QFile::exists(semImpressora));
            // A failed result has no destination to look at, so the remaining checks are for
            // successes only.
            continue;
        }
        // Empty when the pages went to the printer, even though the test's printer writes a file;
        // that is why the table keeps "arquivo" and "destino" apart.
        EXPECT_EQ(r.Valor().ArquivoPdf, c.destino);
        EXPECT_TRUE(TextoPdf(c.arquivo).contains(u"Ana Souza"));
        if (c.impressora == 1) {
            EXPECT_EQ(documento, QStringLiteral("Listagem de contribuintes"));
            EXPECT_FALSE(QFile::exists(semImpressora));
        }
    }
}

#ifdef FISCOR_FILHO_LISTAGEM
// The listing is business code: a program with a QGuiApplication and no QApplication writes
// it to PDF.
TEST_F(TListagemImpressaTest, PdfSemQApplication)
{
    const QString loja = Loja(Entrada(1, "11144477735", "Ana Souza", "S"));
    const QString pdf = FRaiz.Em(QStringLiteral("sem-widgets.pdf"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(FISCOR_FILHO_LISTAGEM), {loja, pdf, QStringLiteral("11144477735")});
    ASSERT_TRUE(p.waitForFinished(120000));
    // Checked together with the code, since an exit code means something only after a normal exit.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(u"Ana Souza")) << t.toStdString();
    EXPECT_TRUE(t.contains(u"111.444.777-35"));
}

// A program killed at any point of a listing's rewrite leaves the older PDF whole: the file
// always starts as a PDF, ends with its trailer and reads back.
TEST_F(TListagemImpressaTest, MortoAoRegravarDeixaOPdfAnteriorInteiro)
{
    const QString loja = Loja(Entrada(1, "11144477735", "Ana Souza", "S"));
    const QString pdf = FRaiz.Em(QStringLiteral("listagem.pdf"));
    // A file cut short lacks the trailer and one not yet begun lacks the header. The trim allows
    // for the line break that may follow "%%EOF".
    auto inteiro = [&pdf] {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray b = f.readAll();
        return b.startsWith("%PDF-") && b.trimmed().endsWith("%%EOF");
    };
    {
        // A complete run first, so that there is an older PDF to preserve when the kills begin.
        QProcess primeiro;
        primeiro.start(QStringLiteral(FISCOR_FILHO_LISTAGEM),
                       {loja, pdf, QStringLiteral("11144477735")});
        ASSERT_TRUE(primeiro.waitForFinished(120000));
        ASSERT_EQ(primeiro.exitCode(), 0);
    }
    ASSERT_TRUE(inteiro());
    // A fixed seed repeats the same series of waits from run to run, so a failing turn can be
    // tried again.
    std::mt19937 sorte(46);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        QProcess filho;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("FISCOR_TESTE_REPETIR"), QStringLiteral("1"));
        filho.setProcessEnvironment(amb);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QStringLiteral(FISCOR_FILHO_LISTAGEM),
                    {loja, pdf, QStringLiteral("11144477735")});
        ASSERT_TRUE(filho.waitForStarted(20000));
        QByteArray saida;
        // Output can arrive in pieces, so it is gathered until the whole line is there. Waiting
        // for it keeps the child's start-up time out of the random delay.
        while (!saida.contains("pronto\n")) {
            ASSERT_TRUE(filho.waitForReadyRead(60000)) << saida.constData();
            saida += filho.readAllStandardOutput();
        }
        // From 0 to 60 ms after the child is ready, to spread the kills over different moments of
        // the writing; 0 kills at once.
        const int espera = std::uniform_int_distribution<int>(0, 60)(sorte);
        if (espera)
            filho.waitForFinished(espera);   // returns after `espera` ms: the child writes on
        filho.kill();
        // The child must be gone before the file is examined, or it could still be changing it.
        ASSERT_TRUE(filho.waitForFinished(20000));
        EXPECT_TRUE(inteiro());
    }
    EXPECT_TRUE(TextoPdf(pdf).contains(u"Ana Souza"));
}
#endif

TEST_F(TListagemImpressaTest, TextoCabe52LinhasPorPagina)
{
    QList<TLinhaListagem> linhas;
    // 53 rows are one more than a page holds. The numbers are padded to two digits (1 gives
    // "Contribuinte 01"), so no row's text is the beginning of another's.
    for (int i = 1; i <= 53; ++i)
        linhas.append({QStringLiteral("Contribuinte %1").arg(i, 2, 10, QChar(u'0')),
                       QStringLiteral("111.444.777-35"), QString(), QString()});
    const QString pdf = FRaiz.Em(QStringLiteral("longa.pdf"));
    // Here the file name is given, so the pages go straight to it and the fallback stays empty.
    ASSERT_TRUE(TListagemImpressa(TLayoutListagem::Texto).Imprimir(linhas, pdf, {}).Ok());
    const QString t = TextoPdf(pdf);
    ASSERT_EQ(Paginas(t), 2);
    // The text is split at the form feeds: part 0 is the first page and part 1 the second.
    const QString pagina1 = t.section(u'\f', 0, 0);
    const QString pagina2 = t.section(u'\f', 1, 1);
    EXPECT_TRUE(pagina1.contains(u"Contribuinte 52"));
    EXPECT_FALSE(pagina1.contains(u"Contribuinte 53"));
    EXPECT_TRUE(pagina1.contains(u"Pag.: 1"));
    EXPECT_TRUE(pagina2.contains(u"Contribuinte 53"));
    // The title is printed again on the new page, not just on the first.
    EXPECT_TRUE(pagina2.contains(u"LISTAGEM SIMPLES"));
    EXPECT_TRUE(pagina2.contains(u"Pag.: 2"));
}

}   // namespace
