// The office's extra receipts and payments of a taxpayer for a base year.

#include "TOutros.h"

#include <common/Log.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace outros {
QString MensagemLimite()
{
    // The 50 is written into the text, so a change of LIMITE_REGISTROS needs this message changed
    // with it.
    return QStringLiteral("Limite de 50 registros foi atingido para este contribuinte.");
}
QString MensagemSemDescricao()
{
    return QStringLiteral("Para você efetuar a gravação a descrição tem que ser informada.");
}
QString MensagemSemValor()
{
    return QStringLiteral("Para você efetuar a gravação o valor tem que ser informado.");
}
QString MensagemValorInvalido()
{
    return QStringLiteral("Valor informado não é válido.");
}
}   // namespace outros

namespace {

const QString ORIGEM = QStringLiteral("uTOutros");

// Prepares the statement, binds the values by position and runs it; the order of `valores` must be
// the order of the question marks. The returned query stands before its first row, so a reader has
// to call next() before value(). A failure of the prepare or of the run comes back as the text
// Tdm::MensagemErro builds.
Resultado<QSqlQuery> Executar(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& valores)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), db));
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), db));
    return q;
}

// Logs the failure under the name of the step and hands the same message back as a failed result,
// so the writing methods can log and leave in one statement.
ResultadoSimples Falhou(const QString& passo, const QString& mensagem)
{
    RegistrarLog(ORIGEM, passo, QStringLiteral("Erro : ") + mensagem);
    return ResultadoSimples::Falha(mensagem);
}

// One write in a transaction of its own; rolled back on any failure.
ResultadoSimples Gravar(Tdm& dados, const QString& passo, const QString& sql,
                        const QVariantList& valores)
{
    auto db = dados.Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return Falhou(passo, db.Erro());
    // The transaction lasts as long as this object: a return before Confirmar leaves the write
    // unconfirmed.
    TTransacao t(db.Valor());
    if (!t.Inicio())
        return Falhou(passo, t.Inicio().Erro());
    auto q = Executar(db.Valor(), sql, valores);
    if (!q)
        return Falhou(passo, q.Erro());
    ResultadoSimples c = t.Confirmar();
    if (!c)
        return Falhou(passo, c.Erro());
    return {};
}

}   // namespace

// Puts the entry back to its start values but keeps FExercicio, and so the database in use. Kind 0
// is TIPO_PAGAMENTO, so a cleared object counts as a payment until FTipoOutros is set.
void TOutros::LimparInformacoes()
{
    FOutrosId = 0;
    FContribuinteId = 0;
    FAnoBase = 0;
    FDescricao.clear();
    FValor = Valor();
    FTipoOutros = 0;
}

// Taxpayer and kind come from the arguments but the year from FAnoBase, which must be set before
// the call: after LimparInformacoes the search would be for year 0.
Resultado<TListaOutros> TOutros::CarregaOutros(qint64 AContribuinteId, int ATipoOutros) const
{
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return Resultado<TListaOutros>::Falha(db.Erro());
    // The year is bound as text here, in the count and in the insert, so that all three give the
    // column the same form.
    auto q = Executar(db.Valor(),
                      QStringLiteral("SELECT OutrosId, Descricao, Valor FROM Outros "
                                     "WHERE ContribuinteId = ? AND TipoOutros = ? "
                                     "AND AnoBase = ? ORDER BY OutrosId"),
                      {AContribuinteId, ATipoOutros, QString::number(FAnoBase)});
    if (!q)
        return Resultado<TListaOutros>::Falha(q.Erro());
    TListaOutros lista;
    while (q.Valor().next()) {
        // One value that cannot be read fails the whole list, so Total never stands for only part
        // of the rows.
        const Resultado<Valor> v = LerValor(q.Valor().value(2));
        if (!v)
            return Resultado<TListaOutros>::Falha(v.Erro());
        TLinhaOutros l;
        l.OutrosId = q.Valor().value(0).toLongLong();
        l.TipoOutros = ATipoOutros;
        l.Descricao = q.Valor().value(1).toString();
        l.Valor_ = v.Valor();
        lista.Total += l.Valor_;
        lista.Linhas.append(l);
    }
    return lista;
}

