#pragma once
// The DARF parameters of an exercise's base year: the due date of each of the eight quotas, the
// Selic rates of quotas 3 to 8, the four print options and the revenue code, kept in table Darf
// of that exercise's database.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

#include <array>

class TDarf
{
public:
    static constexpr int QUOTAS = 8;

    // The parameters of the exercise `exercicio`, empty until read.
    explicit TDarf(const TExercicio& exercicio) : FExercicio(exercicio) {}
    const TExercicio& Exercicio() const { return FExercicio; }

    // Loads the row of the base year (the lowest DarfId when there are more); when the
    // year has none, takes the defaults of the exercise and writes them as its row. A
    // row of an exercise from 2021 that still holds every value the first read of an older
    // version wrote (the April-to-November due dates, rates 0, options "N", code "0211") was
    // never edited: it takes the current defaults and is written again, once.
    ResultadoSimples Ler();
    // Writes the values as the base year's row, in one transaction: every row of that
    // base year is updated, or a row is inserted when there is none. A failed write changes
    // nothing.
    ResultadoSimples Salvar();

    // The defaults of an exercise year: the due dates below, rates "0", options "N", revenue
    // code "0211".
    void DefinirPadroes(int exercicio);
    // Due date "dd/mm/yyyy" of quota k (1 to 8) by default for an exercise year: the last
    // business day (Monday to Friday; in December the last one before the 31st) of month 4 + k
    // from exercise 2021 on (May to December), of month 5 + k in 2020 (June to January of 2021)
    // and of month 3 + k up to 2019 (April to November).
    static QString VencimentoPadrao(int k, int exercicio);

    // Due date of quota k (1 to 8), "dd/mm/yyyy" or empty; other k give an empty text.
    QString Vencimento(int k) const;
    void DefinirVencimento(int k, const QString& data);
    // Selic rate of the month of quota k (3 to 8) in percent, Brazilian notation ("0,8").
    QString Selic(int k) const;
    void DefinirSelic(int k, const QString& taxa);
    // True when all eight due dates are real dates.
    bool VencimentosCompletos() const;

    // Print options, "S" or "N".
    const QString& ImprimeJuros() const { return FImprimeJuros; }
    void DefinirImprimeJuros(const QString& v) { FImprimeJuros = v; }
    const QString& ImprimeValorTotal() const { return FImprimeValorTotal; }
    void DefinirImprimeValorTotal(const QString& v) { FImprimeValorTotal = v; }
    const QString& ImprimeFolhaSolta() const { return FImprimeFolhaSolta; }
    void DefinirImprimeFolhaSolta(const QString& v) { FImprimeFolhaSolta = v; }
    const QString& ImprimeHP() const { return FImprimeHP; }
    void DefinirImprimeHP(const QString& v) { FImprimeHP = v; }

    const QString& CodigoReceita() const { return FCodigoReceita; }
    void DefinirCodigoReceita(const QString& v) { FCodigoReceita = v; }

private:
    TExercicio FExercicio;
    std::array<QString, QUOTAS> FVencimento;
    std::array<QString, QUOTAS - 2> FSelic;   // quotas 3 to 8
    QString FImprimeJuros;
    QString FImprimeValorTotal;
    QString FImprimeFolhaSolta;
    QString FImprimeHP;
    QString FCodigoReceita;
};
