// The PDF list reports read back with poppler: pages, text per page and word positions of the
// frame and of the kinds, the output folders, and the failures that keep an older report.

#include "AmbienteRelatorios.h"
#include "CapturaTela.h"
#include "ImpressaoQt.h"
#include "LeitorPdf.h"
#include "TServicosTeste.h"

#include <reports/GeraRelatorios.h>
#include <reports/TCompromissoRelatorio.h>

#include <common/ModeloAno.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// An open failure and an empty file both come back as an empty array, so a caller that compares
// contents must first check that its reference copy is not empty.
QByteArray Conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the expected path straight from the output folder, independently of CaminhoRelatorio, so
// a wrong folder choice there shows up as a mismatch.
QString Relatorios(const QString& nome)
{
    return DiretorioRelatoriosCartas() + QLatin1Char('/') + nome;
}

// Pads to two digits, so 1 gives "C01" and 70 gives "C70". Each row gets a distinct word that can
// be looked up in the PDF.
QString Cod(int i)
{
    return QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Shared fixture: GoogleTest builds a new one for each test, so reports, database rows and the
// installed appointment source do not carry over from one test to the next.
class GeraRelatoriosTest : public ::testing::Test
{
protected:
    // Gera e devolve o caminho; falha do teste quando o relatório não sai.
    QString Gerar(const TPedidoRelatorio& p)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // failure the helper therefore carries on and still returns a path, or an empty string if
        // the path lookup failed. Tests that expect a failure call GeraRelatorios directly.
        const ResultadoSimples r = GeraRelatorios(amb.Exercicio(), p);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        const auto caminho = CaminhoRelatorio(amb.Exercicio(), p);
        EXPECT_TRUE(caminho.Ok());
        return caminho.ValorOu(QString());
    }

    // Replaces the appointment lookup with one that answers from the given map. The lambda
    // captures the map by copy, so it stays valid after this method returns.
    void Compromissos(std::map<qint64, TCompromissoRelatorio> lista)
    {
        servicos.Instalar(std::make_shared<TFonteCompromissos>(TFonteCompromissos{
            [lista](const TExercicio&,
                    qint64 id) -> Resultado<std::optional<TCompromissoRelatorio>> {
                const auto it = lista.find(id);
                // An unknown id is a successful lookup with no value, not an error. A test that
                // expects a failure therefore cannot get it from this source.
                if (it == lista.end())
                    return std::optional<TCompromissoRelatorio>();
                return std::optional<TCompromissoRelatorio>(it->second);
            }}));
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the services and outlives them.
    TAmbienteRelatorios amb;
    TServicosTeste servicos;
};

// Checks the page break and the coordinates of a plain two-column list: 70 rows at 10 points each,
// 68 on the first page and 2 on the second.
TEST_F(GeraRelatoriosTest, DuasColunasComSetentaLinhasOcupamDuasPaginasA4)
{
    QList<QStringList> linhas;
    for (int i = 1; i <= 70; ++i)
        linhas << QStringList{Cod(i), QStringLiteral("D%1").arg(i)};
    const auto grade = TAmbienteRelatorios::Grade(
        {QStringLiteral("Código"), QStringLiteral("Descrição")}, linhas);
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(7, QStringLiteral("historicos.PDF"));
    p.TipoComponente = QStringLiteral("advStringGrid");
    // The request takes a raw pointer, so the local owner `grade` has to stay alive until the
    // report has been generated.
    p.Grade = grade.get();
    p.DescricaoColuna[0] = QStringLiteral("Código");
    p.DescricaoColuna[1] = QStringLiteral("Descrição");
    // Column positions are offsets from the left margin. With the margin at 55, column 0 starts at
    // 55 + 0 and column 1 at 55 + 90 = 145, the two values checked below.
    p.PosicaoColuna[1] = 90;
    const QString arquivo = Gerar(p);
    EXPECT_EQ(arquivo, Relatorios(QStringLiteral("historicos.PDF")));

    const TLeitorPdf pdf(arquivo);
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("595 x 842 pts (A4)")))
        << pdf.Info().toStdString();
    ASSERT_EQ(pdf.Paginas(), 2);
    // The frame and the column titles must be repeated on the continuation page, not just printed
    // on the first.
    for (int pagina = 1; pagina <= 2; ++pagina) {
        const QString texto = pdf.TextoPagina(pagina);
        for (const char* s : {"LISTAGEM", "Data: 17/12/2026", "Código", "Descrição"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << pagina << " " << s;
    }
    const QList<TPalavraPdf> palavras = pdf.Palavras();
    // emplace keeps the first entry for a repeated word, so a heading found on both pages stays
    // with its first occurrence. The row codes occur once each and are not affected.
    std::map<QString, TPalavraPdf> por;
    for (const TPalavraPdf& w : palavras)
        por.emplace(w.texto, w);
    for (int i = 1; i <= 70; ++i) {
        SCOPED_TRACE(i);
        // operator[] inserts a default word when a code is absent from the PDF, so a lost row
        // shows up as failed expectations and not as a crash. The reference survives the later
        // insertions because std::map does not move its nodes.
        const TPalavraPdf& w = por[Cod(i)];
        EXPECT_EQ(w.pagina, i <= 68 ? 1 : 2);
        EXPECT_NEAR(w.xMin, 55, 0.5);
        EXPECT_NEAR(por[QStringLiteral("D%1").arg(i)].xMin, 145, 0.5);
        // Row 1 has no predecessor, and row 69 opens page 2, where its height starts again from
        // the top. Neither has a 10-point step to check.
        if (i > 1 && i != 69) {
            EXPECT_NEAR(w.yMin - por[Cod(i - 1)].yMin, 10, 0.01);
        }
    }
    EXPECT_TRUE(pdf.TextoPagina(1).contains(QStringLiteral("Página 1")));
    EXPECT_TRUE(pdf.TextoPagina(2).contains(QStringLiteral("Página 2")));
    const TPalavraPdf pagina1 = pdf.Palavra(QStringLiteral("Página"), 1);
    const TPalavraPdf pagina2 = pdf.Palavra(QStringLiteral("Página"), 2);
    // The distances below mean nothing if the footer word was not found, so the test stops here in
    // that case.
    ASSERT_FALSE(pagina1.texto.isEmpty());
    ASSERT_FALSE(pagina2.texto.isEmpty());
    // The footer follows the last row and is not fixed at the page bottom: 35 points under row 68
    // on the full page, 45 under row 70 on the last one, although that page holds only two rows.
    EXPECT_NEAR(pagina1.yMax - por[Cod(68)].yMax, 35, 0.01);
    EXPECT_NEAR(pagina2.yMax - por[Cod(70)].yMax, 45, 0.01);
}

// Checks where the title lands for each alignment letter, and that the date keeps its place
// whichever letter is used.
TEST_F(GeraRelatoriosTest, AlinhamentoDoTitulo)
{
    const auto grade = TAmbienteRelatorios::Grade({QStringLiteral("A")}, {});
    struct Caso
    {
        const char* alinhamento;
        bool aparece;
        double centro;
        double direita;
    };
    // On a page 595 points wide the centre is 595 / 2 = 297.5, and the right limit is 560, 35
    // points short of the edge. -1 means the position is not checked. The letter "X" leaves the
    // title out, but the report still succeeds.
    const Caso casos[] = {{"C", true, 297.5, -1}, {"D", true, -1, 560}, {"X", false, -1, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alinhamento);
        TPedidoRelatorio p = TAmbienteRelatorios::Pedido(7, QStringLiteral("alinhado.PDF"));
        p.TipoComponente = QStringLiteral("S");
        p.Grade = grade.get();
        p.TextoTitulo = QStringLiteral("CENTRALIZADO");
        p.AlinhamentoTitulo = QString::fromUtf8(c.alinhamento);
        const TLeitorPdf pdf(Gerar(p));
        const TPalavraPdf t = pdf.Palavra(QStringLiteral("CENTRALIZADO"));
        EXPECT_EQ(!t.texto.isEmpty(), c.aparece);
        if (c.centro > 0) {
            EXPECT_NEAR((t.xMin + t.xMax) / 2, c.centro, 1.0);
        }
        if (c.direita > 0) {
            EXPECT_NEAR(t.xMax, c.direita, 1.0);
        }
        // The date must end at 560 in the "X" case too, where no title is drawn. A grid without
        // rows still gives one page.
        EXPECT_FALSE(pdf.Palavra(QStringLiteral("17/12/2026")).texto.isEmpty());
        EXPECT_NEAR(pdf.Palavra(QStringLiteral("17/12/2026")).xMax, 560, 1.0);
        EXPECT_EQ(pdf.Paginas(), 1);
    }
}

// Observations are cut every 50 characters: 50 fit on one line, while 51 need a second line for
// the last character. The lengths sit on both sides of that limit.
TEST_F(GeraRelatoriosTest, AgendaQuebraObservacoesEmPedacosDeCinquenta)
{
    Compromissos({{1,
                   {QStringLiteral("10/03/2025"), QStringLiteral("09:00"), QStringLiteral("10:00"),
                    QStringLiteral("Fulano"), QStringLiteral("Beltrano"), QStringLiteral("Sala"),
                    QString(50, u'x')}},
                  {2,
                   {QStringLiteral("11/03/2025"), QStringLiteral("09:00"), QStringLiteral("10:00"),
                    QStringLiteral("Ciclano"), QStringLiteral("Beltrano"), QStringLiteral("Sala"),
                    QString(51, u'y')}},
                  {3,
                   {QStringLiteral("12/03/2025"), QStringLiteral("09:00"), QStringLiteral("10:00"),
                    QStringLiteral("Outro"), QStringLiteral("Beltrano"), QStringLiteral("Sala"),
                    QString()}}});
    QStringList titulos;
    for (int c = 0; c < 9; ++c)
        titulos << QStringLiteral("T%1").arg(c);
    // The appointment id is in the ninth cell, index 8. The other cells are empty, so the names
    // and observations found in the PDF must come from the installed source and not from the grid.
    const auto grade = TAmbienteRelatorios::Grade(
        titulos, {QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("1")},
                  QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("2")},
                  QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("3")}});
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(1, QStringLiteral("agenda_compromissos.PDF"));
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.Grade = grade.get();
    p.PosicaoColuna = {0, 90, 135, 180, 180, 180, 180, 0, 0, 0};
    const QList<TPalavraPdf> palavras = TLeitorPdf(Gerar(p)).Palavras();
    int xs = 0, ys = 0;
    double yFulano = 0, yCiclano = 0, yOutro = 0;
    for (const TPalavraPdf& w : palavras) {
        // The 50-character note must come out as one unbroken word, which a cut at 49 or fewer
        // would split in two.
        if (w.texto.startsWith(u'x')) {
            ++xs;
            EXPECT_EQ(w.texto.size(), 50);
        }
        // The 51-character note gives two words, one of 50 and one of 1, so counting pieces is
        // enough here.
        if (w.texto.startsWith(u'y'))
            ++ys;
        if (w.texto == u"Fulano")
            yFulano = w.yMin;
        if (w.texto == u"Ciclano")
            yCiclano = w.yMin;
        if (w.texto == u"Outro")
            yOutro = w.yMin;
    }
    EXPECT_EQ(xs, 1);
    EXPECT_EQ(ys, 2);
    // Date line, responsible, place, the observation lines, then 30 points to the next one.
    EXPECT_NEAR(yCiclano - yFulano, 10 * (3 + 1 + 3), 0.01);
    // The second appointment has two observation lines, so the gap grows from 70 points to 80. The
    // third has no observation and only marks where the second block ends.
    EXPECT_NEAR(yOutro - yCiclano, 10 * (3 + 2 + 3), 0.01);
}

