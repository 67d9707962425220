// The one loop of the registry's taxpayer grids.

#include "CargaGrade.h"

#include "TContribuinte.h"

#include <common/ModeloAno.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

#include <memory>
#include <utility>
#include <vector>

int registro::CarregarGrade(TModeloGradeContribuintes& grade, QSqlQuery& q,
                            const TFazerLinha& fazer, const TFiltroCpf& passa)
{
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    QList<QVariant> dados;
    for (bool ha = q.isValid() || q.next(); ha; ha = q.next()) {
        const QSqlRecord r = q.record();
        if (passa && !passa(r.value(QStringLiteral("Cpf")).toString()))
            continue;
        std::optional<TLinhaCarregada> l = fazer(r);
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

std::function<bool(const QString&)>
registro::FiltroDeclaracao(TContribuinte& contribuinte, bool ativo, bool anoAtual, bool preparacao)
{
    if (!ativo)
        return {};
    // Without a tax program of the exercise (nor of the one before it) no taxpayer has a
    // declaration: the rows need no look at the disk.
    const TExercicio& exercicio = contribuinte.Exercicio();
    if (anoAtual && !preparacao && exercicio.PastaIrpf().isEmpty()
        && DIR_IRPF(exercicio.Ano()).isEmpty())
        return [](const QString&) { return false; };
    // The folders resolved, the data folders listed and the index read once for the load.
    const auto pastas = std::make_shared<const TPastasDeclaracao>(
        TPastasDeclaracao::Resolver(exercicio, anoAtual, preparacao, true));
    return [&contribuinte, pastas](const QString& cpf) {
        return !contribuinte.CaminhoXMLDeclaracao(cpf, *pastas).isEmpty();
    };
}
