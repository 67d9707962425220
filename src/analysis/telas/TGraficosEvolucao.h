#pragma once
// The two charts under an evolution grid: a line of the five years and a pie of the same
// values, in the evolutions' look (grey points, the five year colours, green bold titles).

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

class QChart;
class QChartView;

class TGraficosEvolucao : public QWidget
{
    Q_OBJECT
public:
    explicit TGraficosEvolucao(const QString& nome, QWidget* pai = nullptr);

    // Draws the line under `titulo` and the pie (no title) of the five values.
    void Desenhar(const QString& titulo, const QStringList& anos, const QList<double>& valores);

    QChartView* Linha() const { return FLinha; }
    QChartView* Pizza() const { return FPizza; }
    // Pictures of the last drawing for the reports, at the size given (by default 600 x 232
    // and 340 x 150) in twice as many pixels, whatever size the window gives the charts.
    QImage ImagemLinha(QSizeF tamanho = {}) const;
    QImage ImagemPizza(QSizeF tamanho = {}) const;

    // The colours of the five year slices, oldest first.
    static const QList<QColor>& CoresAnos();

private:
    QChartView* FLinha = nullptr;
    QChartView* FPizza = nullptr;
    QString FTitulo;
    QStringList FAnos;
    QList<double> FValores;
};

// A chart with the evolutions' look: no background bevel, white, visible legend.
void AplicarVisualEvolucao(QChart* grafico);
// Arial 10 bold #35B494, centred.
void DefinirTituloEvolucao(QChart* grafico, const QString& titulo);