// A non-numeric id in the grid must fail the whole report, name the bad value in the message,
// write to the log and leave no PDF behind.
TEST_F(GeraRelatoriosTest, AgendaComCodigoQueNaoENumeroFalhaSemArquivo)
{
    // With an empty map a numeric id would simply find nothing, so the failure has to come from
    // converting "abc".
    Compromissos({});
    QStringList titulos;
    for (int c = 0; c < 9; ++c)
        titulos << QStringLiteral("T%1").arg(c);
    const auto grade = TAmbienteRelatorios::Grade(
        titulos, {QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("abc")}});
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(1, QStringLiteral("agenda_compromissos.PDF"));
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.Grade = grade.get();
    const ResultadoSimples r = GeraRelatorios(amb.Exercicio(), p);
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().startsWith(
        QStringLiteral("Não foi possível gerar o relatório agenda_compromissos.PDF:")))
        << r.Erro().toStdString();
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("abc")));
    EXPECT_FALSE(QFileInfo::exists(Relatorios(QStringLiteral("agenda_compromissos.PDF"))));
    EXPECT_TRUE(amb.Log().contains(QStringLiteral("Erro : ")));
}

// Shows two rules of this kind: a name too wide for its column is shortened while a short one
// stays whole, and a bad id does not stop the report.
TEST_F(GeraRelatoriosTest, AgendaDoContribuinteAbreviaNomeLargo)
{
    Compromissos({{1,
                   {QStringLiteral("10/03/2025"), QStringLiteral("09:00"), QStringLiteral("10:00"),
                    QStringLiteral("Maria Aparecida dos Santos Silva"), QStringLiteral("Resp"),
                    QStringLiteral("Sala"), QStringLiteral("obs")}},
                  {2,
                   {QStringLiteral("11/03/2025"), QStringLiteral("09:00"), QStringLiteral("10:00"),
                    QStringLiteral("João Lima"), QStringLiteral("Resp"), QStringLiteral("Sala"),
                    QStringLiteral("obs")}}});
    QStringList titulos;
    for (int c = 0; c < 9; ++c)
        titulos << QStringLiteral("T%1").arg(c);
    // The middle row carries the non-numeric id "x". Unlike kind 1, this kind still succeeds and
    // goes on to the row after it, which is why "João Lima" is looked for at the end.
    const auto grade = TAmbienteRelatorios::Grade(
        titulos, {QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("1")},
                  QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("x")},
                  QStringList{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("2")}});
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(2, QStringLiteral("agenda_x.PDF"));
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.Grade = grade.get();
    p.PosicaoColuna = {0, 70, 125, 190, 360, 190, 360, 190, 360, 0};
    const QString texto = TLeitorPdf(Gerar(p)).TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("Maria Aparecida dos S. Silva")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("João Lima")));
}

