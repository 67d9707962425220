// The integrity tool runner and the process routines built on the platform's process layer.

#include "RotinasProcesso.h"

#include "Log.h"

#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Processos.h>
#include <platform/RaizInstalacao.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString ORIGEM = QStringLiteral("RotinasProcesso");
// Seconds, used when the machine setting gives no positive whole number.
constexpr int TEMPO_LIMITE_PADRAO = 10;

// A missing setting and a blank one both come back as an empty text, which callers take as "use
// the default".
QString LerFerramenta(const QString& nome)
{
    return ConfiguracoesMaquina()
        .Ler(ChaveFerramentaIntegridade(), nome)
        .value_or(QString())
        .trimmed();
}

QString JavaPadrao()
{
#ifdef Q_OS_WIN
    // The Java launcher that opens no console window.
    return QStringLiteral("javaw");
#else
    return QStringLiteral("java");
#endif
}

ResultadoSimples FalhaBat(const QString& nome, const QString& causa)
{
    // The cause first: the tool runs directly, without a batch file, so the traditional line
    // of this error only follows it.
    const QString texto =
        causa + QStringLiteral("\nErro ao executar .BAT de geração arquivo .CONF.");
    // The log gets only the cause; the returned message also carries the traditional second line.
    RegistrarLog(ORIGEM, QStringLiteral("ExecutarBAT ") + nome, QStringLiteral("Erro : ") + causa);
    return ResultadoSimples::Falha(texto);
}

// Name without case and, where executables carry no extension, without a trailing ".exe".
QString NomeComparavel(const QString& nome)
{
    // Both sides of a comparison must go through here. On Windows "Java.EXE" becomes "java.exe"
    // and keeps its extension; elsewhere it becomes "java", so a name written the Windows way
    // still matches.
    QString n = nome.trimmed().toLower();
#ifndef Q_OS_WIN
    if (n.endsWith(QLatin1String(".exe")))
        n.chop(4);
#endif
    return n;
}

QString CaminhoComparavel(const QString& caminho)
{
    // The same rule for whole paths, with the separators made uniform first so that both spellings
    // of a Windows path compare equal.
    QString c = QDir::fromNativeSeparators(caminho.trimmed()).toLower();
#ifndef Q_OS_WIN
    if (c.endsWith(QLatin1String(".exe")))
        c.chop(4);
#endif
    return c;
}

// The working folders of the integrity tool beside a declaration: this prefix and six letters
// or digits.
const QString PREFIXO_PASTA_INTEGRIDADE = QStringLiteral(".integridade-");

// When this process started (the library is initialised with the program).
const QDateTime INICIO_PROCESSO = QDateTime::currentDateTimeUtc();

}   // namespace

void RemoverPastasIntegridadeAntigas(const QString& pasta)
{
    // Six "?" match exactly the six characters that QTemporaryDir puts in place of "XXXXXX". The
    // Hidden filter is needed because a name that starts with a dot is hidden on Unix.
    const QFileInfoList restos =
        QDir(pasta).entryInfoList({PREFIXO_PASTA_INTEGRIDADE + QStringLiteral("??????")},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& r : restos) {
        // A folder changed since this program started may belong to a run still in progress, so
        // only older ones go. Links are skipped, so nothing is removed through them.
        if (r.isSymLink() || r.lastModified().toUTC() >= INICIO_PROCESSO)
            continue;
        // A folder that cannot be removed is only logged; it does not stop the run that called
        // this.
        if (!QDir(r.absoluteFilePath()).removeRecursively())
            RegistrarLog(ORIGEM, QStringLiteral("ExecutarBAT"),
                         QStringLiteral("Pasta de trabalho antiga não removida: ")
                             + QDir::toNativeSeparators(r.absoluteFilePath()));
    }
}

