#pragma once
// What the screens call to print a list as a PDF report or to export the registry grid: finds
// the list on the screen, writes the file and then talks to the user (messages, the question
// before opening, the save dialog) through the dialog service.

#include <reports/TPedidoRelatorio.h>

#include <data/TExercicio.h>
#include <platform/Resultado.h>

class QAbstractItemModel;
class QWidget;

// Finds the request's list component among the children of `tela` by object name (a memo's
// lines, or an item view's model), writes the report of the exercise, tells where it went and
// opens it as the request's flags say. A failure is shown and answered.
ResultadoSimples ImprimirRelatorio(QWidget* tela, const TExercicio& exercicio,
                                   TPedidoRelatorio pedido);

// The registry's export: kind 1 text file, 2 formatted workbook (wide with `portal`), 3 simple
// workbook. Asks for the file, confirms overwriting a text file, writes and tells; a workbook is
// then opened.
void ExportarXLSCSV(const TExercicio& exercicio, const QAbstractItemModel& grade, int tipo,
                    bool portal);
