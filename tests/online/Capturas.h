#pragma once
// The pictures of the screens for docs/telas: written only when FISCOR_CAPTURAS names a folder
// (bash: FISCOR_CAPTURAS=$PWD/docs/telas ctest ...), never by an ordinary run.

#include <QDir>
#include <QString>
#include <QWidget>

inline void Capturar(QWidget& tela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("FISCOR_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    tela.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
