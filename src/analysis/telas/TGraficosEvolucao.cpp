// The line and pie charts of an evolution grid.

#include "TGraficosEvolucao.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

const QList<QColor>& TGraficosEvolucao::CoresAnos()
{
    static const QList<QColor> cores = {QColor(0x24, 0x83, 0xD9), QColor(0x46, 0xA9, 0x38),
                                        QColor(0x2C, 0x41, 0x6B), QColor(0xE9, 0x39, 0x0E),
                                        QColor(0xF3, 0x9D, 0x34)};
    return cores;
}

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
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    grafico->setTitle(t);
}

TGraficosEvolucao::TGraficosEvolucao(const QString& nome, QWidget* pai) : QWidget(pai)
{
    setObjectName(nome);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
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

void TGraficosEvolucao::Desenhar(const QString& titulo, const QStringList& anos,
                                 const QList<double>& valores)
{
    QChart* linha = FLinha->chart();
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
    double minimo = 0;
    double maximo = 0;
    for (int i = 0; i < valores.size(); ++i) {
        serie->append(i, valores.at(i));
        eixoX->append(anos.value(i), i);
        minimo = std::min(minimo, valores.at(i));
        maximo = std::max(maximo, valores.at(i));
    }
    eixoX->setRange(-0.5, std::max<double>(0, valores.size() - 0.5));
    linha->addSeries(serie);
    auto* eixoY = new QValueAxis;
    eixoY->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    linha->addAxis(eixoX, Qt::AlignBottom);
    linha->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    linha->legend()->setVisible(false);

    QChart* pizza = FPizza->chart();
    pizza->removeAllSeries();
    pizza->setTitle(QString());
    auto* fatias = new QPieSeries;
    for (int i = 0; i < valores.size(); ++i) {
        QPieSlice* f = fatias->append(anos.value(i), std::abs(valores.at(i)));
        f->setColor(CoresAnos().at(i % CoresAnos().size()));
    }
    pizza->addSeries(fatias);
    pizza->legend()->setVisible(true);
    pizza->legend()->setAlignment(Qt::AlignRight);
}

QImage TGraficosEvolucao::ImagemLinha() const
{
    return FLinha->grab().toImage();
}

QImage TGraficosEvolucao::ImagemPizza() const
{
    return FPizza->grab().toImage();
}