// Covers memo text twice: short lines with a blank between them, then one long line that has to be
// cut into pieces and carried over a page break.
TEST_F(GeraRelatoriosTest, AnotacoesLinhasCurtasEBrancasELinhaLongaContinua)
{
    {
        TPedidoRelatorio p = TAmbienteRelatorios::Pedido(4, QStringLiteral("anotacoes_a.PDF"));
        p.TipoComponente = QStringLiteral("M");
        p.Memo = QStringList{QStringLiteral("curta"), QString(), QStringLiteral("outra")};
        const TLeitorPdf pdf(Gerar(p));
        // From "curta" to "outra" there are two line steps, 30 points together, so the blank memo
        // line keeps its space and is not dropped.
        EXPECT_NEAR(pdf.Palavra(QStringLiteral("outra")).yMin
                        - pdf.Palavra(QStringLiteral("curta")).yMin,
                    30, 0.01);
        EXPECT_NEAR(pdf.Palavra(QStringLiteral("curta")).xMin, 55, 0.5);
    }
    QString longa;
    // Ends at exactly 2000 characters, 200 blocks of ten. At 95 per piece that needs at least 22
    // lines, and the 30 short lines before it push the end onto page 2.
    while (longa.size() < 2000)
        longa += QStringLiteral("0123456789");
    QStringList memo;
    for (int i = 1; i <= 30; ++i)
        memo << QStringLiteral("linha%1").arg(i);
    memo << longa;
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(4, QStringLiteral("anotacoes_b.PDF"));
    p.TipoComponente = QStringLiteral("M");
    p.Memo = memo;
    const TLeitorPdf pdf(Gerar(p));
    ASSERT_EQ(pdf.Paginas(), 2);
    // Matches words made only of digits, which are the pieces of the long line. "linha1" and a
    // date with slashes do not match.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    QString lido;
    int naSegunda = 0;
    double yMax = 0;
    QString anterior;
    for (const TPalavraPdf& w : pdf.Palavras()) {
        // The page number is also digits only and would corrupt the rebuilt text, so the word
        // right after "Página" is skipped. `anterior` has to be updated before the `continue`, or
        // skipped words would not be remembered.
        const bool numeroDaPagina = anterior == u"Página";
        anterior = w.texto;
        if (numeroDaPagina || !digitos.match(w.texto).hasMatch())
            continue;
        lido += w.texto;
        EXPECT_LE(w.texto.size(), 95);
        if (w.pagina == 2)
            ++naSegunda;
        else
            yMax = std::max(yMax, w.yMax);
    }
    // Joining the pieces in reading order must give back the original 2000 digits, so nothing is
    // lost, doubled or reordered at the cuts or at the page break.
    EXPECT_EQ(lido, longa);
    EXPECT_GT(naSegunda, 0);
    EXPECT_LT(yMax, 842 - 80);   // nothing below the bottom limit on the first page
}

