// The move of the registry tables into the administration database and the install tidy-up.

#include "ImportacaoBancoAdm.h"

#include <data/SondagemEsquema.h>
#include <data/TExecutorScript.h>
#include <data/TExercicio.h>
#include <data/TScriptSql.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <common/Log.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Marks the log entries written through Log below, so that the whole move can be followed under
// one source.
const QString ORIGEM = QStringLiteral("ImportaDadosBancoAdm");

// When this program started: temporary files older than that cannot be another running
// creation's.
const QDateTime INICIO_PROCESSO = QDateTime::currentDateTimeUtc();

void Log(const QString& passo, const QString& detalhe = QString())
{
    RegistrarLog(ORIGEM, passo, detalhe);
}

QString Nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// Table and column names cannot be bound as parameters, so they are quoted into the statement. An
// inner quote is doubled: a"b becomes "a""b".
QString Aspas(const QString& nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Runs one statement in a query of its own. The error text is written only when the caller passes
// a place for it; the calls that pass none carry on whatever the result.
bool Executar(const QSqlDatabase& db, const QString& sql, QString* erro = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (erro)
        *erro = Tdm::MensagemErro(q.lastError(), db);
    return false;
}

// Columns that hold a taxpayer's id, in the copied tables and in the ones that stay.
const QStringList COLUNAS_CONTRIBUINTE = {
    QStringLiteral("ContribuinteId"), QStringLiteral("RepresentanteId"),
    QStringLiteral("ContribuinteAId"), QStringLiteral("ContribuinteBId"),
    QStringLiteral("ContribuinteUId")};

// The taxpayer dates that arrive as "yyyy-mm-dd 00:00:00".
const QStringList DATAS_CONTRIBUINTE = {QStringLiteral("DataNascimento"),
                                        QStringLiteral("INTEGRACAO_DATA"),
                                        QStringLiteral("DataUltPublicacao")};

// SQLite does not tell column names apart by case, so neither does the comparison.
bool Contem(const QStringList& lista, const QString& nome)
{
    return lista.contains(nome, Qt::CaseInsensitive);
}

// Duplicate taxpayers of the yearly database: the id of every row whose trimmed CPF was stored
// earlier by another row, to the id of that first row. One pass over the table, grouped by the
// trimmed CPF as the copy groups it.
QHash<qint64, qint64> MapaDuplicados(const QSqlDatabase& cn, bool registrar)
{
    QHash<qint64, qint64> mapa;
    if (!TabelaExiste(cn, QStringLiteral("Contribuinte")))
        return mapa;
    QSqlQuery q(cn);
    q.setForwardOnly(true);
    // The rows are grouped by trimmed CPF and first_value gives the id with the lowest rowid of
    // its group; only rows whose own id differs come out. With id 10 holding "123" and a later id
    // 14 holding " 123", the map gets 14 -> 10. Rows with a NULL CPF form one group as well, as
    // they do in the GROUP BY of the copy.
    if (!q.exec(QStringLiteral(
            "SELECT Id, Primeiro, Cpf FROM (SELECT rowid AS Ordem, ContribuinteId AS Id, "
            "first_value(ContribuinteId) OVER (PARTITION BY trim(Cpf) ORDER BY rowid) "
            "AS Primeiro, Cpf FROM Contribuinte) WHERE Id IS NOT Primeiro ORDER BY Ordem"))) {
        // A failed query is logged and gives an empty map, which the callers treat as no
        // repetition.
        Log(QStringLiteral("Contribuintes repetidos não verificados"),
            Tdm::MensagemErro(q.lastError(), cn));
        return mapa;
    }
    while (q.next()) {
        mapa.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
        // Only the import asks for these entries; the clean-up and its resumption build the same
        // map again and would repeat them.
        if (registrar)
            Log(QStringLiteral("Contribuinte com CPF repetido não copiado; seus registros passam "
                               "ao contribuinte ")
                    + q.value(1).toString(),
                QStringLiteral("ContribuinteId ") + q.value(0).toString()
                    + QStringLiteral(" CPF \"") + q.value(2).toString() + QLatin1Char('"'));
    }
    return mapa;
}

// The duplicate map as a temporary table of the connection (Velho -> Novo), for the statements
// that re-point or compare taxpayer ids in one pass.
bool CriarTabelaDuplicados(const QSqlDatabase& cn, const QHash<qint64, qint64>& duplicados,
                           QString* erro)
{
    // The table may remain on this connection from an earlier call, so it is created only when
    // absent and then emptied: it must hold the present map and nothing else. Being temporary, it
    // is seen by this connection alone, so the yearly and the administration connections each need
    // their own.
    if (!Executar(cn,
                  QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS DuplicadosImportacao "
                                 "(Velho INTEGER PRIMARY KEY, Novo INTEGER)"),
                  erro)
        || !Executar(cn, QStringLiteral("DELETE FROM temp.DuplicadosImportacao"), erro))
        return false;
    QSqlQuery q(cn);
    // Prepared once and run for each pair. Velho is the primary key, so an old id has a single
    // replacement and the lookups by it are direct.
    q.prepare(QStringLiteral("INSERT INTO temp.DuplicadosImportacao (Velho, Novo) VALUES (?, ?)"));
    for (auto it = duplicados.cbegin(); it != duplicados.cend(); ++it) {
        q.bindValue(0, it.key());
        q.bindValue(1, it.value());
        if (!q.exec()) {
            if (erro)
                *erro = Tdm::MensagemErro(q.lastError(), cn);
            return false;
        }
    }
    return true;
}

// May be called when the table was never created, as ImportarTabelas does after a failed attach.
void ApagarTabelaDuplicados(const QSqlDatabase& cn)
{
    Executar(cn, QStringLiteral("DROP TABLE IF EXISTS temp.DuplicadosImportacao"));
}

// True when the yearly database is attached to the connection as "anual".
bool Anexada(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'anual'"))
           && q.next() && q.value(0).toInt() > 0;
}

// True when the yearly taxpayers can go in one statement: every CPF holds only digits,
// punctuation and blanks (so trimming it in SQL trims what the row-by-row copy trims) and every
// date is one that the copy recognises (the row-by-row copy logs each one it drops).
bool ContribuintesSimples(const QSqlDatabase& adm, const QStringList& colunas)
{
    // The one-statement copy groups by Cpf and fills blank names from it, so a table without that
    // column goes row by row.
    if (!Contem(colunas, QStringLiteral("Cpf")))
        return false;
    // Matches a CPF with some character other than a blank, digit, point or hyphen, for example a
    // tab, which trimmed() removes and SQL's trim() does not. A NULL CPF gives NULL here and does
    // not count.
    QStringList condicoes{QStringLiteral("Cpf GLOB '*[^ 0-9.-]*'")};
    for (const QString& d : DATAS_CONTRIBUINTE) {
        if (Contem(colunas, d))
            condicoes.append(
                QStringLiteral("(datetime(%1) IS NULL AND ifnull(%1, '') <> '')").arg(Aspas(d)));
    }
    // EXISTS stops at the first row that needs care. When the query itself fails the answer is
    // false, which chooses the row-by-row copy.
    QSqlQuery q(adm);
    return q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM anual.Contribuinte WHERE ")
                  + condicoes.join(QStringLiteral(" OR ")) + QStringLiteral(")"))
           && q.next() && q.value(0).toInt() == 0;
}

// How one table went.
enum class ECopiaTabela
{
    // All the rows are in the administration database, so the yearly table may be cleaned up.
    Inteira,
    // Nothing of this table remains in the destination, but FErro stays empty and the import goes
    // on to the next table.
    NaoInteira,
    // FErro is set, and ImportarTabelas copies none of the tables that follow.
    Parada
};

