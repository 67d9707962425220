#pragma once
// A report test's world: a temporary install root, the exercise 2025 the reports are given, the
// data module with both databases made by it (the registry read from the administration
// database), and small helpers to fill grids, run SQL and read the day's log. The process-wide
// year model is left on another exercise (ANO_DO_PROCESSO), so a report that read it instead of
// its exercise would show.

#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <reports/TPedidoRelatorio.h>

#include <data/TExercicio.h>
#include <data/Tdm.h>

#include <QStandardItemModel>
#include <QStringList>
#include <QVariantList>

#include <memory>

class TAmbienteRelatorios
{
public:
    TAmbienteRelatorios();
    ~TAmbienteRelatorios();

    // Makes the yearly and administration databases (up to date) and points the registry at
    // the administration one.
    bool CriarBancos();
    // Runs a statement on a connection (cn: the exercise's yearly database); false (with a test
    // failure) when it fails.
    bool Sql(EConexao conexao, const QString& sql, const QVariantList& valores = {});

    // A grid with these titles and rows (cells as text).
    static std::unique_ptr<QStandardItemModel> Grade(const QStringList& titulos,
                                                     const QList<QStringList>& linhas);
    // A request with the fonts all DejaVu-backed "verdana" (title 9 bold, the rest 8), frame 1.
    static TPedidoRelatorio Pedido(int tipo, const QString& arquivo);

    // Today's log as text.
    QString Log() const;
    // The exercise the reports work on (2025).
    const TExercicio& Exercicio() const { return FExercicio; }
    // The year the process-wide model is set to, not the reports' one.
    static constexpr int ANO_DO_PROCESSO = 2019;
    QString Em(const QString& relativo) const { return FRaiz.Em(relativo); }
    const TRaizTemporaria& Raiz() const { return FRaiz; }

private:
    TRaizTemporaria FRaiz;
    std::unique_ptr<Tdm> FTdm;
    TExercicio FExercicio;
};