// The second page has to carry the title, the contributor text and the column titles again, with
// its rows starting a little higher than on the first page.
TEST_F(GeraRelatoriosTest, PendenciasPaginaDeContinuacaoTemCabecalhoPróprio)
{
    QList<QStringList> linhas;
    // The first two cells are empty and the code is in the third, index 2, although it is the
    // report's first column. The grid column and the report column therefore do not share an
    // index.
    for (int i = 1; i <= 40; ++i)
        linhas << QStringList{{},
                              {},
                              QStringLiteral("P%1").arg(i),
                              QStringLiteral("Desc"),
                              QStringLiteral("01/01/2025"),
                              QString()};
    const auto grade = TAmbienteRelatorios::Grade(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Código"),
         QStringLiteral("Descrição"), QStringLiteral("Data"), QStringLiteral("Fim")},
        linhas);
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(5, QStringLiteral("pendencias_a.PDF"));
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.Grade = grade.get();
    p.TextoCabecalho = QStringLiteral("Contribuinte: Fulano");
    p.TextoCabecalhoEmLinha = true;
    p.DescricaoColuna[0] = QStringLiteral("Código");
    p.DescricaoColuna[1] = QStringLiteral("Descrição");
    p.PosicaoColuna = {0, 70, 380, 450, 0, 0, 0, 0, 0, 0};
    const TLeitorPdf pdf(Gerar(p));
    ASSERT_EQ(pdf.Paginas(), 2);
    const QString segunda = pdf.TextoPagina(2);
    for (const char* s : {"LISTAGEM", "Contribuinte:", "Código", "Descrição", "Página 2"})
        EXPECT_TRUE(segunda.contains(QString::fromUtf8(s))) << s;
    // Rows of 20 points: 33 on the first page from 732, the rest from 742.
    const TPalavraPdf primeira = pdf.Palavra(QStringLiteral("P1"));
    const TPalavraPdf continua = pdf.Palavra(QStringLiteral("P34"));
    EXPECT_EQ(pdf.Palavra(QStringLiteral("P33")).pagina, 1);
    EXPECT_EQ(continua.pagina, 2);
    // yMin grows downwards, so a positive difference means P34 sits higher on its page than P1
    // does on the first: 742 - 732 = 10 points.
    EXPECT_NEAR(primeira.yMin - continua.yMin, 10, 0.01);
    EXPECT_NEAR(pdf.Palavra(QStringLiteral("P2")).yMin - primeira.yMin, 20, 0.01);
}

