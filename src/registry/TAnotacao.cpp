/*
 * Reads, creates and changes a taxpayer's note with SQL that finds the row by CPF. Ler queries the
 * registry and fills the fields; Incluir and Salvar hand their statement to Gravar, which runs it
 * in a transaction and turns the affected row count into true or false. The link between them is
 * FContribuinte: Ler sets it on success and both writes search by it, so it must hold the CPF
 * before either is called.
 */
#include "TAnotacao.h"

#include "BancoRegistro.h"

#include <common/ModeloAno.h>

#include <QSqlDatabase>

using registro::Executar;

Resultado<bool> TAnotacao::Ler(const QString& v_sCpf)
{
    auto q = registro::ConsultarRegistro(
        Exercicio(),
        QStringLiteral("SELECT a.Anotacao, c.ContribuinteId FROM Anotacao a JOIN "
                       "Contribuinte c ON c.ContribuinteId = a.ContribuinteId "
                       "WHERE c.Cpf = ?"),
        {v_sCpf});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    if (!q.Valor().next())
        return false;
    FAnotacao = q.Valor().value(0).toString();
    FContribuinteID = q.Valor().value(1).toLongLong();
    FContribuinte = v_sCpf;
    return true;
}

namespace {

// Runs one change of the note in a transaction: true when a row was written.
Resultado<bool> Gravar(const TExercicio& exercicio, const QString& sql,
                       const QVariantList& valores)
{
    const auto r =
        registro::ExecutarEmTransacao(registro::ConexaoRegistro(exercicio), sql, valores);
    if (!r)
        return Resultado<bool>::Falha(r.Erro());
    return r.Valor() > 0;
}

}   // namespace

Resultado<bool> TAnotacao::Incluir()
{
    // The insert takes its ContribuinteId from a SELECT, so an unknown CPF yields no source row:
    // zero rows written and false, not a database error.
    return Gravar(Exercicio(),
                  QStringLiteral("INSERT INTO Anotacao (ContribuinteId, Anotacao, Ano) SELECT "
                                 "ContribuinteId, ?, ? FROM Contribuinte WHERE Cpf = ?"),
                  {FAnotacao, Exercicio().Exercicio(), FContribuinte});
}

Resultado<bool> TAnotacao::Salvar(const QString& cpf)
{
    Q_UNUSED(cpf);   // the note is the one of FContribuinte, read before with the same CPF
    return Gravar(Exercicio(),
                  QStringLiteral("UPDATE Anotacao SET Anotacao = ? WHERE ContribuinteId = "
                                 "(SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?)"),
                  {FAnotacao, FContribuinte});
}
