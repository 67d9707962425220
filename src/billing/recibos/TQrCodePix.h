#pragma once
// The PIX QR code of a fee receipt: the payload encoded by libqrencode (level M, modes chosen
// automatically) into an image of one pixel per module, the quiet zone of 4 modules included,
// black for dark modules and white for light ones.

#include <platform/Resultado.h>

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

class TQrCodePix
{
public:
    static constexpr int ZONA_SILENCIO = 4;

    // The code of `payload`; fails with the cause when it cannot be encoded.
    static Resultado<QImage> Gerar(const QString& payload);
    // Draws the image in the square `caixa` with whole modules (every module the same whole
    // number of units, no smoothing), centred.
    static void Desenhar(QPainter& pintor, const QImage& codigo, const QRectF& caixa);
};
