// The standard look: layout pass by exact class and Tag, the standard grid and edit boxes, the
// colour-scheme pass, the scheme colours by name and the BMP text.

#include <controls/CoresEsquema.h>
#include <controls/Ganchos.h>
#include <controls/TEsquemaCores.h>
#include <controls/Tag.h>
#include <controls/TextoCor.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TfrmMOForm.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCharFormat>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace Aparencia;

namespace {

// Colour checks read the palette through these two helpers and not rendered pixels, so most tests
// can run on widgets that were not shown.
QColor Fundo(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}
QColor Texto(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

// Carries no Q_OBJECT, so its meta-object is still QFrame's and className() answers "QFrame". The
// C++ type alone sets it apart, which is what lets the tests tell an exact-class rule from one
// that reaches subclasses.
class PainelProprio : public QFrame
{
public:
    using QFrame::QFrame;
};

// Widgets are set up in near pairs that differ in one condition, such as Tag, font size or class,
// so a wrong colour points to the condition that failed.
TEST(AplicaLayout, RotulosPaineisPorTagEClasseExata)
{
    QDialog f;
    auto* pequeno = new QLabel(QStringLiteral("Título"), &f);
    auto* grande = new QLabel(QStringLiteral("Título"), &f);
    auto* comum = new QLabel(QStringLiteral("Texto"), &f);
    auto* cinza = new QFrame(&f);
    auto* branco = new QFrame(&f);
    auto* proprio = new PainelProprio(&f);
    // comum and branco stay without a Tag and stand for the untagged label and panel.
    for (QWidget* w : {static_cast<QWidget*>(pequeno), static_cast<QWidget*>(grande),
                       static_cast<QWidget*>(cinza), static_cast<QWidget*>(proprio)})
        DefinirTag(w, 999);
    // Both labels carry Tag 999, and the point size decides between them: at 11 the text takes
    // clWindowText, at 12 it takes the green (53, 180, 148).
    QFont f11 = pequeno->font();
    f11.setPointSize(11);
    pequeno->setFont(f11);
    QFont f12 = grande->font();
    f12.setPointSize(12);
    grande->setFont(f12);
    // A marker colour that no rule produces. Finding (1, 2, 3) after the pass proves the subclass
    // was skipped, although a plain QFrame with the same Tag turns (234, 234, 234).
    QPalette p = proprio->palette();
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    proprio->setPalette(p);
    // Same idea for the untagged label: the pass changes its font family to Tahoma but must leave
    // its text colour alone.
    QPalette pc = comum->palette();
    pc.setColor(QPalette::WindowText, QColor(9, 9, 9));
    comum->setPalette(pc);

    AplicaLayout(&f);
    EXPECT_EQ(Texto(pequeno), *CorDeTexto(u"clWindowText"));
    EXPECT_EQ(Texto(grande), QColor(53, 180, 148));
    EXPECT_EQ(comum->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Texto(comum), QColor(9, 9, 9));
    EXPECT_EQ(Fundo(cinza), QColor(234, 234, 234));
    EXPECT_EQ(Fundo(branco), QColor(255, 255, 255));
    EXPECT_EQ(Fundo(proprio), QColor(1, 2, 3));
    EXPECT_EQ(proprio->frameShape(), QFrame::NoFrame);   // untouched: its own default
}

// Tag 666 keeps a tab widget out of the pass. For Tag 999 the tab position picks the margins: 10,
// 2, 10 with the tabs on top and 5, 0, 0 with the tabs on the left.
TEST(AplicaLayout, AbasPorPosicaoETag)
{
    QDialog f;
    auto* topo = new QTabWidget(&f);
    auto* intocado = new QTabWidget(&f);
    auto* esquerda = new QTabWidget(&f);
    DefinirTag(intocado, 666);
    DefinirTag(topo, 999);
    DefinirTag(esquerda, 999);
    // The position has to be set before the pass, which reads it to choose the margins.
    esquerda->setTabPosition(QTabWidget::West);
    AplicaLayout(&f);
    EXPECT_EQ(topo->property("MargensAba").toList(), (QVariantList{10, 2, 10}));
    EXPECT_EQ(esquerda->property("MargensAba").toList(), (QVariantList{5, 0, 0}));
    EXPECT_EQ(esquerda->font().pointSize(), 8);
    // A dynamic property that was not set reads back as an invalid QVariant, so this shows the
    // pass did not write to the widget at all.
    EXPECT_FALSE(intocado->property("MargensAba").isValid());
    EXPECT_EQ(topo->font().family(), QStringLiteral("Arial"));
}

TEST(AplicaLayout, FormaBaseAplicaAoMostrarQuandoATelaPede)
{
    // A screen that asks for the standard look gets it each time it is shown; another keeps
    // the look its own code gives it.
    for (const bool pede : {true, false}) {
        TfrmMOForm f;
        // Set before show(), since showing the form is what triggers the pass. The children are
        // also created first so that the pass finds them.
        f.DefinirLayoutPadrao(pede);
        auto* painel = new QFrame(&f);
        DefinirTag(painel, 999);
        auto* abas = new QTabWidget(&f);
        f.show();
        // Comparing with pede covers both directions in one line: the grey must be there when the
        // look was asked for and must be absent when it was not.
        EXPECT_EQ(Fundo(painel) == QColor(234, 234, 234), pede);
        EXPECT_EQ(abas->property("MargensAba").isValid(), pede);
        // Without hiding first, the second show() would do nothing on a visible window and the
        // pass would not run again.
        f.hide();
        // Shown again after the screen changed its panel: the look comes back.
        QPalette p = painel->palette();
        p.setColor(QPalette::Window, QColor(5, 6, 7));
        painel->setPalette(p);
        f.show();
        EXPECT_EQ(Fundo(painel) == QColor(234, 234, 234), pede);
    }
}

// Starts from a filled 5 by 3 grid to prove the setup clears it: one row must remain and its first
// cell must hold no item, whether or not the grid is editable.
TEST(MontaGridPadrao, CabecalhoEUmaLinhaVazia)
{
    for (const bool editavel : {false, true}) {
        SCOPED_TRACE(editavel);
        QTableWidget g(5, 3);
        g.setItem(2, 1, new QTableWidgetItem(QStringLiteral("dado")));
        MontaGridPadrao(&g, editavel, false);
        EXPECT_EQ(g.rowCount(), 1);
        EXPECT_EQ(g.item(0, 0), nullptr);
        EXPECT_TRUE(g.horizontalHeader()->isVisible() || !g.isVisible());
        EXPECT_TRUE(g.horizontalHeader()->isSortIndicatorShown());
        EXPECT_EQ(g.palette().color(QPalette::Highlight), QColor(182, 202, 234));
        EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectRows);
        // An equality of two conditions: a read-only grid must have no edit triggers, and an
        // editable one must have at least one.
        EXPECT_EQ(g.editTriggers() == QAbstractItemView::NoEditTriggers, !editavel);
        EXPECT_TRUE(g.horizontalHeader()->font().bold());
        EXPECT_EQ(g.font().family(), QStringLiteral("Tahoma"));
    }
}

// Three setups side by side. The search box gets limit 60, the hint and an empty text, the plain
// entry box gets limit 60 and no hint, and the box with a button keeps the limit it came with.
TEST(MontaEditPadrao, LimitesEAvisoDePesquisa)
{
    QLineEdit pesquisa, cadastro, comBotao;
    // Set before the setup call to show that it survives. QLineEdit's own default is 32767, so
    // reading 60 in the other two proves their limit was written, and reading 14 here proves it
    // was kept.
    comBotao.setMaxLength(14);
    for (QLineEdit* e : {&pesquisa, &cadastro, &comBotao})
        e->setText(QStringLiteral("x"));
    MontaEditPadrao(&pesquisa);
    MontaEditPadraoCadastro(&cadastro);
    MontaBtnEditPadraoCadastro(&comBotao);
    EXPECT_EQ(pesquisa.maxLength(), 60);
    EXPECT_EQ(cadastro.maxLength(), 60);
    EXPECT_EQ(comBotao.maxLength(), 14);
    EXPECT_EQ(pesquisa.placeholderText(),
              QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
    EXPECT_TRUE(cadastro.placeholderText().isEmpty());
    EXPECT_TRUE(pesquisa.text().isEmpty());
}

// Gives the scheme tests a temporary data folder and a theme source made of two callbacks, one for
// the scheme name and one for the folder. Functions that take no scheme, such as RetornaCor, reach
// it through this source, so a test must save its changes to the file before asking for a colour.
class EsquemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The blanks around the name are deliberate. Caminho() uses the bare "Verde", so the tests
        // find their colours if the name is trimmed before the path is built.
        servicos.Instalar(std::make_shared<TFonteTema>(
            TFonteTema{[] { return QStringLiteral(" Verde "); }, [this] { return pasta; }}));
    }
    QString Caminho() const { return CaminhoEsquema(pasta, QStringLiteral("Verde")); }

