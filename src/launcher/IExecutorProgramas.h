#pragma once
// How the companion programs start other programs: directly, with an argument list, never
// through a shell, and without waiting. The program uses the system's; tests record the starts.

#include <QString>
#include <QStringList>

#include <memory>

class IExecutorProgramas
{
public:
    virtual ~IExecutorProgramas() = default;
    // Starts `programa` (a full path) with `argumentos`, in `pasta` when given; false when the
    // program could not be started.
    virtual bool Iniciar(const QString& programa, const QStringList& argumentos,
                         const QString& pasta = {}) = 0;
};

// The system's starter (QProcess::startDetached).
std::unique_ptr<IExecutorProgramas> CriarExecutorProgramas();
