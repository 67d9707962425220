// The unification and separation records of the yearly database.

#include "TServicosSimulacaoBanco.h"

#include <common/Log.h>
#include <data/TTabelasCodigo.h>
#include <data/Tdm.h>
#include <platform/TServicosPrograma.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {

const QString ROTINA = QStringLiteral("TServicosSimulacaoBanco");
// Primeiro reads these columns by position, so a change in their order or number must be made
// there too. The closing blank separates the text from the WHERE that is appended.
const QString CAMPOS = QStringLiteral(
    "SELECT UnificacaoId, Unificada, Tipo, QtdeDependente, CpfA, NomeA FROM Unificacao ");

// Opens the database of the exercise, binds the values in the order of the question marks and runs
// the query. No value means a logged failure; a query without rows is still a value, and the
// caller finds that out with next().
std::optional<QSqlQuery> Consulta(const TExercicio& exercicio, const QString& sql,
                                  const QList<QVariant>& valores)
{
    Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco) {
        RegistrarLog(ROTINA, QStringLiteral("Consulta"), banco.Erro());
        return std::nullopt;
    }
    QSqlQuery q(banco.Valor());
    q.prepare(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec()) {
        RegistrarLog(ROTINA, QStringLiteral("Consulta"),
                     Tdm::MensagemErro(q.lastError(), banco.Valor()));
        return std::nullopt;
    }
    return q;
}

// Reads only the first row, so a filter that can match several records must carry its own ORDER
// BY. A failed query and one without rows both answer none; only the failure leaves a log entry.
std::optional<TRegistroSimulacao> Primeiro(const TExercicio& exercicio, const QString& filtro,
                                           const QList<QVariant>& valores)
{
    auto q = Consulta(exercicio, CAMPOS + filtro, valores);
    if (!q || !q->next())
        return std::nullopt;
    TRegistroSimulacao r;
    r.UnificacaoID = q->value(0).toInt();
    // The number in the database becomes the "S" or "N" of the record; anything but 1, a null
    // included, gives "N".
    r.Unificada = q->value(1).toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    r.Tipo = q->value(2).toString();
    r.QtdeDependente = q->value(3).toInt();
    r.ContribACpf = q->value(4).toString();
    r.ContribANome = q->value(5).toString();
    return r;
}

}   // namespace

// Uses the factory the program installed, when there is one. With no factory, an empty Criar, or a
// null answer from it, the database version is used, so the result is never null.
std::shared_ptr<IServicosSimulacao> ServicosSimulacao(const TExercicio& exercicio)
{
    const auto fabrica = ServicosPrograma().Obter<TFabricaServicosSimulacao>();
    if (fabrica && fabrica->Criar) {
        if (std::shared_ptr<IServicosSimulacao> servicos = fabrica->Criar(exercicio))
            return servicos;
    }
    return std::make_shared<TServicosSimulacaoBanco>(exercicio);
}

std::optional<TRegistroSimulacao> TServicosSimulacaoBanco::PesquisaCpfUnificado(const QString& cpf)
{
    // A null Tipo counts as a unification, and the descending id makes the newest matching record
    // win.
    return Primeiro(FExercicio(),
                    QStringLiteral("WHERE CpfA = ? AND Unificada = 1 "
                                   "AND COALESCE(Tipo, 'U') = 'U' ORDER BY UnificacaoId DESC"),
                    {cpf});
}

// Finds the CPF on either side and takes records of every Tipo, unified or not, newest first. The
// record returned carries the CPF and name of side A even when the match was on side B.
std::optional<TRegistroSimulacao> TServicosSimulacaoBanco::PesquisaCpf(const QString& cpf)
{
    return Primeiro(FExercicio(),
                    QStringLiteral("WHERE CpfA = ? OR CpfB = ? ORDER BY UnificacaoId DESC"),
                    {cpf, cpf});
}

std::optional<TRegistroSimulacao> TServicosSimulacaoBanco::Ler(int id)
{
    return Primeiro(FExercicio(), QStringLiteral("WHERE UnificacaoId = ?"), {id});
}

QStringList TServicosSimulacaoBanco::DependentesSeparados(int id)
{
    QStringList cpfs;
    auto q = Consulta(FExercicio(),
                      QStringLiteral("SELECT CPF FROM SeparacaoDependente WHERE UnificacaoId = ? "
                                     "ORDER BY SeparacaoDependenteId"),
                      {id});
    // A failed query leaves the list empty, the same answer as a separation without dependants.
    while (q && q->next())
        cpfs << q->value(0).toString();
    return cpfs;
}

// A failed lookup is logged and answers false, so the caller cannot tell it from a dependant who
// is not separated.
bool TServicosSimulacaoBanco::DependenteSeparado(const QString& cpf)
{
    const Resultado<bool> r = TTabelasCodigo::DependenteSeparado(FExercicio(), cpf);
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("DependenteSeparado"), r.Erro());
    return r.ValorOu(false);
}

int TServicosSimulacaoBanco::UnificacaoIdDepSeparado(const QString& cpf)
{
    const Resultado<int> r = TTabelasCodigo::getUnificacaoIdDepSeparado(FExercicio(), cpf);
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("getUnificacaoIdDepSeparado"), r.Erro());
    // 0 is the answer when the lookup fails.
    return r.ValorOu(0);
}