// anexado: the yearly database is attached to `adm` as "anual" and the duplicate map is its
// temporary table there, so a table can go in one statement.
ECopiaTabela CopiarTabela(const QSqlDatabase& cn, const QSqlDatabase& adm, const QString& tabela,
                          const QHash<qint64, qint64>& duplicados, bool anexado,
                          TResultadoImportacao& r)
{
    const bool contribuinte =
        tabela.compare(QLatin1String("Contribuinte"), Qt::CaseInsensitive) == 0;
    const bool anotacao = tabela.compare(QLatin1String("Anotacao"), Qt::CaseInsensitive) == 0;
    const QStringList origem = ColunasTabela(cn, tabela);
    const QStringList destino = ColunasTabela(adm, tabela);
    if (origem.isEmpty()) {
        r.FErro = QStringLiteral("Não foi possível ler as colunas da tabela %1 do banco do ano.")
                      .arg(tabela);
        return ECopiaTabela::Parada;
    }
    if (destino.isEmpty()) {
        r.FErro = QStringLiteral("A tabela %1 não existe no banco de administração.").arg(tabela);
        return ECopiaTabela::Parada;
    }
    // A source column with no place in the destination would lose its data, so the whole table is
    // refused. The reverse is accepted: a column found only in the destination is not named in the
    // INSERT and takes its default.
    QStringList faltando;
    for (const QString& c : origem) {
        if (!Contem(destino, c))
            faltando.append(c);
    }
    if (!faltando.isEmpty()) {
        Log(QStringLiteral("Tabela ") + tabela
                + QStringLiteral(" não copiada: colunas sem "
                                 "destino"),
            faltando.join(QStringLiteral(", ")));
        return ECopiaTabela::NaoInteira;
    }

    QStringList selecao;
    for (const QString& c : origem)
        selecao.append(Aspas(c));
    QHash<int, int> indiceData;   // source column index -> index of its midnight date
    if (contribuinte) {
        for (const QString& d : DATAS_CONTRIBUINTE) {
            // The names are compared through an anchored, case-insensitive pattern because indexOf
            // with a plain text would be case-sensitive.
            const qsizetype i = origem.indexOf(QRegularExpression(
                QStringLiteral("^%1$").arg(d), QRegularExpression::CaseInsensitiveOption));
            if (i < 0)
                continue;
            const QString c = Aspas(origem.at(i));
            // The index is taken before the append, so it is the place the extra column is about
            // to get. With ten source columns and a date at index 3, the first entry is 3 -> 10.
            indiceData.insert(int(i), int(selecao.size()));
            // The time is cut and put back as midnight: "1980-05-02 14:30:00" becomes "1980-05-02
            // 00:00:00". What datetime() cannot read becomes NULL.
            selecao.append(QStringLiteral("CASE WHEN datetime(%1) IS NULL THEN NULL ELSE "
                                          "datetime(date(%1)) END")
                               .arg(c));
        }
    }
    QString sqlOrigem = QStringLiteral("SELECT ") + selecao.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM ") + Aspas(tabela);
    // Keeps the first row stored for each trimmed CPF, the same choice that MapaDuplicados makes.
    // The two must agree, or rows would be pointed at a taxpayer that was not copied.
    if (contribuinte)
        sqlOrigem += QStringLiteral(" WHERE rowid IN (SELECT min(rowid) FROM Contribuinte "
                                    "GROUP BY trim(Cpf))");
    sqlOrigem += QStringLiteral(" ORDER BY rowid");

    QStringList colunas, marcas;
    for (const QString& c : origem) {
        colunas.append(Aspas(c));
        marcas.append(QStringLiteral("?"));
    }
    // The columns are named, so the two tables may order them differently; the values are bound by
    // position in the source's order.
    const QString sqlDestino = QStringLiteral("INSERT INTO ") + Aspas(tabela)
                               + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
                               + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", "))
                               + QLatin1Char(')');

    const int iCpf = int(origem.indexOf(
        QRegularExpression(QStringLiteral("^Cpf$"), QRegularExpression::CaseInsensitiveOption)));
    const int iNome = int(origem.indexOf(
        QRegularExpression(QStringLiteral("^Nome$"), QRegularExpression::CaseInsensitiveOption)));
    // Looked up in whatever table is being copied, not just in the one called Anotacao, so the
    // empty-note rule below applies to any column of this name.
    const int iAnotacao = int(origem.indexOf(QRegularExpression(
        QStringLiteral("^Anotacao$"), QRegularExpression::CaseInsensitiveOption)));
    // The positions whose ids must be looked up in the duplicate map for each row.
    QList<int> iIds;
    for (int i = 0; i < origem.size(); ++i) {
        if (Contem(COLUNAS_CONTRIBUINTE, origem.at(i)))
            iIds.append(i);
    }
    // Used only for joining notes, so it stays -1 for the other tables.
    const int iChave =
        anotacao ? int(origem.indexOf(QRegularExpression(
            QStringLiteral("^ContribuinteId$"), QRegularExpression::CaseInsensitiveOption)))
                 : -1;

    QString erro;
    // A savepoint inside the caller's transaction lets one table be undone without losing the
    // tables copied before it.
    if (!Executar(adm, QStringLiteral("SAVEPOINT importacao"), &erro)) {
        r.FErro = erro;
        return ECopiaTabela::Parada;
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE closes it, so that the
    // next table does not open its own inside this one.
    const auto desfazer = [&adm] {
        Executar(adm, QStringLiteral("ROLLBACK TO importacao"));
        Executar(adm, QStringLiteral("RELEASE importacao"));
    };
    // Tables without a taxpayer's own rewrites go in one statement, with the same changes as
    // the row-by-row copy below (repeated taxpayers re-pointed, an empty note made "a"). When
    // the administration database refuses a row, the statement is undone and the copy below
    // runs, which names each row refused.
    if (anexado && !(anotacao && !duplicados.isEmpty())
        && (!contribuinte || ContribuintesSimples(adm, origem))) {
        // These expressions must give the same values as the row loop further down; a change in
        // one belongs in the other, and in LinhasForaDoBancoAdm, which compares the result. Notes
        // with repeated taxpayers do not come this way, since joining two notes needs the loop.
        QStringList expressoes;
        const bool temCpf = Contem(origem, QStringLiteral("Cpf"));
        for (const QString& c : origem) {
            const QString col = Aspas(c);
            // The special cases of the taxpayer table come before the general id rule. With 14 ->
            // 10 in the duplicate table, an id 14 becomes 10, while 11 is not found there and
            // coalesce keeps it as 11. A taxpayer's RepresentanteId is re-pointed in this way too.
            if (contribuinte && Contem(DATAS_CONTRIBUINTE, c))
                expressoes.append(QStringLiteral("CASE WHEN datetime(%1) IS NULL THEN NULL ELSE "
                                                 "datetime(date(%1)) END")
                                      .arg(col));
            else if (contribuinte && c.compare(QLatin1String("Cpf"), Qt::CaseInsensitive) == 0)
                expressoes.append(QStringLiteral("trim(%1)").arg(col));
            else if (contribuinte && temCpf
                     && c.compare(QLatin1String("Nome"), Qt::CaseInsensitive) == 0)
                expressoes.append(QStringLiteral("CASE WHEN ifnull(%1, '') = '' THEN trim(Cpf) "
                                                 "ELSE %1 END")
                                      .arg(col));
            else if (Contem(COLUNAS_CONTRIBUINTE, c) && !duplicados.isEmpty())
                expressoes.append(QStringLiteral("coalesce((SELECT Novo FROM "
                                                 "temp.DuplicadosImportacao "
                                                 "WHERE Velho = %1), %1)")
                                      .arg(col));
            else if (c.compare(QLatin1String("Anotacao"), Qt::CaseInsensitive) == 0)
                expressoes.append(
                    QStringLiteral("CASE WHEN ifnull(%1, '') = '' THEN 'a' ELSE %1 END").arg(col));
            else
                expressoes.append(col);
        }
        QSqlQuery inserir(adm);
        // Both databases have a table of this name, so each side carries its schema: main is the
        // administration database and anual the attached yearly one.
        if (inserir.exec(QStringLiteral("INSERT INTO main.") + Aspas(tabela) + QStringLiteral(" (")
                         + colunas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                         + expressoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM anual.")
                         + Aspas(tabela)
                         + (contribuinte ? QStringLiteral(" WHERE rowid IN (SELECT min(rowid) "
                                                          "FROM anual.Contribuinte GROUP BY "
                                                          "trim(Cpf))")
                                         : QString())
                         + QStringLiteral(" ORDER BY rowid"))) {
            const int linhas = inserir.numRowsAffected();
            if (!Executar(adm, QStringLiteral("RELEASE importacao"), &erro)) {
                r.FErro = erro;
                desfazer();
                return ECopiaTabela::Parada;
            }
            Log(QStringLiteral("Tabela ") + tabela + QStringLiteral(" copiada"),
                QStringLiteral("%1 linha(s)").arg(linhas));
            return ECopiaTabela::Inteira;
        }
        // Only the rows of the failed statement are undone. The savepoint stays open and the row
        // loop below works under it, so desfazer still has something to return to.
        if (!Executar(adm, QStringLiteral("ROLLBACK TO importacao"), &erro)) {
            r.FErro = erro;
            desfazer();
            return ECopiaTabela::Parada;
        }
    }
    // The rows are read through the yearly connection and written through the administration one,
    // so this path works without the attached database. Forward-only reading avoids holding the
    // whole table in memory.
    QSqlQuery ler(cn);
    ler.setForwardOnly(true);
    if (!ler.exec(sqlOrigem)) {
        r.FErro = Tdm::MensagemErro(ler.lastError(), cn);
        desfazer();
        return ECopiaTabela::Parada;
    }
    QSqlQuery gravar(adm);
    if (!gravar.prepare(sqlDestino)) {
        r.FErro = Tdm::MensagemErro(gravar.lastError(), adm);
        desfazer();
        return ECopiaTabela::Parada;
    }
    // Adds a line break and the second note to the note already stored for that taxpayer.
    QSqlQuery juntar(adm);
    juntar.prepare(QStringLiteral("UPDATE Anotacao SET Anotacao = Anotacao || ? || ? "
                                  "WHERE ContribuinteId = ?"));
    QSqlQuery existeNota(adm);
    existeNota.prepare(QStringLiteral("SELECT count(*) FROM Anotacao WHERE ContribuinteId = ?"));

    int ignoradas = 0;
    int copiadas = 0;
    while (ler.next()) {
        QList<QVariant> valores;
        // Takes the source columns only. The midnight dates selected after them are not
        // destination columns and are read separately through indiceData.
        for (int i = 0; i < origem.size(); ++i)
            valores.append(ler.value(i));
        if (contribuinte) {
            for (auto it = indiceData.cbegin(); it != indiceData.cend(); ++it) {
                const QVariant antes = valores.at(it.key());
                const QVariant data = ler.value(it.value());
                // An empty or NULL date becomes NULL silently; only a text that held something and
                // could not be read is logged.
                if (data.isNull() && !antes.isNull() && !antes.toString().isEmpty())
                    Log(QStringLiteral("Data não reconhecida não copiada: ") + origem.at(it.key()),
                        QStringLiteral("ContribuinteId ") + valores.value(0).toString()
                            + QStringLiteral(" valor \"") + antes.toString() + QLatin1Char('"'));
                valores[it.key()] = data.isNull() ? QVariant() : QVariant(data.toString());
            }
            // A NULL CPF is left alone, because turning it into text would store an empty string
            // in its place.
            if (iCpf >= 0 && !valores.at(iCpf).isNull())
                valores[iCpf] = valores.at(iCpf).toString().trimmed();
            // Runs after the CPF was trimmed, so a blank name receives the trimmed number, as in
            // the one-statement copy.
            if (iNome >= 0 && valores.at(iNome).toString().isEmpty() && iCpf >= 0)
                valores[iNome] = valores.at(iCpf);
        }
        // A NULL also reads as an empty text here, so it becomes "a" as well.
        if (iAnotacao >= 0 && valores.at(iAnotacao).toString().isEmpty())
            valores[iAnotacao] = QStringLiteral("a");
        // Tells whether some id of this row was replaced; only such a row can collide with a note
        // already copied for the kept taxpayer.
        bool repontado = false;
        for (int i : std::as_const(iIds)) {
            const QVariant v = valores.at(i);
            if (v.isNull())
                continue;
            // With 14 -> 10 in the map, a row of taxpayer 14 is stored under 10. Ids that are not
            // in the map pass unchanged.
            const auto it = duplicados.constFind(v.toLongLong());
            if (it != duplicados.cend()) {
                valores[i] = it.value();
                repontado = true;
            }
        }
        // A note of a repeated taxpayer goes after the note of the one kept.
        if (anotacao && repontado && iChave >= 0 && iAnotacao >= 0) {
            existeNota.bindValue(0, valores.at(iChave));
            // When the kept taxpayer has no note yet, there is nothing to join and the row is
            // inserted below under the new id.
            if (existeNota.exec() && existeNota.next() && existeNota.value(0).toInt() > 0) {
                // Notes "x" and "y" end up as "x", a line break and "y" in a single row.
                juntar.bindValue(0, QStringLiteral("\r\n"));
                juntar.bindValue(1, valores.at(iAnotacao));
                juntar.bindValue(2, valores.at(iChave));
                if (juntar.exec()) {
                    ++copiadas;
                    // The joined note counts as copied and must not be inserted as well. If the
                    // UPDATE fails, control falls through to the ordinary insertion, where a
                    // refusal is counted and logged.
                    continue;
                }
            }
        }
        for (int i = 0; i < valores.size(); ++i)
            gravar.bindValue(i, valores.at(i));
        if (gravar.exec()) {
            ++copiadas;
            continue;
        }
        // A refused row does not end the loop, so the log names all the rows that hold the table
        // back, not just the first. The table is undone after the loop.
        ++ignoradas;
        QStringList linha;
        // The first three columns at most are enough to find the row without writing the whole
        // record to the log.
        for (int i = 0; i < origem.size() && i < 3; ++i)
            linha.append(origem.at(i) + QLatin1Char('=') + valores.at(i).toString());
        Log(QStringLiteral("Linha da tabela ") + tabela + QStringLiteral(" não copiada"),
            linha.join(QStringLiteral(" ")) + QStringLiteral(" - ")
                + Tdm::MensagemErro(gravar.lastError(), adm));
    }
    // next() returns false both at the end and on a read error. Without this test a table read
    // halfway would count as whole and then be dropped from the yearly database.
    if (ler.lastError().isValid()) {
        r.FErro = Tdm::MensagemErro(ler.lastError(), cn);
        desfazer();
        return ECopiaTabela::Parada;
    }
    // All or nothing: with one row refused, the rows already written are undone and the yearly
    // table stays as the one complete copy. The count adds up over the tables of the import.
    if (ignoradas > 0) {
        r.FLinhasIgnoradas += ignoradas;
        desfazer();
        Log(QStringLiteral("Tabela ") + tabela
                + QStringLiteral(" não copiada; fica no banco "
                                 "do ano"),
            QStringLiteral("%1 linha(s) não puderam ser gravadas").arg(ignoradas));
        return ECopiaTabela::NaoInteira;
    }
    if (!Executar(adm, QStringLiteral("RELEASE importacao"), &erro)) {
        r.FErro = erro;
        desfazer();
        return ECopiaTabela::Parada;
    }
    Log(QStringLiteral("Tabela ") + tabela + QStringLiteral(" copiada"),
        QStringLiteral("%1 linha(s)").arg(copiadas));
    return ECopiaTabela::Inteira;
}

