// Lighter and darker colours by the integer hue/lightness/saturation rule of the 0-240 scale.

#include "CoresDerivadas.h"

#include <algorithm>

namespace {

// Colours are converted to integer hue, lightness and saturation, shifted in lightness and
// converted back. CorDerivada runs the chain: RgbParaHls splits the base, only the lightness
// changes, and HlsParaRgb rebuilds the channels. The functions share no state, so each conversion
// can be used alone.
constexpr int HLS_MAX = 240;
constexpr int RGB_MAX = 255;

int ComponenteDaMatiz(int matiz, int m1, int m2)
{
    // HlsParaRgb passes the hue plus or minus 80, so a hue of 0 to 240 can leave the scale by less
    // than one turn and a single wrap is enough.
    if (matiz > HLS_MAX)
        matiz -= HLS_MAX;
    else if (matiz < 0)
        matiz += HLS_MAX;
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
    return (ComponenteDaMatiz(matiz, m1, m2) * RGB_MAX + 120) / HLS_MAX;
}

}   // namespace

void RgbParaHls(const QColor& cor, int& matiz, int& luminosidade, int& saturacao)
{
    const int r = cor.red(), g = cor.green(), b = cor.blue();
    const int maximo = std::max({r, g, b});
    const int minimo = std::min({r, g, b});
    luminosidade = ((maximo + minimo) * HLS_MAX + RGB_MAX) / (2 * RGB_MAX);
    // Greys leave here because the hue divisions below divide by dif, which would be 0.
    if (maximo == minimo) {
        matiz = 160;
        saturacao = 0;
        return;
    }
    const int dif = maximo - minimo;
    const int soma = maximo + minimo;
    if (luminosidade <= HLS_MAX / 2)
        saturacao = (dif * HLS_MAX + soma / 2) / soma;
    else
        saturacao = (dif * HLS_MAX + (2 * RGB_MAX - soma) / 2) / (2 * RGB_MAX - soma);
    const int nr = ((maximo - r) * (HLS_MAX / 6) + dif / 2) / dif;
    const int ng = ((maximo - g) * (HLS_MAX / 6) + dif / 2) / dif;
    const int nb = ((maximo - b) * (HLS_MAX / 6) + dif / 2) / dif;
    if (r == maximo)
        matiz = nb - ng;
    else if (g == maximo)
        matiz = HLS_MAX / 3 + nr - nb;
    else
        matiz = 2 * HLS_MAX / 3 + ng - nr;
    // Magenta (255, 0, 255) gives nb 0 and ng 40, so -40 wraps to 200.
    if (matiz < 0)
        matiz += HLS_MAX;
    else if (matiz > HLS_MAX)
        matiz -= HLS_MAX;
}

QColor HlsParaRgb(int matiz, int luminosidade, int saturacao)
{
    if (saturacao == 0) {
        const int c = luminosidade * RGB_MAX / HLS_MAX;
        return QColor(c, c, c);
    }
    // m1 and m2 lie equally far from the lightness: 120 with saturation 240 gives m2 240 and m1 0.
    const int m2 =
        luminosidade > HLS_MAX / 2
            ? saturacao + luminosidade - (saturacao * luminosidade + HLS_MAX / 2) / HLS_MAX
            : ((saturacao + HLS_MAX) * luminosidade + HLS_MAX / 2) / HLS_MAX;
    const int m1 = 2 * luminosidade - m2;
    return QColor(std::clamp(ParaRgb(matiz + 80, m1, m2), 0, 255),
                  std::clamp(ParaRgb(matiz, m1, m2), 0, 255),
                  std::clamp(ParaRgb(matiz - 80, m1, m2), 0, 255));
}

QColor CorDerivada(const QColor& base, int percentual, SentidoCor sentido)
{
    // Zero must return before the fixed 10 is added below, or the colour would still change.
    if (percentual == 0)
        return base;
    int h = 0, l = 0, s = 0;
    RgbParaHls(base, h, l, s);
    l += 10;
    l = sentido == SentidoCor::MaisClara ? l + percentual : l - percentual;
    l = std::clamp(l, 0, 100);
    return HlsParaRgb(h, l, s);
}
