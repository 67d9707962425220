// Schema questions through SQLite's catalogue.

#include "SondagemEsquema.h"

#include <QSqlQuery>
#include <QVariant>

bool TabelaExiste(const QSqlDatabase& db, const QString& tabela)
{
    // SQLite lists views under their own type, so a view with this name answers false.
    return ObjetoExiste(db, QStringLiteral("table"), tabela);
}

bool ObjetoExiste(const QSqlDatabase& db, const QString& tipo, const QString& nome)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master "
                                  "WHERE type = lower(?) AND name = ? COLLATE NOCASE")))
        return false;
    q.addBindValue(tipo);
    q.addBindValue(nome);
    // count(*) yields one row even without a match, so an absent object reads 0 and a failed query
    // stops earlier; both give false.
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

QStringList ColunasTabela(const QSqlDatabase& db, const QString& tabela)
{
    QStringList r;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid")))
        return r;
    q.addBindValue(tabela);
    if (q.exec()) {
        while (q.next())
            r.append(q.value(0).toString());
    }
    return r;
}

std::optional<QString> TipoColuna(const QSqlDatabase& db, const QString& tabela,
                                  const QString& coluna)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT type FROM pragma_table_info(?) "
                                  "WHERE name = ? COLLATE NOCASE")))
        return std::nullopt;
    q.addBindValue(tabela);
    q.addBindValue(coluna);
    if (!q.exec() || !q.next())
        return std::nullopt;
    // A column declared without a type gives an empty string here, which is different from
    // nullopt.
    return q.value(0).toString();
}

bool ColunaExiste(const QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    // Testing for a value, not for non-empty text, keeps untyped columns counted as present.
    return TipoColuna(db, tabela, coluna).has_value();
}
