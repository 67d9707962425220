// The process layer in force and, outside Windows, the one that reads /proc and sends signals.

#include "Processos.h"

#include "TServicosPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
// Defined in ProcessosWindows.cpp.
std::unique_ptr<IProcessos> CriarProcessosWindows();
#endif

namespace {

#ifndef Q_OS_WIN

// Linux: one folder per process under /proc; the owner of the folder is the process's user.
class TProcessosProc final : public IProcessos
{
public:
    QList<InfoProcesso> Listar() const override
    {
        QList<InfoProcesso> lista;
        const QDir proc(QStringLiteral("/proc"));
        const QStringList entradas = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const uid_t eu = getuid();
        for (const QString& e : entradas) {
            bool ok = false;
            const qint64 pid = e.toLongLong(&ok);
            if (!ok || pid <= 0)
                continue;
            const QString base = QStringLiteral("/proc/") + e;
            QString comando;
            char estado = 0;
            if (!LerStat(base, &comando, &estado) || estado == 'Z' || estado == 'X')
                continue;
            struct stat st
            {};
            if (::stat(QFile::encodeName(base).constData(), &st) != 0)
                continue;
            InfoProcesso p;
            p.pid = pid;
            p.doUsuarioAtual = st.st_uid == eu;
            // The executable link can be read for our own processes only; the short command
            // name (15 characters at most) stands in for the others.
            QString exe = QFile::symLinkTarget(base + QStringLiteral("/exe"));
            exe.remove(QStringLiteral(" (deleted)"));
            p.caminho = exe;
            p.nome = exe.isEmpty() ? comando : QFileInfo(exe).fileName();
            lista.append(p);
        }
        return lista;
    }

    ResultadoSimples Encerrar(qint64 pid) override
    {
        const pid_t alvo = static_cast<pid_t>(pid);
        if (pid <= 0 || ::kill(alvo, SIGTERM) != 0)
            return ResultadoSimples::Falha(CausaSistema(pid <= 0 ? ESRCH : errno));
        // Three seconds to finish in order, then it is ended by force.
        for (int i = 0; i < 60; ++i) {
            if (Terminou(alvo))
                return {};
            QThread::msleep(50);
        }
        if (::kill(alvo, SIGKILL) != 0 && errno != ESRCH)
            return ResultadoSimples::Falha(CausaSistema(errno));
        for (int i = 0; i < 40; ++i) {
            if (Terminou(alvo))
                return {};
            QThread::msleep(50);
        }
        return ResultadoSimples::Falha(QStringLiteral("o processo %1 não terminou").arg(pid));
    }

    bool ServicoEmExecucao(const QString&) const override
    {
        return false;   // Windows services only
    }

private:
    // "pid (comm) S ...": the command may itself hold blanks and parentheses.
    static bool LerStat(const QString& base, QString* comando, char* estado)
    {
        QFile f(base + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray linha = f.readAll();
        const qsizetype abre = linha.indexOf('(');
        const qsizetype fecha = linha.lastIndexOf(')');
        if (abre < 0 || fecha < abre || fecha + 2 >= linha.size())
            return false;
        *comando = QString::fromUtf8(linha.mid(abre + 1, fecha - abre - 1));
        *estado = linha.at(fecha + 2);
        return true;
    }

    static bool Terminou(pid_t pid)
    {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        // A child of ours that has ended stays as a zombie until it is reaped.
        QString comando;
        char estado = 0;
        return !LerStat(QStringLiteral("/proc/%1").arg(pid), &comando, &estado) || estado == 'Z'
               || estado == 'X';
    }

    static QString CausaSistema(int codigo)
    {
        return QString::fromLocal8Bit(std::strerror(codigo))
               + QStringLiteral(" (código %1)").arg(codigo);
    }
};

#endif

}   // namespace

std::unique_ptr<IProcessos> CriarProcessosSistema()
{
#ifdef Q_OS_WIN
    return CriarProcessosWindows();
#else
    return std::make_unique<TProcessosProc>();
#endif
}

#ifndef Q_OS_WIN
void TrimAppMemorySize() {}
#endif

IProcessos& Processos()
{
    if (const std::shared_ptr<IProcessos> instalado = ServicosPrograma().Obter<IProcessos>())
        return *instalado;
    static const std::unique_ptr<IProcessos> sistema = CriarProcessosSistema();
    return *sistema;
}