namespace {

// The processes that may be touched: this user's, never this program.
QList<InfoProcesso> Candidatos()
{
    QList<InfoProcesso> r;
    const qint64 eu = QCoreApplication::applicationPid();
    const QList<InfoProcesso> todos = Processos().Listar();
    for (const InfoProcesso& p : todos) {
        // Every search and termination by name below goes through this filter. Requiring a pid
        // above 0 also lets GetProcessID use 0 for "not found".
        if (p.doUsuarioAtual && p.pid != eu && p.pid > 0)
            r.append(p);
    }
    return r;
}

}   // namespace

QString ChaveFerramentaIntegridade()
{
    return QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\FerramentaIntegridade");
}

// Checks the tool and Java without starting either. ExecutarBAT does not call it and looks for the
// jar itself.
ResultadoSimples VerificarFerramentaIntegridade(const QString& pastaAno)
{
    const QString jar = pastaAno + QStringLiteral("/Fiscorv10.jar");
    if (!QFileInfo(jar).isFile())
        return FalhaBat(QString(),
                        QStringLiteral("A ferramenta de integridade não foi encontrada: %1.")
                            .arg(QDir::toNativeSeparators(jar)));
    QString java = LerFerramenta(QStringLiteral("Java"));
    if (java.isEmpty())
        java = JavaPadrao();
    // An absolute path must be an existing file; a bare command such as "java" is searched for in
    // the system's executable path.
    const bool achado = QFileInfo(java).isAbsolute()
                            ? QFileInfo(java).isFile()
                            : !QStandardPaths::findExecutable(java).isEmpty();
    if (!achado)
        return FalhaBat(
            QString(),
            QStringLiteral("O Java (%1) não foi encontrado neste computador.").arg(java));
    return {};
}

