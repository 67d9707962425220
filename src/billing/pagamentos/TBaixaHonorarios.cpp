// Recording and cancelling the payment of fee records.
#include "TBaixaHonorarios.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/TParametros.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <reports/GeraRelatorios.h>

#include <QSqlError>
#include <QSqlQuery>

// Settles fee records, cancels settlements and produces the fee list report. Verificar filters the
// ticked rows into the ids meant for Baixar, while Baixados collects those meant for
// CancelarBaixa. Both writes hand a callback to one shared transaction routine, which commits
// after the callback has succeeded for the whole list. Their statements match the record id
// together with the exercise's base year, so an id of another year counts as missing.
const QString TBaixaHonorarios::MSG_ANALISE_ABERTA = QStringLiteral(
    "Não será possível efetuar a baixa de pagamento, a análise de caixa está aberta.");
const QString TBaixaHonorarios::PERGUNTA_ANALISE_ABERTA =
    QStringLiteral("A análise de caixa está aberta, deseja mesmo assim proceder com a baixa ?");
const QString TBaixaHonorarios::MSG_DATA_FUTURA =
    QStringLiteral("Data de Baixa Não pode Ser Superior a de Hoje");
// The leading 0 matters: PegaID reads it as type 0, which makes Baixar keep the stored payment
// type.
const QString TBaixaHonorarios::ITEM_SEM_TIPO =
    QStringLiteral("0 - Sem tipo de pagamento informado");

namespace {

const QString ROTINA = QStringLiteral("TBaixaHonorarios");

// Outcome of the callback for one id. Ausente is separate from Erro because a missing record
// leaves no database error to report, so its message is built from the id.
enum class Gravado
{
    Erro,
    Ausente,
    Feito
};

// Runs `gravar` for every id inside one transaction of the administration database.
ResultadoSimples EmTransacao(Tdm& dados, const QList<qint64>& ids, const QString& passo,
                             const std::function<Gravado(QSqlQuery&, qint64)>& gravar)
{
    auto banco = dados.Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    QSqlDatabase db = banco.Valor();
    TTransacao t(db);
    if (!t.Inicio())
        return t.Inicio();
    // The first id that fails leaves the loop before Confirmar, so updates already made for
    // earlier ids are not committed. An empty list goes straight to the commit.
    for (const qint64 id : ids) {
        QSqlQuery q(db);
        const Gravado g = gravar(q, id);
        if (g == Gravado::Erro) {
            const QString msg = Tdm::MensagemErro(q.lastError(), db);
            RegistrarLog(ROTINA, passo, msg);
            return ResultadoSimples::Falha(msg);
        }
        if (g == Gravado::Ausente) {
            const QString msg = QStringLiteral("Honorário não encontrado: ") + QString::number(id)
                                + QStringLiteral(". Nenhuma baixa foi alterada.");
            RegistrarLog(ROTINA, passo, msg);
            return ResultadoSimples::Falha(msg);
        }
    }
    const ResultadoSimples fim = t.Confirmar();
    if (!fim)
        RegistrarLog(ROTINA, passo, fim.Erro());
    return fim;
}

}   // namespace

// The office parameters are read afresh, and a failure there returns before a row is unticked or a
// question asked. Both callbacks are called without a check, so the caller must supply them.
Resultado<QList<qint64>> TBaixaHonorarios::Verificar(TModeloRecibosBaixa& modelo,
                                                     const Perguntar& perguntar,
                                                     const Avisar& avisar) const
{
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    if (!p) {
        RegistrarLog(ROTINA, QStringLiteral("Verificar"), p.Erro());
        return Resultado<QList<qint64>>::Falha(p.Erro());
    }
    // Blanks around the setting are ignored but case is not: " Sim " binds settlement to the cash
    // analysis, "SIM" does not.
    const bool vincular = parametros.FEscritorio.FVincularBaixa.trimmed() == u"Sim";
    QList<qint64> ids;
    for (int i = 0; i < modelo.rowCount(); ++i) {
        const TLinhaRecibo& l = modelo.Linha(i);
        if (!l.Marcado)
            continue;
        // Settled rows are checked too (and unticked when refused), but never settled again.
        if (l.SituacaoCaixa().trimmed().toUpper() != u"FECHADO") {
            if (vincular) {
                avisar(MSG_ANALISE_ABERTA);
                modelo.Marcar(i, false);
                continue;
            }
            // The question comes once per ticked row with open cash; a No unticks that row and the
            // loop goes on with the next.
            if (!perguntar(PERGUNTA_ANALISE_ABERTA)) {
                modelo.Marcar(i, false);
                continue;
            }
        }
        if (!l.Baixado())
            ids << l.HonorarioId;
    }
    return ids;
}

