#pragma once
// The annual IRPF rules of each base year: the progressive table, the cap of the simplified
// discount, the deduction per dependant, the education cap per person and whether the employer's
// contribution for a domestic worker still reduces the tax. The shipped tables are the default;
// the office's own files in a year's data folder replace or add base years.

#include "Valor.h"

#include <platform/Resultado.h>

#include <QString>

#include <map>
#include <optional>
#include <vector>

// One bracket of the annual table: from `De` up to `Ate` (no upper bound for the last one), the
// rate in per cent and the amount deducted.
struct TFaixaIrpf
{
    Valor De;
    std::optional<Valor> Ate;
    Valor Aliquota;
    Valor Deducao;
};

// The rules of one base year.
struct TRegrasIrpf
{
    int AnoBase = 0;
    std::vector<TFaixaIrpf> Faixas;   // ascending, the first from 0, the last without upper bound
    Valor DescontoSimplificadoLimite;
    Valor DeducaoPorDependente;
    Valor LimiteInstrucao;   // per person (per payment in the declaration's summary)
    bool DeducaoEmpregadoDomestico = false;

    // The tax of the annual table on a base, as the tax program computes it: the base times the
    // bracket's rate truncated to the cent, less the bracket's deduction (so 40.000,10 at 15 %
    // less 4.257,57 is 6.000,01 - 4.257,57 = 1.742,44). A base below the lower bound of the first
    // taxed bracket (a negative one included) pays nothing; otherwise the first bracket whose
    // upper bound the base does not exceed decides, so a fraction of a cent between two brackets
    // takes the higher rate: the table has no gap.
    Valor ImpostoDevido(const Valor& base) const;
};

class TTabelaIrpf
{
public:
    // The file names, shipped in the program and looked for in a year's "Dados" folder.
    static const QString ARQUIVO_FAIXAS;    // "irpf-tabela-anual.csv"
    static const QString ARQUIVO_LIMITES;   // "irpf-limites-anuais.csv"

    // The shipped tables with, over them, the office's files looked for in `pasta` (none when
    // empty).
    static Resultado<TTabelaIrpf> Carregar(const QString& pasta);
    // From the texts of the two files, each with its header line; `origem`, the folder they
    // come from, names them in errors with the line.
    static Resultado<TTabelaIrpf> DeTextos(const QString& faixas, const QString& limites,
                                           const QString& origem);
    // The rows of `outra` replace this table's base years (brackets and limits each as a whole)
    // and add the ones it lacks.
    void Sobrepor(const TTabelaIrpf& outra);

    // The rules of a base year: refused, never taken from another year, when the tables have no
    // rows of brackets or of limits for it.
    Resultado<TRegrasIrpf> DoAnoBase(int anoBase) const;
    // Carregar(pasta) and then DoAnoBase().
    static Resultado<TRegrasIrpf> RegrasDoAnoBase(const QString& pasta, int anoBase);

    // "Tabela do imposto de renda do ano-calendário <ano> não disponível."
    static QString MensagemSemTabela(int anoBase);

private:
    struct TLimites
    {
        Valor DescontoSimplificadoLimite;
        Valor DeducaoPorDependente;
        Valor LimiteInstrucao;
        bool DeducaoEmpregadoDomestico = false;
    };
    std::map<int, std::vector<TFaixaIrpf>> FFaixas;
    std::map<int, TLimites> FLimites;
};

// The folder of the office's tax tables for the program's calculations that have no exercise of
// their own (a declaration's): the "Dados" folder of the run's exercise. A setting of the
// program's start-up, a service of the program's services object: each program installs it once
// it has chosen its exercise (and the main window again when its year changes). Without it, the
// "Dados" folder of the exercise the program's version gives, as the log's exercise.
struct TPastaTabelasIrpf
{
    QString Pasta;
};
QString PastaTabelasIrpf();

class TServicosPrograma;
// Installs the settings that follow the run's exercise (four digits) in `servicos`: the log's
// exercise (TExercicioDoLog) and this folder, the "Dados" folder of that exercise's data folder.
// The start-up of each program calls it once it has chosen its exercise, the main window again
// when its year changes.
void InstalarExercicioDaExecucao(TServicosPrograma& servicos, const QString& exercicio);
