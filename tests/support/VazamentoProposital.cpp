// A program that leaks on purpose after Qt's JPEG plugin (and with it libjpeg, a library with a
// thread-local block) was loaded with dlopen(): under the test programs' sanitizer options the
// leak check at exit must still run to the end and report the leak.

#include "OpcoesSanitizador.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {
char* volatile Guardado = nullptr;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QBuffer jpeg;
    jpeg.open(QIODevice::ReadWrite);
    if (!imagem.save(&jpeg, "JPG") || QImage::fromData(jpeg.data(), "JPG").isNull()) {
        std::puts("Sem o plugin JPEG do Qt.");
        return 2;
    }
    Guardado = new char[77];
    Guardado = nullptr;   // the only pointer to it is gone: a leak of 77 bytes
    std::puts("JPEG lido; vazamento deixado.");
    return 0;
}
