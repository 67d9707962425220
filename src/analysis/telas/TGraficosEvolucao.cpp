// The line and pie charts of an evolution grid.

#include "TGraficosEvolucao.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>

// The list is built on the first call and then shared by reference. PreencherPizza indexes it
// modulo its size, so a sixth value would take the first colour again.
const QList<QColor>& TGraficosEvolucao::CoresAnos()
{
    static const QList<QColor> cores = {QColor(0x24, 0x83, 0xD9), QColor(0x46, 0xA9, 0x38),
                                        QColor(0x2C, 0x41, 0x6B), QColor(0xE9, 0x39, 0x0E),
                                        QColor(0xF3, 0x9D, 0x34)};
    return cores;
}

// Makes the legend visible for both charts. PreencherLinha hides it again, so this look has to be
// applied before a chart is filled.
void AplicarVisualEvolucao(QChart* grafico)
{
    grafico->setBackgroundBrush(Qt::white);
    grafico->setBackgroundPen(QPen(Qt::white));
    grafico->setDropShadowEnabled(false);
    grafico->legend()->setVisible(true);
}

void DefinirTituloEvolucao(QChart* grafico, const QString& titulo)
{
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    grafico->setTitleFont(f);
    grafico->setTitleBrush(QColor(0x35, 0xB4, 0x94));
    // A chart title breaks lines on <br>, not on CR LF.
    QString t = titulo.toHtmlEscaped();
    // The breaks go in after the escaping. In the other order the <br> tags themselves would be
    // escaped and printed as text.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    grafico->setTitle(t);
}

TGraficosEvolucao::TGraficosEvolucao(const QString& nome, QWidget* pai) : QWidget(pai)
{
    setObjectName(nome);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The view takes ownership of the chart it is given, so the charts live as long as this
    // widget.
    FLinha = new QChartView(new QChart, this);
    FLinha->setObjectName(QStringLiteral("tc") + nome);
    FLinha->setRenderHint(QPainter::Antialiasing);
    FPizza = new QChartView(new QChart, this);
    FPizza->setObjectName(QStringLiteral("tc") + nome + QStringLiteral("Pizza"));
    FPizza->setRenderHint(QPainter::Antialiasing);
    AplicarVisualEvolucao(FLinha->chart());
    AplicarVisualEvolucao(FPizza->chart());
    l->addWidget(FLinha, 3);
    l->addWidget(FPizza, 2);
}

