#pragma once
// The picture of a screen for docs/telas: written only when the environment variable
// FISCOR_TELAS names a folder (a run that updates the committed pictures).

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline void CapturarTela(QWidget& tela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("FISCOR_TELAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    tela.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
