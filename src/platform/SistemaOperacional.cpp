// The system's description and user.

#include "SistemaOperacional.h"

#include "Identidade.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QSysInfo>

// Describes the system as parts joined by " - " and gives the user name cut to length. On Windows
// the parts come from the registry; elsewhere they are NAME and VERSION_ID from the file at
// osRelease, then the kernel version. A part not found stays empty but keeps its separator.
QString ObterVersaoWindows(const QString& osRelease)
{
#ifdef Q_OS_WIN
    Q_UNUSED(osRelease);
    const QSettings chave(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
        QSettings::NativeFormat);
    return QStringList{chave.value(QStringLiteral("ProductName")).toString(),
                       chave.value(QStringLiteral("CurrentVersion")).toString(),
                       chave.value(QStringLiteral("CurrentBuild")).toString()}
        .join(QStringLiteral(" - "));
#else
    QString nome, versao;
    QFile f(osRelease);
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const qsizetype igual = linha.indexOf('=');
            if (igual < 0)
                continue;
            const QByteArray chave = linha.left(igual).trimmed();
            QString valor = QString::fromUtf8(linha.mid(igual + 1)).trimmed();
            // Removes one pair of equal quotes, so "22.04" in quotes becomes 22.04; the size check
            // stops a lone quote from matching itself.
            if (valor.size() >= 2 && (valor.startsWith(u'"') || valor.startsWith(u'\''))
                && valor.endsWith(valor.front()))
                valor = valor.mid(1, valor.size() - 2);
            if (chave == "NAME")
                nome = valor;
            else if (chave == "VERSION_ID")
                versao = valor;
        }
    }
    return QStringList{nome, versao, QSysInfo::kernelVersion()}.join(QStringLiteral(" - "));
#endif
}

QString UsuarioWindows()
{
    // Trimming comes last, so a blank left at the cut is removed too.
    return NomeUsuarioSistema().left(128).trimmed();
}
