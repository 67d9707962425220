#pragma once
// Other programs seen from this one: the integrity tool that regenerates a declaration's .CONF,
// starting a program with or without waiting, finding and ending processes by name and asking
// whether a Windows service (the robot service) runs.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

// Machine settings of the integrity tool: key "SOFTWARE\Tarvel\TvFiscor\FerramentaIntegridade",
// values "Java" (the Java runtime; empty means "java", "javaw" on Windows, from the PATH) and
// "TempoLimite" (seconds the tool may take, 10 by default).
QString ChaveFerramentaIntegridade();

// Regenerates the integrity file of a rewritten declaration: runs
// <Java> -jar <pastaAno>/Fiscorv10.jar <copy of xml> with the arguments passed as they are (no
// shell) and waits for the tool's end. The copy has the declaration's own file name, in a working
// folder ".integridade-XXXXXX" beside it; success when the tool ended in time and wrote the
// copy's integrity file, which then replaces <xml minus 3 characters>CONF in one rename. Until
// then the old integrity file stays as it was: a failure, a time-out or a stop never leaves the
// declaration without one. The working folder goes at the end (one left by a stopped run goes at
// the next run beside that declaration). Every failure is logged and comes back with "Erro ao
// executar .BAT de geração arquivo .CONF." and its cause. `nome` (the CPF) names the run in the
// log. Blocks up to the time limit; the caller shows the wait cursor. `pastaAno` is the data
// folder of the exercise worked on.
ResultadoSimples ExecutarBAT(const QString& pastaAno, const QString& nome, const QString& xml);
// What a stopped ExecutarBAT left in the declaration's folder `pasta`: its working folders older
// than this program (never one a live run holds) go.
void RemoverPastasIntegridadeAntigas(const QString& pasta);
// Whether ExecutarBAT can run at all: the tool's archive in place and the Java runtime found.
// A failure carries the same message as ExecutarBAT's (also logged). Writes nothing.
ResultadoSimples VerificarFerramentaIntegridade(const QString& pastaAno);

// Starts a program with its arguments (and working folder, when given). `modoJanela` is the
// Windows show-window value (SW_…) and means nothing elsewhere. Without waiting the program is
// left running on its own; with waiting this returns after its end, however long it takes.
// False when it cannot be started.
bool WinExecAndWait(const QString& programa, const QStringList& argumentos, int modoJanela,
                    bool esperar, const QString& pasta = {});

// Executable names compare without case; where executables have no extension (Linux) a trailing
// ".exe" of the asked name is ignored. Only processes of the current user count, and never this
// program itself.

// Id of the first matching process, or 0.
qint64 GetProcessID(const QString& nomeExecutavel);

// Ends the process GetProcessID finds; Ok when none runs; the system's cause when it cannot.
ResultadoSimples TerminateProcessByName(const QString& nomeExecutavel);

// Ends every process whose executable name or full path matches. The outcome of the last
// attempt (non-zero when it ended), 0 when nothing matched.
int KillTask(const QString& nomeExecutavel);

// True when the Windows service exists and runs now; false elsewhere.
bool IsServiceRunning(const QString& nomeServico);

// True while the robot service "DavarorIvezi" runs.
bool GetStatusRoboServico();

// The marker files of the install root: INC.TXT (start-up or refresh work in progress) and
// ATU.TXT.
QString CaminhoMarcadorInc();
QString CaminhoMarcadorAtu();