// Only the next-to-last word is cut to an initial, and only when the name has more than two words
// in these cases. Names of several words come back with a trailing space, even if nothing was
// shortened; a single word does not.
TEST_F(GeraRelatoriosTest, AbreviaNomes)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Maria Aparecida dos Santos Silva", "Maria Aparecida dos S. Silva "},
        {"Ana Maria Beatriz Costa", "Ana Maria B. Costa "},
        {"João Silva", "João Silva "},
        {"Maria", "Maria"},
    };
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(AbreviaNomes(QString::fromUtf8(nome)), QString::fromUtf8(esperado));
}

// The file name decides the folder. Eleven digits after the underscore select a subfolder of their
// own, while a name without them, or with just the four digits of "relatorio2024", stays in the
// main folder. A name holding a path is refused.
TEST_F(GeraRelatoriosTest, PastaDeSaidaPeloNomeDoArquivo)
{
    const auto grade = TAmbienteRelatorios::Grade({QStringLiteral("A")}, {});
    // An empty expected path marks a name that must be rejected, and the loop derives the expected
    // success or failure from it.
    const std::pair<const char*, QString> casos[] = {
        {"agenda_12345678901.PDF",
         Relatorios(QStringLiteral("12345678901/2025/PDFs/agenda_12345678901.PDF"))},
        {"relacao_protocolos.PDF", Relatorios(QStringLiteral("relacao_protocolos.PDF"))},
        {"relatorio2024.PDF", Relatorios(QStringLiteral("relatorio2024.PDF"))},
        {"../x.PDF", QString()},
        {"sub/x.PDF", QString()},
    };
    for (const auto& [nome, esperado] : casos) {
        SCOPED_TRACE(nome);
        TPedidoRelatorio p = TAmbienteRelatorios::Pedido(7, QString::fromUtf8(nome));
        p.TipoComponente = QStringLiteral("S");
        p.Grade = grade.get();
        const ResultadoSimples r = GeraRelatorios(amb.Exercicio(), p);
        EXPECT_EQ(r.Ok(), !esperado.isEmpty()) << r.Erro().toStdString();
        if (!esperado.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(esperado));
        }
    }
    // The "../" name must not have left a file one level up either; a returned error alone would
    // not prove that.
    EXPECT_FALSE(QFileInfo::exists(amb.Em(QStringLiteral("x.PDF"))));
    // A batch run's folder takes the report whatever its name.
    TPedidoRelatorio p =
        TAmbienteRelatorios::Pedido(7, QStringLiteral("pendencias_12345678901.PDF"));
    p.TipoComponente = QStringLiteral("S");
    p.Grade = grade.get();
    p.PastaSalvar = amb.Raiz().CriarPasta(QStringLiteral("lote"));
    // The file lands directly in the given folder: the eleven digits in its name no longer add
    // subfolders.
    EXPECT_EQ(Gerar(p), amb.Em(QStringLiteral("lote/pendencias_12345678901.PDF")));
}

