#pragma once
// The picture of a screen for docs/telas: written only when the environment variable
// FISCOR_TELAS names a folder (a run that updates the committed pictures).

#include <QDir>
#include <QPixmap>
#include <QProcess>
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

// A page of a printed document (a PDF), the first unless told, as a picture for docs/telas,
// under the same switch.
inline void CapturarPaginaPdf(const QString& pdf, const QString& nome, int pagina = 1)
{
    const QString pasta = qEnvironmentVariable("FISCOR_TELAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
             QString::number(pagina), QStringLiteral("-singlefile"), pdf,
             pasta + QLatin1Char('/') + nome});
    p.waitForFinished(60000);
}
