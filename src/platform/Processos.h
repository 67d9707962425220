#pragma once
// The operating system's process table, process ending and service status, behind one
// interface: a service of the program's services object (the program installs the platform's
// own, tests a table of their own).

#include "Resultado.h"

#include <QList>
#include <QString>

#include <memory>

// One running process as the table shows it.
struct InfoProcesso
{
    qint64 pid = 0;
    QString nome;                  // executable file name ("notepad.exe", "sleep")
    QString caminho;               // full executable path; empty when it cannot be read
    bool doUsuarioAtual = false;   // runs under the same user as this program
};

class IProcessos
{
public:
    virtual ~IProcessos() = default;

    // The processes running now (zombies left out). Empty when the table cannot be read.
    virtual QList<InfoProcesso> Listar() const = 0;

    // Ends a process and waits briefly for its end. Fails with the operating system's cause when
    // it cannot be opened or ended.
    virtual ResultadoSimples Encerrar(qint64 pid) = 0;

    // True when the service exists and is running now; false when the service manager cannot be
    // opened, the service does not exist or its state cannot be read (and where there are none).
    virtual bool ServicoEmExecucao(const QString& nome) const = 0;
};

// The process layer of the running program's services; the platform's own when none is
// installed. Thread-safe to call.
IProcessos& Processos();

// The platform's own layer: /proc and signals on Linux, ToolHelp32, TerminateProcess and the
// service control manager on Windows.
std::unique_ptr<IProcessos> CriarProcessosSistema();

// Asks the system to trim this program's working set (Windows; nothing elsewhere). Failures are
// ignored.
void TrimAppMemorySize();
