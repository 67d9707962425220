// The letter editor's ruler.

#include "TReguaEditor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ALTURA = 26;
constexpr int MEIA_BASE = 5;      // half the width of a marker's triangle
constexpr int ALTURA_MARCA = 6;   // height of a marker's triangle
constexpr int ALCANCE = 6;        // how near a press must be to take a marker

// The base is the flat side and the tip lies ALTURA_MARCA away from it. Pointing down from base 1
// the tip is at y = 7; pointing up from base 25 it is at 19.
QPolygon Triangulo(int x, int base, bool paraBaixo)
{
    const int ponta = paraBaixo ? base + ALTURA_MARCA : base - ALTURA_MARCA;
    return QPolygon({QPoint(x - MEIA_BASE, base), QPoint(x + MEIA_BASE, base), QPoint(x, ponta)});
}

}   // namespace

TReguaEditor::TReguaEditor(QTextEdit* editor, QWidget* parent) : QWidget(parent), FEditor(editor)
{
    setObjectName(QStringLiteral("WPRuler1"));
    setFixedHeight(ALTURA);
    // Without tracking, moves would arrive only with a button held, and the cursor could not
    // change when hovering over a marker.
    setMouseTracking(true);
    setToolTip(QStringLiteral("Arraste os marcadores para alterar os recuos do parágrafo."));
    // Nothing about the paragraph is cached: each repaint reads the margins and the scroll
    // position again, so these signals only need to ask for a repaint.
    const auto redesenhar = [this] { update(); };
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, redesenhar);
    connect(FEditor, &QTextEdit::textChanged, this, redesenhar);
    connect(FEditor->horizontalScrollBar(), &QScrollBar::valueChanged, this, redesenhar);
}

QSize TReguaEditor::sizeHint() const
{
    return {FEditor->width(), ALTURA};
}

// At 96 dots per inch this gives about 37.8 pixels.
double TReguaEditor::PixelsPorCentimetro() const
{
    return logicalDpiX() / 2.54;
}

// The viewport and the ruler are not parent and child, so both are mapped to their window and
// subtracted. With the viewport at 12, the ruler at 10 and the text scrolled by 30, the origin is
// 2 - 30 = -28.
int TReguaEditor::Origem() const
{
    const QWidget* area = FEditor->viewport();
    return area->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x()
           - FEditor->horizontalScrollBar()->value();
}

int TReguaEditor::InicioTexto() const
{
    return Origem() + qRound(FEditor->document()->documentMargin());
}

int TReguaEditor::FimTexto() const
{
    const QTextDocument* d = FEditor->document();
    // A document without a set line width reports a textWidth that is not positive; the visible
    // width stands in for it.
    const double largura = d->textWidth() > 0 ? d->textWidth() : FEditor->viewport()->width();
    return Origem() + qRound(largura - d->documentMargin());
}

int TReguaEditor::Posicao(Marcador marcador) const
{
    const QTextBlockFormat f = FEditor->textCursor().blockFormat();
    switch (marcador) {
    // Qt stores the first line's indent relative to the left margin, so the two are added: margin
    // 40 and indent 60 put the marker 100 pixels into the text. A negative indent puts it left of
    // the other lines.
    case Marcador::PrimeiraLinha: return InicioTexto() + qRound(f.leftMargin() + f.textIndent());
    case Marcador::Esquerda: return InicioTexto() + qRound(f.leftMargin());
    case Marcador::Direita: return FimTexto() - qRound(f.rightMargin());
    case Marcador::Nenhum: break;
    }
    return -1;
}

void TReguaEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const int inicio = InicioTexto();
    const int fim = FimTexto();
    const QRect faixa(inicio, 4, std::max(0, fim - inicio), height() - 8);
    p.fillRect(faixa, Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    // An outline drawn with a 1-pixel pen reaches one pixel past the rectangle's right and bottom,
    // hence the reduction.
    p.drawRect(faixa.adjusted(0, 0, -1, -1));

    // Quarter-centimetre ticks, a longer one at each half, the number at each centimetre.
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const double cm = PixelsPorCentimetro();
    const int meio = height() / 2;
    // The loop ends at the right edge of the text. Each x is computed from the start instead of
    // adding up rounded steps, so the error does not grow: at 96 dpi the fourth quarter falls at
    // 38 pixels and carries the number 1.
    for (int quarto = 1;; ++quarto) {
        const int x = inicio + qRound(quarto * cm / 4);
        if (x >= fim)
            break;
        if (quarto % 4 == 0) {
            const QString numero = QString::number(quarto / 4);
            const QRect caixa(x - 10, 0, 20, height());
            p.drawText(caixa, Qt::AlignCenter, numero);
        } else {
            const int meia = quarto % 2 == 0 ? 3 : 1;
            p.drawLine(x, meio - meia, x, meio + meia);
        }
    }

    // The paragraph's indents.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(palette().color(QPalette::Light));
    p.drawPolygon(Triangulo(Posicao(Marcador::PrimeiraLinha), 1, true));
    p.drawPolygon(Triangulo(Posicao(Marcador::Esquerda), height() - 1, false));
    p.drawPolygon(Triangulo(Posicao(Marcador::Direita), height() - 1, false));
    // During a drag the markers stay at the document's current indents; only this dashed line
    // follows the mouse until release.
    if (FArrastando != Marcador::Nenhum) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
        p.drawLine(FXArraste, 0, FXArraste, height());
    }
}

