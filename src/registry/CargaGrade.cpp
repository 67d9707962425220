// The one loop of the registry's taxpayer grids.

#include "CargaGrade.h"

#include <utility>
#include <vector>

int registro::CarregarGrade(TModeloGradeContribuintes& grade, QSqlQuery& q,
                            const TFazerLinha& fazer)
{
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    QList<QVariant> dados;
    for (bool ha = q.isValid() || q.next(); ha; ha = q.next()) {
        std::optional<TLinhaCarregada> l = fazer(q.record());
        if (!l)
            continue;
        linhas.emplace_back(std::move(l->Linha), l->ComDeclaracao);
        dados << l->Dado;
    }
    const int n = static_cast<int>(linhas.size());
    grade.Preencher(std::move(linhas), grade.columnCount());
    for (int i = 0; i < n; ++i)
        if (dados.at(i).isValid())
            grade.DefinirDado(i, dados.at(i));
    return n;
}
