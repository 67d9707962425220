#pragma once
// Statements, transactions and a read cursor on the administration database, for the data-access
// classes of the price tables and payment types. Values always travel as bound parameters.

#include <platform/Resultado.h>

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

class Tdm;

class TDAO
{
public:
    // Statements on the administration database of `dados`.
    explicit TDAO(Tdm& dados) : FDados(&dados) {}

    // Transactions of the administration connection, shared by every TDAO: a transaction begun
    // through one covers the statements of all until its Commit or Rollback.
    ResultadoSimples BeginTran();
    ResultadoSimples Commit();
    void Rollback();

    // Runs `comando` with its named parameters (":nome" -> valor); `abrir` keeps the rows of a
    // query for the cursor. A failure carries the database's text and is logged.
    ResultadoSimples Comando(const QString& comando, const QVariantMap& valores, bool abrir);
    ResultadoSimples Select(const QString& comando, const QVariantMap& valores = {});
    ResultadoSimples Insert(const QString& comando, const QVariantMap& valores = {});
    // Both refuse, running nothing, a command without a where clause.
    ResultadoSimples Update(const QString& comando, const QVariantMap& valores = {});
    ResultadoSimples Delete(const QString& comando, const QVariantMap& valores = {});

    // The id of the row inserted last on the administration connection.
    qint64 UltimoId() const { return FUltimoId; }
    int LinhasAfetadas() const { return FAfetadas; }

    int Count() const { return static_cast<int>(FLinhas.size()); }
    bool Eof() const { return FPos >= Count(); }
    void First() { FPos = 0; }
    void Last() { FPos = Count() > 0 ? Count() - 1 : 0; }
    void Next()
    {
        if (FPos < Count())
            ++FPos;
    }
    void Prior()
    {
        if (FPos > 0)
            --FPos;
    }
    // The named field of the current record; an invalid QVariant past the end or for a name
    // the result does not have.
    QVariant FieldByName(const QString& campo) const;
    // Moves to the first record whose field equals `valor` exactly.
    bool Locate(const QString& campo, const QVariant& valor);

private:
    Tdm* FDados;
    std::vector<QSqlRecord> FLinhas;
    int FPos = 0;
    qint64 FUltimoId = 0;
    int FAfetadas = 0;
};