// The yearly clean-up script without the statements that would drop or rename a table that
// was not moved.
Resultado<TScriptSql> ScriptSem(const QString& nome, const QSet<QString>& manter)
{
    // The script is taken apart and rebuilt as text, and the result parsed again, so the executor
    // gets an ordinary script that lacks the filtered statements.
    const Resultado<TScriptSql> s = Tdm::Script(nome);
    if (!s)
        return s;
    // Captures the table name of a DROP TABLE or ALTER TABLE, with or without quotes; statements
    // of other kinds do not match and are kept.
    static const QRegularExpression tabela(
        QStringLiteral("^\\s*(?:DROP|ALTER)\\s+TABLE\\s+\"?(\\w+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first item of the script is rebuilt, under its own name.
    QString texto = QStringLiteral("--! item: ") + s.Valor().Itens().value(0) + QLatin1Char('\n');
    for (const TPassoScript& p : s.Valor().Passos(s.Valor().Itens().value(0))) {
        const QRegularExpressionMatch m = tabela.match(p.FTexto);
        // The names in the set are in lower case, so the captured one is lowered before the
        // lookup.
        if (m.hasMatch() && manter.contains(m.captured(1).toLower())) {
            Log(QStringLiteral("Tabela mantida no banco do ano: ") + m.captured(1), p.FTexto);
            continue;
        }
        texto += p.FTexto + QStringLiteral(";\n");
    }
    return TScriptSql::DeTexto(nome, texto);
}

// Rows of the tables that stay in the yearly database that point at a repeated taxpayer now
// point at the one kept: one statement per column, through the temporary duplicate table.
void RepontarNoBancoAnual(const QSqlDatabase& cn, const QHash<qint64, qint64>& duplicados,
                          const QSet<QString>& movidas)
{
    if (duplicados.isEmpty())
        return;
    // The names are gathered before any update, so no table is changed while the list is still
    // being read.
    QSqlQuery t(cn);
    if (!t.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                               "ORDER BY name")))
        return;
    QStringList tabelas;
    while (t.next())
        tabelas.append(t.value(0).toString());
    for (const QString& tabela : std::as_const(tabelas)) {
        // A moved table had its ids replaced on the way to the administration database, so its
        // yearly rows need nothing. Contribuinte is left out by name, since its own key is one of
        // the columns that would be rewritten.
        if (movidas.contains(tabela.toLower())
            || tabela.compare(QLatin1String("Contribuinte"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& coluna : ColunasTabela(cn, tabela)) {
            if (!Contem(COLUNAS_CONTRIBUINTE, coluna))
                continue;
            const QString c = Aspas(coluna);
            QSqlQuery u(cn);
            // The WHERE is essential: for an id that is not in the duplicate table the inner
            // SELECT finds nothing, and the column would be set to NULL. A failure is logged and
            // the other columns still get their turn.
            if (!u.exec(QStringLiteral("UPDATE ") + Aspas(tabela) + QStringLiteral(" SET ") + c
                        + QStringLiteral(" = (SELECT Novo FROM temp.DuplicadosImportacao WHERE "
                                         "Velho = ")
                        + Aspas(tabela) + QLatin1Char('.') + c + QStringLiteral(") WHERE ") + c
                        + QStringLiteral(" IN (SELECT Velho FROM temp.DuplicadosImportacao)")))
                Log(QStringLiteral("Registros da tabela ") + tabela
                        + QStringLiteral(" não apontados ao contribuinte mantido"),
                    Tdm::MensagemErro(u.lastError(), cn));
        }
    }
}

// The tables that a clean-up script drops, in its order.
QStringList TabelasApagadas(const TScriptSql& script)
{
    // Matches drops only, not renames, and keeps the script's order, on which TabelasReferenciadas
    // relies.
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+TABLE\\s+\"?(\\w+)\"?"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const TPassoScript& p : script.Passos(script.Itens().value(0))) {
        const QRegularExpressionMatch m = drop.match(p.FTexto);
        if (m.hasMatch())
            r.append(m.captured(1));
    }
    return r;
}

// The tables of the drop script that rows of a table still there point at (a foreign key):
// dropping them would break those rows, so they stay, and the log says which rows hold them.
// One query per reference, through the parent's key; the tables dropped earlier in the
// script's order no longer count.
QSet<QString> TabelasReferenciadas(const QSqlDatabase& cn, const QStringList& aApagar,
                                   const QSet<QString>& manter)
{
    QSet<QString> referenciadas;
    // Tables already cleared to go. Their rows will no longer exist when a later DROP runs, so
    // their references stop counting.
    QSet<QString> apagadas;
    for (const QString& tabela : aApagar) {
        const QString chave = tabela.toLower();
        // A table that stays anyway, or is not there, needs no decision. It is not added to
        // apagadas, so the references it holds still count against other tables.
        if (manter.contains(chave) || !TabelaExiste(cn, tabela))
            continue;
        QSqlQuery f(cn);
        f.prepare(QStringLiteral("SELECT m.name, k.\"from\", ifnull(k.\"to\", '') "
                                 "FROM sqlite_master m, pragma_foreign_key_list(m.name) k "
                                 "WHERE m.type = 'table' AND k.\"table\" = ? COLLATE NOCASE "
                                 "ORDER BY m.name"));
        f.addBindValue(tabela);
        QStringList motivos;
        if (f.exec()) {
            while (f.next()) {
                const QString filha = f.value(0).toString();
                // References of a table to itself vanish with it. If A points at B and the script
                // drops A before B, A no longer holds B back; in the opposite order, rows of A
                // that point at B keep B in place.
                if (filha.compare(tabela, Qt::CaseInsensitive) == 0
                    || apagadas.contains(filha.toLower()))
                    continue;
                const QString coluna = f.value(1).toString();
                // A foreign key declared without a parent column has no "to" name, so the parent's
                // rowid stands for its key, of which an INTEGER PRIMARY KEY is an alias.
                const QString pai = f.value(2).toString().isEmpty() ? QStringLiteral("rowid")
                                                                    : Aspas(f.value(2).toString());
                QSqlQuery c(cn);
                // Counts only the rows whose value is really found in the parent. A NULL, or a
                // value with no match there, does not hold the table.
                if (!c.exec(QStringLiteral("SELECT count(*) FROM ") + Aspas(filha)
                            + QStringLiteral(" WHERE ") + Aspas(coluna)
                            + QStringLiteral(" IN (SELECT ") + pai + QStringLiteral(" FROM ")
                            + Aspas(tabela) + QLatin1Char(')'))
                    || !c.next()) {
                    // A reference that could not be checked counts as a reason to stay: keeping a
                    // table loses nothing, while dropping it could leave rows without their
                    // parent.
                    motivos.append(QStringLiteral("referências da tabela %1 não verificadas: %2")
                                       .arg(filha, Tdm::MensagemErro(c.lastError(), cn)));
                    continue;
                }
                const qint64 n = c.value(0).toLongLong();
                if (n > 0)
                    motivos.append(QStringLiteral("%1 registro(s) da tabela %2 (%3) a referenciam")
                                       .arg(n)
                                       .arg(filha, coluna));
            }
        }
        // Marked as dropped at once, so that the tables later in the order are judged with this
        // one already gone.
        if (motivos.isEmpty()) {
            apagadas.insert(chave);
            continue;
        }
        referenciadas.insert(chave);
        Log(QStringLiteral("Tabela ") + tabela
                + QStringLiteral(" mantida no banco do ano: ainda é referenciada"),
            motivos.join(QStringLiteral("; ")));
    }
    return referenciadas;
}

// Clean-up of the yearly database after the copy: the tables copied whole (`movidas`) are
// dropped, or renamed when rows of a table that stays still point at them; `manter` (not
// copied, or not whole) stay untouched; rows that stay and point at a repeated taxpayer point at
// the one kept. One transaction: on an error nothing changes. The references are checked first,
// so the drops run without the per-row checks of the foreign keys.
ResultadoSimples LimparBancoAnual(const QSqlDatabase& cn, const QSet<QString>& movidas,
                                  const QSet<QString>& manter)
{
    // The full script is read first to learn which tables it would drop; the reference check needs
    // that list before the filtered version can be made.
    const Resultado<TScriptSql> apagaTudo = Tdm::Script(QStringLiteral("FDScriptApagaTabelas"));
    if (!apagaTudo)
        return ResultadoSimples::Falha(apagaTudo.Erro());
    const QSet<QString> referenciadas =
        TabelasReferenciadas(cn, TabelasApagadas(apagaTudo.Valor()), manter);
    // Tables still referenced are taken out of the drops only. The rename script is filtered by
    // manter alone, so a table copied whole that could not be dropped may still be renamed there.
    const Resultado<TScriptSql> apaga =
        ScriptSem(QStringLiteral("FDScriptApagaTabelas"), manter | referenciadas);
    const Resultado<TScriptSql> renomeia =
        ScriptSem(QStringLiteral("FDScriptRenomeiaTabelas"), manter);
    if (!apaga)
        return ResultadoSimples::Falha(apaga.Erro());
    if (!renomeia)
        return ResultadoSimples::Falha(renomeia.Erro());

    QString erro;
    // Ids are re-pointed only when the taxpayers moved. When Contribuinte stays in the yearly
    // database, its repeated rows stay too and the references to them remain valid.
    const bool repontar = movidas.contains(QStringLiteral("contribuinte"));
    const QHash<qint64, qint64> duplicados =
        repontar ? MapaDuplicados(cn, false) : QHash<qint64, qint64>();
    // Built before the transaction starts; a failure here returns with the yearly tables
    // untouched.
    if (!duplicados.isEmpty() && !CriarTabelaDuplicados(cn, duplicados, &erro))
        return ResultadoSimples::Falha(erro);
    Executar(cn, QStringLiteral("PRAGMA foreign_keys = OFF"));
    {
        TTransacao limpeza(cn);
        if (!limpeza.Inicio()) {
            erro = limpeza.Inicio().Erro();
        } else {
            if (repontar)
                RepontarNoBancoAnual(cn, duplicados, movidas);
            TExecutorScript e1(cn);
            const TResultadoScript a = e1.Executar(apaga.Valor());
            TExecutorScript e2(cn);
            // When the drops were interrupted the renames do not run, and b takes the result of a
            // so that both can be tested together.
            const TResultadoScript b = a.FInterrompido ? a : e2.Executar(renomeia.Valor());
            if (a.FInterrompido || b.FInterrompido) {
                erro = a.FInterrompido ? a.FPrimeiroErro : b.FPrimeiroErro;
            } else {
                const ResultadoSimples ok = limpeza.Confirmar();
                if (!ok)
                    erro = ok.Erro();
            }
            // Undoes the re-pointed ids along with the drops and renames, so the database is again
            // as the copy read it and a later start can compare it with the administration one.
            if (!erro.isEmpty())
                limpeza.Desfazer();
        }
    }
    // Reached on success and on failure alike, so the connection gets its foreign key checks back
    // either way.
    Executar(cn, QStringLiteral("PRAGMA foreign_keys = ON"));
    ApagarTabelaDuplicados(cn);
    if (!erro.isEmpty())
        return ResultadoSimples::Falha(erro);
    return ResultadoSimples();
}

// The registry tables that the clean-up of the yearly database drops or renames.
QStringList TabelasDaLimpeza()
{
    // The names come out in the spelling and order of TabelasImportacaoAdm, not of the scripts,
    // because RetomarLimpeza looks them up by exact text in a walk over that same list.
    QStringList r;
    QSet<QString> daLimpeza;
    for (const char* nome : {"FDScriptApagaTabelas", "FDScriptRenomeiaTabelas"}) {
        const Resultado<TScriptSql> s = Tdm::Script(QString::fromLatin1(nome));
        // A script that cannot be loaded adds no names here; LimparBancoAnual reports that failure
        // if it gets that far.
        if (!s)
            continue;
        static const QRegularExpression tabela(
            QStringLiteral("^\\s*(?:DROP|ALTER)\\s+TABLE\\s+\"?(\\w+)\"?"),
            QRegularExpression::CaseInsensitiveOption);
        for (const TPassoScript& p : s.Valor().Passos(s.Valor().Itens().value(0))) {
            const QRegularExpressionMatch m = tabela.match(p.FTexto);
            if (m.hasMatch())
                daLimpeza.insert(m.captured(1).toLower());
        }
    }
    // A table named by a script but not part of the move is left out, since it says nothing about
    // an unfinished move.
    for (const QString& t : TabelasImportacaoAdm()) {
        if (daLimpeza.contains(t.toLower()))
            r.append(t);
    }
    return r;
}

// How many rows of the yearly table are not in the administration database (attached as
// "adm"), as the copy put them there: the same key and the same values, taking into account
// what the copy changes (a repeated taxpayer's rows point at the one kept, the taxpayer's CPF
// is trimmed and its name and dates rewritten, an empty note becomes "a" and a repeated
// taxpayer's note joins the kept one's). -1 when the table cannot be compared.
qint64 LinhasForaDoBancoAdm(const QSqlDatabase& cn, const QString& tabela, bool comDuplicados)
{
    const bool contribuinte =
        tabela.compare(QLatin1String("Contribuinte"), Qt::CaseInsensitive) == 0;
    const bool anotacao = tabela.compare(QLatin1String("Anotacao"), Qt::CaseInsensitive) == 0;
    QString chave;
    QSqlQuery info(cn);
    // Besides the columns, this finds the primary key; pk is above zero for each column that
    // belongs to it.
    info.prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(?) ORDER BY cid"));
    info.addBindValue(tabela);
    QStringList colunas;
    int chaves = 0;
    if (!info.exec())
        return -1;
    while (info.next()) {
        colunas.append(info.value(0).toString());
        if (info.value(1).toInt() > 0) {
            ++chaves;
            chave = info.value(0).toString();
        }
    }
    QStringList destino;
    {
        QSqlQuery d(cn);
        // The second argument names the attached schema, since the yearly table has the same name.
        d.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'adm')"));
        d.addBindValue(tabela);
        if (!d.exec())
            return -1;
        while (d.next())
            destino.append(d.value(0).toString());
    }
    // Rows are matched through a single key column. A table with no primary key, or with a
    // compound one, cannot be compared and so stays in the yearly database.
    if (chaves != 1 || colunas.isEmpty() || !Contem(destino, chave))
        return -1;

    // Gives the yearly value as the copy would have stored it. With 14 -> 10 in the duplicate
    // table, a yearly 14 is looked for as 10; without repetitions the column is used as it is.
    const auto mapeado = [&](const QString& coluna) {
        const QString y = QStringLiteral("y.") + Aspas(coluna);
        if (!comDuplicados || !Contem(COLUNAS_CONTRIBUINTE, coluna))
            return y;
        return QStringLiteral("coalesce((SELECT Novo FROM temp.DuplicadosImportacao WHERE "
                              "Velho = %1), %1)")
            .arg(y);
    };
    QStringList condicoes{QStringLiteral("a.") + Aspas(chave) + QStringLiteral(" = ")
                          + mapeado(chave)};
    for (const QString& c : std::as_const(colunas)) {
        if (c.compare(chave, Qt::CaseInsensitive) == 0)
            continue;
        // The copy refuses a table with a column that has no destination, so such a table cannot
        // have been moved.
        if (!Contem(destino, c))
            return -1;
        const QString a = QStringLiteral("a.") + Aspas(c);
        // The copy rewrites these values, so a difference in them would not mean that the row is
        // absent. They are left out, and the row is judged by its key and the other columns.
        if (contribuinte
            && (Contem(DATAS_CONTRIBUINTE, c)
                || c.compare(QLatin1String("Nome"), Qt::CaseInsensitive) == 0))
            continue;
        // The copy stored the CPF trimmed, so the yearly one is trimmed before comparing. IS,
        // unlike =, also lets a NULL match a NULL.
        if (contribuinte && c.compare(QLatin1String("Cpf"), Qt::CaseInsensitive) == 0) {
            condicoes.append(a + QStringLiteral(" IS trim(y.") + Aspas(c) + QLatin1Char(')'));
            continue;
        }
        // The text may have become "a" or been joined to another note, so only the other columns
        // of the note are compared.
        if (anotacao && c.compare(QLatin1String("Anotacao"), Qt::CaseInsensitive) == 0)
            continue;
        condicoes.append(a + QStringLiteral(" IS ") + mapeado(c));
    }
    // The roles are the reverse of the copy's: here main is the yearly database, and adm is the
    // attached one where a matching row is looked for.
    QString sql = QStringLiteral("SELECT count(*) FROM main.") + Aspas(tabela)
                  + QStringLiteral(" y WHERE NOT EXISTS (SELECT 1 FROM adm.") + Aspas(tabela)
                  + QStringLiteral(" a WHERE ") + condicoes.join(QStringLiteral(" AND "))
                  + QLatin1Char(')');
    // Repeated taxpayers were left out by the copy on purpose, so their absence is not counted as
    // a row that failed to arrive.
    if (contribuinte && comDuplicados)
        sql += QStringLiteral(" AND y.rowid NOT IN (SELECT Velho FROM temp.DuplicadosImportacao)");
    QSqlQuery q(cn);
    // A failed comparison must not look like zero rows missing, which would let the table be
    // dropped; -1 keeps it.
    if (!q.exec(sql) || !q.next()) {
        Log(QStringLiteral("Tabela ") + tabela + QStringLiteral(" não comparada"),
            Tdm::MensagemErro(q.lastError(), cn));
        return -1;
    }
    return q.value(0).toLongLong();
}

