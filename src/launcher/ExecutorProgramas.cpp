// Starting other programs detached, without a shell.

#include "IExecutorProgramas.h"

#include <QProcess>

namespace {

// Starts a program as a detached process through QProcess, behind the interface that the factory
// returns. Arguments travel as a list and not as one command line, so callers need not quote
// blanks.
class TExecutorSistema final : public IExecutorProgramas
{
public:
    bool Iniciar(const QString& programa, const QStringList& argumentos,
                 const QString& pasta) override
    {
        QProcess p;
        p.setProgram(programa);
        p.setArguments(argumentos);
        // With no folder given, the new process inherits the current one.
        if (!pasta.isEmpty())
            p.setWorkingDirectory(pasta);
        // True means only that the process started; its exit code is never seen here.
        return p.startDetached();
    }
};

}   // namespace

std::unique_ptr<IExecutorProgramas> CriarExecutorProgramas()
{
    return std::make_unique<TExecutorSistema>();
}
