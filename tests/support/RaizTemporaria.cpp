/*
 * Points FISCOR_ROOT and the machine settings service at a private temporary folder while the
 * object lives, and creates files and folders below it. The constructor saves the previous
 * variable and settings, and the destructor puts them back.
 */
#include "RaizTemporaria.h"

#include <platform/ConfiguracoesMaquina.h>
#include <platform/TServicosPrograma.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

TRaizTemporaria::TRaizTemporaria()
{
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    FTinhaAnterior = qEnvironmentVariableIsSet("FISCOR_ROOT");
    FAnterior = qgetenv("FISCOR_ROOT");
    qputenv("FISCOR_ROOT", FDir.path().toUtf8());
    // Into the services running now (the test program's or a test's own), until the end.
    FServicos = &ServicosPrograma();
    FConfiguracoesAnteriores = FServicos->Obter<IConfiguracoesMaquina>();
    FServicos->Instalar<IConfiguracoesMaquina>(
        CriarConfiguracoesEmArquivo(Em(QStringLiteral("registro.ini"))));
}

TRaizTemporaria::~TRaizTemporaria()
{
    // FDir is destroyed after this body, so the old settings are back before the folder goes.
    FServicos->Instalar(FConfiguracoesAnteriores);
    if (FTinhaAnterior)
        qputenv("FISCOR_ROOT", FAnterior);
    else
        qunsetenv("FISCOR_ROOT");
}

QString TRaizTemporaria::Em(const QString& relativo) const
{
    return FDir.path() + QLatin1Char('/') + relativo;
}

QString TRaizTemporaria::CriarPasta(const QString& relativo) const
{
    const QString p = Em(relativo);
    QDir().mkpath(p);
    return p;
}

QString TRaizTemporaria::CriarArquivo(const QString& relativo, const QByteArray& conteudo) const
{
    const QString p = Em(relativo);
    // Opening for writing does not create missing folders.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
    return p;
}