// A start after a move that stopped between the commit of the administration database and the
// clean-up of the yearly one (a power cut, the program killed) finds registry tables still in the
// yearly database. Those whose rows are all in the administration database are dropped now, as
// the move would have done; the others stay, as they were not moved.
void RetomarLimpeza(const QSqlDatabase& cn, const QString& caminhoAdm)
{
    QStringList restantes;
    for (const QString& t : TabelasDaLimpeza()) {
        if (TabelaExiste(cn, t))
            restantes.append(t);
    }
    // The usual start ends here, before any database is attached or any table compared.
    if (restantes.isEmpty())
        return;

    const QHash<qint64, qint64> duplicados = MapaDuplicados(cn, false);
    QString erro;
    if (!CriarTabelaDuplicados(cn, duplicados, &erro)) {
        Log(QStringLiteral("Limpeza do banco do ano não retomada"), erro);
        return;
    }
    // The administration database is attached to the yearly connection, so that a single query
    // sees both sides of the comparison.
    QSqlQuery anexar(cn);
    anexar.prepare(QStringLiteral("ATTACH DATABASE ? AS adm"));
    anexar.addBindValue(caminhoAdm);
    if (!anexar.exec()) {
        Log(QStringLiteral("Limpeza do banco do ano não retomada"),
            Tdm::MensagemErro(anexar.lastError(), cn));
        ApagarTabelaDuplicados(cn);
        return;
    }
    // Every table of the move still in the yearly database is compared (the ones the clean-up
    // leaves in place too: what was copied is not re-pointed there, as in the move).
    QSet<QString> movidas, manter;
    QStringList detalhes, lista;
    // Honorario is passed over as in the import, which never copies it; the loop after the
    // comparison then puts it among the tables to keep.
    for (const QString& t : TabelasImportacaoAdm()) {
        if (t.compare(QLatin1String("Honorario"), Qt::CaseInsensitive) == 0
            || !TabelaExiste(cn, t))
            continue;
        // Zero is the only answer that proves the table was moved. A positive count or -1 puts it
        // in manter, and the log tells the two cases apart.
        const qint64 fora = LinhasForaDoBancoAdm(cn, t, !duplicados.isEmpty());
        if (fora == 0) {
            movidas.insert(t.toLower());
            if (restantes.contains(t))
                lista.append(t);
            continue;
        }
        manter.insert(t.toLower());
        if (restantes.contains(t))
            detalhes.append(fora < 0 ? t + QStringLiteral(" (não comparada)")
                                     : QStringLiteral("%1 (%2 linha(s) fora do banco de "
                                                      "administração)")
                                           .arg(t)
                                           .arg(fora));
    }
    // The comparison is over, and a database cannot be detached inside the transaction that
    // LimparBancoAnual is about to start. That function also builds its own duplicate table, so
    // this one can go.
    Executar(cn, QStringLiteral("DETACH DATABASE adm"));
    ApagarTabelaDuplicados(cn);
    // None of the tables still waiting for the clean-up was found whole on the other side, so
    // there is nothing to resume.
    if (lista.isEmpty())
        return;
    // Every table the move did not take stays as well.
    for (const QString& t : TabelasImportacaoAdm()) {
        if (!movidas.contains(t.toLower()))
            manter.insert(t.toLower());
    }
    const QString ficam = detalhes.isEmpty()
                              ? QString()
                              : QStringLiteral("; ficam: ") + detalhes.join(QStringLiteral(", "));
    Log(QStringLiteral("Limpeza do banco do ano retomada"),
        lista.join(QStringLiteral(", ")) + ficam);
    // The same clean-up as after a normal move, with the same rollback on error; after a failure
    // the tables are still there and the next start tries again.
    const ResultadoSimples r = LimparBancoAnual(cn, movidas, manter);
    if (!r)
        Log(QStringLiteral("Limpeza do banco do ano desfeita"), r.Erro());
    else
        Log(QStringLiteral("Tabelas movidas para o banco de administração"),
            lista.join(QStringLiteral(", ")));
}

