#pragma once
// The 2019 program's start: its services (version 19.0.6.0, so exercise 2019, base year 2018;
// the shared services and its own) and its start options (the argument "Fiscorv10", its own
// start-up steps, its previous-year database and the older main window). Its main() and the
// tests start it through these.

#include <shell/telas/EntradaPrograma.h>

class TExercicio;
class TServicosPrograma;

// The one exercise the 2019 program works on, the one its version makes: 2019, with the tax
// program's folders found by the declaration area's locator.
TExercicio Exercicio2019();
void MontarServicos2019(TServicosPrograma& servicos);
TOpcoesEntrada OpcoesEntrada2019();
