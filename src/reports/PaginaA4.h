#pragma once
// Drawings of other sizes printed on A4: the sheet (portrait, or landscape for a drawing wider
// than tall) and the painter's transform that fits the drawing whole on it, keeping its
// proportions, centred across the sheet and from its top.

#include <QPageLayout>
#include <QSizeF>
#include <QTransform>

// The A4 sheet in points.
inline constexpr QSizeF PAGINA_A4(595, 842);

// The A4 layout, without margins, on which `desenho` (points) fits best.
QPageLayout LayoutA4Para(const QSizeF& desenho);
// The transform that fits `desenho` into `pagina` (both in the painter's units).
QTransform EncaixeNaPagina(const QSizeF& desenho, const QSizeF& pagina);
// The transform that fits `desenho` (points) on the sheet of LayoutA4Para.
QTransform EncaixeA4(const QSizeF& desenho);
