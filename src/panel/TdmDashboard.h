#pragma once
// The figures of the "Dashboard" tab: one query per figure, chart series or ranking, each for a
// year, on the calling thread's administration connection of the exercise's data module, over the
// declaration summaries, the registry and the fees. Amounts are exact values; the layout of the
// tab's rows and columns.

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>

class TExercicio;

// The cards' figures of one exercise: the summaries whose registry row has a declaration file.
struct TResumoDashboard
{
    int TOTDeclaracoes = 0;
    int TOTCpfAusente = 0;
    int TOTNegativo = 0;
    int TOTPendencias = 0;
    Valor TOTRestituir;
    Valor TOTImpostoDevido;
};

// One segment of a chart: its label, count and colour ("r, g, b"; empty: the chart's default).
struct TLinhaDashboard
{
    QString Label;
    int Value = 0;
    QString RGB;
};

// One row of the patrimony ranking.
struct TLinhaRanking
{
    QString Label;   // "Nome (Cpf)"
    Valor Value;     // the assets and rights of the exercise
    QString Nome;
    QString Cpf;
};

class TdmDashboard
{
public:
    static Resultado<TResumoDashboard> qryResumoDeclaracoes(const TExercicio& exercicio,
                                                            const QString& Ano);
    // "Não Inicializada ", "Em Andamento ", "Finalizada " (with "(0)" when the year has no
    // summary joined to its registry row).
    static Resultado<QList<TLinhaDashboard>> qryStatusDeclaracao(const TExercicio& exercicio,
                                                                 const QString& Ano);
    // The ten tax-authority statuses in their order.
    static Resultado<QList<TLinhaDashboard>> qrySituacaoRFB(const TExercicio& exercicio,
                                                            const QString& Ano);
    // "Declaração Simplificada" and "Declaração Completa" of the year's summaries.
    static Resultado<QList<TLinhaDashboard>> qryTipoTributacaoBase(const TExercicio& exercicio,
                                                                   const QString& Ano);
    static Resultado<QList<TLinhaDashboard>>
    qryTipoTributacaoExercicio(const TExercicio& exercicio, const QString& Ano);
    // Largest integer part of the assets first, then by name; the first `limite` rows (all
    // when negative).
    static Resultado<QList<TLinhaRanking>> qryRankPatimonial(const TExercicio& exercicio,
                                                             const QString& Ano, int limite = -1);
    // The fees of the base year still open, and those paid.
    static Resultado<QList<Valor>> qryHonAbertas(const TExercicio& exercicio, const QString& Ano);
    static Resultado<QList<Valor>> qryHonPagas(const TExercicio& exercicio, const QString& Ano);
};

// "R$ 1.234,56".
QString TextoDinheiroDashboard(const Valor& valor);
// The name as the ranking shows it: "JOSÉ DA  SILVA" -> "José Da  Silva".
QString FormatarNome(const QString& nome);
// The home panel's tax-authority item of a chart label ("Transmitidas " -> 2); 0 for another.
int GetValorStatus(const QString& rotulo);

// The sizes of the tab's rows and columns for its width.
struct TLayoutDashboard
{
    int FAlturaGrafico = 110;   // the two circular charts
    int FFonteLegenda = 8;
    int FSeparadores[3] = {6, 8, 6};
    int FLarguraColuna = 554;   // the left chart column and the ranking column
    int FAlturaLinhaCircular = 250;
};
TLayoutDashboard LayoutDashboard(int largura, bool menuLateralVisivel);
