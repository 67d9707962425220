// Drawing of the designed report pages on a 72 dpi painter (one device unit is one point).

#include "TDesenhoRelatorio.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

QFont TDesenhoRelatorio::Fonte(double tamanho, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    // Pixels of the 72 dpi page are points, so measures and drawing agree.
    f.setPixelSize(static_cast<int>(tamanho + 0.5));
    f.setBold(negrito);
    // No ligatures: the texts stay searchable letter by letter.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString TDesenhoRelatorio::Cortado(const QString& texto, double largura, double tamanho,
                                   bool negrito)
{
    return QFontMetricsF(Fonte(tamanho, negrito)).elidedText(texto, Qt::ElideRight, largura);
}

void TDesenhoRelatorio::Texto(double x, double y, const QString& texto, double tamanho,
                              bool negrito)
{
    if (texto.isEmpty())
        return;
    const QFont f = Fonte(tamanho, negrito);
    FPintor.setFont(f);
    FPintor.setPen(Qt::black);
    FPintor.drawText(P(x, y + QFontMetricsF(f).ascent()), texto);
}

void TDesenhoRelatorio::Direita(double x, double largura, double y, const QString& texto,
                                double tamanho, bool negrito)
{
    const QString t = texto.trimmed();
    const double w = QFontMetricsF(Fonte(tamanho, negrito)).horizontalAdvance(t);
    Texto(x + largura - w, y, t, tamanho, negrito);
}

void TDesenhoRelatorio::Centro(double x, double largura, double y, const QString& texto,
                               double tamanho, bool negrito)
{
    const QString t = texto.trimmed();
    const double w = QFontMetricsF(Fonte(tamanho, negrito)).horizontalAdvance(t);
    Texto(x + (largura - w) / 2, y, t, tamanho, negrito);
}

void TDesenhoRelatorio::Linha(double x1, double y1, double x2, double y2, const QColor& cor,
                              double espessura)
{
    FPintor.setPen(QPen(cor, espessura));
    FPintor.drawLine(P(x1, y1), P(x2, y2));
}

void TDesenhoRelatorio::Caixa(double x, double y, double largura, double altura, const QColor& cor,
                              double espessura)
{
    FPintor.setPen(QPen(cor, espessura));
    FPintor.setBrush(Qt::NoBrush);
    FPintor.drawRect(QRectF(P(x, y), QSizeF(largura, altura)));
}

void TDesenhoRelatorio::Imagem(double x, double y, double largura, double altura,
                               const QImage& imagem)
{
    if (imagem.isNull() || largura <= 0 || altura <= 0)
        return;
    QSizeF tamanho = QSizeF(imagem.size()).scaled(QSizeF(largura, altura), Qt::KeepAspectRatio);
    FPintor.drawImage(QRectF(P(x, y), tamanho), imagem);
}