// The temporary files of a creation of the administration database that a stopped start left
// beside it (its name, a creation mark and ".criando"); only ours, and only those older than this
// program, so a creation running elsewhere right now is left alone.
void RemoverCriacoesInterrompidas(const QString& caminho)
{
    const QFileInfo info(caminho);
    // The file name is escaped because its points would otherwise match any character. After it
    // come twelve hexadecimal digits, ".criando" and possibly the suffix of a SQLite companion
    // file, as in ".0a1b2c3d4e5f.criando-wal".
    const QRegularExpression nome(
        QStringLiteral("^") + QRegularExpression::escape(info.fileName())
            + QStringLiteral("\\.[0-9a-f]{12}\\.criando(?:-journal|-wal|-shm)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList arquivos =
        QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : arquivos) {
        // A file changed at or after this program's start may belong to a creation still going on,
        // so it is passed over even when its name fits.
        if (!nome.match(f.fileName()).hasMatch()
            || f.lastModified().toMSecsSinceEpoch() >= INICIO_PROCESSO.toMSecsSinceEpoch())
            continue;
        // A file that cannot be removed is only logged; the start goes on.
        if (QFile::remove(f.absoluteFilePath()))
            Log(QStringLiteral("Arquivo temporário de criação interrompida apagado"),
                Nativo(f.absoluteFilePath()));
        else
            Log(QStringLiteral("Arquivo temporário de criação interrompida não apagado"),
                Nativo(f.absoluteFilePath()));
    }
}

// A database with no table at all: a new file, or one whose creation never finished.
Resultado<bool> SemTabelas(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // A file that exists but holds no schema gives zero, so ImportaDadosBancoAdm treats it like a
    // new one. A failed query is an error, not an empty database.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
        return Resultado<bool>::Falha(Tdm::MensagemErro(q.lastError(), db));
    return q.value(0).toInt() == 0;
}

// Moves the file, overwriting one of the same name at the destination; the source goes only
// after the destination is complete.
ResultadoSimples Mover(const QString& de, const QString& para)
{
    QFile f(de);
    QString erro;
    // From here an empty erro means success, so a failed write that brings no message gets a
    // general one; without it the source would be deleted after a write that did not happen.
    if (!f.open(QIODevice::ReadOnly))
        erro = f.errorString();
    else if (const ResultadoSimples gravacao = GravarArquivoAtomico(para, f.readAll()); !gravacao)
        erro = gravacao.Erro().isEmpty() ? QStringLiteral("falha na gravação") : gravacao.Erro();
    // Closed before the removal, since Windows does not normally delete a file that is still open.
    f.close();
    // Tried only when the destination was written. If the removal fails both copies exist, and the
    // failure is reported.
    if (erro.isEmpty() && !QFile::remove(de))
        erro = QStringLiteral("o arquivo de origem não pôde ser apagado");
    if (!erro.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível mover o arquivo \"%1\" "
                                                      "para \"%2\": %3")
                                           .arg(Nativo(de), Nativo(para), erro));
    return ResultadoSimples();
}