// Unlike CarregaOutros, this takes taxpayer and kind from the object's fields too, so all three
// keys must be set before it, and therefore before InsertOutros.
Resultado<int> TOutros::QuantidadeRegistros() const
{
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return Resultado<int>::Falha(db.Erro());
    auto q = Executar(db.Valor(),
                      QStringLiteral("SELECT COUNT(*) FROM Outros WHERE ContribuinteId = ? "
                                     "AND TipoOutros = ? AND AnoBase = ?"),
                      {FContribuinteId, FTipoOutros, QString::number(FAnoBase)});
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

std::optional<Valor> TOutros::LerValorDigitado(const QString& valorTexto)
{
    return Valor::DeTextoBR(valorTexto);
}

// InsertOutros and EditOutros do not call these checks; the caller runs them before filling
// FDescricao and FValor. The length is measured without the outer blanks: 35 letters with a blank
// on each side pass.
ResultadoSimples TOutros::Validar(const QString& descricao, const QString& valorTexto)
{
    if (descricao.trimmed().isEmpty())
        return ResultadoSimples::Falha(outros::MensagemSemDescricao());
    if (valorTexto.trimmed().isEmpty())
        return ResultadoSimples::Falha(outros::MensagemSemValor());
    if (descricao.trimmed().size() > TAMANHO_DESCRICAO)
        return ResultadoSimples::Falha(
            QStringLiteral("A descrição pode ter no máximo %1 caracteres.")
                .arg(TAMANHO_DESCRICAO));
    const std::optional<Valor> v = LerValorDigitado(valorTexto);
    // The test for a missing value comes first because the later ones dereference it. An
    // unreadable text and a typed zero get the same message.
    if (!v || v->EhZero())
        return ResultadoSimples::Falha(outros::MensagemValorInvalido());
    // No amount of a declaration goes beyond the declarations' limit (a text beyond it may only
    // read as a saturated number).
    if (!v->CabeNaDeclaracao())
        return ResultadoSimples::Falha(
            QStringLiteral("O valor pode ser de no máximo %1.")
                .arg(Valor::LimiteDeclaracao().EmTextoBR(2, Arredonda::MeioParaCima)));
    return {};
}

// Does not go through Gravar because the count must share the transaction with the insert, and the
// new id has to be taken from the query.
ResultadoSimples TOutros::InsertOutros()
{
    const QString passo = QStringLiteral("InsertOutros");
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return Falhou(passo, db.Erro());
    TTransacao t(db.Valor());
    if (!t.Inicio())
        return Falhou(passo, t.Inicio().Erro());
    // Counted inside the write transaction, so two PCs never pass the limit together.
    auto n = QuantidadeRegistros();
    if (!n)
        return Falhou(passo, n.Erro());
    // With 49 entries stored the 50th still goes in; with 50 the insert is refused. The refusal is
    // an ordinary answer to the user, so it is returned without a log entry.
    if (n.Valor() >= LIMITE_REGISTROS)
        return ResultadoSimples::Falha(outros::MensagemLimite());
    auto q = Executar(db.Valor(),
                      QStringLiteral("INSERT INTO Outros (ContribuinteId, AnoBase, Descricao, "
                                     "Valor, TipoOutros) VALUES (?, ?, ?, ?, ?)"),
                      {FContribuinteId, QString::number(FAnoBase), FDescricao, GravarValor(FValor),
                       FTipoOutros});
    if (!q)
        return Falhou(passo, q.Erro());
    // The id is held in a local until the transaction is confirmed; a failed confirmation leaves
    // FOutrosId as it was.
    const qint64 id = q.Valor().lastInsertId().toLongLong();
    ResultadoSimples c = t.Confirmar();
    if (!c)
        return Falhou(passo, c.Erro());
    FOutrosId = id;
    return {};
}

// The row is chosen by AId, not by FOutrosId, and the new contents come from FDescricao and
// FValor, which must be set first. An id that matches no row changes nothing and still answers
// success.
ResultadoSimples TOutros::EditOutros(qint64 AId)
{
    return Gravar(FExercicio.Dados(), QStringLiteral("EditOutros"),
                  QStringLiteral("UPDATE Outros SET Descricao = ?, Valor = ? WHERE OutrosId = ?"),
                  {FDescricao, GravarValor(FValor), AId});
}

// Removes the row but leaves the object's fields alone, so FOutrosId may still hold the id of the
// deleted entry.
ResultadoSimples TOutros::DeleteOutros(qint64 AId)
{
    return Gravar(FExercicio.Dados(), QStringLiteral("DeleteOutros"),
                  QStringLiteral("DELETE FROM Outros WHERE OutrosId = ?"), {AId});
}
