#pragma once
// The launchers' programs from start to end: one launcher per user, then the start sequence. The
// programs' main() and the tests call these.

#include <launcher/TLancador.h>
#include <launcher/TLancador2019.h>

#include <QString>

class IExecutorProgramas;
class IFerramentasJunctra;
class IProcessos;
class IServicoDialogos;

// "Fiscor" followed by the user's name.
QString NomeTravaLancador();

// A launcher already running for this user (lock `nomeTrava`, empty: NomeTravaLancador()): its
// message and nothing more. Otherwise the lock is held while the start sequence runs. The exit
// status.
int ExecutarLancador(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                     IFerramentasJunctra* junctra, const TOpcoesLancador& opcoes = {},
                     const QString& nomeTrava = {});
int ExecutarLancador2019(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                         const IProcessos& processos, const TOpcoesLancador2019& opcoes = {},
                         const QString& nomeTrava = {});
