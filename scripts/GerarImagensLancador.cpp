// Draws the pictures of the companion programs into resources/imagens: the five welcome slides
// (boasvindas1..5.png, 734 x 422), the launcher's picture (fiscor.png, 215 x 209) and the
// updater's banner (atualizador.png, 476 x 193). Run once when a picture changes:
//
//   g++ -std=c++20 -fPIC scripts/GerarImagensLancador.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/gerar && QT_QPA_PLATFORM=offscreen /tmp/gerar resources/imagens

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

// Paints seven pictures in memory and saves them as PNG files in the folder named by the first
// argument, or in the current one. main pairs each slide's title and text with a drawing function;
// Slide paints the common frame and calls that function on a fixed area at the right, while Marca
// and Faixa make the other two pictures. The three layouts share DesenharMarca. Drawing functions
// change the painter's pen and brush without restoring them, so whatever is painted next must set
// its own.
const QColor VERDE(0, 145, 72);
const QColor VERDE_ESCURO(0, 102, 51);
const QColor VERDE_CLARO(232, 245, 238);
const QColor GRAFITE(51, 51, 51);
const QColor CINZA(110, 110, 110);
const QColor AZUL(0, 84, 166);

QFont Fonte(int pontos, bool negrito)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is in pixels, whatever the parameter's name suggests, so text keeps its proportion
    // to the fixed rectangles at any screen resolution.
    f.setPixelSize(pontos);
    f.setBold(negrito);
    return f;
}

// The mark: a green rounded square with a white document and a tick.
void DesenharMarca(QPainter& p, const QRectF& r)
{
    // Every measure is a fraction of r, which lets the same mark serve at 44, 80 and 110 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(VERDE);
    p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    // The side margins are equal, as 0.28 + 0.44 + 0.28 = 1. In the 110-pixel mark the sheet is
    // 48.4 wide and 68.2 high.
    const QRectF folha(r.x() + r.width() * 0.28, r.y() + r.height() * 0.18, r.width() * 0.44,
                       r.height() * 0.62);
    p.setBrush(Qt::white);
    p.drawRoundedRect(folha, r.width() * 0.04, r.width() * 0.04);
    p.setPen(QPen(VERDE, r.width() * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 2; ++i) {
        // The two text lines sit at 22% and 38% of the sheet's height, above the tick, whose
        // highest point is at 55%.
        const double y = folha.y() + folha.height() * (0.22 + 0.16 * i);
        p.drawLine(QPointF(folha.x() + folha.width() * 0.2, y),
                   QPointF(folha.right() - folha.width() * 0.2, y));
    }
    QPainterPath visto;
    visto.moveTo(folha.x() + folha.width() * 0.25, folha.y() + folha.height() * 0.68);
    visto.lineTo(folha.x() + folha.width() * 0.45, folha.y() + folha.height() * 0.84);
    visto.lineTo(folha.x() + folha.width() * 0.8, folha.y() + folha.height() * 0.55);
    // The brush is still white here, and drawPath would fill even an open path; the tick is meant
    // to be a stroke only.
    p.setBrush(Qt::NoBrush);
    p.drawPath(visto);
}

// The slides' drawings, one per slide, in the right-hand area.
void DesenharCadastro(QPainter& p, const QRectF& a)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Rows are 46 high and 58 apart, which leaves gaps of 12. The four take 3 * 58 + 46 = 220
        // of the area's 230 pixels; these are fixed values, so a lower area would be overrun.
        const QRectF linha(a.x(), a.y() + i * 58.0, a.width(), 46);
        p.setBrush(i == 1 ? VERDE_CLARO : QColor(245, 245, 245));
        p.drawRoundedRect(linha, 8, 8);
        p.setBrush(i == 1 ? VERDE : QColor(200, 200, 200));
        // Centred in the row: 9 + 28 + 9 = 46.
        p.drawEllipse(QRectF(linha.x() + 10, linha.y() + 9, 28, 28));
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(QRectF(linha.x() + 50, linha.y() + 12, a.width() * 0.5, 9), 4, 4);
        p.setBrush(QColor(220, 220, 220));
        p.drawRoundedRect(QRectF(linha.x() + 50, linha.y() + 27, a.width() * 0.3, 7), 3, 3);
    }
}

