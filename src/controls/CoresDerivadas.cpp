// Lighter and darker colours by the integer hue/lightness/saturation rule of the 0-240 scale.

#include "CoresDerivadas.h"

#include <algorithm>

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;

int ComponenteDaMatiz(int matiz, int m1, int m2)
{
    if (matiz > kHlsMax)
        matiz -= kHlsMax;
    else if (matiz < 0)
        matiz += kHlsMax;
    if (matiz > 200)
        return m1;
    if (matiz > 120)
        matiz = 160 - matiz;
    else if (matiz > 40)
        return m2;
    return (matiz * (m2 - m1) + 20) / 40 + m1;
}

int ParaRgb(int matiz, int m1, int m2)
{
    return (ComponenteDaMatiz(matiz, m1, m2) * kRgbMax + 120) / kHlsMax;
}

} // namespace

void RgbParaHls(const QColor& cor, int& matiz, int& luminosidade, int& saturacao)
{
    const int r = cor.red(), g = cor.green(), b = cor.blue();
    const int maximo = std::max({r, g, b});
    const int minimo = std::min({r, g, b});
    luminosidade = ((maximo + minimo) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (maximo == minimo) {
        matiz = 160;
        saturacao = 0;
        return;
    }
    const int dif = maximo - minimo;
    const int soma = maximo + minimo;
    if (luminosidade <= kHlsMax / 2)
        saturacao = (dif * kHlsMax + soma / 2) / soma;
    else
        saturacao = (dif * kHlsMax + (2 * kRgbMax - soma) / 2) / (2 * kRgbMax - soma);
    const int nr = ((maximo - r) * (kHlsMax / 6) + dif / 2) / dif;
    const int ng = ((maximo - g) * (kHlsMax / 6) + dif / 2) / dif;
    const int nb = ((maximo - b) * (kHlsMax / 6) + dif / 2) / dif;
    if (r == maximo)
        matiz = nb - ng;
    else if (g == maximo)
        matiz = kHlsMax / 3 + nr - nb;
    else
        matiz = 2 * kHlsMax / 3 + ng - nr;
    if (matiz < 0)
        matiz += kHlsMax;
    else if (matiz > kHlsMax)
        matiz -= kHlsMax;
}

QColor HlsParaRgb(int matiz, int luminosidade, int saturacao)
{
    if (saturacao == 0) {
        const int c = luminosidade * kRgbMax / kHlsMax;
        return QColor(c, c, c);
    }
    const int m2 = luminosidade > kHlsMax / 2
        ? saturacao + luminosidade - (saturacao * luminosidade + kHlsMax / 2) / kHlsMax
        : ((saturacao + kHlsMax) * luminosidade + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * luminosidade - m2;
    return QColor(std::clamp(ParaRgb(matiz + 80, m1, m2), 0, 255),
                  std::clamp(ParaRgb(matiz, m1, m2), 0, 255),
                  std::clamp(ParaRgb(matiz - 80, m1, m2), 0, 255));
}

QColor CorDerivada(const QColor& base, int percentual, SentidoCor sentido)
{
    if (percentual == 0)
        return base;
    int h = 0, l = 0, s = 0;
    RgbParaHls(base, h, l, s);
    l += 10;
    l = sentido == SentidoCor::MaisClara ? l + percentual : l - percentual;
    l = std::clamp(l, 0, 100);
    return HlsParaRgb(h, l, s);
}
