#pragma once
// The two charts under an evolution grid: a line of the five years and a pie of the same
// values, in the evolutions' look (grey points, the five year colours, green bold titles).

#include <QImage>
#include <QList>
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
    // Pictures of each chart at its present size, for the reports.
    QImage ImagemLinha() const;
    QImage ImagemPizza() const;

    // The colours of the five year slices, oldest first.
    static const QList<QColor>& CoresAnos();

private:
    QChartView* FLinha = nullptr;
    QChartView* FPizza = nullptr;
};

// A chart with the evolutions' look: no background bevel, white, visible legend.
void AplicarVisualEvolucao(QChart* grafico);
// Arial 10 bold #35B494, centred.
void DefinirTituloEvolucao(QChart* grafico, const QString& titulo);