void DesenharGrafico(QPainter& p, const QRectF& a)
{
    const double alturas[] = {0.35, 0.55, 0.45, 0.75, 0.95};
    // A seventh of the width makes the five bars fit: the last starts at 4 * 1.35 + 0.3 = 5.7 bar
    // widths and ends at 6.7, leaving 0.3 free at both sides.
    const double largura = a.width() / 7.0;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const double h = a.height() * alturas[i];
        p.setBrush(i == 4 ? VERDE : QColor(170, 214, 190));
        // y grows downwards, so a bar starts at bottom - h to stand on the base line.
        p.drawRoundedRect(QRectF(a.x() + largura * (i * 1.35 + 0.3), a.bottom() - h, largura, h),
                          5, 5);
    }
    // Drawn after the bars so that the line lies over their lower edges.
    p.setPen(QPen(GRAFITE, 3));
    p.drawLine(a.bottomLeft(), a.bottomRight());
}

void DesenharDocumentos(QPainter& p, const QRectF& a)
{
    // Goes from the back sheet to the front one, since later painting covers earlier: i = 0, the
    // sheet with the green band, ends up on top.
    for (int i = 2; i >= 0; --i) {
        // The back sheet is shifted by 68 and 44. With the 260 x 230 area, the stack reaches 156 +
        // 68 = 224 across and 184 + 44 = 228 down, just inside.
        const QRectF folha(a.x() + i * 34.0, a.y() + i * 22.0, a.width() * 0.6, a.height() * 0.8);
        p.setPen(QPen(QColor(200, 200, 200), 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(folha, 8, 8);
        // Drops the outline pen, which would otherwise also frame the band and the text bars.
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? VERDE : QColor(215, 215, 215));
        p.drawRect(QRectF(folha.x(), folha.y() + 18, folha.width(), 10));
        p.setBrush(QColor(225, 225, 225));
        for (int l = 0; l < 5; ++l)
            p.drawRoundedRect(QRectF(folha.x() + 16, folha.y() + 48 + l * 22.0,
                                     folha.width() * (l % 2 ? 0.5 : 0.75), 9),
                              4, 4);
    }
}

void DesenharPartida(QPainter& p, const QRectF& a)
{
    const QPointF c = a.center();
    p.setPen(Qt::NoPen);
    p.setBrush(VERDE_CLARO);
    // Both radii come from the width, which keeps the shape a circle in an area that is not
    // square.
    p.drawEllipse(c, a.width() * 0.45, a.width() * 0.45);
    p.setBrush(VERDE);
    p.drawEllipse(c, a.width() * 0.3, a.width() * 0.3);
    QPainterPath seta;
    // A triangle pointing right; its corners average 0.01 of the width left of the centre, so it
    // looks centred in the disc.
    seta.moveTo(c.x() - a.width() * 0.09, c.y() - a.width() * 0.14);
    seta.lineTo(c.x() + a.width() * 0.15, c.y());
    seta.lineTo(c.x() - a.width() * 0.09, c.y() + a.width() * 0.14);
    seta.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(seta);
}

void DesenharConcluido(QPainter& p, const QRectF& a)
{
    const QPointF c = a.center();
    // The tick's points and stroke are all measured in this radius: 260 * 0.3 = 78 gives a stroke
    // of about 12.5 pixels.
    const double r = a.width() * 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(VERDE_CLARO);
    p.drawEllipse(c, a.width() * 0.45, a.width() * 0.45);
    p.setBrush(VERDE);
    p.drawEllipse(c, r, r);
    QPainterPath visto;
    visto.moveTo(c.x() - r * 0.45, c.y() + r * 0.02);
    visto.lineTo(c.x() - r * 0.1, c.y() + r * 0.35);
    visto.lineTo(c.x() + r * 0.5, c.y() - r * 0.3);
    p.setPen(QPen(Qt::white, r * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(visto);
}

// main fills this by position, so the order of the fields matters. Slide calls desenho without a
// null check.
struct TSlide
{
    QString titulo;
    QString texto;
    void (*desenho)(QPainter&, const QRectF&);
};

QImage Slide(int numero, const TSlide& s)
{
    QImage img(734, 422, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the background has to be painted first.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A thin green band on top, the mark and the step.
    p.fillRect(QRectF(0, 0, 734, 8), VERDE);
    DesenharMarca(p, QRectF(40, 40, 44, 44));
    p.setFont(Fonte(20, true));
    p.setPen(GRAFITE);
    // Same top and height as the mark, so the name is centred on it vertically; x is 40 + 44 plus
    // a gap of 12.
    p.drawText(QRectF(96, 40, 300, 44), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Fiscor"));
    p.setFont(Fonte(13, false));
    p.setPen(CINZA);
    // The box ends at 554 + 140 = 694, which matches the left margin of 40. The total of 5 is
    // fixed text and must agree with the number of slides in main.
    p.drawText(QRectF(554, 40, 140, 44), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("%1 de 5").arg(numero));

    p.setFont(Fonte(29, true));
    p.setPen(VERDE_ESCURO);
    p.drawText(QRectF(40, 118, 350, 120), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               s.titulo);
    p.setFont(Fonte(16, false));
    p.setPen(GRAFITE);
    // Starts at a fixed height however many lines the title takes, so a title has to fit in the
    // space above.
    p.drawText(QRectF(40, 236, 340, 140), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               s.texto);

    // The area starts 40 pixels to the right of the title box and ends at 690 x 350, inside the
    // picture.
    s.desenho(p, QRectF(430, 120, 260, 230));
    return img;
}

QImage Marca()
{
    QImage img(215, 209, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // (215 - 110) / 2 is 52.5, so x = 52 centres the mark; the name below is centred by a box as
    // wide as the picture.
    DesenharMarca(p, QRectF(52, 20, 110, 110));
    p.setFont(Fonte(30, true));
    p.setPen(GRAFITE);
    p.drawText(QRectF(0, 140, 215, 50), Qt::AlignCenter, QStringLiteral("Fiscor"));
    return img;
}

QImage Faixa()
{
    QImage img(476, 193, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 476, 193);
    fundo.setColorAt(0, VERDE);
    fundo.setColorAt(1, VERDE_ESCURO);
    // The gradient is opaque and covers the whole picture, so no earlier fill is needed.
    p.fillRect(img.rect(), fundo);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A white plate 10 pixels larger than the mark on each side; without it the green mark would
    // merge into the green background.
    p.drawRoundedRect(QRectF(34, 46, 100, 100), 18, 18);
    DesenharMarca(p, QRectF(44, 56, 80, 80));
    p.setFont(Fonte(30, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(160, 52, 300, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Fiscor"));
    p.setFont(Fonte(17, false));
    // Still uses the white pen set for the name; only the font changes.
    p.drawText(QRectF(160, 96, 300, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Atualização do sistema"));
    return img;
}

}   // namespace

int main(int argc, char** argv)
{
    // Text can't be drawn without it, as Qt's font database needs the application object.
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The position in the array gives both the step shown and the file number: the first entry
    // becomes "1 de 5" and boasvindas1.png.
    const TSlide slides[] = {
        {QStringLiteral("Bem-vindo ao Fiscor"),
         QStringLiteral("O sistema do seu escritório para preparar as declarações de imposto de "
                        "renda dos seus clientes."),
         DesenharPartida},
        {QStringLiteral("Seus contribuintes em um só lugar"),
         QStringLiteral("O Fiscor lê as declarações do programa da Receita Federal e mantém o "
                        "cadastro, os grupos e as pendências do escritório."),
         DesenharCadastro},
        {QStringLiteral("Análise de caixa e simulações"),
         QStringLiteral("Confira o saldo de caixa e a evolução do patrimônio e compare os "
                        "modelos completo e simplificado."),
         DesenharGrafico},
        {QStringLiteral("DARFs, recibos e documentos"),
         QStringLiteral("Imprima DARFs, emita recibos de honorários e prepare as cartas e "
                        "planilhas dos seus clientes."),
         DesenharDocumentos},
        {QStringLiteral("Tudo pronto!"),
         QStringLiteral("Clique em \"Vamos começar\" para abrir o Fiscor e carregar os "
                        "contribuintes do ano."),
         DesenharConcluido},
    };
    bool ok = true;
    // save() stands before && ok, so the remaining pictures are still written after one fails, and
    // ok keeps the failure. The folder must already exist, because save() does not create it.
    for (int i = 0; i < 5; ++i)
        ok = Slide(i + 1, slides[i]).save(pasta + QStringLiteral("/boasvindas%1.png").arg(i + 1))
             && ok;
    ok = Marca().save(pasta + QStringLiteral("/fiscor.png")) && ok;
    ok = Faixa().save(pasta + QStringLiteral("/atualizador.png")) && ok;
    if (!ok)
        std::fprintf(stderr, "falha ao gravar as imagens em %s\n", argv[1]);
    // A single picture that could not be saved is enough for exit code 1.
    return ok ? 0 : 1;
}