namespace {

// The charts' size in the reports, whatever the window gives them on screen: about the
// proportions of the pages' boxes, drawn at twice that many pixels for a sharp print.
constexpr QSizeF TAMANHO_LINHA_IMPRESSAO(600, 232);
constexpr QSizeF TAMANHO_PIZZA_IMPRESSAO(340, 150);
// With it the default 600 x 232 line becomes a picture of 1200 x 464 pixels whose device pixel
// ratio is 2.
constexpr qreal PIXELS_POR_UNIDADE = 2;

void PreencherLinha(QChart* linha, const QString& titulo, const QStringList& anos,
                    const QList<double>& valores)
{
    // The chart on screen is filled again at each Desenhar, so the series and axes of the previous
    // drawing come off first.
    linha->removeAllSeries();
    for (QAbstractAxis* e : linha->axes())
        linha->removeAxis(e);
    DefinirTituloEvolucao(linha, titulo);
    auto* serie = new QLineSeries;
    serie->setColor(QColor(0x80, 0x80, 0x80));
    serie->setPointsVisible(true);
    serie->setName(QString());
    auto* eixoX = new QCategoryAxis;
    eixoX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Both limits start at zero, so the zero line is in the range whatever the values: 50 and 80
    // give 0 to 80, -30 and -10 give -30 to 0.
    double minimo = 0;
    double maximo = 0;
    for (int i = 0; i < valores.size(); ++i) {
        serie->append(i, valores.at(i));
        eixoX->append(anos.value(i), i);
        minimo = std::min(minimo, valores.at(i));
        maximo = std::max(maximo, valores.at(i));
    }
    // Half a step is left free at both ends: five values run from -0.5 to 4.5. With no values the
    // range is -0.5 to 0.
    eixoX->setRange(-0.5, std::max<double>(0, valores.size() - 0.5));
    linha->addSeries(serie);
    auto* eixoY = new QValueAxis;
    // The limits are equal only when no value differs from zero; the axis then runs from 0 to 1
    // instead of having no height.
    eixoY->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    // The series and both axes must belong to the chart before attachAxis can link them.
    linha->addAxis(eixoX, Qt::AlignBottom);
    linha->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    linha->legend()->setVisible(false);
}

void PreencherPizza(QChart* pizza, const QStringList& anos, const QList<double>& valores)
{
    pizza->removeAllSeries();
    pizza->setTitle(QString());
    auto* fatias = new QPieSeries;
    for (int i = 0; i < valores.size(); ++i) {
        // A slice has no negative size, so the magnitude is drawn: -300 and 100 take 75% and 25%
        // of the pie.
        QPieSlice* f = fatias->append(anos.value(i), std::abs(valores.at(i)));
        f->setColor(TGraficosEvolucao::CoresAnos().at(i % TGraficosEvolucao::CoresAnos().size()));
    }
    pizza->addSeries(fatias);
    pizza->legend()->setVisible(true);
    pizza->legend()->setAlignment(Qt::AlignRight);
}

// A chart of its own, laid out at `tamanho` in a scene that no window shows, as a picture.
QImage Renderizar(const QSizeF& tamanho, const std::function<void(QChart*)>& preencher)
{
    // The scene owns the chart added to it and both end with this call, so a picture leaves the
    // charts on screen untouched.
    QGraphicsScene cena;
    auto* grafico = new QChart;
    cena.addItem(grafico);
    AplicarVisualEvolucao(grafico);
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    grafico->setGeometry(QRectF(QPointF(0, 0), tamanho));
    preencher(grafico);
    // The chart lays itself out through posted events: let them run before drawing.
    QCoreApplication::sendPostedEvents();
    if (grafico->layout())
        grafico->layout()->activate();
    QImage imagem((tamanho * PIXELS_POR_UNIDADE).toSize(), QImage::Format_RGB32);
    imagem.setDevicePixelRatio(PIXELS_POR_UNIDADE);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Source and target are in logical units; the picture's device pixel ratio does the enlarging.
    cena.render(&p, QRectF(QPointF(0, 0), tamanho), grafico->geometry());
    return imagem;
}

}   // namespace

// Keeps copies of the input, because ImagemLinha and ImagemPizza fill a chart of their own from
// them instead of copying the one on screen.
void TGraficosEvolucao::Desenhar(const QString& titulo, const QStringList& anos,
                                 const QList<double>& valores)
{
    FTitulo = titulo;
    FAnos = anos;
    FValores = valores;
    PreencherLinha(FLinha->chart(), titulo, anos, valores);
    PreencherPizza(FPizza->chart(), anos, valores);
}

QImage TGraficosEvolucao::ImagemLinha(QSizeF tamanho) const
{
    return Renderizar(tamanho.isEmpty() ? TAMANHO_LINHA_IMPRESSAO : tamanho,
                      [this](QChart* c) { PreencherLinha(c, FTitulo, FAnos, FValores); });
}

QImage TGraficosEvolucao::ImagemPizza(QSizeF tamanho) const
{
    return Renderizar(tamanho.isEmpty() ? TAMANHO_PIZZA_IMPRESSAO : tamanho, [this](QChart* c) {
        // The fill comes first and the smaller legend font after it, on the chart of the picture
        // alone.
        PreencherPizza(c, FAnos, FValores);
        // The five years' legend whole beside the pie.
        QFont legenda(QStringLiteral("Arial"));
        legenda.setPointSize(7);
        c->legend()->setFont(legenda);
        c->legend()->setContentsMargins(0, 0, 0, 0);
    });
}
