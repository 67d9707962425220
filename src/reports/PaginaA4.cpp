/*
 * Chooses the A4 orientation from the drawing's proportions and fits the drawing to that same
 * sheet, so LayoutA4Para and EncaixeA4 must be given the same size.
 */
#include "PaginaA4.h"

#include <QMarginsF>
#include <QPageSize>

#include <algorithm>

namespace {

QSizeF FolhaPara(const QSizeF& desenho)
{
    return desenho.width() > desenho.height() ? PAGINA_A4.transposed() : PAGINA_A4;
}

}   // namespace

QPageLayout LayoutA4Para(const QSizeF& desenho)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       desenho.width() > desenho.height() ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QTransform EncaixeNaPagina(const QSizeF& desenho, const QSizeF& pagina)
{
    // An empty size gives the identity transform instead of a division by zero.
    if (desenho.isEmpty() || pagina.isEmpty())
        return {};
    // The smaller ratio keeps both sides inside: 1190 x 1000 on 842 x 595 takes 0.595, not 0.708.
    const double escala =
        std::min(pagina.width() / desenho.width(), pagina.height() / desenho.height());
    QTransform t;
    t.translate((pagina.width() - desenho.width() * escala) / 2, 0);
    t.scale(escala, escala);
    return t;
}

QTransform EncaixeA4(const QSizeF& desenho)
{
    return EncaixeNaPagina(desenho, FolhaPara(desenho));
}
