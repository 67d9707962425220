// Test main for tests that start the embedded browser (see TesteMain.cpp): before anything
// else the engine runs without sandbox and GPU, HOME and the XDG folders are a temporary folder
// of the run (the engine's certificate database and caches go there, never into the user's),
// and AddressSanitizer lets pass the new/delete size mismatch inside the engine's library.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// Added to the options of every test program (OpcoesSanitizador.h, included by TesteMain.cpp).
#define FISCOR_OPCOES_ASAN_DO_PROGRAMA ":new_delete_type_mismatch=0"

namespace {

struct TAmbienteNavegador
{
    TAmbienteNavegador()
    {
        QByteArray bandeiras = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        for (const char* b : {"--no-sandbox", "--disable-gpu"})
            if (!bandeiras.split(' ').contains(b))
                bandeiras = (bandeiras + ' ' + QByteArray(b)).trimmed();
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", bandeiras);
        const QByteArray casa = QDir::toNativeSeparators(Casa.path()).toUtf8();
        qputenv("HOME", casa);
        qputenv("XDG_CONFIG_HOME", casa + "/.config");
        qputenv("XDG_CACHE_HOME", casa + "/.cache");
        qputenv("XDG_DATA_HOME", casa + "/.local/share");
        qputenv("XDG_RUNTIME_DIR", casa);
    }
    QTemporaryDir Casa;
};

// Made before main(), so before the engine reads any of it.
const TAmbienteNavegador AMBIENTE;

}   // namespace

#include "TesteMain.cpp"
