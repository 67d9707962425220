// The sharing mode and the sharing sync program.

#include "TCompartilhamento.h"

#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/RaizInstalacao.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Reads the sharing mode from a template file's text and runs the external sync program to its
// end. ComandoSync only builds and checks the program path and arguments, and Executar takes that
// result and starts it, so a caller builds the command first and runs it only if that succeeded.
// The functions here keep no state between calls.
QString TCompartilhamento::CaminhoDefaultXml()
{
    return JuntarCaminho(
        {RaizInstalacao(), QStringLiteral("Modelos"), QStringLiteral("default.xml")});
}

// The words are looked for anywhere in the text, not in a given tag, and SERVER is tested first: a
// file holding both "server" and "nexo" gives "Server".
QString TCompartilhamento::LerModo(const QString& arquivo)
{
    QFile f(ResolverCaminho(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Client");
    const QString texto = QString::fromUtf8(f.readAll()).toUpper();
    if (texto.contains(QStringLiteral("SERVER")))
        return QStringLiteral("Server");
    if (texto.contains(QStringLiteral("NEXO")))
        return QStringLiteral("Nexo");
    return QStringLiteral("Client");
}

Resultado<TCompartilhamento::TComando> TCompartilhamento::ComandoSync(const TExercicio& exercicio,
                                                                      const QString& palavra)
{
    TComando c;
#ifdef Q_OS_WIN
    const QString pasta = exercicio.PastaSincronizador();
    if (!pasta.isEmpty())
        c.FPrograma = JuntarCaminho({pasta, QStringLiteral("FiscorSync.exe")});
#else
    c.FPrograma = ConfiguracoesMaquina()
                      .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                           QStringLiteral("ProgramaSincronizacao"))
                      .value_or(QString());
#endif
    // An empty path covers both a missing folder and a missing setting; isFile() also turns down a
    // path that names a directory.
    if (c.FPrograma.isEmpty() || !QFileInfo(c.FPrograma).isFile())
        return Resultado<TComando>::Falha(
            QStringLiteral("O programa de sincronização não está instalado neste computador."));
    c.FArgumentos = {palavra, exercicio.Exercicio()};
    return c;
}

// Success means the program started and ended. Its exit code is not looked at, and a crash after
// the start also counts, since finished is emitted for it too.
ResultadoSimples TCompartilhamento::Executar(const TComando& comando)
{
    QProcess processo;
    QEventLoop laco;
    bool falhou = false;
    QObject::connect(&processo, &QProcess::finished, &laco, &QEventLoop::quit);
    QObject::connect(&processo, &QProcess::errorOccurred, &laco, [&](QProcess::ProcessError erro) {
        if (erro == QProcess::FailedToStart) {
            falhou = true;
            laco.quit();
        }
    });
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(comando.FPrograma, comando.FArgumentos);
    // A failed start may be reported inside start() itself, and a quit() issued before exec() has
    // no effect. Without this test the loop could then wait for a signal that has already passed.
    if (!falhou && processo.state() != QProcess::NotRunning)
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    if (falhou)
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível iniciar ")
                                       + comando.FPrograma + QStringLiteral(": ")
                                       + processo.errorString());
    return {};
}
