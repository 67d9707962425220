// Statements, transactions and a read cursor on the administration database.
#include "TDAO.h"

#include <common/Log.h>
#include <data/TConsultaPreparada.h>
#include <data/Tdm.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs SQL on the administration database reached through FDados. Select copies its whole result
// into FLinhas, where FieldByName and Locate work at position FPos; other statements leave the
// affected count and last id instead. Database errors in statements are logged here and also
// returned to the caller.
const QString ROTINA = QStringLiteral("TDAO");

Resultado<QSqlDatabase> BancoAdm(Tdm& dados)
{
    return dados.Abrir(EConexao::fdcFiscorCfg);
}

ResultadoSimples Executar(Tdm& dados, const QString& sql, const QString& passo)
{
    auto banco = BancoAdm(dados);
    if (!banco) {
        RegistrarLog(ROTINA, passo, banco.Erro());
        return ResultadoSimples::Falha(banco.Erro());
    }
    QSqlQuery q(banco.Valor());
    if (!q.exec(sql)) {
        const QString msg = Tdm::MensagemErro(q.lastError(), banco.Valor());
        RegistrarLog(ROTINA, passo, msg);
        return ResultadoSimples::Falha(msg);
    }
    return {};
}

// Plain text search in any letter case, without parsing: "DELETE FROM t" gives false, "DELETE FROM
// t WHERE id = 1" true.
bool TemWhere(const QString& comando)
{
    return comando.toLower().contains(QStringLiteral("where"));
}

}   // namespace

ResultadoSimples TDAO::BeginTran()
{
    // IMMEDIATE makes SQLite take the write lock now, so a busy database fails here and not at a
    // later write.
    return Executar(*FDados, QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("BeginTran"));
}

ResultadoSimples TDAO::Commit()
{
    return Executar(*FDados, QStringLiteral("COMMIT"), QStringLiteral("Commit"));
}

// Returns nothing, so a caller undoing its work keeps the error that led here.
void TDAO::Rollback()
{
    auto banco = BancoAdm(*FDados);
    if (!banco)
        return;
    QSqlQuery q(banco.Valor());
    q.exec(QStringLiteral("ROLLBACK"));   // no transaction open is not an error worth a line
}

ResultadoSimples TDAO::Comando(const QString& comando, const QVariantMap& valores, bool abrir)
{
    // Reset first, so a failed statement leaves no rows or count of the previous one. FUltimoId is
    // not reset and survives a Select.
    FLinhas.clear();
    FPos = 0;
    FAfetadas = 0;
    auto banco = BancoAdm(*FDados);
    if (!banco) {
        RegistrarLog(ROTINA, QStringLiteral("Comando"), banco.Erro());
        return ResultadoSimples::Falha(banco.Erro());
    }
    // The fee refresh runs the same few statements several times per taxpayer: kept compiled.
    TConsultaPreparada consulta(banco.Valor(), comando);
    const ResultadoSimples r = consulta.Executar(valores);
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("Comando"), r.Erro());
        return r;
    }
    QSqlQuery& q = consulta.Consulta();
    if (abrir) {
        // The rows are copied, so reading them does not depend on the query staying open.
        while (q.next())
            FLinhas.push_back(q.record());
    } else {
        FAfetadas = q.numRowsAffected();
        FUltimoId = q.lastInsertId().toLongLong();
    }
    return {};
}

ResultadoSimples TDAO::Select(const QString& comando, const QVariantMap& valores)
{
    return Comando(comando, valores, true);
}

ResultadoSimples TDAO::Insert(const QString& comando, const QVariantMap& valores)
{
    return Comando(comando, valores, false);
}

// A refusal happens before Comando, so it is not logged and the previous rows stay in place.
ResultadoSimples TDAO::Update(const QString& comando, const QVariantMap& valores)
{
    if (!TemWhere(comando))
        return ResultadoSimples::Falha(QStringLiteral("Comando update não tem where."));
    return Comando(comando, valores, false);
}

ResultadoSimples TDAO::Delete(const QString& comando, const QVariantMap& valores)
{
    if (!TemWhere(comando))
        return ResultadoSimples::Falha(QStringLiteral("Comando delete não tem where."));
    return Comando(comando, valores, false);
}

// Past the last row, or for an unknown column, the answer is an invalid QVariant.
QVariant TDAO::FieldByName(const QString& campo) const
{
    if (Eof())
        return {};
    return FLinhas[static_cast<size_t>(FPos)].value(campo);
}

// Searches from the first row, wherever the cursor stands, and stops at the first match; without
// one the cursor stays put.
bool TDAO::Locate(const QString& campo, const QVariant& valor)
{
    for (int i = 0; i < Count(); ++i) {
        if (FLinhas[static_cast<size_t>(i)].value(campo) == valor) {
            FPos = i;
            return true;
        }
    }
    return false;
}
