// A program with a QGuiApplication and no QApplication that writes the taxpayer
// listing of the store given as first argument to the PDF given as second: the business PDFs
// need Qt Gui only. Exit code 0 when the PDF was written.

#include <data/legado/TContribuinteXML.h>

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() < 4)
        return 2;
    TContribuinteXML loja(argumentos.at(1));
    const Resultado<TDestinoImpresso> r = loja.Listar(argumentos.mid(3), false, argumentos.at(2));
    if (!r) {
        std::fprintf(stderr, "%s\n", r.Erro().toUtf8().constData());
        return 1;
    }
    return r.Valor().ArquivoPdf == argumentos.at(2) ? 0 : 1;
}
