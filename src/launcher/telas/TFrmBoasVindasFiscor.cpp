// The welcome slides: five pages without tabs, their dots and the two buttons in the same place.

#include "TFrmBoasVindasFiscor.h"

#include <controls/telas/TMOFlatButton.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>

#include <functional>
#include <mutex>

static void RegistrarRecursosLancador()
{
    // The macro declares a function of its own, so it must be used outside any namespace; that is
    // why this function is static and not in the unnamed namespace below.
    Q_INIT_RESOURCE(Lancador);
}

void InicializarRecursosLancador()
{
    static std::once_flag feito;
    // Both launcher windows call this from their constructors. The flag lets the registration run
    // once, and a second thread waits until it is done.
    std::call_once(feito, RegistrarRecursosLancador);
}

// A page dot: an 8 by 11 ellipse with a dark-grey outline; a press on it goes to its page.
class TPontoPagina : public QWidget
{
public:
    explicit TPontoPagina(QWidget* pai) : QWidget(pai)
    {
        setFixedSize(8, 11);
        setCursor(Qt::PointingHandCursor);
    }
    QColor Cor() const { return FCor; }
    void DefinirCor(const QColor& cor)
    {
        FCor = cor;
        // Only schedules a repaint, so recolouring all the dots in one go costs no immediate
        // drawing.
        update();
    }
    std::function<void()> AoPressionar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x53, 0x53, 0x53), 1));
        p.setBrush(FCor);
        // The half-pixel inset keeps the 1-pixel outline inside the widget: at 8 by 11 the ellipse
        // spans 0.5 to 7.5 across and 0.5 to 10.5 down, and the pen reaches exactly to the edges.
        p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Acts on the press, not on the release. Other buttons, and a dot without a handler, do
        // nothing.
        if (e->button() == Qt::LeftButton && AoPressionar)
            AoPressionar();
    }

private:
    QColor FCor = TFrmBoasVindasFiscor::COR_OUTRAS;
};

namespace {

constexpr int LARGURA = 745;
constexpr int ALTURA = 593;
constexpr int ALTURA_PAGINAS = 480;

// The glyph of "Vamos começar": a green circle with a white arrow.
QImage GlifoComecar()
{
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared first; the corners around the circle
    // stay transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TFrmBoasVindasFiscor::COR_ATUAL);
    p.drawEllipse(QRectF(1, 1, 22, 22));
    p.setBrush(Qt::white);
    const QPointF seta[] = {{9, 6.5}, {17.5, 12}, {9, 17.5}};
    p.drawPolygon(seta, 3);
    return img;
}

}   // namespace