// Used both for the press and for the hover cursor, so the cursor shows exactly what a press would
// take.
TReguaEditor::Marcador TReguaEditor::MarcadorEm(const QPoint& ponto) const
{
    // The first line's marker is at the top half, the other two at the bottom half.
    const bool topo = ponto.y() < height() / 2;
    const auto perto = [&](Marcador m) { return std::abs(ponto.x() - Posicao(m)) <= ALCANCE; };
    if (topo)
        return perto(Marcador::PrimeiraLinha) ? Marcador::PrimeiraLinha : Marcador::Nenhum;
    // Left is tested first and wins when both bottom markers are within reach.
    if (perto(Marcador::Esquerda))
        return Marcador::Esquerda;
    if (perto(Marcador::Direita))
        return Marcador::Direita;
    return Marcador::Nenhum;
}

void TReguaEditor::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A press away from the markers leaves Nenhum here, and the move and release handlers then
    // treat it as no drag.
    FArrastando = MarcadorEm(e->position().toPoint());
    FXArraste = e->position().toPoint().x();
    update();
}

void TReguaEditor::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (FArrastando == Marcador::Nenhum) {
        setCursor(MarcadorEm(p) == Marcador::Nenhum ? Qt::ArrowCursor : Qt::SizeHorCursor);
        return;
    }
    // The document is not touched while dragging, so one drag makes one undo step. The line is
    // kept within the text's edges.
    FXArraste = std::clamp(p.x(), InicioTexto(), FimTexto());
    update();
}

void TReguaEditor::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || FArrastando == Marcador::Nenhum)
        return;
    const Marcador m = FArrastando;
    // The drag is closed before the indent is applied, so code reached through Aplicar, such as a
    // slot on Alterado, already finds the ruler at rest.
    FArrastando = Marcador::Nenhum;
    Aplicar(m, std::clamp(e->position().toPoint().x(), InicioTexto(), FimTexto()));
    update();
}

// Turns a ruler position into an indent. The limits come from the caret's paragraph, but the
// result goes to every selected paragraph. With 600 pixels of line, a right margin of 40 and a
// centimetre of 38, the left side can reach 522 at most.
void TReguaEditor::Aplicar(Marcador marcador, int x)
{
    // Indents never cross: the text keeps at least one centimetre between left and right.
    const int minimo = qRound(PixelsPorCentimetro());
    const QTextBlockFormat atual = FEditor->textCursor().blockFormat();
    const double largura = FimTexto() - InicioTexto();
    const double esquerda = atual.leftMargin();
    const double direita = atual.rightMargin();
    // Only the property being changed is set in this format; the merge below leaves the
    // paragraphs' other properties as they are.
    QTextBlockFormat f;
    switch (marcador) {
    case Marcador::PrimeiraLinha: {
        const double primeira =
            std::clamp(double(x - InicioTexto()), 0.0, std::max(0.0, largura - direita - minimo));
        // Stored relative to the left margin: a first line at 20 with the margin at 50 gives -30,
        // a hanging indent.
        f.setTextIndent(primeira - esquerda);
        break;
    }
    case Marcador::Esquerda:
        // The relative first-line indent is left alone, so the first line moves along with the
        // left margin.
        f.setLeftMargin(
            std::clamp(double(x - InicioTexto()), 0.0, std::max(0.0, largura - direita - minimo)));
        break;
    case Marcador::Direita:
        f.setRightMargin(
            std::clamp(double(FimTexto() - x), 0.0, std::max(0.0, largura - esquerda - minimo)));
        break;
    case Marcador::Nenhum: return;
    }
    // Every paragraph of the selection takes the indent, in one undo step.
    QTextCursor c = FEditor->textCursor();
    c.beginEditBlock();
    c.mergeBlockFormat(f);
    c.endEditBlock();
    FEditor->setTextCursor(c);
    emit Alterado();
}