    // Must be declared before pasta, whose initialiser calls CriarPasta on it; members are
    // initialised in declaration order.
    TRaizTemporaria raiz;
    TServicosTeste servicos;
    // The schemes' data folder the main window gives: not the year model's.
    QString pasta = raiz.CriarPasta(QStringLiteral("2021"));
};

TEST_F(EsquemaTest, RetornaCorDoEsquemaPadraoOuPreto)
{
    // If both folders were the same, a lookup in the year model's folder would pass unnoticed.
    ASSERT_NE(pasta, DIR_P());
    EXPECT_EQ(Caminho(), pasta + QStringLiteral("/Esquemas/Verde.xml"));
    Resultado<TEsquemaCores> e = TEsquemaCores::Abrir(QStringLiteral("Verde"), Caminho());
    ASSERT_TRUE(e.Ok());
    // Colour text is hexadecimal in the order blue, green, red after the first byte, so $000000FF
    // has FF in the red place and gives (255, 0, 0).
    e.Valor().SetCabecCorFundo(QStringLiteral("$000000FF"));
    // The scheme object is local to the test, so RetornaCor can see the new colour through the
    // saved file and not through the object.
    ASSERT_TRUE(e.Valor().Salvar().Ok());
    EXPECT_EQ(RetornaCor(QStringLiteral("CabecCorFundo")), QColor(255, 0, 0));
    EXPECT_EQ(RetornaCor(QStringLiteral("HighLightBotaoFundo")), QColor(0, 0, 0));
    // Differs from the name above in its first letter's case alone. The match is case-sensitive,
    // and a failed match gives black and no error.
    EXPECT_EQ(RetornaCor(QStringLiteral("cabecCorFundo")), QColor(0, 0, 0));

    // The scheme becomes unreadable: the default scheme's colour.
    QFile f(Caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("isto nao e xml");
    // Written out first, or the close would write it after the time is set and the file would
    // carry the clock's tick of the save before, the one the cache holds.
    ASSERT_TRUE(f.flush());
    // Five seconds ahead makes the time differ from the cached one even when both writes fall
    // within the same clock tick.
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    // Here the answer is the default scheme's colour and not black: black is for a name without a
    // colour, the default is for a scheme that cannot be read.
    EXPECT_EQ(RetornaCor(QStringLiteral("CabecCorFundo")), QColor(122, 193, 67));
    EXPECT_EQ(RetornaCor(QStringLiteral("EdicaoFundo")), QColor(192, 192, 192));
}

// The scheme goes straight to AplicaCores by reference, so nothing is saved here. The refused
// colour belongs to the first panel created, and the widgets after it must still be coloured.
TEST_F(EsquemaTest, CorRecusadaNaoImpedeOsComponentesSeguintes)
{
    Resultado<TEsquemaCores> e = TEsquemaCores::Abrir(QStringLiteral("Verde"), Caminho());
    ASSERT_TRUE(e.Ok());
    TEsquemaCores& esquema = e.Valor();
    esquema.SetCabecCorFundo(QStringLiteral("$XYZ"));
    // Read as blue 11, green 22, red 33, hence the expected QColor(0x33, 0x22, 0x11). Three
    // different bytes reveal a swapped order, which a grey would hide.
    esquema.SetPaineisCorpoFundo(QStringLiteral("$00112233"));
    esquema.SetEdicaoFonte(QStringLiteral("clRed"));
    esquema.SetEdicaoEditFundo(QStringLiteral("clYellow"));

    QDialog f;
    auto* cabecalho = new QFrame(&f);
    DefinirTag(cabecalho, 100);
    QPalette antes = cabecalho->palette();
    // Marker colour for the header panel. "$XYZ" cannot be read as a colour, so the panel must
    // keep (7, 7, 7) and not fall to black or to a default.
    antes.setColor(QPalette::Window, QColor(7, 7, 7));
    cabecalho->setPalette(antes);
    auto* corpo = new QFrame(&f);
    DefinirTag(corpo, 104);
    auto* rotulo = new QLabel(&f);
    DefinirTag(rotulo, 105);
    auto* edit = new QLineEdit(&f);
    // Same Tag as the label, so the class decides: the label takes the font colour as its text,
    // while the edit box takes EdicaoEditFundo in the Base role, the one painted behind typed
    // text.
    DefinirTag(edit, 105);
    auto* proprio = new PainelProprio(&f);
    DefinirTag(proprio, 104);   // a rule without a class condition reaches subclasses

    AplicaCores(&f, esquema);
    EXPECT_EQ(Fundo(cabecalho), QColor(7, 7, 7));
    EXPECT_EQ(Fundo(corpo), QColor(0x33, 0x22, 0x11));
    EXPECT_EQ(Texto(rotulo), QColor(255, 0, 0));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(Fundo(proprio), QColor(0x33, 0x22, 0x11));
}

TEST_F(EsquemaTest, AbaAtivaNasCoresDeEdicaoDoEsquema)
{
    Resultado<TEsquemaCores> e = TEsquemaCores::Abrir(QStringLiteral("Verde"), Caminho());
    ASSERT_TRUE(e.Ok());
    e.Valor().SetEdicaoFundo(QStringLiteral("clRed"));
    e.Valor().SetEdicaoFonte(QStringLiteral("$00FF0000"));
    ASSERT_TRUE(e.Valor().Salvar().Ok());
    QFile f(Caminho());
    // ReadWrite keeps the saved XML, while WriteOnly would empty the file. It is opened just to
    // move its time ahead, so that a cached scheme is not taken for this one.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(10),
                              QFileDevice::FileModificationTime));
    f.close();
    QTabWidget abas;
    abas.addTab(new QWidget, QStringLiteral("Geral"));
    CorPageControl(&abas);
    // clRed becomes #ff0000, while $00FF0000 has FF in the blue place and becomes #0000ff. Using
    // both notations checks that they end in the same style sheet form.
    EXPECT_TRUE(abas.tabBar()->styleSheet().contains(QStringLiteral("background: #ff0000")));
    EXPECT_TRUE(abas.tabBar()->styleSheet().contains(QStringLiteral("color: #0000ff")));
}

