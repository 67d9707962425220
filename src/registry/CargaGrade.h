#pragma once
// The one loop of the registry's taxpayer grids: each record of a query becomes a row (or is
// left out) and the rows go into the grid at once.

#include "TModeloGradeContribuintes.h"

#include <data/legado/TLinhaListView.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <functional>
#include <optional>

class TContribuinte;

namespace registro {

// A row a loader makes of one record: whether its declaration of the year exists and its hidden
// data (invalid: none).
struct TLinhaCarregada
{
    TLinhaListView Linha;
    bool ComDeclaracao = false;
    QVariant Dado;
};

// A loader's row of a record; std::nullopt leaves the record out.
using TFazerLinha = std::function<std::optional<TLinhaCarregada>(const QSqlRecord&)>;
// Whether the taxpayer of a CPF is listed.
using TFiltroCpf = std::function<bool(const QString& cpf)>;

// From the record the query stands on (or its first one) to the last, the records whose "Cpf"
// passes `passa` (every one without it) through `fazer`; the rows replace the grid's at once,
// its headings and layout kept. The number of rows.
int CarregarGrade(TModeloGradeContribuintes& grade, QSqlQuery& q, const TFazerLinha& fazer,
                  const TFiltroCpf& passa = {});

// The declaration test of a loader, by CPF: everyone passes unless `ativo`; then only the
// taxpayers whose declaration file exists (the tax program's folders resolved, their data
// folders listed and the index read once, here).
TFiltroCpf FiltroDeclaracao(TContribuinte& contribuinte, bool ativo, bool anoAtual,
                            bool preparacao = false);

}   // namespace registro
