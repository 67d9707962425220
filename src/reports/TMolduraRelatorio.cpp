// The page frame of the PDF list reports, drawn with Qt's PDF writer at 72 dots per inch so
// that one device unit is one point.

#include "TMolduraRelatorio.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>

#include <cmath>

namespace {

const QString FAMILIA_SUBSTITUTA = QStringLiteral("DejaVu Sans");

}   // namespace

TMolduraRelatorio::TMolduraRelatorio(const TPedidoRelatorio& pedido) : FPedido(pedido) {}

// A report abandoned halfway leaves the painter active. Ending it still writes to the destination,
// so the device given to Iniciar must outlive the frame.
TMolduraRelatorio::~TMolduraRelatorio()
{
    if (FPintor.isActive())
        FPintor.end();
}

QFont TMolduraRelatorio::Fonte(const TFonteRelatorio& fonte)
{
    QString familia = fonte.Familia.trimmed();
    // Only "verdana" is looked up here; another missing family is left to Qt's own font matching.
    if (familia.isEmpty()
        || (familia.compare(QStringLiteral("verdana"), Qt::CaseInsensitive) == 0
            && !QFontDatabase::hasFamily(QStringLiteral("Verdana"))))
        familia = FAMILIA_SUBSTITUTA;
    QFont f(familia);
    // Qt refuses point sizes of zero or less, so those become 8.
    f.setPointSizeF(fonte.Tamanho > 0 ? fonte.Tamanho : 8);
    f.setBold(fonte.Negrito);
    // No ligatures: "fi" stays two letters, so the text is found by a search.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Resolution and layout are set before the painter begins because they shape the first page. The
// page counter starts at 0: CabecalhoGrafico adds 1 for the first page as for the later ones.
ResultadoSimples TMolduraRelatorio::Iniciar(QIODevice* destino)
{
    FEscritor = std::make_unique<QPdfWriter>(destino);
    FEscritor->setResolution(72);
    FEscritor->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    FEscritor->setCreator(QStringLiteral("Fiscor"));
    FEscritor->setTitle(FPedido.TextoTitulo.trimmed());
    if (!FPintor.begin(FEscritor.get()))
        return ResultadoSimples::Falha(QStringLiteral("O documento PDF não pôde ser iniciado."));
    const QRectF pagina = FEscritor->pageLayout().fullRectPoints();
    FLargura = pagina.width();
    FAltura = pagina.height();
    FPagina = 0;
    FEspessura = 0.1;
    FPintor.setRenderHint(QPainter::Antialiasing, false);
    return {};
}

// A second call finds the painter inactive and answers success; the destructor then has nothing
// left to end.
ResultadoSimples TMolduraRelatorio::Concluir()
{
    if (FPintor.isActive() && !FPintor.end())
        return ResultadoSimples::Falha(QStringLiteral("O documento PDF não pôde ser concluído."));
    return {};
}

// A k outside 1 to 10 falls back to x = 55 instead of reading past the array. An offset of 100
// gives x = 155.
double TMolduraRelatorio::Coluna(int k) const
{
    if (k < 1 || k > 10)
        return MARGEM_ESQUERDA + ESPACO;
    return MARGEM_ESQUERDA + ESPACO + FPedido.PosicaoColuna[static_cast<size_t>(k - 1)];
}

void TMolduraRelatorio::UsarFonte(const TFonteRelatorio& fonte)
{
    FPintor.setFont(Fonte(fonte));
}

// Measured against the PDF writer, not the screen, so the width is in the page's own points and
// follows the font last set by UsarFonte.
double TMolduraRelatorio::Largura(const QString& texto) const
{
    return QFontMetricsF(FPintor.font(), FEscritor.get()).horizontalAdvance(texto);
}

int TMolduraRelatorio::LarguraArredondada(const QString& texto) const
{
    return static_cast<int>(std::nearbyint(Largura(texto)));
}

// With total 595, margin 35 and a text 95 wide, "D" gives 465, "E" 35 and "C" 250. Letters other
// than D and E centre the text, and a text wider than the total gets a negative x.
int TMolduraRelatorio::RetornaPosicao(const QString& texto, int total, int margem,
                                      const QString& alinhamento) const
{
    const int w = LarguraArredondada(texto);
    const QString a = alinhamento.toUpper();
    if (a == u"D")
        return total - w - margem;
    if (a == u"E")
        return margem;
    return (total - w) / 2;
}

void TMolduraRelatorio::Texto(double x, double y, const QString& texto)
{
    if (texto.isEmpty())
        return;
    // Lines leave their own, perhaps dashed, pen in the painter; text needs a plain one.
    FPintor.setPen(QPen(Qt::black));
    FPintor.drawText(Ponto(x, y), texto);
}

void TMolduraRelatorio::DefinirCaneta(bool tracejada)
{
    QPen caneta(Qt::black, FEspessura);
    caneta.setCapStyle(Qt::FlatCap);
    // Qt counts dashes in pen widths, so 3 points at width 0.5 are 6 units. Width 0 would divide
    // by zero and stays solid. The flat cap keeps dashes from growing into the gaps.
    if (tracejada && FEspessura > 0)
        caneta.setDashPattern({3.0 / FEspessura, 3.0 / FEspessura});
    FPintor.setPen(caneta);
    FPintor.setBrush(Qt::NoBrush);
}

void TMolduraRelatorio::LinhaHorizontal(double y, bool tracejada)
{
    DefinirCaneta(tracejada);
    FPintor.drawLine(Ponto(MARGEM_ESQUERDA, y), Ponto(MARGEM_ESQUERDA + LarguraMoldura(), y));
}

void TMolduraRelatorio::Retangulo(double x, double y, double largura, double altura)
{
    DefinirCaneta(false);
    // Qt wants the top edge measured downwards: y = 792 with height 20 starts at 842 - 792 - 20 =
    // 30.
    FPintor.drawRect(QRectF(x, FAltura - y - altura, largura, altura));
}

// The page counter stays as it is; CabecalhoGrafico or ContarPagina must follow to count the page.
void TMolduraRelatorio::NovaPagina()
{
    FEscritor->newPage();
}

void TMolduraRelatorio::TituloEData()
{
    UsarFonte(FPedido.FonteTitulo);
    // The margin of 35 used below ends right-aligned text at x = 560, 5 points inside the frame's
    // right edge.
    const double yTitulo = BaseTitulo() + 7;
    const QString alinhamento = FPedido.AlinhamentoTitulo.trimmed().toUpper();
    const int largura = static_cast<int>(FLargura);
    if (alinhamento == u"E")
        Texto(MARGEM_ESQUERDA + ESPACO, yTitulo, FPedido.TextoTitulo);
    else if (alinhamento == u"D")
        Texto(RetornaPosicao(FPedido.TextoTitulo, largura, 35, alinhamento), yTitulo,
              FPedido.TextoTitulo);
    else if (alinhamento == u"C")
        Texto(RetornaPosicao(FPedido.TextoTitulo, largura, 0, alinhamento), yTitulo,
              FPedido.TextoTitulo);
    Texto(RetornaPosicao(FPedido.DataEmissao, largura, 35, QStringLiteral("D")), yTitulo,
          FPedido.DataEmissao);
}

void TMolduraRelatorio::TitulosColunas(double base)
{
    UsarFonte(FPedido.FonteCabecalho);
    // Without a line of its own the header text shares the baseline 779 with the column titles
    // (772 + 7); with one, the titles drop to 759.
    Texto(MARGEM_ESQUERDA + ESPACO, BaseTitulo() - 13, FPedido.TextoCabecalho);
    for (int k = 1; k <= 10; ++k)
        Texto(Coluna(k), base + 7, FPedido.DescricaoColuna[static_cast<size_t>(k - 1)]);
}

void TMolduraRelatorio::CabecalhoGrafico()
{
    UsarFonte(FPedido.FonteTitulo);
    EspessuraLinha(0.5);
    if (FPedido.TipoBorda == 1) {
        Retangulo(MARGEM_ESQUERDA, BaseTitulo(), LarguraMoldura(), ALTURA_TITULO);
        LinhaHorizontal(BaseCabColunas(), false);
    } else if (FPedido.TipoBorda == 2) {
        LinhaHorizontal(TopoTitulo(), true);
        LinhaHorizontal(BaseTitulo(), true);
        LinhaHorizontal(BaseCabColunas(), true);
    }
    TituloEData();

    // The extra header line lowers the band from 772 to 752. The base is kept in FBaseColunas for
    // kinds that redraw the band themselves, and rows start from it.
    double base = BaseCabColunas();
    if (FPedido.TextoCabecalhoEmLinha) {
        base -= ALTURA_CAB_COLUNAS;
        LinhaHorizontal(base, FPedido.TipoBorda == 2);
    }
    TitulosColunas(base);
    FBaseColunas = base;
    ++FPagina;
    FY = base;
}

// Placed from the current line, not from the page's bottom: at y = 90 the rule is at 80 and the
// texts at 65, 55 and 45. The current line itself does not move.
void TMolduraRelatorio::RodapeGrafico()
{
    EspessuraLinha(0.5);
    if (FPedido.TipoBorda == 1)
        LinhaHorizontal(FY - 10, false);
    else if (FPedido.TipoBorda == 2)
        LinhaHorizontal(FY - 10, true);
    UsarFonte(FPedido.FonteRodape);
    const int largura = static_cast<int>(FLargura);
    const QString pagina = QStringLiteral("Página ") + QString::number(FPagina);
    Texto(RetornaPosicao(FPedido.Mensagem1, largura, 0, QStringLiteral("C")), FY - 25,
          FPedido.Mensagem1);
    Texto(RetornaPosicao(pagina, largura, 0, QStringLiteral("C")), FY - 35, pagina);
    Texto(RetornaPosicao(FPedido.Mensagem2, largura, 0, QStringLiteral("C")), FY - 45,
          FPedido.Mensagem2);
}

// The footer comes first because it needs the old page's current line and number. The header
// leaves its own font set, so the row font is restored for the caller's next row.
void TMolduraRelatorio::QuebraPagina()
{
    RodapeGrafico();
    NovaPagina();
    CabecalhoGrafico();
    FonteDetalhe();
}
