#pragma once
// The updater from start to end: only when the launcher starts it, one at a time, into a valid
// target; the window until the transfer ends or the user closes it. The program's main() and the
// tests call it.

#include <QString>
#include <QStringList>

#include <functional>

class IServicoDialogos;
class TFrmPrincipal;

struct TOpcoesAtualizador
{
    // The single-instance lock's name; empty: "Fiscor Auto-Update".
    QString FNomeTrava;
    // Called once the window is up and the transfer started (tests drive it).
    std::function<void(TFrmPrincipal&)> FAoMostrar;
};

// `argumentos` without the program itself. The exit status.
int ExecutarAtualizador(IServicoDialogos& dialogos, const QStringList& argumentos,
                        const TOpcoesAtualizador& opcoes = {});
