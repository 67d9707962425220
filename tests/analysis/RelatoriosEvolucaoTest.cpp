// The evolution report pages: normal or wide form by the grid's values, the cash-balance page
// with compacted rows, the asset-type pages of 22 lines with their percentages and pies, and
// the document's properties, read back with poppler's tools.

#include "../reports/LeitorPdf.h"
#include "RaizTemporaria.h"

#include <analysis/evolucao/TGradeEvolucao.h>
#include <analysis/relatorios/TRelatoriosEvolucao.h>
#include <analysis/relatorios/TfrmEvolucaoPatrimonialPorBens.h>
#include <analysis/relatorios/TfrmRelEvolPatrimonial.h>
#include <analysis/relatorios/TfrmRelatorioEvolucaoPatrimonial.h>
#include <analysis/relatorios/TfrmRelatoriosAtividadeRural.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// In the grids below, column 0 holds the caption and column k holds the year ANOS[k - 1], so
// column 2 is 2021. The loops up to 5, the five slices of the general pie and the "2020 a 2024"
// titles all rely on this list having five entries.
const QStringList ANOS = {"2020", "2021", "2022", "2023", "2024"};

// A grid of `linhas` rows under the heading, every value `valor`.
std::unique_ptr<TGradeEvolucao> Grade(int linhas, const QString& valor = QStringLiteral("1,00"))
{
    auto g = std::make_unique<TGradeEvolucao>();
    // The count includes heading row 0, so 12 data rows need 13 grid rows and the data starts at
    // row 1.
    g->DefinirLinhas(linhas + 1);
    g->DefinirCabecalho(ANOS);
    for (int r = 1; r <= linhas; ++r) {
        g->DefinirCelula(r, 0, QStringLiteral("Linha %1").arg(r));
        for (int k = 1; k <= 5; ++k)
            g->DefinirCelula(r, k, valor);
    }
    return g;
}

TCabecalhoEvolucao Cabecalho()
{
    TCabecalhoEvolucao c;
    c.Nome = QStringLiteral("Fulano de Tal");
    c.Cpf = QStringLiteral("111.444.777-35");
    c.Anos = ANOS;
    c.Rodape = QStringLiteral("Rua das Contas, 7 - Centro");
    c.NomeEscritorio = QStringLiteral("Escritório Modelo");
    return c;
}

class RelatoriosEvolucaoTest : public ::testing::Test
{
protected:
    // Ends the document and writes its bytes under the test's temporary root. The checks are
    // EXPECT because ASSERT needs a void function. After a failure the path is still returned, and
    // an empty byte array is what gets written, so the caller's own checks on the file go on to
    // report it.
    QString Escrever(TDocumentoEvolucao& d, const QString& nome)
    {
        const Resultado<QByteArray> pdf = d.Concluir();
        EXPECT_TRUE(pdf.Ok()) << pdf.Erro().toStdString();
        const QString arquivo = raiz.Em(nome);
        EXPECT_TRUE(GravarPdfEvolucao(arquivo, pdf.ValorOu({})).Ok());
        return arquivo;
    }
    // "W x H" of every page, by pdfinfo's page range.
    static QStringList Tamanhos(const QString& arquivo)
    {
        QProcess pi;
        // Without a page range pdfinfo prints a single "Page size:" line. With -f and -l it prints
        // one "Page N size:" line for each page, which is the form the expression below needs. A
        // last page of 99 beyond the end is cut to the real page count.
        pi.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("99"), arquivo});
        // Also false when pdfinfo cannot be started. The empty list then fails the caller's
        // comparison instead of leaving the test hanging.
        if (!pi.waitForFinished(30000))
            return {};
        const QString saida = QString::fromUtf8(pi.readAllStandardOutput());
        QStringList r;
        const QRegularExpression e(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))"));
        for (auto m = e.globalMatch(saida); m.hasNext();) {
            const auto c = m.next();
            r << c.captured(1) + QStringLiteral(" x ") + c.captured(2);
        }
        return r;
    }
    static QString Campo(const QString& info, const QString& nome)
    {
        // The colon belongs to the match, so asking for "Page" cannot pick up the "Pages" line.
        // The value is trimmed because pdfinfo pads it into a column. A field that is absent gives
        // an empty string.
        for (const QString& l : info.split(u'\n'))
            if (l.startsWith(nome + u':'))
                return l.mid(nome.size() + 1).trimmed();
        return {};
    }

    TRaizTemporaria raiz;
};

