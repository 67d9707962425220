// The assistant's pictures and local page.

#include "ImagensAssistente.h"

#include "../ConteudoAssistente.h"

#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws the assistant's pictures at the requested size and puts the local chat page and its
// portrait on disk. Each drawing starts from a transparent square and scales its shapes and
// letters from the side length; the portrait reuses the logo on a white ground. As pixmaps are
// involved, a running Qt GUI application is required.
const QColor ROXO(156, 128, 210);

QPixmap Tela(int lado)
{
    QPixmap p(lado, lado);
    // A new pixmap has undefined contents; without the fill, the corners around the circle could
    // show garbage.
    p.fill(Qt::transparent);
    return p;
}

}   // namespace

QPixmap LogoAssistente(int lado)
{
    QPixmap p = Tela(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(ROXO.darker(115));
    g.setPen(Qt::NoPen);
    // The half-pixel inset keeps the smoothed edge inside the picture.
    g.drawEllipse(QRectF(0.5, 0.5, lado - 1.0, lado - 1.0));
    // Text is drawn with the pen, which was off for the circle.
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // Two fifths of the side, at least 6 pixels: a side of 112 gives 44, a side of 10 gives 6.
    f.setPixelSize(qMax(6, lado * 2 / 5));
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("IA"));
    return p;
}

QPixmap AlertaAssistente(int lado)
{
    QPixmap p = Tela(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(220, 40, 40));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(0.5, 0.5, lado - 1.0, lado - 1.0));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(qMax(6, lado * 3 / 5));
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("!"));
    return p;
}

QPixmap EnviarAssistente(int lado, bool habilitado)
{
    QPixmap p = Tela(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(habilitado ? ROXO : QColor(200, 200, 200));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 5.0, lado / 5.0);
    QPainterPath seta;
    seta.moveTo(lado * 0.25, lado * 0.25);
    seta.lineTo(lado * 0.78, lado * 0.5);
    seta.lineTo(lado * 0.25, lado * 0.75);
    // This point pulls the back edge inward, giving the arrow its notch.
    seta.lineTo(lado * 0.34, lado * 0.5);
    seta.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(seta);
    return p;
}

QImage RetratoAssistente()
{
    QImage imagem(128, 128, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter g(&imagem);
    // The 112-pixel logo leaves a margin of 8 on each side of 128.
    g.drawPixmap(8, 8, LogoAssistente(112));
    return imagem;
}

bool GarantirPaginaLocalAssistente()
{
    const QString pasta = PastaComplementos();
    const QString retrato = pasta + QStringLiteral("/FotoFiscorIA.JPEG");
    const QString pagina = PaginaLocalAssistente();
    if (!QDir().mkpath(pasta))
        return false;
    // An existing page is kept, even if its content differs from the built-in one.
    if (!QFileInfo::exists(pagina)) {
        QFile recurso(QStringLiteral(":/online/Corvane GPT.html"));
        if (!recurso.open(QIODevice::ReadOnly) || !GravarArquivoAtomico(pagina, recurso.readAll()))
            return false;
    }
    // If this save fails, the page stays written and a later call tries just the portrait again.
    if (!QFileInfo::exists(retrato) && !RetratoAssistente().save(retrato, "JPG"))
        return false;
    return UsaPaginaLocalAssistente();
}
