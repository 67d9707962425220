#pragma once
// The DARF parameters of the current base year: the due date of each of the eight quotas, the
// Selic rates of quotas 3 to 8, the four print options and the revenue code, kept in table Darf
// of the yearly database.

#include <platform/Resultado.h>

#include <QString>

#include <array>

class TDarf
{
public:
    static constexpr int QUOTAS = 8;

    // Loads the row of the current base year (the lowest DarfId when there are more); when the
    // year has none, takes the defaults of the current exercise and writes them as its row.
    ResultadoSimples Ler();
    // Writes the values as the current base year's row, in one transaction: every row of that
    // base year is updated, or a row is inserted when there is none. A failed write changes
    // nothing.
    ResultadoSimples Salvar();

    // The defaults of an exercise year: quota k due on the last weekday (Monday to Friday) of
    // month 3 + k, rates "0", options "N", revenue code "0211".
    void DefinirPadroes(int exercicio);
    // Due date "dd/mm/yyyy" of quota k by default for an exercise year.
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
    std::array<QString, QUOTAS> FVencimento;
    std::array<QString, QUOTAS - 2> FSelic;   // quotas 3 to 8
    QString FImprimeJuros;
    QString FImprimeValorTotal;
    QString FImprimeFolhaSolta;
    QString FImprimeHP;
    QString FCodigoReceita;
};
