#pragma once
// The lighter/darker rule of the flat controls: a colour's lightness raised or lowered by a
// percentage on the 0-240 hue/saturation/lightness scale of the Windows colour dialog.

#include <QColor>

enum class SentidoCor
{
    MaisClara,
    MaisEscura
};

// The base colour with its lightness L (0-240) replaced by L + 10 + p (lighter) or L + 10 - p
// (darker), clamped to 0..100; a percentage of 0 gives the base colour unchanged.
QColor CorDerivada(const QColor& base, int percentual, SentidoCor sentido);

// Conversions on the 0-240 scale, as the Windows colour dialog rounds them.
void RgbParaHls(const QColor& cor, int& matiz, int& luminosidade, int& saturacao);
QColor HlsParaRgb(int matiz, int luminosidade, int saturacao);
