// The engine's preparation and the user's profile.

#include "PrepararNavegador.h"

#include "../PoliticaNavegacao.h"

#include <common/Log.h>
#include <platform/Identidade.h>

#include <QCoreApplication>
#include <QHash>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

#include <atomic>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

std::atomic_bool& SemSandbox()
{
    static std::atomic_bool semSandbox{false};
    return semSandbox;
}

}   // namespace

bool AjustarSandboxNavegador(unsigned int idUsuario)
{
    if (idUsuario != 0)
        return false;
    QByteArray bandeiras = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!bandeiras.split(' ').contains("--no-sandbox")) {
        bandeiras = (bandeiras.trimmed() + " --no-sandbox").trimmed();
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", bandeiras);
    }
    SemSandbox() = true;
    return true;
}

void RegistrarSandboxNavegador()
{
    if (SemSandbox().exchange(false))
        RegistrarLog(QStringLiteral("NavegadorEmbutido"), QStringLiteral("Preparar"),
                     QStringLiteral("Navegador embutido sem sandbox: o programa roda como root."));
}

void PrepararNavegadorEmbutido()
{
    // The portal login's return address: a scheme of its own, so that its redirect reaches the
    // page's navigation check with its fragment (nothing is registered with the system).
    if (!QWebEngineUrlScheme::schemeByName("offline").name().isEmpty())
        return;
    // The engine's views share one OpenGL context with the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme esquema("offline");
    esquema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(esquema);
#ifndef Q_OS_WIN
    AjustarSandboxNavegador(unsigned(geteuid()));
#endif
}

QWebEngineProfile* PerfilNavegador()
{
    static QHash<QString, QWebEngineProfile*> perfis;
    const QString usuario = NomeUsuarioSistema();
    QWebEngineProfile*& perfil = perfis[usuario];
    if (!perfil) {
        const QString pasta = PastaPerfilNavegador(usuario);
        CriarPastaPerfilNavegador(pasta);
        perfil = new QWebEngineProfile(QStringLiteral("Fiscor-") + pasta.section(u'/', -1),
                                       QCoreApplication::instance());
        perfil->setPersistentStoragePath(pasta + QStringLiteral("/Dados"));
        perfil->setCachePath(pasta + QStringLiteral("/Cache"));
        perfil->setDownloadPath(pasta + QStringLiteral("/Downloads"));
        RegistrarSandboxNavegador();
    }
    return perfil;
}