QStringList Arquivos(const QString& pasta)
{
    // Gives a fixed list of names, so the callers can move files out of the folder while walking
    // it. Subfolders are not included; hidden and system files are.
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}   // namespace

// The one list behind the whole move: it gives the order of the copy, limits the clean-up names in
// TabelasDaLimpeza and drives the comparison in RetomarLimpeza. Honorario is in it, but both the
// import and the comparison pass over it.
const QStringList& TabelasImportacaoAdm()
{
    static const QStringList t = {QStringLiteral("Agenda"),
                                  QStringLiteral("Bancos"),
                                  QStringLiteral("Grupo"),
                                  QStringLiteral("Contribuinte"),
                                  QStringLiteral("Historico"),
                                  QStringLiteral("Honorario"),
                                  QStringLiteral("Pendencia"),
                                  QStringLiteral("Preco"),
                                  QStringLiteral("PrecoGrupoContrib"),
                                  QStringLiteral("Protocolo"),
                                  QStringLiteral("ProtocoloItem"),
                                  QStringLiteral("TiposPagto"),
                                  QStringLiteral("Anotacao"),
                                  QStringLiteral("AnaliseCaixa"),
                                  QStringLiteral("Outros"),
                                  QStringLiteral("ParametrosSistema")};
    return t;
}

