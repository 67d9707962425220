#pragma once
// The asset evolution reports of fixed layout: "Geral" of the declaration ("REP") and of the
// rural activity ("REPAtivRural"), each with its wide twin.

#include "TRelatoriosEvolucao.h"

class TGradeEvolucao;

class TfrmRelEvolPatrimonial : public TPaginaEvolucao
{
public:
    explicit TfrmRelEvolPatrimonial(const QStringList& anos);
    // Rows 1 to 5 of the general asset grid under the form's own captions.
    void AtualizarDados(const TGradeEvolucao& grdEvolucaoPatrimonial,
                        const TCabecalhoEvolucao& cabecalho, const QImage& linha,
                        const QImage& pizza);

protected:
    TfrmRelEvolPatrimonial(const QStringList& anos, QSizeF tamanho, double larguraValor);
};

class TfrmRelEvolPatrimonialPge : public TfrmRelEvolPatrimonial
{
public:
    explicit TfrmRelEvolPatrimonialPge(const QStringList& anos);
};

class TfrmEvPatrAtivRural : public TPaginaEvolucao
{
public:
    explicit TfrmEvPatrAtivRural(const QStringList& anos);
    // Rows 1 ("Bens") and 2 ("Dívidas") of the general rural asset grid.
    void AtualizarDadosAtivRural(const TGradeEvolucao& grdEvolucaoPatrimonialAtivRural,
                                 const TCabecalhoEvolucao& cabecalho, const QImage& pizza,
                                 const QImage& linha);

protected:
    TfrmEvPatrAtivRural(const QStringList& anos, QSizeF tamanho, double larguraValor);
};

class TfrmEvPatrAtivRuralPge : public TfrmEvPatrAtivRural
{
public:
    explicit TfrmEvPatrAtivRuralPge(const QStringList& anos);
};
