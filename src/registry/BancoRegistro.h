#pragma once
// What the registry classes share to reach the databases: the registry's connection, the
// yearly connection of an exercise, and one statement prepared, bound and run with its error in
// Portuguese.

#include <data/TExercicio.h>

#include <platform/Resultado.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace registro {

// The connection of the registry tables (administration database after the registry move,
// the exercise's yearly database before it), opened when closed.
Resultado<QSqlDatabase> ConexaoRegistro(const TExercicio& exercicio);
// The exercise's yearly database.
Resultado<QSqlDatabase> ConexaoAnual(const TExercicio& exercicio);

// Prepares `sql` on `banco`, binds `valores` by position and runs it. The failure says which
// database and why.
Resultado<QSqlQuery> Executar(const QSqlDatabase& banco, const QString& sql,
                              const QVariantList& valores = {});

// The same on the registry's connection, or on the exercise's yearly one.
Resultado<QSqlQuery> ConsultarRegistro(const TExercicio& exercicio, const QString& sql,
                                       const QVariantList& valores = {});
Resultado<QSqlQuery> ConsultarAnual(const TExercicio& exercicio, const QString& sql,
                                    const QVariantList& valores = {});

// Runs one statement in a transaction of its own on the connection: the rows it changed. The
// transaction is rolled back on any failure.
Resultado<int> ExecutarEmTransacao(const Resultado<QSqlDatabase>& banco, const QString& sql,
                                   const QVariantList& valores = {});

// A date "dd/mm/yyyy" as the registry stores it ("yyyy-mm-dd 00:00:00"); NULL when it is not a
// real date.
QVariant DataParaBanco(const QString& dma);
// A stored date-time ("yyyy-mm-dd hh:mm:ss", any REAL/text form SQLite's datetime accepts) as
// "dd/mm/yyyy"; "" when there is none.
QString DataDoBanco(const QVariant& valor);

// Today's local date as the pending-item comparisons want it: "yyyy-mm-dd 00:00:00".
QString HojeParaComparar();

// A flag column (1/0, or "S"/"N") read as "S" or "N".
QString FlagDoBanco(const QVariant& valor);
// "S" -> 1, anything else 0.
int FlagParaBanco(const QString& sn);

}   // namespace registro
