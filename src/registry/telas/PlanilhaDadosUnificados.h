#pragma once
// The unified spreadsheet of the main window: every taxpayer of the year base with its
// registry, declaration, cash and fee data, written without opening the registry screen.

class QWidget;
class TExercicio;

// Asks for the file, writes the detailed workbook (without portal columns) and tells the user.
void GerarPlanilhaDadosUnificados(const TExercicio& exercicio, QWidget* pai);
