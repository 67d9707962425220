// Flat button, flat check box and radio button, flat combo box and panel button driven with
// real mouse and key events offscreen.

#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <controls/telas/TMOFlatRadioButton.h>

#include "ImpressaoQt.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// grab() renders the widget into a pixmap, so no real screen is needed. The alpha byte is forced
// to FF because QColor::rgb() returns an opaque value, and the comparison would fail on alpha
// alone.
QRgb Pixel(QWidget& w, int x, int y)
{
    return w.grab().toImage().pixel(x, y) | 0xFF000000u;
}

// Looks for an exact match, ignoring alpha. Smoothed text edges blend with the background, so a
// caption colour is found only where a letter has fully covered pixels.
bool TemCor(const QImage& img, const QColor& cor)
{
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == (cor.rgb() & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

// Delivers the event straight to the widget, so the result does not depend on the window being
// active. The application's real focus widget does not change.
void EnviarFoco(QWidget& w, QEvent::Type tipo)
{
    QFocusEvent e(tipo, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}

// A shown dialog with one 100 by 33 button. The button is a child of the dialog and is deleted
// with it; mouse positions in the tests are relative to the button, not to the dialog.
struct Dialogo
{
    Dialogo()
    {
        d.resize(300, 200);
        b = new TMOFlatButton(QStringLiteral("OK"), &d);
        b->setGeometry(10, 10, 100, 33);
        d.show();
    }
    QDialog d;
    TMOFlatButton* b;
};

// Pins the order: the dialog's result is set first and clicked is emitted after, so a slot can
// already read the outcome. The starting value -1 would remain if the slot did not run.
TEST(TMOFlatButton, ModalResultFechaODialogoAntesDoClique)
{
    Dialogo t;
    t.b->SetModalResult(TMOFlatButton::mrOk);
    int resultadoNoClique = -1;
    QObject::connect(t.b, &TMOFlatButton::clicked, [&] { resultadoNoClique = t.d.result(); });
    QTest::mouseClick(t.b, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(t.d.result(), 1);
    EXPECT_EQ(resultadoNoClique, 1);
    EXPECT_FALSE(t.d.isVisible());
}

// The release point decides, not the press. With a 100 by 33 button, x = 100 is already outside,
// while y = 33, one row past the last one, still counts as inside and y = 60 does not.
TEST(TMOFlatButton, CliqueSoQuandoSoltaDentro)
{
    struct Caso
    {
        const char* nome;
        QPoint soltura;
        int cliques;
    };
    const Caso casos[] = {
        {"dentro", QPoint(50, 15), 1},
        {"fora, abaixo", QPoint(50, 60), 0},
        {"fora, a direita", QPoint(100, 15), 0},
        {"linha logo abaixo da ultima", QPoint(50, 33), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh dialog per case, so that no state is carried from one release to the next.
        Dialogo t;
        QSignalSpy cliques(t.b, &TMOFlatButton::clicked);
        QTest::mousePress(t.b, Qt::LeftButton, {}, QPoint(50, 15));
        EXPECT_EQ(t.b->State(), TMOFlatButton::bsDown);
        QTest::mouseRelease(t.b, Qt::LeftButton, {}, c.soltura);
        EXPECT_EQ(cliques.count(), c.cliques);
        // The button must come back up even when the release outside gave no click, or it would
        // stay drawn as pressed.
        EXPECT_EQ(t.b->State(), TMOFlatButton::bsUp);
    }
}

TEST(TMOFlatButton, EnterNaoClicaEspacoClica)
{
    Dialogo t;
    // Being the default button must not make Enter click it; the dialog staying open confirms that
    // nothing was triggered.
    t.b->SetDefault(true);
    QSignalSpy cliques(t.b, &TMOFlatButton::clicked);
    QTest::keyClick(t.b, Qt::Key_Return);
    QTest::keyClick(t.b, Qt::Key_Enter);
    EXPECT_EQ(cliques.count(), 0);
    EXPECT_TRUE(t.d.isVisible());
    QTest::keyClick(t.b, Qt::Key_Space);
    EXPECT_EQ(cliques.count(), 1);
}

// A pressed button releases the others that share both its parent and its group index. Clicking
// the pressed one again leaves it down but still emits clicked, hence two clicks counted for b.
TEST(TMOFlatButton, GrupoSoltaOOutroEMantemOPressionado)
{
    QWidget pai;
    QWidget outroPai;
    TMOFlatButton a(&pai), b(&pai), c(&pai), estranho(&outroPai);
    for (TMOFlatButton* x : {&a, &b, &c, &estranho}) {
        x->resize(100, 33);
        x->SetGroupIndex(1);
    }
    // c leaves the group of a and b but keeps their parent, while estranho keeps the group under
    // another parent. Each lacks one of the two conditions and must stay down.
    c.SetGroupIndex(2);
    c.SetDown(true);
    estranho.SetDown(true);
    QSignalSpy cliquesB(&b, &TMOFlatButton::clicked);
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(a.Down());
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b.Down());
    EXPECT_EQ(cliquesB.count(), 2);
    EXPECT_TRUE(c.Down());          // another group
    EXPECT_TRUE(estranho.Down());   // another parent

    // Given no group index, this button does not accept being held down.
    TMOFlatButton solto;
    solto.SetDown(true);
    EXPECT_FALSE(solto.Down());
}

// The image count comes from width over height when that divides evenly: 64 / 16 gives 4 and 32 /
// 16 gives 2. 80 / 16 gives 5 and falls back to 1, while 50 is not a multiple of 16, so the 2 set
// beforehand stays.
TEST(TMOFlatButton, GlifoDefineNumeroDeImagensEMargemNegativaIgnorada)
{
    struct Caso
    {
        int largura;
        int esperado;
    };
    for (const Caso c : {Caso{64, 4}, Caso{80, 1}, Caso{50, 2}, Caso{32, 2}}) {
        SCOPED_TRACE(c.largura);
        TMOFlatButton b;
        b.SetNumGlyphs(2);
        QImage img(c.largura, 16, QImage::Format_RGB32);
        img.fill(Qt::red);
        b.SetGlyph(img);
        EXPECT_EQ(b.NumGlyphs(), c.esperado);
    }
    TMOFlatButton b;
    // -1 is an accepted value and lower ones are ignored, so after SetMargin(-2) the margin is
    // still 3.
    b.SetMargin(3);
    b.SetMargin(-2);
    EXPECT_EQ(b.Margin(), 3);
    b.SetMargin(-1);
    EXPECT_EQ(b.Margin(), -1);
}

TEST(TMOFlatButton, CoresDeRepousoFocoEDesabilitado)
{
    QWidget pai;
    TMOFlatButton b(QStringLiteral("MMMM"), &pai);
    b.setGeometry(0, 0, 100, 33);
    QFont f = b.font();
    // Large, bold letters give strokes with solid pixels in the exact caption colour, which TemCor
    // needs.
    f.setPixelSize(20);
    f.setBold(true);
    b.setFont(f);
    const QColor face(10, 20, 30), foco(200, 10, 10), legenda(0, 0, 250), borda(40, 200, 40);
    b.SetColor(face);
    b.SetColorFocused(foco);
    b.SetFontDefaultColor(legenda);
    b.SetFontFocusColor(QColor(250, 250, 0));
    b.SetColorBorder(borda);
    pai.show();

    // (4, 4) lies inside the border and clear of the caption, so it shows the face colour; (0, 0)
    // is the border's corner.
    EXPECT_EQ(Pixel(b, 4, 4), face.rgb());
    EXPECT_EQ(Pixel(b, 0, 0), borda.rgb());

    EnviarFoco(b, QEvent::FocusIn);
    const QImage focado = b.grab().toImage();
    EXPECT_EQ(focado.pixel(4, 4) | 0xFF000000u, foco.rgb());
    // Keyboard focus changes the face but not the caption, which keeps its default colour.
    // FontFocusColor belongs to the mouse hover, checked in the next test.
    EXPECT_TRUE(TemCor(focado, legenda));
    EXPECT_FALSE(TemCor(focado, QColor(250, 250, 0)));
    // Focus is taken away before disabling, so that the face seen afterwards is the resting
    // colour.
    EnviarFoco(b, QEvent::FocusOut);

    b.setEnabled(false);
    EXPECT_EQ(b.State(), TMOFlatButton::bsDisabled);
    EXPECT_EQ(Pixel(b, 0, 0), borda.rgb());
    // The last pixel of the 100 by 33 button: a border drawn one pixel short or long would miss
    // it.
    EXPECT_EQ(Pixel(b, 99, 32), borda.rgb());
    EXPECT_EQ(Pixel(b, 4, 4), face.rgb());
}

TEST(TMOFlatButton, HoverPassaDeUmBotaoAoOutro)
{
    QWidget pai;
    pai.resize(300, 100);
    QLineEdit campo(&pai);   // takes the focus when the window is shown
    campo.setGeometry(0, 60, 100, 20);
    TMOFlatButton a(QStringLiteral("A"), &pai), b(QStringLiteral("B"), &pai);
    a.setGeometry(0, 0, 100, 33);
    b.setGeometry(150, 0, 100, 33);
    for (TMOFlatButton* x : {&a, &b}) {
        x->SetFontFocusColor(QColor(250, 250, 0));
        x->SetFontDefaultColor(QColor(0, 0, 250));
    }
    pai.show();
    QTest::mouseMove(&a, QPoint(10, 10));
    EXPECT_TRUE(a.MouseInControl());
    EXPECT_EQ(a.CorLegenda(), QColor(250, 250, 0));
    // Moving onto b must also make a drop its hover state and its caption colour, or two buttons
    // would look hot at once.
    QTest::mouseMove(&b, QPoint(10, 10));
    EXPECT_TRUE(b.MouseInControl());
    EXPECT_FALSE(a.MouseInControl());
    EXPECT_EQ(a.CorLegenda(), QColor(0, 0, 250));
}

// The signal follows the change of state and not the click: it fires for a change made by code,
// stays silent when the value is already set, and ignores the right button. The count goes 1, 1,
// 1, 2.
TEST(TMOFlatCheckBox, SinalUmaVezPorMudancaInclusivePorCodigo)
{
    QWidget pai;
    TMOFlatCheckBox c(QStringLiteral("Ativo"), &pai);
    pai.show();
    QSignalSpy cliques(&c, &TMOFlatCheckBox::clicked);
    c.SetChecked(true);
    EXPECT_EQ(cliques.count(), 1);
    c.SetChecked(true);
    EXPECT_EQ(cliques.count(), 1);
    QTest::mouseClick(&c, Qt::RightButton, {}, QPoint(5, 8));
    EXPECT_TRUE(c.Checked());
    EXPECT_EQ(cliques.count(), 1);
    c.setFocus();
    QTest::keyClick(&c, Qt::Key_Space);
    EXPECT_FALSE(c.Checked());
    EXPECT_EQ(cliques.count(), 2);
}

// The pointer is already over the box before the click, so hover handling must neither swallow the
// toggle nor double it.
TEST(TMOFlatCheckBox, ClicadoComOMouseSobreAlterna)
{
    QWidget pai;
    TMOFlatCheckBox c(QStringLiteral("Ativo"), &pai);
    pai.show();
    QTest::mouseMove(&c, QPoint(5, 8));
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(c.Checked());
}

TEST(TMOFlatCheckBox, SoltoForaNaoMuda)
{
    QWidget pai;
    pai.resize(300, 100);
    TMOFlatCheckBox c(QStringLiteral("Ativo"), &pai);
    QWidget outro(&pai);
    outro.setGeometry(150, 0, 100, 50);
    pai.show();
    QTest::mouseMove(&c, QPoint(5, 8));
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(5, 8));
    // Built by hand to carry the left button as still held while the pointer is at x = 200, well
    // outside the box; the Leave event after it completes the drag out.
    QMouseEvent saida(QEvent::MouseMove, QPointF(200, 8), QPointF(200, 8), QPointF(200, 8),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c, &saida);
    QEvent sair(QEvent::Leave);
    QApplication::sendEvent(&c, &sair);
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_FALSE(c.Checked());
}

TEST(TMOFlatCheckBox, CaixaADireitaEMarcaDesabilitada)
{
    QWidget pai;
    TMOFlatCheckBox c(&pai);
    c.resize(121, 17);
    c.SetColor(Qt::white);
    c.SetColorBorder(QColor(255, 0, 0));
    c.SetLayout(TMOFlatMarcador::MarcaDireita);
    pai.show();
    // The box's outline: from 12 pixels before the right edge, rows 3 to 13.
    EXPECT_EQ(Pixel(c, 121 - 12, 3), QColor(255, 0, 0).rgb());
    EXPECT_EQ(Pixel(c, 121 - 2, 13), QColor(255, 0, 0).rgb());
    EXPECT_NE(Pixel(c, 1, 3), QColor(255, 0, 0).rgb());

    c.SetLayout(TMOFlatMarcador::MarcaEsquerda);
    c.SetColorCheck(QColor(0, 0, 255));
    c.SetChecked(true);
    // With the mark on the left the box starts at column 1, row 3. The point tested is 2 across
    // and 4 down from there, (3, 7), which lies on the check mark.
    EXPECT_EQ(Pixel(c, 1 + 2, 3 + 4), QColor(0, 0, 255).rgb());
    c.setEnabled(false);
    // A disabled mark ignores ColorCheck and takes the palette's Dark colour. The palette is read
    // after disabling, so it answers for the disabled colour group.
    EXPECT_EQ(Pixel(c, 1 + 2, 3 + 4), c.palette().color(QPalette::Dark).rgb());
}

TEST(TMOFlatCheckBox, CoresDerivadasComZeroMantemAsCores)
{
    TMOFlatCheckBox c;
    c.SetColor(QColor(100, 150, 200));
    const QColor descida = c.ColorDown();
    // The amount is 0 before derived colours are switched on, so the pressed colour must equal the
    // base colour exactly, without rounding drift.
    c.SetAdvColorDown(0);
    c.SetUseAdvColors(true);
    EXPECT_EQ(c.ColorDown(), QColor(100, 150, 200));   // darker by 0: the colour itself
    EXPECT_NE(c.ColorBorder(), QColor(160, 150, 131));
    (void)descida;
}

// Checking one radio unchecks those with the same parent and group index; outroGrupo and
// outroPaiRadio each differ in one of these and stay checked.
TEST(TMOFlatRadioButton, ExclusivoPorPaiEGrupo)
{
    QWidget pai, outroPai;
    TMOFlatRadioButton sim(QStringLiteral("Sim"), &pai), nao(QStringLiteral("Não"), &pai);
    TMOFlatRadioButton outroGrupo(&pai), outroPaiRadio(&outroPai);
    outroGrupo.SetGroupIndex(1);
    outroGrupo.SetChecked(true);
    outroPaiRadio.SetChecked(true);
    sim.SetChecked(true);
    // The focus policy follows the state: the checked radio can be reached with Tab, an unchecked
    // one by click alone, so Tab stops once per group.
    EXPECT_EQ(sim.focusPolicy(), Qt::StrongFocus);
    QSignalSpy cliques(&nao, &TMOFlatRadioButton::clicked);
    nao.SetChecked(true);
    EXPECT_FALSE(sim.Checked());
    EXPECT_EQ(sim.focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(outroGrupo.Checked());
    EXPECT_TRUE(outroPaiRadio.Checked());
    EXPECT_EQ(cliques.count(), 1);

    pai.show();
    QTest::mouseClick(&nao, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(nao.Checked());
    QTest::mouseClick(&sim, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(sim.Checked());
    EXPECT_FALSE(nao.Checked());
    nao.setFocus();
    QTest::keyClick(&nao, Qt::Key_Space);   // no space toggle
    EXPECT_FALSE(nao.Checked());
}

// Tells the arrow's direction by where its wide row lies. Pointing down, the left corner is at (cx
// - 2, cy); pointing up, that point is empty and the corner is two rows lower, at cy + 2.
TEST(TMOFlatComboBox, SetaParaCimaComAListaAberta)
{
    QWidget pai;
    TMOFlatComboBox c(&pai);
    c.addItems({QStringLiteral("2025"), QStringLiteral("2026")});
    c.setGeometry(0, 0, 120, 22);
    c.SetColorArrow(QColor(255, 0, 0));
    pai.show();
    const QRect botao = c.RetanguloBotao();
    const int cx = botao.left() + botao.width() / 2;
    const int cy = botao.top() + botao.height() / 2 - 1;
    // The left corner of the pointing-down arrow lies on its top row.
    EXPECT_FALSE(c.ListaAberta());
    EXPECT_EQ(Pixel(c, cx - 2, cy), QColor(255, 0, 0).rgb());
    c.showPopup();
    EXPECT_TRUE(c.ListaAberta());
    EXPECT_TRUE(c.SolidBorder());
    EXPECT_NE(Pixel(c, cx - 2, cy), QColor(255, 0, 0).rgb());
    EXPECT_EQ(Pixel(c, cx - 2, cy + 2), QColor(255, 0, 0).rgb());
    c.hidePopup();
    EXPECT_FALSE(c.ListaAberta());
}

// The button keeps its own enabled flag, which starts false and is separate from QWidget's. Qt
// therefore still delivers mouse events to it, and the button itself must withhold the click and
// the hover colour.
TEST(TMOButton, DesabilitadoNaoClicaEMostraCorDeDesabilitado)
{
    QWidget pai;
    TMOButton b(QStringLiteral("&Salvar"), &pai);
    b.BackColorDisable = QColor(128, 128, 128);
    b.BackColorMouseEnter = QColor(20, 70, 126);
    pai.show();
    EXPECT_FALSE(b.GetEnabled());
    EXPECT_TRUE(b.isEnabled());
    QSignalSpy cliques(&b, &TMOButton::clicked);
    QEnterEvent entrada(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &entrada);
    EXPECT_EQ(b.CorFundo(), QColor(128, 128, 128));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(cliques.count(), 0);
    EXPECT_EQ(b.CorFundo(), QColor(128, 128, 128));

    b.FontColorMouseLeave = QColor(1, 2, 3);
    b.SetEnabled(true);
    // Setting FontColorMouseLeave and enabling the button do not recolour the caption; before any
    // enter or leave it still uses the palette's text colour.
    EXPECT_EQ(b.CorFonte(), b.palette().color(QPalette::WindowText));
    QApplication::sendEvent(&b, &entrada);
    EXPECT_EQ(b.CorFundo(), QColor(20, 70, 126));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(cliques.count(), 1);
}

}   // namespace
