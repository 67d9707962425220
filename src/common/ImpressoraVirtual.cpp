#include "ImpressoraVirtual.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

bool Iniciar(const QFileInfo& programa, const QString& argumento)
{
    QProcess p;
    p.setProgram(programa.absoluteFilePath());
    p.setArguments({argumento});
    p.setWorkingDirectory(programa.absolutePath());
    return p.startDetached();
}

}   // namespace

ResultadoSimples IniciarImpressoraVirtual(const TRecImpressoraVirtual& chamada)
{
    const QFileInfo programa(chamada.CaminhoExe);
    if (chamada.CaminhoExe.isEmpty() || !programa.isAbsolute() || !programa.isFile()
        || !programa.isExecutable())
        return ResultadoSimples::Falha(
            QStringLiteral("O programa da impressora virtual não foi encontrado: %1")
                .arg(chamada.CaminhoExe));
    if (!Iniciar(programa, chamada.Parametros))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível iniciar a impressora virtual: %1")
                .arg(chamada.CaminhoExe));
    QThread::msleep(200);
    if (!Iniciar(programa, chamada.Json))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível iniciar a impressora virtual: %1")
                .arg(chamada.CaminhoExe));
    return {};
}
