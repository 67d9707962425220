#pragma once
// Drawing of the designed report pages: texts placed by their top-left corner, right-aligned or
// centred in a field, lines, boxes and pictures, all in points from an origin that the page
// moves from panel to panel.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;

class TDesenhoRelatorio
{
public:
    explicit TDesenhoRelatorio(QPainter& pintor) : FPintor(pintor) {}

    // The report font (Arial, or the system's stand-in), `tamanho` points on a 72 dpi page.
    static QFont Fonte(double tamanho, bool negrito);

    void Origem(QPointF origem) { FOrigem = origem; }
    QPointF Origem() const { return FOrigem; }

    // A text whose box starts at (x, y).
    void Texto(double x, double y, const QString& texto, double tamanho, bool negrito = false);
    // The same, right-aligned in the field [x, x + largura].
    void Direita(double x, double largura, double y, const QString& texto, double tamanho,
                 bool negrito = false);
    // The same, centred in the field [x, x + largura].
    void Centro(double x, double largura, double y, const QString& texto, double tamanho,
                bool negrito = false);
    // The text cut with "..." to fit `largura`.
    static QString Cortado(const QString& texto, double largura, double tamanho,
                           bool negrito = false);

    void Linha(double x1, double y1, double x2, double y2, const QColor& cor = Qt::black,
               double espessura = 0.5);
    void Caixa(double x, double y, double largura, double altura, const QColor& cor = Qt::black,
               double espessura = 0.5);
    // The picture scaled into the box, keeping its proportions; nothing for a null one.
    void Imagem(double x, double y, double largura, double altura, const QImage& imagem);

private:
    QPointF P(double x, double y) const { return FOrigem + QPointF(x, y); }

    QPainter& FPintor;
    QPointF FOrigem;
};
