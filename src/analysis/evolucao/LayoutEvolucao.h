#pragma once
// The sizing rules of the evolution grids and charts of the taxpayer's workspace.

#include <QList>

// Even column widths (integer division of the client width): mode 1 gives column 0 twice the
// width of the others (width / (columns + 1) each, column 0 two of them), mode 2 the same width
// to every column (width / columns); any other mode gives nothing (the widths stay).
QList<int> EquiSizeColumns(int larguraCliente, int colunas, int modo);

// The five year columns get V = width / divisor (fraction cut off) and column 0 the rest less 14.
QList<int> LargurasCincoColunas(int largura, int divisor);

// A pie beside another in a panel: half the panel's width, halves to the even neighbour, plus 1.
int LarguraPizza(int larguraPainel);

// The height of a grid's box that shows all its rows (the heading included) at 18 pixels each,
// with one row to spare.
int AlturaCaixaGrade(int linhas);
