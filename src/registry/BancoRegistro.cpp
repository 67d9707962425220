/*
 * Carries the registry's SQL to the right database and converts dates and flags between their
 * stored and displayed forms. Each query helper opens its connection through TExercicio and ends
 * in Executar, so a failure at any stage comes back as a Resultado with its message.
 * ExecutarEmTransacao wraps the same path in a transaction.
 */
#include "BancoRegistro.h"

#include <common/Relogio.h>

#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <QDate>
#include <QDateTime>
#include <QSqlError>

namespace registro {

Resultado<QSqlDatabase> ConexaoRegistro(const TExercicio& exercicio)
{
    return exercicio.AbrirRegistro();
}

Resultado<QSqlDatabase> ConexaoAnual(const TExercicio& exercicio)
{
    return exercicio.AbrirBanco();
}

Resultado<QSqlQuery> Executar(const QSqlDatabase& banco, const QString& sql,
                              const QVariantList& valores)
{
    QSqlQuery q(banco);
    // Rows can be read only once, from first to last; callers cannot step back in the result.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), banco));
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), banco));
    return q;
}

namespace {

// Passes on the error of a connection that did not open, so callers need a single check.
Resultado<QSqlQuery> ExecutarEm(const Resultado<QSqlDatabase>& banco, const QString& sql,
                                const QVariantList& valores)
{
    if (!banco)
        return Resultado<QSqlQuery>::Falha(banco.Erro());
    return Executar(banco.Valor(), sql, valores);
}

}   // namespace

Resultado<QSqlQuery> ConsultarRegistro(const TExercicio& exercicio, const QString& sql,
                                       const QVariantList& valores)
{
    return ExecutarEm(ConexaoRegistro(exercicio), sql, valores);
}

Resultado<QSqlQuery> ConsultarAnual(const TExercicio& exercicio, const QString& sql,
                                    const QVariantList& valores)
{
    return ExecutarEm(ConexaoAnual(exercicio), sql, valores);
}

Resultado<int> ExecutarEmTransacao(const Resultado<QSqlDatabase>& banco, const QString& sql,
                                   const QVariantList& valores)
{
    if (!banco)
        return Resultado<int>::Falha(banco.Erro());
    // A return before Confirmar leaves the rollback to the transaction object's end of scope.
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return Resultado<int>::Falha(transacao.Inicio().Erro());
    auto q = Executar(banco.Valor(), sql, valores);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    // Read while the statement is still the last thing run, before the commit.
    const int linhas = q.Valor().numRowsAffected();
    const ResultadoSimples c = transacao.Confirmar();
    if (!c)
        return Resultado<int>::Falha(c.Erro());
    return linhas;
}

QVariant DataParaBanco(const QString& dma)
{
    const QDate d = QDate::fromString(dma.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Only the first ten characters count: "2019-04-30 10:15:00" becomes "30/04/2019".
QString DataDoBanco(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QString t = valor.toString().trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Has the same shape as DataParaBanco. With the year first and fixed widths, comparing the texts
// also compares the dates.
QString HojeParaComparar()
{
    return AgoraLocal().date().toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" 00:00:00");
}

// A flag stored as a real arrives as "1.0" and still gives "S" through the numeric test. NULL,
// empty text and other values give "N".
QString FlagDoBanco(const QVariant& valor)
{
    const QString t = valor.toString().trimmed();
    if (t == QStringLiteral("S") || t == QStringLiteral("1"))
        return QStringLiteral("S");
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d == 1.0 ? QStringLiteral("S") : QStringLiteral("N");
}

int FlagParaBanco(const QString& sn)
{
    return sn == QStringLiteral("S") ? 1 : 0;
}

}   // namespace registro