// A good report is generated first, then three different failures are provoked. After each one the
// old PDF must be byte for byte the same and the log must hold one more error.
TEST_F(GeraRelatoriosTest, FalhasMantemORelatorioAnterior)
{
    ASSERT_TRUE(amb.CriarBancos());
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(8, QStringLiteral("simulacoes.PDF"));
    const QString arquivo = Gerar(p);
    const QByteArray antes = Conteudo(arquivo);
    // Without this check an unreadable file would compare equal to itself later, and the test
    // would pass without proving anything.
    ASSERT_FALSE(antes.isEmpty());

    struct Caso
    {
        const char* nome;
        std::function<void(TPedidoRelatorio&)> preparar;
    };
    // A regular file used as if it were a folder: creating "/sub" beneath it cannot succeed.
    const QString umArquivo = amb.Raiz().CriarArquivo(QStringLiteral("arquivo.txt"), "x");
    // The dropped table must stay last. The change to the database is permanent for this test, and
    // if it came earlier the folder case, which also runs kind 8, could fail because of the table
    // and not the folder.
    const Caso casos[] = {
        {"componente ausente",
         [](TPedidoRelatorio& q) {
             q.Tipo = 7;
             q.TipoComponente = QStringLiteral("S");
         }},
        {"pasta sob um arquivo",
         [&](TPedidoRelatorio& q) { q.PastaSalvar = umArquivo + QStringLiteral("/sub"); }},
        {"tabela apagada",
         [&](TPedidoRelatorio&) {
             amb.Sql(EConexao::cn, QStringLiteral("DROP TABLE SeparacaoDependente"));
         }},
    };
    int linhasLog = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a copy of the good request, so changes made by one `preparar` do
        // not leak into the next.
        TPedidoRelatorio q = p;
        q.NomeComponente = QStringLiteral("grdHistoricos");
        c.preparar(q);
        const ResultadoSimples r = GeraRelatorios(amb.Exercicio(), q);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(
            QStringLiteral("Não foi possível gerar o relatório simulacoes.PDF:\n")));
        EXPECT_EQ(Conteudo(arquivo), antes);
        // The log accumulates over the cases, so the count is compared with the previous one:
        // exactly one new error entry per failure.
        const int agora = static_cast<int>(amb.Log().count(QStringLiteral("Erro : ")));
        EXPECT_EQ(agora, linhasLog + 1);
        linhasLog = agora;
    }
    // Hidden files are listed too, so a temporary file left behind by a failed run would break
    // this equality.
    EXPECT_TRUE(QDir(DiretorioRelatoriosCartas()).entryList(QDir::Files | QDir::Hidden)
                == QStringList{QStringLiteral("simulacoes.PDF")});
}

