#pragma once
// The cash-balance evolution report ("REAC"): the normal page and its wide twin, filled from
// the workspace's cash-balance grid and the pictures of its two charts.

#include "TRelatoriosEvolucao.h"

class TGradeEvolucao;

class TfrmRelatorioEvolucaoPatrimonial : public TPaginaEvolucao
{
public:
    explicit TfrmRelatorioEvolucaoPatrimonial(const QStringList& anos);

    // Rows 1 to 20 up to `qtdeLinhasRelEvoPatri` print the grid's caption and values in the
    // first places; the rest print as empty boxes.
    void AtualizarDadosAnalise(const TGradeEvolucao& grdEvolucaoAnalise, int qtdeLinhasRelEvoPatri,
                               const TCabecalhoEvolucao& cabecalho, const QImage& linha,
                               const QImage& pizza);
    // Every row hidden.
    void OcultaCelulasCamposRelEvoPatrimonial();

    static const QStringList& LegendasDesenho();

protected:
    TfrmRelatorioEvolucaoPatrimonial(const QStringList& anos, QSizeF tamanho, double larguraValor);
};

class TfrmRelatorioEvolucaoPatrimonialPge : public TfrmRelatorioEvolucaoPatrimonial
{
public:
    explicit TfrmRelatorioEvolucaoPatrimonialPge(const QStringList& anos);
};
