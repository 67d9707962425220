// Single-instance lock by name: a named mutex on Windows, a lock file in the user's folder
// elsewhere.

#include "TravaInstancia.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
std::wstring NomeDoMutex(const QString& nome)
{
    return nome.toStdWString();
}
#else
// The lock file of a name: in the user's runtime folder (or a private folder of the temporary
// one). The name is percent-encoded so that no name can point outside that folder.
QString ArquivoDaTrava(const QString& nome)
{
    QString pasta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        pasta = QDir::tempPath() + QStringLiteral("/fiscor-")
                + QString::number(static_cast<qulonglong>(getuid()));
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                         | QFileDevice::ExeOwner);
    }
    const QString arquivo = QString::fromLatin1(QUrl::toPercentEncoding(nome));
    return pasta + QStringLiteral("/fiscor-") + arquivo + QStringLiteral(".lock");
}
#endif

}   // namespace

TTravaInstancia::TTravaInstancia(const QString& nome) : FNome(nome) {}

TTravaInstancia::~TTravaInstancia()
{
    Liberar();
}

bool TTravaInstancia::Adquirir()
{
    if (Adquirida())
        return true;
    if (FNome.isEmpty())
        return false;
#ifdef Q_OS_WIN
    HANDLE h = CreateMutexW(nullptr, FALSE, NomeDoMutex(FNome).c_str());
    if (!h)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    FHandle = h;
    return true;
#else
    auto arquivo = std::make_unique<QLockFile>(ArquivoDaTrava(FNome));
    // Only a lock whose process has ended is stale, however old it is.
    arquivo->setStaleLockTime(0);
    if (!arquivo->tryLock(0))
        return false;
    FArquivo = std::move(arquivo);
    return true;
#endif
}

bool TTravaInstancia::Adquirida() const
{
    return FHandle != nullptr || (FArquivo && FArquivo->isLocked());
}

void TTravaInstancia::Liberar()
{
#ifdef Q_OS_WIN
    if (FHandle) {
        CloseHandle(static_cast<HANDLE>(FHandle));
        FHandle = nullptr;
    }
#endif
    if (FArquivo) {
        FArquivo->unlock();
        FArquivo.reset();
    }
}

bool TTravaInstancia::Existe(const QString& nome)
{
    if (nome.isEmpty())
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenMutexW(SYNCHRONIZE, FALSE, NomeDoMutex(nome).c_str());
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(h);
    return true;
#else
    // Read the holder without taking the lock, so that asking never makes a start fail.
    QLockFile arquivo(ArquivoDaTrava(nome));
    qint64 pid = 0;
    QString maquina;
    QString programa;
    if (!arquivo.getLockInfo(&pid, &maquina, &programa) || pid <= 0)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}