TFrmBoasVindasFiscor::TFrmBoasVindasFiscor(QWidget* pai) : QDialog(pai)
{
    // Must come before the ":/launcher/" pictures are loaded below; unregistered resources would
    // give null pixmaps and blank pages.
    InicializarRecursosLancador();
    setObjectName(QStringLiteral("FrmBoasVindasFiscor"));
    setWindowTitle(QStringLiteral("Bem-vindo ao Fiscor"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(LARGURA, ALTURA);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    FPaginas = new QStackedWidget(this);
    FPaginas->setObjectName(QStringLiteral("pgcBoasVindas"));
    FPaginas->setGeometry(0, 0, LARGURA, ALTURA_PAGINAS);
    for (int i = 1; i <= PAGINAS; ++i) {
        auto* pagina = new QWidget(FPaginas);
        auto* imagem = new QLabel(pagina);
        imagem->setObjectName(QStringLiteral("imgPagina%1").arg(i));
        // Centres the picture in the page area: (745 - 734) / 2 gives 5 and (480 - 422) / 2 gives
        // 29.
        imagem->setGeometry((LARGURA - 734) / 2, (ALTURA_PAGINAS - 422) / 2, 734, 422);
        imagem->setScaledContents(true);
        imagem->setPixmap(QPixmap(QStringLiteral(":/launcher/boasvindas%1.png").arg(i)));
        FPaginas->addWidget(pagina);
    }

    // The lower band: the dots centred, the two buttons in the same place on the right.
    constexpr int ESPACO = 10;
    // Five dots of 8 and four gaps of 10 make 80 pixels. The first dot then stands at (745 - 80) /
    // 2 = 332 and the others follow 18 apart, up to 404. The 8 and the 11 used here must match the
    // fixed size set in TPontoPagina.
    const int largPontos = PAGINAS * 8 + (PAGINAS - 1) * ESPACO;
    for (int i = 0; i < PAGINAS; ++i) {
        auto* ponto = new TPontoPagina(this);
        ponto->setObjectName(QStringLiteral("ponto%1").arg(i + 1));
        ponto->move((LARGURA - largPontos) / 2 + i * (8 + ESPACO),
                    ALTURA_PAGINAS + (ALTURA - ALTURA_PAGINAS - 11) / 2);
        // `i` is captured by value, so each dot keeps its own page. Dots are indexed from 0 and
        // pages from 1.
        ponto->AoPressionar = [this, i] { IrPara(i + 1); };
        FPontos[static_cast<std::size_t>(i)] = ponto;
    }
    // Both buttons share this rectangle, at x 576 and y 513, and AtualizarPagina() shows one of
    // them at a time.
    const QRect lugarBotao(LARGURA - 145 - 24, ALTURA_PAGINAS + (ALTURA - ALTURA_PAGINAS - 46) / 2,
                           145, 46);
    FAvancar = new TMOFlatButton(QStringLiteral("Avançar"), this);
    FAvancar->setObjectName(QStringLiteral("btnAvancar"));
    FAvancar->setGeometry(lugarBotao);
    QFont negrito = FAvancar->font();
    negrito.setPixelSize(13);
    negrito.setBold(true);
    FAvancar->setFont(negrito);
    FAvancar->SetFontDefaultColor(QColor(0, 84, 166));
    FAvancar->SetFontFocusColor(QColor(0, 84, 166));
    FAvancar->SetColorFocused(QColor(232, 245, 238));
    FAvancar->SetColorBorder(QColor(200, 200, 200));
    connect(FAvancar, &QAbstractButton::clicked, this, [this] { AdvGlowButton10Click(); });

    FComecar = new TMOFlatButton(QStringLiteral("   Vamos começar"), this);
    FComecar->setObjectName(QStringLiteral("btnVamosComecar"));
    FComecar->setGeometry(lugarBotao);
    QFont normal = FComecar->font();
    normal.setPixelSize(12);
    FComecar->setFont(normal);
    FComecar->SetFontFocusColor(QColor(51, 51, 51));
    FComecar->SetColorFocused(QColor(232, 245, 238));
    FComecar->SetColorBorder(QColor(200, 200, 200));
    FComecar->SetGlyph(GlifoComecar());
    FComecar->SetLayout(TMOFlatButton::blGlyphLeft);
    // No clicked handler is connected to this button here; closing the slides rests on this modal
    // result.
    FComecar->SetModalResult(TMOFlatButton::mrOk);
    FComecar->hide();

    FPaginas->setCurrentIndex(0);
    // Reads every entry of FPontos and both buttons, so it has to follow their creation.
    AtualizarPagina();
}

void TFrmBoasVindasFiscor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AtualizarPagina();
}

int TFrmBoasVindasFiscor::PaginaAtual() const
{
    return FPaginas->currentIndex() + 1;
}

void TFrmBoasVindasFiscor::IrPara(int pagina)
{
    // Lets callers pass a computed page without checking it: "Avançar" on page 5 would ask for
    // page 6, and nothing changes.
    if (pagina < 1 || pagina > PAGINAS)
        return;
    FPaginas->setCurrentIndex(pagina - 1);
    AtualizarPagina();
}

QColor TFrmBoasVindasFiscor::CorPonto(int pagina) const
{
    // A page out of range gives an invalid QColor instead of reading past the array.
    if (pagina < 1 || pagina > PAGINAS)
        return {};
    return FPontos[static_cast<std::size_t>(pagina - 1)]->Cor();
}

void TFrmBoasVindasFiscor::AdvGlowButton10Click()
{
    IrPara(PaginaAtual() + 1);
}

// Nothing listens to the page stack's own change signal, so code that switches pages must call
// this afterwards, as IrPara() does. On page 5 "Avançar" gives way to "Vamos começar" and only the
// fifth dot is green.
void TFrmBoasVindasFiscor::AtualizarPagina()
{
    const bool ultima = PaginaAtual() == PAGINAS;
    FAvancar->setVisible(!ultima);
    FComecar->setVisible(ultima);
    for (int i = 1; i <= PAGINAS; ++i)
        FPontos[static_cast<std::size_t>(i - 1)]->DefinirCor(i == PaginaAtual() ? COR_ATUAL
                                                                                : COR_OUTRAS);
}