// The grid supplies only CPFs; names, groups and dates come from the database. Between the two
// known contributors stand an unregistered CPF and a blank one, and neither may make the report
// fail.
TEST_F(GeraRelatoriosTest, ContribuintesDoCadastro)
{
    ASSERT_TRUE(amb.CriarBancos());
    ASSERT_TRUE(amb.Sql(EConexao::fdcFiscorCfg,
                        QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, ?)"),
                        {QStringLiteral("Grupo A")}));
    ASSERT_TRUE(
        amb.Sql(EConexao::fdcFiscorCfg,
                QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Telefone, Email, "
                               "GrupoId, DataNascimento, LoginPortal) "
                               "VALUES (?, ?, ?, ?, 1, date('1980-02-01'), ?)"),
                {QStringLiteral("52998224725"), QStringLiteral("José"), QStringLiteral("33334444"),
                 QStringLiteral("jose@ex.com.br"), QStringLiteral("jose.portal")}));
    // This contributor is stored with CPF and name alone, with no group and no birth date, so the
    // report has to cope with missing values.
    ASSERT_TRUE(amb.Sql(EConexao::fdcFiscorCfg,
                        QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, ?)"),
                        {QStringLiteral("11144477735"), QStringLiteral("Ana")}));
    const auto grade = TAmbienteRelatorios::Grade(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("CPF")},
        {QStringList{{}, {}, {}, QStringLiteral("52998224725")},
         QStringList{{}, {}, {}, QStringLiteral("99999999999")},
         QStringList{{}, {}, {}, QStringLiteral("  ")},
         QStringList{{}, {}, {}, QStringLiteral("11144477735")}});
    // The value goes into index 7 of the column positions. At 440 the portal login is printed; at
    // 0 that column is left out and the rest of the report stays.
    for (const int pos8 : {440, 0}) {
        SCOPED_TRACE(pos8);
        TPedidoRelatorio p =
            TAmbienteRelatorios::Pedido(3, QStringLiteral("dados_contribuintes.PDF"));
        p.TipoComponente = QStringLiteral("advStringGrid");
        p.Grade = grade.get();
        p.PosicaoColuna = {0, 130, 180, 225, 265, 350, 405, pos8, 0, 0};
        p.FonteCabecalho.Tamanho = 5;
        p.FonteDetalhe.Tamanho = 5;
        const TLeitorPdf pdf(Gerar(p));
        const QString texto = pdf.TextoTodo();
        for (const char* s : {"529.982.247-25", "Grupo A", "01/02/1980", "Sem grupo definido",
                              "31/12/1899", "jose@ex.com.br"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
        EXPECT_EQ(texto.contains(QStringLiteral("jose.portal")), pos8 > 0);
        EXPECT_NEAR(pdf.Palavra(QStringLiteral("Ana")).yMin
                        - pdf.Palavra(QStringLiteral("José")).yMin,
                    30, 0.01);
    }
}

// Kinds 8 and 12 read the same table and split it by the Tipo column: "U" rows go to the first
// report, "S" rows to the second.
TEST_F(GeraRelatoriosTest, UnificacoesESeparacoes)
{
    ASSERT_TRUE(amb.CriarBancos());
    // The tables are still empty here. Both kinds must then succeed with a single page that has
    // its footer, so this loop has to run before the inserts.
    for (int tipo : {8, 12}) {
        SCOPED_TRACE(tipo);
        TPedidoRelatorio p = TAmbienteRelatorios::Pedido(tipo, QStringLiteral("vazio.PDF"));
        const TLeitorPdf pdf(Gerar(p));
        EXPECT_EQ(pdf.Paginas(), 1);
        EXPECT_TRUE(pdf.TextoPagina(1).contains(QStringLiteral("Página 1")));
    }
    // The placeholders are, in order: id, CPF and name of A, CPF and name of B, the unificada
    // flag, Tipo and the number of dependents.
    const QString insere = QStringLiteral(
        "INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, "
        "CpfB, NomeB, Data, Hora, unificada, Tipo, QtdeDependente) "
        "VALUES (?, 1, ?, ?, 2, ?, ?, date('2025-03-10'), time('14:30:00'), ?, ?, ?)");
    ASSERT_TRUE(amb.Sql(EConexao::cn, insere,
                        {1, QStringLiteral("52998224725"), QStringLiteral("Marido"),
                         QStringLiteral("11144477735"), QStringLiteral("Esposa"), 1,
                         QStringLiteral("U"), 0}));
    ASSERT_TRUE(amb.Sql(EConexao::cn, insere,
                        {2, QStringLiteral("52998224725"), QStringLiteral("Outro"),
                         QStringLiteral("11144477735"), QStringLiteral("Outra"), 0,
                         QStringLiteral("U"), 0}));
    // This row counts two dependents and the next one counts one. That difference separates the
    // summary word "Vários" from a dependent written out with CPF and name.
    ASSERT_TRUE(amb.Sql(EConexao::cn, insere,
                        {3, QStringLiteral("52998224725"), QStringLiteral("Pai"),
                         QStringLiteral(""), QStringLiteral(""), 0, QStringLiteral("S"), 2}));
    ASSERT_TRUE(amb.Sql(EConexao::cn, insere,
                        {4, QStringLiteral("52998224725"), QStringLiteral("Mae"),
                         QStringLiteral(""), QStringLiteral(""), 1, QStringLiteral("S"), 1}));
    ASSERT_TRUE(amb.Sql(EConexao::cn,
                        QStringLiteral("INSERT INTO SeparacaoDependente (UnificacaoId, CPF, Nome) "
                                       "VALUES (4, '11144477735', 'Filho')")));

    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(8, QStringLiteral("simulacoes.PDF"));
    p.PosicaoColuna = {0, 15, 65, 110, 300, 470, 0, 0, 0, 0};
    QStringList marcas;
    for (const TPalavraPdf& w : TLeitorPdf(Gerar(p)).Palavras()) {
        if (w.texto == u"S" || w.texto == u"N") {
            // The mark is printed 20 points into its column: margin 55 + position 470 + 20 = 545.
            EXPECT_NEAR(w.xMin, 55 + 470 + 20, 0.5);
            marcas << w.texto;
        }
    }
    // Exactly two marks in row order: "S" for the flag 1 of row 1 and "N" for the flag 0 of row 2.
    // A third mark would mean that a "S" row had slipped into this report.
    EXPECT_EQ(marcas, (QStringList{QStringLiteral("S"), QStringLiteral("N")}));

    p.Tipo = 12;
    p.NomeArquivoSaida = QStringLiteral("separacoes.PDF");
    const QString texto = TLeitorPdf(Gerar(p)).TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("Vários")));
    // The dependent's CPF appears here as bare digits, without the dots and dash used in the
    // contributor report.
    EXPECT_TRUE(texto.contains(QStringLiteral("11144477735 - Filho")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("14:30:00")));
    // "Marido" belongs to a "U" row, so finding it would mean the filter by Tipo had failed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Marido")));
}

