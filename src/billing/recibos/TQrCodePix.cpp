// The PIX QR code of a fee receipt, made in memory with libqrencode.
#include "TQrCodePix.h"

#include <QPainter>
#include <QRectF>

#include <qrencode.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

// Turns a PIX payload into a small greyscale image and paints it enlarged. Gerar encodes the text
// and copies each module to one pixel; Desenhar scales that image by a whole factor. They share
// only the image, whose quiet zone is already inside it.
Resultado<QImage> TQrCodePix::Gerar(const QString& payload)
{
    if (payload.isEmpty())
        return Resultado<QImage>::Falha(QStringLiteral("O código PIX está vazio."));
    const QByteArray bytes = payload.toUtf8();
    // Cleared so that an older error isn't reported as the cause.
    errno = 0;
    // Version 0 lets the library pick the smallest symbol that fits; the final 1 keeps upper and
    // lower case apart.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!qr) {
        const int e = errno;
        return Resultado<QImage>::Falha(QStringLiteral("Não foi possível gerar o QR Code PIX: %1")
                                            .arg(e != 0 ? QString::fromLocal8Bit(std::strerror(e))
                                                        : QStringLiteral("erro desconhecido")));
    }
    const int n = qr->width;
    const int lado = n + 2 * ZONA_SILENCIO;
    QImage imagem(lado, lado, QImage::Format_Grayscale8);
    imagem.fill(Qt::white);
    for (int y = 0; y < n; ++y) {
        uchar* linha = imagem.scanLine(y + ZONA_SILENCIO);
        for (int x = 0; x < n; ++x) {
            // Only the lowest bit tells dark from light; the others describe the module's role.
            if (qr->data[y * n + x] & 1)
                linha[x + ZONA_SILENCIO] = 0;
        }
    }
    return imagem;
}

void TQrCodePix::Desenhar(QPainter& pintor, const QImage& codigo, const QRectF& caixa)
{
    if (codigo.isNull() || codigo.width() <= 0)
        return;
    const double menor = std::min(caixa.width(), caixa.height());
    // A 53-pixel image in a 151 box gets factor 2, so 106 units, centred with 22.5 on each side.
    const double modulo = std::max(1.0, std::floor(menor / codigo.width()));
    const double lado = modulo * codigo.width();
    const QRectF alvo(caixa.x() + (caixa.width() - lado) / 2,
                      caixa.y() + (caixa.height() - lado) / 2, lado, lado);
    pintor.save();
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.drawImage(alvo, codigo);
    pintor.restore();
}
