#pragma once
// The 2019 program's tax-authority tools as the program reaches them: the status screen's query
// page inside the program (a service of the program's services) and the e-CAC tool's tab.

#include <functional>

class QString;
class TExercicio;
class QWidget;
class TServicosPrograma;

// Installs the status query page in the program (the status screen's refund button opens it).
void InstalarFerramentasEcac(TServicosPrograma& servicos);

// The e-CAC tool's screen on the exercise `exercicio`; `aoBaixar` is told the exercise of every
// downloaded declaration (the program's usage event).
QWidget* CriarFerramentaEcac(const TExercicio& exercicio, QWidget* pai,
                             std::function<void(const QString&)> aoBaixar);
