// The install root of the product and the maker's folder above it.

#include "RaizInstalacao.h"

#include <QDir>
#include <QFileInfo>

QString RaizInstalacao()
{
    const QString definida = qEnvironmentVariable("FISCOR_ROOT").trimmed();
    if (!definida.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(definida));
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Tarvel.win/TvFiscor");
#else
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/Tarvel.win/TvFiscor"));
#endif
}

QString RaizFabricante()
{
    return QFileInfo(RaizInstalacao()).path();
}