ResultadoSimples ExecutarBAT(const QString& pastaAno, const QString& nome, const QString& xml)
{
    const QString jar = pastaAno + QStringLiteral("/Fiscorv10.jar");
    if (!QFileInfo(jar).isFile())
        return FalhaBat(nome, QStringLiteral("A ferramenta de integridade não foi encontrada: %1.")
                                  .arg(QDir::toNativeSeparators(jar)));
    // The last three characters are replaced to name the integrity file, so a path of three or
    // fewer leaves no name to build on.
    if (xml.size() <= 3)
        return FalhaBat(nome, QStringLiteral("Caminho de declaração inválido: \"%1\".").arg(xml));
    const QFileInfo declaracao(xml);
    if (!declaracao.isFile())
        return FalhaBat(nome, QStringLiteral("A declaração não foi encontrada: %1.")
                                  .arg(QDir::toNativeSeparators(xml)));

    // The tool works on a copy of the declaration, under its own file name, in a folder of its
    // own beside it: the integrity file it writes replaces the old one only once it is whole,
    // so a tool that fails, runs out of time or is stopped leaves the old one in place.
    const QString conf = xml.left(xml.size() - 3) + QStringLiteral("CONF");
    // "C:/d/123.XML" gives "C:/d/123.CONF". The working folder is created in the declaration's own
    // folder, which lets the final step be a rename within one directory instead of a copy.
    const QString pasta = declaracao.absolutePath();
    RemoverPastasIntegridadeAntigas(pasta);
    // The folder and its contents are deleted when this object goes out of scope, which covers
    // every return below. Only a run cut short leaves one behind, for
    // RemoverPastasIntegridadeAntigas to collect on a later run.
    QTemporaryDir trabalho(pasta + QLatin1Char('/') + PREFIXO_PASTA_INTEGRIDADE
                           + QStringLiteral("XXXXXX"));
    if (!trabalho.isValid())
        return FalhaBat(nome, QStringLiteral("Não foi possível criar uma pasta de trabalho em %1.")
                                  .arg(QDir::toNativeSeparators(pasta)));
    const QString copia = trabalho.filePath(declaracao.fileName());
    // The tool is expected to write its result beside the copy, under the same name with the last
    // three characters changed.
    const QString confCopia = copia.left(copia.size() - 3) + QStringLiteral("CONF");
    if (!QFile::copy(xml, copia))
        return FalhaBat(nome, QStringLiteral("Não foi possível copiar a declaração para %1.")
                                  .arg(QDir::toNativeSeparators(copia)));

    QString java = LerFerramenta(QStringLiteral("Java"));
    if (java.isEmpty())
        java = JavaPadrao();
    bool ok = false;
    // A missing, non-numeric, zero or negative setting falls back to 10 seconds.
    int limite = LerFerramenta(QStringLiteral("TempoLimite")).toInt(&ok);
    if (!ok || limite <= 0)
        limite = TEMPO_LIMITE_PADRAO;

    // Declared after the temporary folder and therefore destroyed before it, so the process object
    // is gone by the time the folder is deleted.
    QProcess p;
    p.setProgram(java);
    p.setArguments({QStringLiteral("-jar"), jar, copia});
    // Error output is merged into standard output, so the single read below gets both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // The limit applies to starting and to finishing separately, so with 10 seconds the two waits
    // can add up to 20.
    if (!p.waitForStarted(limite * 1000)) {
        // The message is composed before the kill and the wait, which could change the process's
        // error text.
        const QString causa =
            QStringLiteral("Não foi possível iniciar o Java (%1): %2.").arg(java, p.errorString());
        p.kill();
        p.waitForFinished(3000);
        return FalhaBat(nome, causa);
    }
    if (!p.waitForFinished(limite * 1000)) {
        p.kill();
        // Gives the killed process up to three seconds to end before the working folder is
        // removed.
        p.waitForFinished(3000);
        return FalhaBat(nome, QStringLiteral("A ferramenta de integridade não terminou em %1 "
                                             "segundos e foi encerrada.")
                                  .arg(limite));
    }
    // Only the last 400 bytes are kept, enough for the log to show how the tool ended.
    const QByteArray saida = p.readAll().right(400);
    // The result file decides success, not the exit code: a tool that ends with a code other than
    // 0 but wrote the file goes on to the rename. The message names the final path, since the
    // working one is about to vanish.
    if (!QFileInfo(confCopia).isFile()) {
        const QString causa =
            p.exitStatus() == QProcess::CrashExit
                ? QStringLiteral("A ferramenta de integridade terminou de forma anormal sem "
                                 "gerar o arquivo %1.")
                      .arg(QDir::toNativeSeparators(conf))
                : QStringLiteral("A ferramenta de integridade terminou (código %1) sem gerar o "
                                 "arquivo %2.")
                      .arg(p.exitCode())
                      .arg(QDir::toNativeSeparators(conf));
        if (!saida.trimmed().isEmpty())
            RegistrarLog(ORIGEM, QStringLiteral("ExecutarBAT ") + nome,
                         QStringLiteral("Saída da ferramenta: ")
                             + QString::fromLocal8Bit(saida).simplified());
        return FalhaBat(nome, causa);
    }
    std::error_code erro;
    // This rename replaces an existing target, which QFile::rename refuses to do. The error_code
    // form reports failure without throwing, and the UTF-16 conversion keeps accented paths
    // intact.
    std::filesystem::rename(std::filesystem::path(confCopia.toStdU16String()),
                            std::filesystem::path(conf.toStdU16String()), erro);
    if (erro)
        return FalhaBat(nome, QStringLiteral("Não foi possível substituir o arquivo %1.")
                                  .arg(QDir::toNativeSeparators(conf)));
    return {};
}

// The result tells whether the program started, not how it ended: with `esperar`, a program that
// exits with an error code still gives true.
bool WinExecAndWait(const QString& programa, const QStringList& argumentos, int modoJanela,
                    bool esperar, const QString& pasta)
{
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    // The child uses this program's own output and input streams, so nothing is captured for the
    // log.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_WIN
    p.setCreateProcessArgumentsModifier([modoJanela](QProcess::CreateProcessArguments* a) {
        // The flag is what makes Windows take the show mode from wShowWindow; without it the value
        // is ignored. Other systems have no such mode.
        a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        a->startupInfo->wShowWindow = static_cast<WORD>(modoJanela);
    });
#else
    Q_UNUSED(modoJanela);
#endif
    // A detached program goes on running after this object, and even this program, has ended.
    if (!esperar) {
        if (p.startDetached())
            return true;
        RegistrarLog(ORIGEM, QStringLiteral("WinExecAndWait"),
                     QStringLiteral("Erro : não foi possível iniciar %1.").arg(programa));
        return false;
    }
    p.start();
    // -1 means no time limit, here and in the wait below, so the calling thread is blocked for as
    // long as the program runs.
    if (!p.waitForStarted(-1)) {
        RegistrarLog(ORIGEM, QStringLiteral("WinExecAndWait"),
                     QStringLiteral("Erro : não foi possível iniciar %1: %2")
                         .arg(programa, p.errorString()));
        return false;
    }
    p.waitForFinished(-1);
    return true;
}

