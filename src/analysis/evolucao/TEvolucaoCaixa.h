#pragma once
// The cash-balance evolution: one row per line of the cash analysis, one column per base year,
// and the last row the reports print.

#include "TGradeEvolucao.h"

class TEvolucaoCaixa : public TGradeEvolucao
{
public:
    static constexpr int LINHAS = 21;   // heading and rows 1 to 20
    static constexpr int LINHA_SALDO = 18;
    static constexpr int LINHA_IMPOSTO = 20;

    explicit TEvolucaoCaixa(QObject* pai = nullptr);

    // Fills the grid from the colunas. With `refazer` the headings are written and each bound
    // analysis (the older ones first, then the newest) is computed again; without it the
    // cells are rewritten from the analyses as they stand. With `excluirZeradas` the rows whose
    // five values are all zero are dropped. Gives the first calculation error, if any; the grid
    // is filled all the same.
    QString Carregar(const TSlotsEvolucao& colunas, const QStringList& anos, bool refazer,
                     bool excluirZeradas);

    // The last row the report prints: 20 after a full fill, the last kept row after dropping
    // the zero rows (0 when none is left).
    int qtdeLinhasRelEvoPatri = LINHAS - 1;

    // Title of the line chart of a row: the period, a line break and the row's caption.
    QString TituloGrafico(int linha) const;

    static const QStringList& Legendas();
};