// Copies the listed tables one by one and sorts their names into copied, not copied and absent. It
// neither begins nor commits a transaction of its own: the caller decides whether the result
// stays, and must use FCopiadas and FNaoCopiadas to choose what may leave the yearly database.
TResultadoImportacao ImportarTabelas(const TExercicio& exercicio, const QString& origem,
                                     const QString& destino, const QStringList& tabelas,
                                     const TFalhaImportacao& falha)
{
    TResultadoImportacao r;
    Tdm& d = exercicio.Dados();
    const Resultado<QSqlDatabase> cn = exercicio.AbrirBanco();
    const Resultado<QSqlDatabase> adm = d.Abrir(EConexao::fdcFiscorCfg);
    if (!cn || !adm) {
        r.FErro = !cn ? cn.Erro() : adm.Erro();
        Log(QStringLiteral("Importação não iniciada"), r.FErro);
        return r;
    }
    Log(QStringLiteral("Início da importação das tabelas"),
        Nativo(origem) + QStringLiteral(">>") + Nativo(destino));
    // Without effect when the caller already has a transaction open; ImportaDadosBancoAdm
    // therefore turns the checks off before beginning its own.
    Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = OFF"));
    const QHash<qint64, qint64> duplicados = MapaDuplicados(cn.Valor(), true);
    // The yearly database read from the administration connection too, so that a table can be
    // copied in one statement: attached by the caller before its transaction, or here.
    bool anexado = Anexada(adm.Valor());
    // Remembers who attached the database, so that one attached by the caller is left for the
    // caller to detach.
    bool anexouAqui = false;
    if (!anexado) {
        QSqlQuery anexar(adm.Valor());
        anexar.prepare(QStringLiteral("ATTACH DATABASE ? AS anual"));
        anexar.addBindValue(Tdm::CaminhoDe(cn.Valor()));
        // A refused attach is not an error: the tables then go row by row through the two
        // connections.
        anexado = anexouAqui = anexar.exec();
    }
    // The one-statement copy reads the duplicates from this table. Without it the row loop is
    // used, which looks them up in the map in memory.
    if (anexado && !CriarTabelaDuplicados(adm.Valor(), duplicados, nullptr))
        anexado = false;
    for (const QString& tabela : tabelas) {
        // After an error the remaining tables are not tried, but those that exist are listed as
        // not copied, so the clean-up leaves them where they are.
        if (!r.FErro.isEmpty()) {
            if (TabelaExiste(cn.Valor(), tabela))
                r.FNaoCopiadas.append(tabela);
            continue;
        }
        if (tabela.compare(QLatin1String("Honorario"), Qt::CaseInsensitive) == 0)
            continue;
        // A yearly database without one of the tables is normal, so this is noted apart and does
        // not stop the import.
        if (!TabelaExiste(cn.Valor(), tabela)) {
            r.FAusentes.append(tabela);
            continue;
        }
        // The caller may pass a function that returns an error text for a table; a text that is
        // not empty stops the import as a real failure before that table would.
        const QString injetada = falha ? falha(tabela) : QString();
        if (!injetada.isEmpty()) {
            r.FErro = injetada;
            r.FNaoCopiadas.append(tabela);
            continue;
        }
        // A table not copied whole leaves FErro empty, so the loop goes on with the next one. A
        // stop has set it, and the test at the top of the loop catches it.
        switch (CopiarTabela(cn.Valor(), adm.Valor(), tabela, duplicados, anexado, r)) {
        case ECopiaTabela::Inteira: r.FCopiadas.append(tabela); break;
        case ECopiaTabela::NaoInteira:
        case ECopiaTabela::Parada: r.FNaoCopiadas.append(tabela); break;
        }
    }
    if (!r.FErro.isEmpty())
        Log(QStringLiteral("Importação interrompida; tabelas não copiadas: ")
                + r.FNaoCopiadas.join(QStringLiteral(", ")),
            r.FErro);
    ApagarTabelaDuplicados(adm.Valor());
    // Detaches only what was attached in this call; the caller's own attachment lasts until its
    // transaction is over.
    if (anexouAqui)
        Executar(adm.Valor(), QStringLiteral("DETACH DATABASE anual"));
    Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = ON"));
    return r;
}

