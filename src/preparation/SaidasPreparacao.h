#pragma once
// The batch work of the preparation screen: the worksheet PDFs, the letters and the workbooks of
// the ticked taxpayers, one after the other on the caller's thread. Before each taxpayer and
// before each document the loop asks its follower whether to stop; what was written before a
// stop or a failure stays on disk.

#include "DeclaracaoImpressa.h"
#include "TExportaPlanilhaDados.h"
#include "impressos/PlanilhaPdf.h"

#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TExercicio;
class TParametros;

// One ticked taxpayer of the list.
struct TLinhaPreparacao
{
    QString Cpf;
    QString Nome;
    QString Email;
    QString Retificadora;   // the list's rectifying flag ("Sim" for a rectifying declaration)
};

// What the screen does while a loop runs: shows the taxpayer's name and answers the
// interruption check (true ends the loop).
class IAcompanhamentoPreparacao
{
public:
    virtual ~IAcompanhamentoPreparacao() = default;
    virtual void Contribuinte(const QString& nome) = 0;
    virtual bool Interromper() = 0;
};

// The exercise and base year of a workbook.
struct TAnosPlanilha
{
    QString Exercicio;   // of the headings
    QString AnoBase;
    QString ExercicioArquivo;   // of the declaration read
};

// Workbooks of the exercise `exercicio`: normal mode, the current option gives the exercise and
// its base year, the previous option the year before; preparation mode, the previous exercise's
// declaration with the base year before it (current option), or with the previous option the
// headings a year lower still.
TAnosPlanilha AnosPlanilhaExcel(const TExercicio& exercicio, bool modoPreparacao, bool anterior);
// Publishing: the exercise itself only with the normal mode's current option.
TAnosPlanilha AnosPublicacao(const TExercicio& exercicio, bool opcaoAtual);
// The base year in the names of the worksheet PDFs.
QString AnoBasePlanilhaPdf(const TExercicio& exercicio, bool anterior);

// What a workbook's "Contribuinte" sheet carries besides the declaration: the observations and
// the quotas and tax to pay of the taxpayer's own print record, read from his declaration of
// `exercicioArquivo` (the previous exercise's reader for the exercise before `exercicio`).
TOutrasInformacoesContribuinte OutrasInformacoesPlanilha(const TExercicio& exercicio,
                                                         const TLinhaPreparacao& linha,
                                                         const QString& exercicioArquivo,
                                                         const QString& observacao);

struct TResultadoLote
{
    QString Pasta;          // the PDF folder of the last taxpayer read
    QStringList Arquivos;   // the worksheets written (not the letters)
    int Processados = 0;    // ticked taxpayers reached
    bool Interrompido = false;
    QString Erro;   // the failure that ended the loop, empty when none
    bool LoteGravado = false;
    QString ErroLote;   // why the batch file could not be written, empty when it was
};

struct TPedidoPlanilhasPdf
{
    bool Modelo1 = false;   // else model 2
    TOpcoesPlanilha Opcoes;
    bool Preparacao = false;   // the data-preparation option is selected
    bool Anterior = false;     // the previous exercise option is selected
    QString ArquivoLote;       // the batch file, written when a section is ticked
};

// The worksheets of the taxpayers on the exercise `exercicio` (model 1 also writes the ticked
// letters), added to the batch; the batch file is deleted first and written when a section is
// ticked and something was made.
TResultadoLote GerarPlanilhasPdf(const TExercicio& exercicio,
                                 const QList<TLinhaPreparacao>& linhas,
                                 const TPedidoPlanilhasPdf& pedido, str_Declaracao& declaracao,
                                 const TParametros& parametros, const QDate& hoje,
                                 IAcompanhamentoPreparacao& acompanhamento);

// The cover letters (or, with `autorizacao`, the authorization letters of the exercise) of the
// taxpayers on the exercise `exercicio`. A letter that fails ends the loop with its cause; the
// letters written before it stay.
TResultadoLote GerarCartasPdf(const TExercicio& exercicio, const QList<TLinhaPreparacao>& linhas,
                              bool autorizacao, bool anterior, str_Declaracao& declaracao,
                              const TParametros& parametros, const QDate& hoje,
                              IAcompanhamentoPreparacao& acompanhamento);
