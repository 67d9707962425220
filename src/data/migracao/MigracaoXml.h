#pragma once
// What the migration steps of the legacy XML stores share: loading a store with an error that
// says where, attribute reads that fail by name, and parameterised insertions.

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <pugixml.hpp>

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace migracao {

// An error that ends a migration step (or, escaping it, the whole migration).
struct TErroMigracao
{
    QString FMensagem;
};

// The routine of the driver's log lines.
inline const QString ROTINA_MIGRACAO = QStringLiteral("Migração");

// A value read strictly; its failure becomes the row's error.
template <typename T>
T Exigir(const Resultado<T>& r)
{
    if (!r)
        throw TErroMigracao{r.Erro()};
    return r.Valor();
}

// A count as text.
QString Num(qsizetype n);

// A taxpayer of the yearly database: its registry id and CPF.
struct TContribuinteLinha
{
    qint64 FId = 0;
    QString FCpf;
};
// Every taxpayer of the yearly database, by CPF; throws TErroMigracao when it cannot be read.
QList<TContribuinteLinha> Contribuintes(const QSqlDatabase& db);
// The registry id of a taxpayer of the yearly database, by CPF or by id; 0 when not there.
qint64 Procurar(const QSqlDatabase& db, const QString& coluna, const QVariant& valor);

// A legacy store loaded for reading; the bytes of the file are kept.
class TXmlLegado
{
public:
    // Loads the file; throws TErroMigracao (file, and byte offset of a malformed document).
    void Carregar(const QString& caminho);
    pugi::xml_node Raiz() const { return FDoc.document_element(); }
    const QByteArray& Bytes() const { return FBytes; }

private:
    pugi::xml_document FDoc;
    QByteArray FBytes;
};

// The value of attribute `nome`; throws TErroMigracao naming the attribute and the element.
QString Atributo(const pugi::xml_node& no, const char* nome);
// The first child element named `nome` (a null node when absent).
pugi::xml_node Filho(const pugi::xml_node& no, const char* nome);
// The child elements, in document order.
QList<pugi::xml_node> Filhos(const pugi::xml_node& no);

// "N" exactly is 0, any other text 1; "false" exactly is 0, any other text 1.
int FlagSN(const QString& v);
int FlagFalse(const QString& v);
// A text column that takes NULL for an empty value.
QVariant TextoOuNulo(const QString& v);

struct TColuna
{
    QString FNome;
    QVariant FValor;
};

// The path with the platform's separators, for log details.
QString Nativo(const QString& caminho);
// <year folder>/Dados/nome as the log details spell it (the name as given).
QString DetalheDados(const QString& pastaAno, const QString& nome);
// The number of rows of a table, as text ("?" when it cannot be counted).
QString ContarLinhas(const QSqlDatabase& banco, const QString& tabela);

// "INSERT INTO tabela (a, b) VALUES (?, ?)": the statement logged; values are bound.
QString TextoInsert(const QString& tabela, const QList<TColuna>& colunas);
// Runs the insertion with the values bound; empty on success, else the database's message.
QString Inserir(const QSqlDatabase& banco, const QString& tabela, const QList<TColuna>& colunas);

}   // namespace migracao