// Adds one open contributor with id 1, to whom the fees inserted by Honorario belong. A failed
// ASSERT in SetUp keeps the test body from running.
class HonorariosTest : public GeraRelatoriosTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(amb.CriarBancos());
        ASSERT_TRUE(amb.Sql(EConexao::fdcFiscorCfg,
                            QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, "
                                           "Fechado) VALUES (1, '52998224725', 'José', 0)")));
    }
    // A null `pagamento` makes date(?) yield NULL, which is how a fee is stored as unpaid. The
    // ASSERT only leaves this helper, so the calling test goes on after a failed insert.
    void Honorario(const QString& nome, const QString& valor, const QVariant& pagamento,
                   const QString& anoBase = QStringLiteral("2024"))
    {
        ASSERT_TRUE(amb.Sql(EConexao::fdcFiscorCfg,
                            QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, "
                                           "ContribuinteId, Nome, Valor, DataPagamento, AnoBase, "
                                           "DataVencimento) VALUES (date('2025-01-15'), "
                                           "time('10:00:00'), 0, 1, ?, ?, date(?), ?, "
                                           "date('2025-02-15'))"),
                            {nome, valor, pagamento, anoBase}));
    }
};

// One fee is unpaid, one is paid and one is unpaid but from base year 2023. Only the first may
// appear, and the totals must ignore the other two amounts, 100 and 7.
TEST_F(HonorariosTest, EmAbertoListaSoOsNaoPagos)
{
    Honorario(QStringLiteral("Aberto"), QStringLiteral("1234.5"), QVariant());
    Honorario(QStringLiteral("Pago"), QStringLiteral("100"), QStringLiteral("2025-02-01"));
    Honorario(QStringLiteral("OutroAno"), QStringLiteral("7"), QVariant(), QStringLiteral("2023"));
    TPedidoRelatorio p =
        TAmbienteRelatorios::Pedido(11, QStringLiteral("relação_honorários_aberto.PDF"));
    p.ContasEmAberto = true;
    p.PosicaoColuna = {0, 225, 290, 340, 390, 455, 505, 0, 0, 0};
    // simplified() turns each run of spaces and line breaks into one space, so a label and its
    // amount match as one phrase whatever the gap between them in the layout.
    const QString texto = TLeitorPdf(Gerar(p)).TextoTodo().simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Aberto"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(texto.contains(QStringLiteral("15/02/2025")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Pago")));
    EXPECT_FALSE(texto.contains(QStringLiteral("OutroAno")));
    // The summary writes 1234,50 without a thousands separator, while the list row writes
    // 1.234,50. Both forms are checked, so one formatter cannot simply replace the other.
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor a Receber.: 1234,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor Recebido..: 0,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral.....: 1234,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("(A)Aberta / (F)Fechada.")));
}

// The 55 rows fit on page 1 but leave no room for the summary. It must move whole to page 2, and
// each page must keep its own footer.
TEST_F(HonorariosTest, ListaQueTerminaBaixoLevaResumoERodapeParaNovaPagina)
{
    for (int i = 1; i <= 55; ++i)
        Honorario(QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("10"),
                  QVariant());
    for (const int tipo : {9, 11}) {
        SCOPED_TRACE(tipo);
        TPedidoRelatorio p = TAmbienteRelatorios::Pedido(tipo, QStringLiteral("honorarios.PDF"));
        p.ContasEmAberto = true;
        p.PosicaoColuna = {0, 225, 290, 340, 390, 455, 505, 0, 0, 0};
        const QString arquivo = Gerar(p);
        const TLeitorPdf pdf(arquivo);
        // The checks below read page 2, so the test stops here if it does not exist.
        ASSERT_EQ(pdf.Paginas(), 2);
        if (tipo == 9)
            CapturarPaginaPdf(arquivo, QStringLiteral("PdfListaHonorarios"));
        EXPECT_FALSE(pdf.TextoPagina(1).contains(QStringLiteral("RESUMO")));
        EXPECT_TRUE(pdf.TextoPagina(1).contains(QStringLiteral("H55")));
        EXPECT_TRUE(pdf.TextoPagina(1).contains(QStringLiteral("Página 1")));
        EXPECT_TRUE(pdf.TextoPagina(2).contains(QStringLiteral("RESUMO")));
        EXPECT_TRUE(pdf.TextoPagina(2).contains(QStringLiteral("Página 2")));
        // 55 fees of 10 each make 550,00, so the total covers the rows printed on the previous
        // page.
        EXPECT_TRUE(
            pdf.TextoPagina(2).simplified().contains(QStringLiteral("Valor a Receber.: 550,00")));
    }
}

}   // namespace