// The cash situation plays no part here, unlike in Verificar: tick and payment date alone decide.
QList<qint64> TBaixaHonorarios::Baixados(const TModeloRecibosBaixa& modelo)
{
    QList<qint64> ids;
    for (const TLinhaRecibo& l : modelo.Linhas())
        if (l.Marcado && l.Baixado())
            ids << l.HonorarioId;
    return ids;
}

// The amount paid is not a parameter: for each id the stored fee is read and written back as the
// payment value, inside the same transaction.
ResultadoSimples TBaixaHonorarios::Baixar(const QList<qint64>& ids, const QDateTime& data,
                                          int tipoPagto) const
{
    // The date is checked before the database is opened, so a refused date starts no transaction.
    if (!ValidaDtaBaixa(data))
        return ResultadoSimples::Falha(MSG_DATA_FUTURA);
    // Only the day is kept: 14 March 2024 at 15:20 is stored as "2024-03-14 00:00:00".
    const QString dia =
        data.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    const QString ano = FExercicio.AnoBase();
    return EmTransacao(
        FExercicio.Dados(), ids, QStringLiteral("Baixar"), [&](QSqlQuery& q, qint64 id) {
            q.prepare(QStringLiteral("SELECT Valor FROM Honorario WHERE HonorarioId = ? "
                                     "AND AnoBase = ?"));
            q.addBindValue(id);
            q.addBindValue(ano);
            if (!q.exec())
                return Gravado::Erro;
            if (!q.next())
                return Gravado::Ausente;
            const Resultado<Valor> v = LerValor(q.value(0));
            if (!v) {
                RegistrarLog(ROTINA, QStringLiteral("Baixar"), v.Erro());
                return Gravado::Erro;
            }
            // The payment is stored as a whole number of cents, with half a cent rounded up:
            // 150.50 becomes 15050.
            const qint64 centavos = v.Valor().EmCentavos(Arredonda::MeioParaCima);
            // Releases the result of the SELECT before the same query object is prepared again for
            // the UPDATE.
            q.finish();
            // The type is bound twice, once for the test and once as the new value. With 0 the
            // column is assigned to itself, with 3 it becomes 3. The bindings below must follow
            // the order of the question marks.
            q.prepare(QStringLiteral("UPDATE Honorario SET DataPagamento = ?, ValorPagamento = ?, "
                                     "TipoPagto = CASE WHEN ? = 0 THEN TipoPagto ELSE ? END "
                                     "WHERE HonorarioId = ? AND AnoBase = ?"));
            q.addBindValue(dia);
            q.addBindValue(static_cast<qlonglong>(centavos));
            q.addBindValue(tipoPagto);
            q.addBindValue(tipoPagto);
            q.addBindValue(id);
            q.addBindValue(ano);
            // No row count is needed here, because the SELECT above has just found the record in
            // this transaction.
            return q.exec() ? Gravado::Feito : Gravado::Erro;
        });
}

