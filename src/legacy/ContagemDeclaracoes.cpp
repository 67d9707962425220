/*
 * Counts the entries of a declaration index by type and by original or amending, then adds one
 * figure from the registry database of the given year. The index is read first and the database is
 * opened only if that succeeds. A failure in either source returns its error text and no partial
 * counts.
 */
#include "ContagemDeclaracoes.h"

#include <data/TExercicio.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <registry/BancoRegistro.h>

#include <QSqlQuery>

Resultado<TContagemDeclaracoes> ContarDeclaracoes(const TExercicio& exercicio,
                                                  const QString& indice)
{
    const Resultado<TIndiceDeclaracoes> lido = TIndiceDeclaracoes::LerArquivo(indice);
    if (!lido)
        return Resultado<TContagemDeclaracoes>::Falha(lido.Erro());
    TContagemDeclaracoes c;
    for (const TEntradaIndice& e : lido.Valor().Entradas()) {
        ++c.Quantidade;
        // Every entry adds one to each pair, so both pairs grow in step with Quantidade. Any type
        // other than "0" counts as simplified.
        ++(e.TipoDeclaracao == QStringLiteral("0") ? c.Completas : c.Simplificadas);
        ++(e.Retificadora() ? c.Retificadoras : c.Originais);
    }
    // The year's declarations in fine-mesh review, in either stored spelling of the status.
    const Resultado<QSqlDatabase> banco = exercicio.AbrirRegistro();
    if (!banco)
        return Resultado<TContagemDeclaracoes>::Falha(banco.Erro());
    auto q = registro::Executar(
        banco.Valor(),
        QStringLiteral("SELECT COUNT(*) FROM Contribuinte WHERE AnoDeclaracao = ?"
                       " AND LOWER(TRIM(StatusReceita)) = LOWER(?)"),
        {exercicio.Exercicio(), QStringLiteral("Com pendência")});
    if (!q)
        return Resultado<TContagemDeclaracoes>::Falha(q.Erro());
    if (q.Valor().next())
        c.MalhaFina = q.Valor().value(0).toInt();
    return c;
}
