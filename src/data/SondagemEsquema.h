#pragma once
// Questions about a database's schema, asked through SQLite's own catalogue (sqlite_master and
// pragma_table_info) with the names bound as parameters: whether a table or another object is
// there, a table's columns and a column's declared type. A question that cannot be asked (the
// connection is closed or broken) answers "no" or empty.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Whether the database has a table of that name (letter case ignored).
bool TabelaExiste(const QSqlDatabase& db, const QString& tabela);
// Whether the database has an object of that kind ("table", "trigger", "index", "view") and name
// (letter case ignored in both).
bool ObjetoExiste(const QSqlDatabase& db, const QString& tipo, const QString& nome);
// The column names of a table, in order (empty when it has none or cannot be read).
QStringList ColunasTabela(const QSqlDatabase& db, const QString& tabela);
// Whether the table has that column (letter case ignored).
bool ColunaExiste(const QSqlDatabase& db, const QString& tabela, const QString& coluna);
// The declared type of the column ("INT", "TEXT", possibly empty); none when the table has no
// such column (letter case ignored).
std::optional<QString> TipoColuna(const QSqlDatabase& db, const QString& tabela,
                                  const QString& coluna);
