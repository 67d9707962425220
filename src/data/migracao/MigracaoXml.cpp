// Loading, reading and inserting for the migration of the legacy XML stores.

#include "MigracaoXml.h"

#include <data/Tdm.h>

#include <common/ModeloAno.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace migracao {

// Loads a legacy XML store into a pugixml document, reads its nodes strictly or leniently, and
// writes rows through parameterised SQL. Carregar has to succeed before Raiz or Bytes give
// anything useful. Carregar, Atributo, Contribuintes and Procurar report failure by throwing
// TErroMigracao, whereas Inserir hands back the database's message and ContarLinhas a "?", so
// their callers must look at the result.
void TXmlLegado::Carregar(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroMigracao{QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                .arg(QDir::toNativeSeparators(caminho), f.errorString())};
    // load_buffer parses its own copy of the buffer, so FBytes stays exactly as read from disk.
    FBytes = f.readAll();
    const pugi::xml_parse_result r =
        FDoc.load_buffer(FBytes.constData(), size_t(FBytes.size()), pugi::parse_default);
    if (!r)
        throw TErroMigracao{
            QStringLiteral("O arquivo \"%1\" não é um XML válido: %2 (byte %3)")
                .arg(QDir::toNativeSeparators(caminho), QString::fromUtf8(r.description()))
                .arg(qint64(r.offset))};
    if (!FDoc.document_element())
        throw TErroMigracao{QStringLiteral("O arquivo \"%1\" não tem elemento raiz.")
                                .arg(QDir::toNativeSeparators(caminho))};
}

QString Atributo(const pugi::xml_node& no, const char* nome)
{
    const pugi::xml_attribute a = no.attribute(nome);
    if (!a) {
        // A null node has an empty name, so the message says "(ausente)" instead. This lets a
        // caller pass the result of Filho straight in without testing it.
        const QString elemento = no ? QString::fromUtf8(no.name()) : QStringLiteral("(ausente)");
        throw TErroMigracao{QStringLiteral("O atributo \"%1\" não foi encontrado no elemento "
                                           "\"%2\".")
                                .arg(QString::fromUtf8(nome), elemento)};
    }
    return QString::fromUtf8(a.value());
}

pugi::xml_node Filho(const pugi::xml_node& no, const char* nome)
{
    // pugixml accepts child on a null node and returns another null node, so lookups can be
    // chained.
    return no.child(nome);
}

QList<pugi::xml_node> Filhos(const pugi::xml_node& no)
{
    QList<pugi::xml_node> r;
    for (const pugi::xml_node& f : no.children()) {
        // Text between elements is also a child node: <a/>texto<b/> yields two entries, not three.
        if (f.type() == pugi::node_element)
            r << f;
    }
    return r;
}

int FlagSN(const QString& v)
{
    // The comparison is exact: "n", "S" and an empty text all give 1.
    return v == QLatin1String("N") ? 0 : 1;
}

int FlagFalse(const QString& v)
{
    return v == QLatin1String("false") ? 0 : 1;
}

QVariant TextoOuNulo(const QString& v)
{
    // An invalid QVariant is bound as NULL.
    return v.isEmpty() ? QVariant() : QVariant(v);
}

QString Nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

QString DetalheDados(const QString& pastaAno, const QString& nome)
{
    return Nativo(JuntarCaminho({pastaAno, QStringLiteral("Dados"), nome}));
}

QString ContarLinhas(const QSqlDatabase& banco, const QString& tabela)
{
    QSqlQuery q(banco);
    // A table name cannot be a bound parameter, so it goes into the text and must be a name fixed
    // by the program.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) || !q.next())
        return QStringLiteral("?");
    return q.value(0).toString();
}

QString TextoInsert(const QString& tabela, const QList<TColuna>& colunas)
{
    QStringList nomes;
    QStringList marcas;
    // Names and marks grow in the same pass, keeping the nth "?" paired with the nth column.
    for (const TColuna& c : colunas) {
        nomes << c.FNome;
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString Inserir(const QSqlDatabase& banco, const QString& tabela, const QList<TColuna>& colunas)
{
    QSqlQuery q(banco);
    if (!q.prepare(TextoInsert(tabela, colunas)))
        return Tdm::MensagemErro(q.lastError(), banco);
    // Positional binding: the order must be the one TextoInsert used for the same list.
    for (const TColuna& c : colunas)
        q.addBindValue(c.FValor);
    if (!q.exec())
        return Tdm::MensagemErro(q.lastError(), banco);
    return {};
}

QString Num(qsizetype n)
{
    return QString::number(n);
}

QList<TContribuinteLinha> Contribuintes(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ContribuinteId, Cpf FROM Contribuinte ORDER BY Cpf")))
        throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
    QList<TContribuinteLinha> r;
    while (q.next())
        r << TContribuinteLinha{q.value(0).toLongLong(), q.value(1).toString()};
    return r;
}

qint64 Procurar(const QSqlDatabase& db, const QString& coluna, const QVariant& valor)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE ") + coluna
              + QStringLiteral(" = ?"));
    q.addBindValue(valor);
    if (!q.exec())
        throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
    // Only the first match is read, and 0 stands for no match, so a real id must never be 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

}   // namespace migracao
