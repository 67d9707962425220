/*
 * Prepares the call of the virtual printer as plain data and, as a separate step, starts its
 * program with it. ChamadaImpressoraVirtual starts nothing: it cuts the registered command down to
 * a program path and fills the record. IniciarImpressoraVirtual takes that record, checks the path
 * and starts the program twice. Success means that both processes started, as their outcome is not
 * read.
 */
#include "ImpressoraVirtual.h"

#include "ArquivoConfiguracao.h"
#include "EscritorJson.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

// Detached, the program outlives the local QProcess. The argument travels as one list item, so
// blanks and quotes in it need no escaping here.
bool Iniciar(const QFileInfo& programa, const QString& argumento)
{
    QProcess p;
    p.setProgram(programa.absoluteFilePath());
    p.setArguments({argumento});
    p.setWorkingDirectory(programa.absolutePath());
    return p.startDetached();
}

}   // namespace

TRecImpressoraVirtual ChamadaImpressoraVirtual(const QString& arquivo, qint64 codigoUsuario)
{
    TRecImpressoraVirtual r;
    QString comando = getPathImpressoarQubera().trimmed();
    // What follows the extension is dropped: "C:\X\a.exe" "%1" becomes C:\X\a.exe. Without .exe
    // the command stays whole.
    const qsizetype exe = comando.indexOf(QStringLiteral(".exe"), 0, Qt::CaseInsensitive);
    if (exe >= 0) {
        comando = comando.left(exe + 4);
        // A quoted path loses its quotes: the program is started directly, never by a shell.
        if (comando.startsWith(QLatin1Char('"')))
            comando.remove(0, 1);
    }
    r.CaminhoExe = comando;
    r.Parametros = arquivo;
    TEscritorJson json(QStringLiteral(": "), QStringLiteral(", "));
    json.Numero(QStringLiteral("UsuarioId"), codigoUsuario)
        .Numero(QStringLiteral("CodigoMerrinOskand"), 4001);
    r.Json = json.Texto();
    return r;
}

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
    // When this second start fails, the first process is already running.
    if (!Iniciar(programa, chamada.Json))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível iniciar a impressora virtual: %1")
                .arg(chamada.CaminhoExe));
    return {};
}
