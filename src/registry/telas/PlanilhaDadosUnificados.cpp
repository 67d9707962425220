/*
 * Loads the taxpayers into a local grid model, marks every row, sorts them through a proxy and
 * passes the result to the exporter. A failed load is logged and shown, and ends the work before
 * the export starts.
 */
#include "PlanilhaDadosUnificados.h"

#include "../TContribuinte.h"
#include "../TExportacaoCadastro.h"
#include "../TModeloGradeContribuintes.h"

#include <common/Log.h>

#include <platform/ServicoDialogos.h>

#include <reports/telas/ImpressaoRelatorios.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

void GerarPlanilhaDadosUnificados(const TExercicio& exercicio, QWidget*)
{
    TModeloGradeContribuintes grade;
    TContribuinte registro(exercicio);
    const Resultado<int> carga = registro.CarregaGridCadastroContribuinte(grade, true);
    if (!carga) {
        RegistrarLog(QStringLiteral("PlanilhaDadosUnificados"), QStringLiteral("Carregar"),
                     QStringLiteral("Erro : ") + carga.Erro());
        MostrarErro(carga.Erro());
        return;
    }
    grade.MarcarTodos(true);
    // Declared after `grade`, so it is destroyed before the model it reads. Sorting here leaves
    // the row order of `grade` itself unchanged.
    QSortFilterProxyModel ordenada;
    ordenada.setSourceModel(&grade);
    ordenada.setSortCaseSensitivity(Qt::CaseInsensitive);
    ordenada.sort(4, Qt::AscendingOrder);
    const auto exportacao = TExportacaoCadastro::CarregaGrid(
        ordenada, true, 1, TExportacaoCadastro::DadosDoExercicio(exercicio));
    ExportarXLSCSV(exercicio, *exportacao, 2, false);
}
