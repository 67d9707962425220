#pragma once
// The start of the main program: the start protocol (one argument "Fiscorv25", one running copy
// per user), the data module, the splash with the start-up work and the main window until it
// closes. The program's main() and the tests call the same routine, with the program's services
// in force (MontarServicosFiscor); the start-up logs every required service left empty.

#include <data/Tdm.h>
#include <shell/TTrabalhoInicial.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TfrmMOPrincipal;

struct TOpcoesEntrada
{
    // The one argument the program takes ("Fiscorv25"; the 2019 program "Fiscorv10").
    QString FArgumento = QStringLiteral("Fiscorv25");
    // The single-instance lock's name; empty: the user name followed by the argument (so both
    // programs may run at once).
    QString FNomeTrava;
    TGanchosInicio FGanchos;
    int FFecharSplashMs = 3000;
    int FIntervaloNoticiasMs = 2500;
    QString FPastaPrograma;   // empty: the executable's folder
    TEsperasBanco FEsperas;   // the data module's pauses (tests set them to 0)
    // Called once the main window is shown (tests drive it and end the loop).
    std::function<void(TfrmMOPrincipal&)> FAoMostrar;
    // Another main window (the 2019 program's): made after the start-up work, shown, and its
    // closing ends the run; nullptr ends the program at once. Empty: TfrmMOPrincipal.
    std::function<std::unique_ptr<QWidget>()> FJanela;
    std::function<void(QWidget&)> FAoMostrarJanela;
    // The data module as the program wants it, before the start-up work (the 2019 program's
    // previous-year database).
    std::function<void(Tdm&)> FPrepararDados;
};

// Runs the program with its command line (argumentos[0] the program itself) inside the
// existing QApplication; the exit status.
int ExecutarFiscor(const QStringList& argumentos, const TOpcoesEntrada& opcoes = {});

// The lock name of the running user for a program's argument.
QString NomeTravaPadrao(const QString& argumento = QStringLiteral("Fiscorv25"));
// The local socket name that a running copy listens on for the given lock name.
QString NomeCanalJanela(const QString& nomeTrava);
// The start-up work's hooks of the real program: the registry load from the tax program.
TGanchosInicio GanchosInicioPadrao();
