// Test main: a Qt application object and the test program's services for the whole run, then
// every GoogleTest case.

#include "OpcoesSanitizador.h"
#include "TDialogosRoteirizados.h"

#include <platform/TServicosPrograma.h>

#ifdef FISCOR_TESTE_NAVEGADOR
#include <online/telas/PrepararNavegador.h>
#endif

#ifdef FISCOR_TESTE_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#ifdef FISCOR_TESTE_NAVEGADOR
    PrepararNavegadorEmbutido();
#endif
#ifdef FISCOR_TESTE_GUI
    // Screens are driven offscreen: no test ever needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    // Every message box of the system goes to the scripted service: a test never blocks.
    TDialogosRoteirizados dialogos;
    TServicosPrograma servicos;
    servicos.InstalarExterno<IServicoDialogos>(&dialogos);
    TEscopoServicos escopo(servicos);
    TDialogosRoteirizados::DefinirPadrao(&dialogos);
    return RUN_ALL_TESTS();
}
