// A program with a QGuiApplication and no QApplication that writes the taxpayer
// listing of the store given as first argument (of the exercise 2025) to the PDF given as
// second: the business PDFs need Qt Gui only. Exit code 0 when the PDF was written. With
// FISCOR_TESTE_REPETIR set it writes the listing over and over, saying "pronto" once the first
// is written, until killed.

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
    TContribuinteXML loja(argumentos.at(1), QStringLiteral("2025"));
    const bool repetir = qEnvironmentVariableIsSet("FISCOR_TESTE_REPETIR");
    for (int n = 0;; ++n) {
        const Resultado<TDestinoImpresso> r =
            loja.Listar(argumentos.mid(3), false, argumentos.at(2));
        if (!r) {
            std::fprintf(stderr, "%s\n", r.Erro().toUtf8().constData());
            return 1;
        }
        if (!repetir)
            return r.Valor().ArquivoPdf == argumentos.at(2) ? 0 : 1;
        if (n == 0) {
            std::fputs("pronto\n", stdout);
            std::fflush(stdout);
        }
    }
}