TEST_F(RelatoriosEvolucaoTest, FormaLargaPeloValorMaisLongo)
{
    // The limit lies between 11 and 12 characters, without the padding. "1.234.567,89" has 12 and
    // asks for the wide form. "-999.999,99" has 11 and does not, although with its four leading
    // spaces it is the longer string of the two (15 against 14). The third case puts the long text
    // in column 0, which is not measured.
    struct Caso
    {
        const char* valor;
        const char* legenda;
        bool larga;
    };
    for (const Caso& c : {Caso{"  1.234.567,89", "x", true}, Caso{"    -999.999,99", "x", false},
                          Caso{"1,00", "Uma legenda muito longa que nunca conta", false}}) {
        SCOPED_TRACE(c.valor);
        auto g = Grade(20);
        g->DefinirCelula(7, 3, QString::fromUtf8(c.valor));
        g->DefinirCelula(7, 0, QString::fromUtf8(c.legenda));
        // The arguments after the grid are the number of value columns and the row bound. Row 7,
        // holding the case's value, lies inside the bound of 20.
        EXPECT_EQ(ContaCaracterCampoGrid(*g, 5, 20), c.larga);
        // Row 0 and rows past the bound never count.
        g->DefinirCelula(0, 2, QStringLiteral("123456789012345"));
        // A bound of 6 leaves row 7 out, so even the first case falls back to the normal form, and
        // the 15 digits just put in the heading do not change that.
        EXPECT_EQ(ContaCaracterCampoGrid(*g, 5, 6), false);
    }
    // The pages of each form, normal and wide.
    struct Pagina
    {
        const char* nome;
        double normal, larga;
    };
    // The two rural forms each carry a page for Brazil and one for abroad as members, so one
    // object of each form serves two entries of the list below.
    TfrmRelatoriosAtividadeRural rural(ANOS);
    TfrmRelatoriosAtividadeRuralPge ruralLarga(ANOS);
    for (const Pagina& p :
         {Pagina{"REAC", TfrmRelatorioEvolucaoPatrimonial(ANOS).Tamanho().width(),
                 TfrmRelatorioEvolucaoPatrimonialPge(ANOS).Tamanho().width()},
          Pagina{"REP", TfrmRelEvolPatrimonial(ANOS).Tamanho().width(),
                 TfrmRelEvolPatrimonialPge(ANOS).Tamanho().width()},
          Pagina{"REPAtivRural", TfrmEvPatrAtivRural(ANOS).Tamanho().width(),
                 TfrmEvPatrAtivRuralPge(ANOS).Tamanho().width()},
          Pagina{"REARB", rural.prpEvolucaoAtividadeRuralBrasil.Tamanho().width(),
                 ruralLarga.prpEvolucaoAtividadeRuralBrasil.Tamanho().width()},
          Pagina{"REARE", rural.prpEvolucaoAtividadeRuralExterior.Tamanho().width(),
                 ruralLarga.prpEvolucaoAtividadeRuralExterior.Tamanho().width()}}) {
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(p.normal, 665);
        // The normal pages share one width, while each wide page has its own. A name missing from
        // this map would give 0 and fail the comparison.
        const QMap<QString, double> largas = {
            {"REAC", 921}, {"REP", 913}, {"REPAtivRural", 889}, {"REARB", 900}, {"REARE", 892}};
        EXPECT_EQ(p.larga, largas.value(QString::fromLatin1(p.nome)));
    }
}