ResultadoSimples TBaixaHonorarios::CancelarBaixa(const QList<qint64>& ids) const
{
    const QString ano = FExercicio.AnoBase();
    return EmTransacao(FExercicio.Dados(), ids, QStringLiteral("CancelarBaixa"),
                       [&](QSqlQuery& q, qint64 id) {
                           // Here 0 is really written as the type, whereas Baixar takes 0 as an
                           // order to leave it alone.
                           q.prepare(QStringLiteral("UPDATE Honorario SET DataPagamento = NULL, "
                                                    "ValorPagamento = 0, TipoPagto = 0 "
                                                    "WHERE HonorarioId = ? AND AnoBase = ?"));
                           q.addBindValue(id);
                           q.addBindValue(ano);
                           if (!q.exec())
                               return Gravado::Erro;
                           // There is no SELECT before this update, so the count of affected rows
                           // tells whether the record exists. A missing one stops the whole
                           // cancellation.
                           return q.numRowsAffected() > 0 ? Gravado::Feito : Gravado::Ausente;
                       });
}

// The time of day counts too: at 10:00, a value of 10:00 today passes and one of 10:05 does not.
bool TBaixaHonorarios::ValidaDtaBaixa(const QDateTime& data)
{
    return data <= AgoraLocal();
}

// Takes the text before the first blank. Empty text or a first word that is no number gives 0, the
// same as no type chosen.
int TBaixaHonorarios::PegaID(const QString& item)
{
    return item.section(QLatin1Char(' '), 0, 0).toInt();
}

// Only fills the request; Imprimir does the writing. The issue date is taken from the clock at the
// time of the call.
TPedidoRelatorio TBaixaHonorarios::PedidoRelatorio(TStatusRecibo status, const QString& escritorio)
{
    TPedidoRelatorio p;
    p.Tipo = 11;
    // There is no default case: a new status needs its own branch, or the request keeps its
    // default file name, title and selection flags.
    switch (status) {
    case TStatusRecibo::AReceber:
        p.NomeArquivoSaida = QStringLiteral("relação_honorários_aberto.PDF");
        p.TextoTitulo = QStringLiteral("Relação de Honorários em Aberto");
        p.ContasEmAberto = true;
        break;
    case TStatusRecibo::Recebidos:
        p.NomeArquivoSaida = QStringLiteral("relação_honorários_baixados.PDF");
        p.TextoTitulo = QStringLiteral("Relação de Honorários - Baixados");
        p.ContasBaixadas = true;
        break;
    case TStatusRecibo::Todos:
        p.NomeArquivoSaida = QStringLiteral("relação_honorários_todos.PDF");
        p.TextoTitulo = QStringLiteral("Relação de Honorários - Todos");
        p.ContasEmAberto = true;
        p.ContasBaixadas = true;
        break;
    }
    p.TipoBorda = 1;
    p.FonteTitulo = {QStringLiteral("verdana"), 9, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 8, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 8, false};
    p.FonteRodape = {QStringLiteral("verdana"), 8, false};
    p.AlinhamentoTitulo = QStringLiteral("E");
    p.DataEmissao = QStringLiteral("Emitido em: ")
                    + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    p.Mensagem2 = escritorio;
    p.DescricaoColuna = {QStringLiteral("Nome"),       QStringLiteral("CPF"),
                         QStringLiteral("Data"),       QStringLiteral("Valor"),
                         QStringLiteral("Vencimento"), QStringLiteral("Data Pagto")};
    // The first six entries line up with the six headings above (Nome 0, CPF 225, Data 290); the
    // other four are 0. A new column needs a change in both lists.
    p.PosicaoColuna = {0, 225, 290, 340, 390, 455, 505, 0, 0, 0};
    return p;
}

Resultado<QString> TBaixaHonorarios::Imprimir(TStatusRecibo status) const
{
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    // A failed parameter read is only logged, since the office name is all the report takes from
    // it; the report is still generated.
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Imprimir"), p.Erro());
    const TPedidoRelatorio pedido = PedidoRelatorio(status, parametros.FEscritorio.FNome);
    const ResultadoSimples r = GeraRelatorios(FExercicio, pedido);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    // The path is worked out from the same request that was just written, so the two agree.
    return CaminhoRelatorio(FExercicio, pedido);
}