qint64 GetProcessID(const QString& nomeExecutavel)
{
    const QString alvo = NomeComparavel(nomeExecutavel);
    if (alvo.isEmpty())
        return 0;
    const QList<InfoProcesso> lista = Candidatos();
    // The first match in the order of the process list wins when several processes share the name.
    for (const InfoProcesso& p : lista) {
        if (NomeComparavel(p.nome) == alvo)
            return p.pid;
    }
    return 0;
}

ResultadoSimples TerminateProcessByName(const QString& nomeExecutavel)
{
    // Ends at most one process, the one GetProcessID finds. No match counts as success, since
    // there is nothing to end.
    const qint64 pid = GetProcessID(nomeExecutavel);
    if (pid == 0)
        return {};
    if (const ResultadoSimples encerrado = Processos().Encerrar(pid); !encerrado) {
        const QString texto = QStringLiteral("Não foi possível encerrar o processo %1 (%2): %3")
                                  .arg(nomeExecutavel)
                                  .arg(pid)
                                  .arg(encerrado.Erro());
        RegistrarLog(ORIGEM, QStringLiteral("TerminateProcessByName"),
                     QStringLiteral("Erro : ") + texto);
        return ResultadoSimples::Falha(texto);
    }
    return {};
}

// Unlike TerminateProcessByName, goes through every matching process and also accepts a full path.
// Gives 0 when nothing matches, otherwise 1 or 0 for the outcome of the last match; each failure
// is logged.
int KillTask(const QString& nomeExecutavel)
{
    const QString nome = NomeComparavel(nomeExecutavel);
    const QString caminho = CaminhoComparavel(nomeExecutavel);
    if (nome.isEmpty())
        return 0;
    int resultado = 0;
    const QList<InfoProcesso> lista = Candidatos();
    for (const InfoProcesso& p : lista) {
        // The path is compared only when the system reported one, so a process with an unknown
        // path can match by name alone.
        const bool bate = NomeComparavel(p.nome) == nome
                          || (!p.caminho.isEmpty() && CaminhoComparavel(p.caminho) == caminho);
        if (!bate)
            continue;
        const ResultadoSimples encerrado = Processos().Encerrar(p.pid);
        resultado = encerrado ? 1 : 0;
        if (!encerrado)
            RegistrarLog(ORIGEM, QStringLiteral("KillTask"),
                         QStringLiteral("Erro : processo %1 (%2): %3")
                             .arg(p.nome)
                             .arg(p.pid)
                             .arg(encerrado.Erro()));
    }
    return resultado;
}

bool IsServiceRunning(const QString& nomeServico)
{
    // A blank name gives false without asking the system.
    return !nomeServico.trimmed().isEmpty() && Processos().ServicoEmExecucao(nomeServico);
}

bool GetStatusRoboServico()
{
    return IsServiceRunning(QStringLiteral("DavarorIvezi"));
}

QString CaminhoMarcadorInc()
{
    // Only builds the path; whether the marker exists is for the caller to check. The same holds
    // for CaminhoMarcadorAtu.
    return JuntarCaminho({RaizInstalacao(), QStringLiteral("INC.TXT")});
}

QString CaminhoMarcadorAtu()
{
    return JuntarCaminho({RaizInstalacao(), QStringLiteral("ATU.TXT")});
}
