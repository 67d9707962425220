#pragma once
// The export model of the registry screen, built from its grid (the flat layout: check box in
// column 1, CPF in 3) and its base choice: the detailed spreadsheet (type 1), the CSV (type 2)
// and the short spreadsheet (type 3). Headings are header data; every row is a data row.

#include "TResumosDashboard.h"

#include <QString>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QStandardItemModel;

class TExportacaoCadastro
{
public:
    // The declaration, analysis and fee figures of a CPF.
    using FonteDados = std::function<TVariosRetornos(const QString& cpf)>;

    // The figures of each CPF's declaration of the exercise `ex`.
    static FonteDados DadosDoExercicio(const TExercicio& ex);

    // `anoBase` true for the year base, false for "Todos"; `dados` gives each CPF's figures
    // (DadosDoExercicio of the screen's exercise).
    static std::unique_ptr<QStandardItemModel>
    CarregaGrid(const QAbstractItemModel& grade, bool anoBase, int tipo, const FonteDados& dados);

    // The kind and amount of the declaration's balance ("Restituir", "Pagar" or "Não gerado"
    // with "-"): in the year base the texts are compared as they stand, in "Todos" as amounts
    // in Brazilian notation ("1.432,32"; anything else counts as 0).
    static std::pair<QString, QString> Saldo(const QString& restituir, const QString& pagar,
                                             bool anoBase);
};