// A database with no tables gets its schema and the yearly rows in one transaction, and the yearly
// tables are cleaned up after the commit. One that already has tables gets no copy, only the
// resumption of an unfinished clean-up. The folders are organised last in both cases. A table that
// could not be copied does not make the start fail: it stays in the yearly database and the log
// tells why.
ResultadoSimples ImportaDadosBancoAdm(const TExercicio& exercicio, const TFalhaImportacao& falha)
{
    Tdm& d = exercicio.Dados();
    const QString pasta = JuntarCaminho({RaizInstalacao(), QStringLiteral("Fiscor")});
    if (!QDir().mkpath(ResolverCaminho(pasta)))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(Nativo(pasta)));
    const QString caminho = Tdm::CaminhoBancoAdm();
    // Done before a new creation begins, so the leftovers of stopped ones do not pile up beside
    // the database.
    RemoverCriacoesInterrompidas(caminho);
    if (!QFileInfo::exists(caminho)) {
        // An empty file: the schema comes below, in the same transaction as the registry.
        const Resultado<TScriptSql> vazio = TScriptSql::DeTexto(
            QStringLiteral("BancoAdmVazio"), QStringLiteral("--! item: Principal\nSELECT 1;\n"));
        if (!vazio)
            return ResultadoSimples::Falha(vazio.Erro());
        const ResultadoSimples criado = d.CriarBanco(caminho, vazio.Valor());
        // A failed creation is accepted when the file is there after all, as when another
        // workstation made it in between.
        if (!criado && !QFileInfo::exists(caminho))
            return criado;
    }

    // A connection held from before is closed, so that the next opening is on the file as it
    // stands now.
    d.Fechar(EConexao::fdcFiscorCfg);
    const Resultado<QSqlDatabase> adm = d.Abrir(EConexao::fdcFiscorCfg);
    if (!adm)
        return ResultadoSimples::Falha(adm.Erro());
    // The choice rests on the content, not on whether the file exists: a start that stopped before
    // the commit leaves a file without tables, and the next one does the whole creation again.
    const Resultado<bool> novo = SemTabelas(adm.Valor());
    if (!novo)
        return ResultadoSimples::Falha(novo.Erro());

    if (novo.Valor()) {
        const Resultado<QSqlDatabase> cn = exercicio.AbrirBanco();
        if (!cn) {
            Log(QStringLiteral("Banco de administração não criado"), cn.Erro());
            return ResultadoSimples::Falha(cn.Erro());
        }
        const QString origem = Tdm::CaminhoDe(cn.Valor());
        TResultadoImportacao r;
        // Becomes true only after the commit, because the clean-up drops rows that until then
        // exist for certain only in the yearly database.
        bool limpar = false;
        {
            // Must come before the transaction, in which SQLite ignores it. The ways out of this
            // block after it turn the checks on again.
            Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = OFF"));
            // Attached before the transaction, which refuses it once begun.
            QSqlQuery anexar(adm.Valor());
            anexar.prepare(QStringLiteral("ATTACH DATABASE ? AS anual"));
            anexar.addBindValue(origem);
            const bool anexou = anexar.exec();
            // Declared before the transaction object and so destroyed after it: the detach runs
            // once the transaction is over, on the early returns too. SQLite refuses to detach
            // inside one.
            const auto desanexar = qScopeGuard([&adm, anexou] {
                if (anexou)
                    Executar(adm.Valor(), QStringLiteral("DETACH DATABASE anual"));
            });
            TTransacao transacao(adm.Valor());
            if (!transacao.Inicio()) {
                Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = ON"));
                Log(QStringLiteral("Banco de administração não criado"),
                    transacao.Inicio().Erro());
                return transacao.Inicio();
            }
            // Another workstation may have made it while this one waited.
            const Resultado<bool> aindaNovo = SemTabelas(adm.Valor());
            // Asked again now that the transaction is held. If the answer is an error or there are
            // tables by now, this start changes nothing and goes on without copying.
            if (aindaNovo && aindaNovo.Valor()) {
                const TResultadoScript criacao =
                    d.ExecutarScript(adm.Valor(), QStringLiteral("FDScriptFiscorAdm"));
                if (!criacao.Ok()) {
                    transacao.Desfazer();
                    Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = ON"));
                    const QString erro = QStringLiteral("Não foi possível criar a estrutura do "
                                                        "banco de administração: ")
                                         + criacao.FPrimeiroErro;
                    Log(QStringLiteral("Banco de administração não criado"), erro);
                    return ResultadoSimples::Falha(erro);
                }
                // A failure inside the import is not tested here. The tables it lists as not
                // copied stay in the yearly database, and those copied whole are committed with
                // the schema.
                r = ImportarTabelas(exercicio, origem, caminho, TabelasImportacaoAdm(), falha);
                // Runs after the rows are in and before the commit, so its changes belong to the
                // same transaction.
                d.ExecutarScript(adm.Valor(), QStringLiteral("FDScriptRenProtocolo"));
                // Schema and rows become visible together; stopping before this point leaves a
                // database without tables, which the next start takes as new.
                const ResultadoSimples ok = transacao.Confirmar();
                if (!ok) {
                    Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = ON"));
                    Log(QStringLiteral("Banco de administração não criado"), ok.Erro());
                    return ok;
                }
                Log(QStringLiteral("Banco de administração criado"), Nativo(caminho));
                limpar = true;
            } else {
                transacao.Desfazer();   // made elsewhere meanwhile: nothing to do here
            }
            Executar(adm.Valor(), QStringLiteral("PRAGMA foreign_keys = ON"));
        }

        if (limpar) {
            // Clean-up of the yearly database: only what was copied whole goes.
            QSet<QString> manter, movidas;
            // LimparBancoAnual compares names in lower case, so both sets are filled that way.
            for (const QString& t : std::as_const(r.FNaoCopiadas))
                manter.insert(t.toLower());
            for (const QString& t : std::as_const(r.FCopiadas))
                movidas.insert(t.toLower());
            // A failure is logged and not returned: the rows are already committed on the other
            // side, and the next start finds the remaining tables and resumes through
            // RetomarLimpeza.
            const ResultadoSimples limpo = LimparBancoAnual(cn.Valor(), movidas, manter);
            if (!limpo)
                Log(QStringLiteral("Limpeza do banco do ano desfeita"), limpo.Erro());
            else
                Log(QStringLiteral("Tabelas movidas para o banco de administração"),
                    r.FCopiadas.join(QStringLiteral(", ")));
        }
    } else {
        // Here the yearly database is needed only to look for an unfinished clean-up, so failing
        // to open it is logged and the start goes on, while in the creation above it is an error.
        const Resultado<QSqlDatabase> cn = exercicio.AbrirBanco();
        if (cn)
            RetomarLimpeza(cn.Valor(), caminho);
        else
            Log(QStringLiteral("Limpeza do banco do ano não verificada"), cn.Erro());
    }

    // A file that cannot be moved does not stop the start; the error is logged.
    const ResultadoSimples org = OrganizaDiretorios();
    if (!org)
        Log(QStringLiteral("OrganizaDiretorios"), org.Erro());
    // Reached only when the administration database is open and has its tables, whether made now
    // or found ready.
    d.ApontarRegistroParaAdministracao();
    return ResultadoSimples();
}

// Files are moved only on Windows; elsewhere this succeeds without touching anything.
ResultadoSimples OrganizaDiretorios()
{
#ifdef Q_OS_WIN
    return detail::OrganizaDiretoriosEm(RaizInstalacao());
#else
    return ResultadoSimples();
#endif
}

namespace detail {

// Empties the "2025" folder in three steps: its two programs are deleted, its other files go to
// the root, and the loose files of Dados go to Modelos. The first failure returns at once. What
// was moved is no longer in the source folder, so a repeated call carries on with what is left.
ResultadoSimples OrganizaDiretoriosEm(const QString& raiz)
{
    const QString ano = ResolverCaminho(JuntarCaminho({raiz, QStringLiteral("2025")}));
    // Without the folder there is nothing to organise, which counts as success.
    if (!QFileInfo(ano).isDir())
        return ResultadoSimples();
    // Deleted before the loop below, which would otherwise move them to the root over programs of
    // the same name.
    for (const char* exe : {"Fiscor.exe", "FiscorV25.exe"}) {
        const QString c = ResolverCaminho(JuntarCaminho({ano, QLatin1String(exe)}));
        if (QFileInfo(c).isFile() && !QFile::remove(c))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível apagar o arquivo \"%1\".").arg(Nativo(c)));
    }
    for (const QString& nome : Arquivos(ano)) {
        // This file is neither moved nor deleted; it stays in the year's folder.
        if (nome.compare(QLatin1String("Fiscorv10.jar"), Qt::CaseInsensitive) == 0)
            continue;
        const QString para = ResolverCaminho(JuntarCaminho({raiz, nome}));
        // The office's settings at the root are never replaced by the year's copy.
        if (nome.compare(QLatin1String("FiscorCFG.ini"), Qt::CaseInsensitive) == 0
            && QFileInfo::exists(para)) {
            Log(QStringLiteral("FiscorCFG.ini mantido"), Nativo(para));
            continue;
        }
        // Replaces a file of the same name at the root, which is why the settings file was tested
        // first.
        const ResultadoSimples r = Mover(JuntarCaminho({ano, nome}), para);
        if (!r)
            return r;
    }
    const QString modelos = ResolverCaminho(JuntarCaminho({raiz, QStringLiteral("Modelos")}));
    // Succeeds when the folder is already there, so repeated runs pass.
    if (!QDir().mkpath(modelos))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(Nativo(modelos)));
    const QString dados = ResolverCaminho(JuntarCaminho({ano, QStringLiteral("Dados")}));
    // These stay in Dados; they are compared without regard to case, as Windows compares file
    // names.
    static const QStringList ficam = {
        QStringLiteral("Dimensoes.dat"),  QStringLiteral("Contribuinte.html"),
        QStringLiteral("Grupo.html"),     QStringLiteral("Logo.png"),
        QStringLiteral("Logo_email.png"), QStringLiteral("bancos.txt")};
    for (const QString& nome : Arquivos(dados)) {
        // The database and its companions (journal, temporary copies) never leave the folder.
        if (Contem(ficam, nome)
            || nome.startsWith(QLatin1String("Fiscor.adb"), Qt::CaseInsensitive))
            continue;
        // Whatever is not on the list and does not begin with the database's name goes to Modelos,
        // over a file of the same name there.
        const ResultadoSimples r =
            Mover(JuntarCaminho({dados, nome}), ResolverCaminho(JuntarCaminho({modelos, nome})));
        if (!r)
            return r;
    }
    return ResultadoSimples();
}

}   // namespace detail
