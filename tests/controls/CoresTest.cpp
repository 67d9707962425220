// Colour texts, the lighter/darker rule and the loop of work shown with progress.

#include <controls/CoresDerivadas.h>
#include <controls/ExecucaoComProgresso.h>
#include <controls/TextoCor.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Checks three groups of free functions by feeding them tables of inputs and comparing exact
// results: text to colour and back, the rule that derives a lighter or darker colour, and the loop
// that reports progress while it works. Colours are compared through rgb(), so the 8-bit channels
// decide and not how the QColor was built. The loop runs against ProgressoTeste, which records
// what it is told and turns cancelled after a chosen number of reports. The tests share no state
// and can run in any order.
QColor Rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

TEST(TextoCor, LeNomesHexadecimalEDecimal)
{
    struct Caso
    {
        const char* nome;
        const char16_t* texto;
        QColor esperado;
    };
    // Numbers hold blue in the high byte and red in the low one: $0043C17A is blue 0x43 = 67,
    // green 0xC1 = 193, red 0x7A = 122. Decimal text follows the same layout, so 16711680 =
    // 0xFF0000 is pure blue.
    const Caso casos[] = {
        {"nome", u"clWhite", Rgb(255, 255, 255)},
        {"nome sem caixa", u"CLSILVER", Rgb(192, 192, 192)},
        {"hexadecimal BGR", u"$0043C17A", Rgb(122, 193, 67)},
        {"hexadecimal cinza", u"$00EACAB6", Rgb(182, 202, 234)},
        {"decimal", u"13027014", Rgb(198, 198, 198)},
        {"decimal azul", u"16711680", Rgb(0, 0, 255)},
        {"com espacos", u" clBlack ", Rgb(0, 0, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto cor = CorDeTexto(QString::fromUtf16(c.texto));
        // ASSERT leaves the test here when there is no value, so the next line never dereferences
        // an empty optional.
        ASSERT_TRUE(cor.has_value());
        EXPECT_EQ(cor->rgb(), c.esperado.rgb());
    }
}

TEST(TextoCor, RecusaTextosQueNaoSaoCor)
{
    // The whole text has to parse: "12abc" must not pass as 12, and a lone "$" has no digits to
    // read.
    for (const char16_t* t : {u"", u"$XYZ", u"clAzul", u"12abc", u"$"}) {
        SCOPED_TRACE(QString::fromUtf16(t).toStdString());
        EXPECT_FALSE(CorDeTexto(QString::fromUtf16(t)).has_value());
    }
}

TEST(TextoCor, CoresDoSistemaSaoReconhecidas)
{
    EXPECT_TRUE(CorDeTexto(u"clBtnFace").has_value());
    EXPECT_TRUE(CorDeTexto(u"clWindowText").has_value());
    EXPECT_TRUE(CorDeTexto(u"$FF00000F").has_value());
    // The two spellings are compared with each other, so no fixed RGB is assumed for a system
    // colour.
    EXPECT_EQ(CorDeTexto(u"clBtnFace")->rgb(), CorDeTexto(u"$FF00000F")->rgb());
}

TEST(TextoCor, EscreveNomeOuHexadecimal)
{
    EXPECT_EQ(TextoDeCor(Rgb(255, 255, 255)), QStringLiteral("clWhite"));
    EXPECT_EQ(TextoDeCor(Rgb(0, 0, 0)), QStringLiteral("clBlack"));
    EXPECT_EQ(TextoDeCor(Rgb(122, 193, 67)), QStringLiteral("$0043C17A"));
    // Round trip of a colour without a name.
    EXPECT_EQ(CorDeTexto(TextoDeCor(Rgb(1, 2, 3)))->rgb(), Rgb(1, 2, 3).rgb());
}

TEST(CoresDerivadas, TabelaDaRegraClaraEscura)
{
    struct Caso
    {
        const char* nome;
        QColor base;
        int percentual;
        SentidoCor sentido;
        QColor esperado;
    };
    // Lightness runs from 0 to 240. Black made 10 lighter goes to 0 + 10 + 10 = 20, and 20 * 255 /
    // 240 gives 21. At zero per cent the base returns untouched, without the extra 10.
    const Caso casos[] = {
        // White is at lightness 240: + 10 + 10 is clamped to 100, a dark grey (kept literally).
        {"branco mais claro 10", Rgb(255, 255, 255), 10, SentidoCor::MaisClara,
         Rgb(106, 106, 106)},
        {"preto mais escuro 50", Rgb(0, 0, 0), 50, SentidoCor::MaisEscura, Rgb(0, 0, 0)},
        {"preto mais claro 10", Rgb(0, 0, 0), 10, SentidoCor::MaisClara, Rgb(21, 21, 21)},
        {"zero por cento", Rgb(12, 200, 99), 0, SentidoCor::MaisEscura, Rgb(12, 200, 99)},
        {"zero por cento claro", Rgb(217, 214, 197), 0, SentidoCor::MaisClara, Rgb(217, 214, 197)},
        {"cinza 100% mais claro", Rgb(128, 128, 128), 100, SentidoCor::MaisClara,
         Rgb(106, 106, 106)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CorDerivada(c.base, c.percentual, c.sentido).rgb(), c.esperado.rgb());
    }
}

TEST(CoresDerivadas, ConversaoHlsIdaEVolta)
{
    int h = 0, l = 0, s = 0;
    RgbParaHls(Rgb(255, 0, 0), h, l, s);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(l, 120);
    EXPECT_EQ(s, 240);
    EXPECT_EQ(HlsParaRgb(h, l, s).rgb(), Rgb(255, 0, 0).rgb());
    RgbParaHls(Rgb(0, 0, 255), h, l, s);
    // Hue also spans 240 units, so blue, two thirds of the way round, is at 160.
    EXPECT_EQ(h, 160);
    EXPECT_EQ(HlsParaRgb(h, l, s).rgb(), Rgb(0, 0, 255).rgb());
}

class ProgressoTeste : public IProgresso
{
public:
    void DefinirTotal(int t) override { total = t; }
    void DefinirPasso(int p) override { passos.append(p); }
    void DefinirTexto(const QString&) override {}
    bool Cancelado() const override
    {
        // A negative limit never cancels. With 3, the answer turns true at the fourth report, when
        // three work calls have been made.
        return cancelarNoPasso >= 0 && passos.size() > cancelarNoPasso;
    }
    int total = -1;
    QList<int> passos;
    int cancelarNoPasso = -1;
};

TEST(ExecucaoComProgresso, PercorreTodosOsPassos)
{
    ProgressoTeste p;
    QList<int> feitos;
    EXPECT_EQ(ExecutarComProgresso(p, 5, [&](int i) { feitos.append(i); }), 5);
    EXPECT_EQ(p.total, 5);
    EXPECT_EQ(feitos, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(p.passos.last(), 5);
}

TEST(ExecucaoComProgresso, ParaNoPassoDoCancelamento)
{
    ProgressoTeste p;
    p.cancelarNoPasso = 3;   // cancelled once steps 0..2 were reported
    int feitos = 0;
    EXPECT_EQ(ExecutarComProgresso(p, 200, [&](int) { ++feitos; }), 3);
    EXPECT_EQ(feitos, 3);
}

}   // namespace

// What the colour grids show: Portuguese names for the named and system colours, whatever form
// the text takes, "#RRGGBB" for the rest.
TEST(TextoCor, NomeLegivelEmPortugues)
{
    // The name depends on the value and not on the spelling, so "$00FFFFFF" is also "Branco".
    // Unnamed colours are turned round to red first: $0043C17A becomes #7AC143. Empty text stays
    // empty.
    const std::pair<const char16_t*, const char16_t*> casos[] = {
        {u"clWhite", u"Branco"},
        {u"CLSILVER", u"Prata"},
        {u"$00FFFFFF", u"Branco"},
        {u"clBtnShadow", u"Sombra do botão (sistema)"},
        {u"$FF00000F", u"Face do botão (sistema)"},
        {u"$0043C17A", u"#7AC143"},
        {u"13027014", u"#C6C6C6"},
        {u"", u""},
    };
    for (const auto& [texto, visto] : casos) {
        SCOPED_TRACE(QString::fromUtf16(texto).toStdString());
        EXPECT_EQ(NomeCorLegivel(QString::fromUtf16(texto)), QString::fromUtf16(visto));
    }
}
