// One launcher per user, then the start sequence.

#include "ExecucaoLancador.h"

#include "TTelasLancadorQt.h"

#include <platform/Identidade.h>
#include <platform/ServicoDialogos.h>
#include <platform/TravaInstancia.h>

namespace {

// Takes the user's launcher lock; false (message shown) when another launcher holds it.
bool Adquirir(TTravaInstancia& trava, IServicoDialogos& dialogos)
{
    if (trava.Adquirir())
        return true;
    PedidoDialogo p;
    p.tipo = TipoDialogo::Informacao;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Aplicativo Fiscor já se encontra em execução");
    dialogos.Mostrar(p);
    return false;
}

}   // namespace

QString NomeTravaLancador()
{
    // The user's name is part of the lock's name, so different users of one machine do not block
    // each other's launcher.
    return QStringLiteral("Fiscor") + NomeUsuarioSistema();
}

int ExecutarLancador(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                     IFerramentasJunctra* junctra, const TOpcoesLancador& opcoes,
                     const QString& nomeTrava)
{
    // Declared before the launcher and its windows, the lock object is destroyed after them and so
    // covers the whole start sequence.
    TTravaInstancia trava(nomeTrava.isEmpty() ? NomeTravaLancador() : nomeTrava);
    if (!Adquirir(trava, dialogos))
        return 0;
    TLancador lancador(dialogos, programas, junctra, opcoes);
    TTelasLancadorQt telas(dialogos);
    lancador.Executar(telas);
    return 0;
}

int ExecutarLancador2019(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                         const IProcessos& processos, const TOpcoesLancador2019& opcoes,
                         const QString& nomeTrava)
{
    // The default name is the one ExecutarLancador() uses, so for one user the two launchers also
    // exclude each other unless `nomeTrava` is given. A refused second copy returns 0 like a
    // normal run, and the exit status does not tell them apart.
    TTravaInstancia trava(nomeTrava.isEmpty() ? NomeTravaLancador() : nomeTrava);
    if (!Adquirir(trava, dialogos))
        return 0;
    TLancador2019 lancador(dialogos, programas, processos, opcoes);
    TTelasLancadorQt telas(dialogos);
    lancador.Executar(telas);
    return 0;
}