// Runs a full round trip: the form is shown under "Verde", repainted under "Escuro", then returned
// to "Verde", where colours and palette inheritance must both be as they were at the start.
TEST_F(EsquemaTest, TelasAbertasTomamOEsquemaDoTemaQuandoEleMuda)
{
    QString tema = QStringLiteral("Verde");
    // Replaces the source from SetUp with one that reads tema by reference, so assigning to the
    // string switches the scheme. The callback depends on this local and may be asked for a name
    // only while the test body runs.
    servicos.Instalar(
        std::make_shared<TFonteTema>(TFonteTema{[&] { return tema; }, [this] { return pasta; }}));
    Resultado<TEsquemaCores> escuro = TEsquemaCores::Abrir(
        QStringLiteral("Escuro"), CaminhoEsquema(pasta, QStringLiteral("Escuro")));
    ASSERT_TRUE(escuro.Ok());
    TEsquemaCores& e = escuro.Valor();
    // Each area gets its own grey (20, 40, 30, 10), so a widget that took its colour from the
    // wrong setting shows up in the checks below.
    e.SetGridDadosFundo(QStringLiteral("$00202020"));
    e.SetGridDadosFonte(QStringLiteral("clWhite"));
    e.SetGridCabecFundo(QStringLiteral("$00404040"));
    e.SetEdicaoFundo(QStringLiteral("$00303030"));
    e.SetEdicaoFonte(QStringLiteral("clYellow"));
    e.SetEdicaoEditFundo(QStringLiteral("$00101010"));
    e.SetNavegFundo(QStringLiteral("$00FF0000"));
    ASSERT_TRUE(e.Salvar().Ok());

    // A screen as the program builds them: a list view, a month calendar, a date editor and a
    // navigation button; the form itself is an editing area; a sample keeps its own colours.
    TfrmMOForm form;
    DefinirTag(&form, 105);
    auto* lista = new QTreeView(&form);
    auto* calendario = new QCalendarWidget(&form);
    auto* data = new QDateEdit(&form);
    // Needed for calendarWidget() below, which returns null when the popup is off.
    data->setCalendarPopup(true);
    DefinirTag(data, 105);
    auto* botao = new TMOFlatButton(QStringLiteral("Atualizar"), &form);
    DefinirTag(botao, 106);
    auto* amostra = new QWidget(&form);
    // Set on the parent alone; the list inside it must be left out too, so the pass has to skip
    // the whole subtree.
    amostra->setProperty("EsquemaProprio", true);
    auto* listaAmostra = new QTreeView(amostra);
    auto* abas = new QTabWidget(&form);
    abas->addTab(new QWidget, QStringLiteral("Geral"));
    CorPageControl(abas);
    // Taken before the first show as the reference for the end of the test, where the button must
    // return to exactly this colour.
    const QColor corBotao = botao->ColorDown();
    form.show();
    // The "Verde" scheme holds the default colours: the standard look stays.
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(Qt::white));
    // Qt raises this attribute when a widget gets a palette of its own. While it is down the list
    // still inherits, so white here comes from inheritance and not from a palette written by the
    // pass.
    EXPECT_FALSE(lista->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));

    // Changing the name repaints nothing by itself; the open screens follow when
    // AplicarEsquemaNasTelasAbertas is called.
    tema = QStringLiteral("Escuro");
    AplicarEsquemaNasTelasAbertas();
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(lista->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(calendario->palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(calendario->headerTextFormat().background().color(), QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(data->palette().color(QPalette::Base), QColor(0x30, 0x30, 0x30));
    // The popup calendar follows the edit box background (10), unlike the free-standing calendar
    // above, which follows the grid data background (20).
    EXPECT_EQ(data->calendarWidget()->palette().color(QPalette::Base), QColor(0x10, 0x10, 0x10));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
    EXPECT_EQ(form.palette().color(QPalette::WindowText), QColor(Qt::yellow));
    // NavegFundo is $00FF0000, with FF in the blue place, so the button turns blue.
    EXPECT_EQ(botao->ColorDown(), QColor(0, 0, 255));
    EXPECT_FALSE(listaAmostra->testAttribute(Qt::WA_SetPalette));
    EXPECT_TRUE(abas->tabBar()->styleSheet().contains(QStringLiteral("background: #303030")));

    // Back to the default scheme, the standard look: every screen gets back its own colours.
    tema = QStringLiteral("Verde");
    AplicarEsquemaNasTelasAbertas();
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(Qt::white));
    // Writing white back would not be enough: the list would keep a palette of its own and stop
    // following its parent.
    EXPECT_FALSE(lista->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));   // the base form's
    EXPECT_EQ(botao->ColorDown(), corBotao);
    EXPECT_NE(calendario->headerTextFormat().background().color(), QColor(0x40, 0x40, 0x40));
}