TEST_F(RelatoriosEvolucaoTest, SaldoDeCaixaComLinhasCompactadas)
{
    // After "Excluir linhas zeradas": 12 rows kept, the grid as compact as its count.
    auto g = Grade(12, QStringLiteral("   1.234.567,89"));
    // The number is padded to two digits and set apart by a space, so the PDF holds it as a word
    // of its own, "01" to "12", which the loop further down looks up.
    for (int r = 1; r <= 12; ++r)
        g->DefinirCelula(r, 0, QStringLiteral("Mantida %1").arg(r, 2, 10, QChar(u'0')));
    TfrmRelatorioEvolucaoPatrimonialPge f(ANOS);
    QImage grafico(400, 200, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is drawn.
    grafico.fill(Qt::blue);
    // The data goes into the form first. Desenhar then paints the form on a page opened with the
    // form's own size.
    f.AtualizarDadosAnalise(*g, 12, Cabecalho(), grafico, grafico);
    TDocumentoEvolucao d(QStringLiteral("Fiscor 24"));
    f.Desenhar(d.NovaPagina(f.Tamanho()));
    const QString arquivo = Escrever(d, QStringLiteral("REAC.PDF"));

    const TLeitorPdf pdf(arquivo);
    const QString info = pdf.Info();
    EXPECT_EQ(Campo(info, QStringLiteral("Creator")), QStringLiteral("Fiscor 24"));
    EXPECT_EQ(Campo(info, QStringLiteral("Pages")), QStringLiteral("1"));
    // The wide 921 x 842 page on landscape A4.
    EXPECT_EQ(Tamanhos(arquivo), QStringList{QStringLiteral("842 x 595")});
    const QString texto = pdf.TextoTodo();
    for (const QString& t :
         {QStringLiteral("Evolução Análise do Caixa"),
          QStringLiteral("Contempla os valores dos anos bases de 2020 a 2024"),
          QStringLiteral("Emitido em ")
              + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
          QStringLiteral("Contribuinte"), QStringLiteral("CPF Número"),
          QStringLiteral("Fulano de Tal"), QStringLiteral("Rua das Contas, 7 - Centro"),
          QStringLiteral("Escritório Modelo"), QStringLiteral("1.234.567,89")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    // The 12 captions take the first places, in order; the design captions never print.
    double anterior = 0;
    // Each caption must lie strictly beyond the one before it on the page, which proves the order
    // as well as the presence. The ASSERT stops at the first missing number, since a position read
    // from an empty word would mean nothing.
    for (int r = 1; r <= 12; ++r) {
        const TPalavraPdf p = pdf.Palavra(QStringLiteral("%1").arg(r, 2, 10, QChar(u'0')));
        ASSERT_FALSE(p.texto.isEmpty()) << r;
        EXPECT_GT(p.yMin, anterior);
        anterior = p.yMin;
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("SALDO DO CAIXA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Reembolsos")));
    // Author and date in the XMP.
    QFile f2(arquivo);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    // The search runs over the raw bytes, so it passes only if the metadata stands in the file as
    // plain, uncompressed text.
    const QByteArray bytes = f2.readAll();
    EXPECT_TRUE(bytes.contains("Tarvel Tecnologia"));
    EXPECT_TRUE(bytes.contains(QDate::currentDate().toString(Qt::ISODate).toLatin1()));
}

TEST_F(RelatoriosEvolucaoTest, PercentuaisDosTipos)
{
    TfrmEvolucaoPatrimonialPorBens bens(ANOS);
    TfrmEvPatrAtivRuralPBens rurais(ANOS);
    struct Caso
    {
        // A base pointer lets the same call run on both forms, so any difference between the
        // results must come from the object itself.
        const TfrmEvolucaoPatrimonialPorBens* f;
        const char* valor;
        const char* total;
        int coluna;
        const char* esperado;
    };
    // 250 of 1.000 is 25 per cent. The general form writes column 1 with two decimals,
    // right-aligned to 17 characters, and column 2 as a whole number after one space. The rural
    // form uses the short style in column 1 too. A zero value or a zero total gives a bare "0", so
    // nothing is divided by zero.
    for (const Caso& c :
         {Caso{&bens, "250,00", "1.000,00", 1, "            25,00"},
          Caso{&bens, "250,00", "1.000,00", 2, " 25"},
          Caso{&rurais, "250,00", "1.000,00", 1, " 25"},
          Caso{&rurais, "250,00", "1.000,00", 3, " 25"},
          Caso{&bens, "1.000,00", "1.000,00", 1, "           100,00"},
          Caso{&bens, "0,00", "1.000,00", 1, "0"}, Caso{&bens, "10,00", "0,00", 2, "0"}}) {
        SCOPED_TRACE(c.esperado);
        const QString p =
            c.f->Percentual(QString::fromUtf8(c.valor), QString::fromUtf8(c.total), c.coluna);
        EXPECT_EQ(p, QString::fromUtf8(c.esperado));
    }
    // A year pie: only non-zero types, the palette from its start, labels cut.
    auto g = Grade(3, QStringLiteral("0,00"));
    // Grows the grid from four rows to five to make room for the total in row 4. Row 2 keeps its
    // zeros and must not become a slice, so the second slice comes from row 3.
    g->DefinirLinhas(5);
    g->DefinirCelula(1, 0, QStringLiteral("01 - Prédio residencial"));
    g->DefinirCelula(3, 0, QStringLiteral("02 - Terreno"));
    g->DefinirCelula(1, 2, QStringLiteral("10,00"));
    g->DefinirCelula(3, 2, QStringLiteral("30,00"));
    g->DefinirCelula(4, 0, QStringLiteral("Total"));
    g->DefinirCelula(4, 2, QStringLiteral("40,00"));
    const TPizzaEvolucao pizza = bens.PizzaTipo(*g, 2);
    EXPECT_EQ(pizza.Titulo, QStringLiteral("Evolução Patrimonial por Bens em 2021"));
    ASSERT_EQ(pizza.Fatias.size(), 2);
    // The general form keeps seven characters of the caption, the rural form below only the two of
    // the code.
    EXPECT_EQ(pizza.Fatias.at(0).Rotulo, QStringLiteral("01 - Pr"));
    EXPECT_EQ(pizza.Fatias.at(1).Rotulo, QStringLiteral("02 - Te"));
    EXPECT_EQ(pizza.Fatias.at(1).Cor, QColor(0x46, 0xA9, 0x38));
    EXPECT_EQ(rurais.PizzaTipo(*g, 2).Fatias.at(0).Rotulo, QStringLiteral("01"));
    // Column 1 has no value above zero, so its pie is empty but can still be asked for.
    EXPECT_TRUE(bens.PizzaTipo(*g, 1).Fatias.isEmpty());
    const TPizzaEvolucao geral = bens.PizzaGeral(*g);
    EXPECT_EQ(geral.Titulo, QStringLiteral("Evolução Patrimonial (2020 a 2024)"));
    // Unlike the pie of one year, the general pie keeps a slice for each year even when the year
    // has no value. Slice 1 is 2021 with 40, which is 10 + 30.
    ASSERT_EQ(geral.Fatias.size(), 5);
    EXPECT_EQ(geral.Fatias.at(1).Valor, 40.0);
}

TEST_F(RelatoriosEvolucaoTest, TiposEmPaginasDe22Linhas)
{
    struct Caso
    {
        int tipos;
        bool rural;
        QStringList tamanhos;
    };
    // The 937 x 660 lines pages and 937 x 673 chart pages, each on landscape A4.
    const QString linhas = QStringLiteral("842 x 595"), graficos = QStringLiteral("842 x 595");
    // The total takes a line too. 22 types make 23 lines, so two line pages and the chart page; 21
    // types fill exactly one page of 22. With no types the total still gets its page. Both sizes
    // are equal here, so it is the length of the list that tells the cases apart.
    for (const Caso& c :
         {Caso{22, false, {linhas, linhas, graficos}}, Caso{21, false, {linhas, graficos}},
          Caso{0, false, {linhas, graficos}}, Caso{22, true, {graficos, graficos, graficos}}}) {
        SCOPED_TRACE(c.tipos);
        auto g = Grade(c.tipos + 1, QStringLiteral("0,00"));
        for (int r = 1; r <= c.tipos; ++r)
            for (int k = 1; k <= 5; ++k)
                g->DefinirCelula(r, k, QStringLiteral("10,00"));
        g->DefinirCelula(c.tipos + 1, 0, QStringLiteral("Total"));
        // Each type is worth 10 in each year, so 22 types add up to "220,00". The total has to
        // match the rows for its own percentage to come out as 100.
        for (int k = 1; k <= 5; ++k)
            g->DefinirCelula(c.tipos + 1, k,
                             c.tipos ? QStringLiteral("%1,00").arg(c.tipos * 10)
                                     : QStringLiteral("0,00"));
        std::unique_ptr<TfrmEvolucaoPatrimonialPorBens> f;
        if (c.rural)
            f = std::make_unique<TfrmEvPatrAtivRuralPBens>(ANOS);
        else
            f = std::make_unique<TfrmEvolucaoPatrimonialPorBens>(ANOS);
        TDocumentoEvolucao d(QStringLiteral("Fiscor 8"));
        int pizzas = 0;
        // The form asks the caller to draw each pie: five years and the general one make six, even
        // with no types. A null image is enough here, as only the calls are counted.
        f->AtualizarDadosPorTipo(d, *g, Cabecalho(), [&](const TPizzaEvolucao&) {
            ++pizzas;
            return QImage();
        });
        EXPECT_EQ(pizzas, 6);
        const QString arquivo = Escrever(d, QStringLiteral("REPT.PDF"));
        const TLeitorPdf pdf(arquivo);
        ASSERT_EQ(pdf.Paginas(), c.tamanhos.size());
        const QString info = pdf.Info();
        EXPECT_EQ(Campo(info, QStringLiteral("Creator")), QStringLiteral("Fiscor 8"));
        EXPECT_EQ(Tamanhos(arquivo), c.tamanhos);
        // Pages count from 1 and the charts come last, so the page before the last is the one that
        // ends with the total.
        const QString ultima = pdf.TextoPagina(c.tamanhos.size() - 1);
        EXPECT_TRUE(ultima.contains(QStringLiteral("Total")));
        // With a total of zero the percentage is "0", so "100" must not appear. Otherwise the
        // total is 100 per cent of itself, without decimals in the rural form.
        if (c.tipos == 0)
            EXPECT_FALSE(ultima.contains(QStringLiteral("100")));
        else
            EXPECT_TRUE(
                ultima.contains(c.rural ? QStringLiteral("100") : QStringLiteral("100,00")));
        EXPECT_TRUE(pdf.TextoPagina(c.tamanhos.size()).contains(QStringLiteral("Emitido em ")));
    }
}

TEST_F(RelatoriosEvolucaoTest, LogoIlegivelDaOErroSemLogoNenhumErro)
{
    EXPECT_TRUE(LerLogoEvolucao({}, QString()).Ok());
    EXPECT_TRUE(LerLogoEvolucao({}, QString()).Valor().isNull());
    // JPEG's opening bytes, then nothing a decoder can use.
    const Resultado<QImage> r =
        LerLogoEvolucao(QByteArray("\xFF\xD8\xFF\xE0quebrado", 12), QStringLiteral("logo.jpg"));
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("logo.jpg")));
}

}   // namespace