// 42 and 4D are the letters "BM" that open a BMP file, so the text must include the file header.
// The length is compared with Qt's own BMP of the same image, two digits per byte, which leaves no
// room for separators or line breaks.
TEST(BitmapToRTF, TextoHexadecimalDoArquivoBmp)
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString texto = BitmapToRTF(img);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("424D")));
    QByteArray bmp;
    QBuffer b(&bmp);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    EXPECT_EQ(texto.size(), 2 * bmp.size());
    EXPECT_EQ(texto, texto.toUpper());
}

TEST(GetPixelsPerInchY, ResolucaoDaImpressora)
{
    // Compared with a live QPrinter because the resolution depends on the printer setup of the
    // machine running the test.
    EXPECT_EQ(GetPixelsPerInchY(), QPrinter(QPrinter::HighResolution).resolution());
    EXPECT_GT(GetPixelsPerInchY(), 0);
}

TEST(RefreshBarraLateral, ChamaOGanchoInstalado)
{
    // Declared before servicos so that it outlives the hook, which counts through a reference to
    // it.
    int vezes = 0;
    RefreshBarraLateral();   // nothing installed: nothing happens
    TServicosTeste servicos;
    servicos.Instalar(
        std::make_shared<TAlternarMenuLateral>(TAlternarMenuLateral{[&] { ++vezes; }}));
    RefreshBarraLateral();
    EXPECT_EQ(vezes, 1);
}

}   // namespace

// Keys are filtered one at a time: a refused character is dropped and typing goes on. In "1,2,3"
// the second comma is refused and the 3 still enters, giving "1,23"; in "-7,5" the minus is lost
// unless negatives are allowed.
TEST(CampoDeValor, SoDigitosESeparadoresBrasileiros)
{
    struct TCaso
    {
        bool negativo;
        const char* digitado;
        const char* fica;
    };
    for (const TCaso& c : {TCaso{false, "1a.2b34,5x6", "1.234,56"}, TCaso{false, "-7,5", "7,5"},
                           TCaso{true, "-7,5e", "-7,5"}, TCaso{false, "1,2,3", "1,23"}}) {
        SCOPED_TRACE(c.digitado);
        QLineEdit campo;
        Aparencia::MontaEditValor(&campo, c.negativo);
        campo.show();
        QTest::keyClicks(&campo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(campo.text(), QString::fromUtf8(c.fica));
        // Pasted text that is not money is refused whole.
        campo.clear();
        // insert() validates its text as a paste would, while setText() skips the validator. The
        // field is cleared first so that an empty result can come from nothing but the refusal.
        campo.insert(QStringLiteral("doze reais"));
        EXPECT_EQ(campo.text(), QString());
    }
}
