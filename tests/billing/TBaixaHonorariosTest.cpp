// The payment control: the receipts list by status, which ticked receipts may be settled, the
// settlement and its cancellation in the database and the fee list report.

#include "../reports/LeitorPdf.h"
#include "BaseBaixa.h"

#include <billing/pagamentos/TBaixaHonorarios.h>
#include <data/TParametros.h>

#include <QFileInfo>

namespace {

using namespace baixa;

// Follows a receipt through the payment control: TModeloRecibosBaixa lists and ticks the rows,
// Verificar picks the ones that may be settled, and Baixar or CancelarBaixa writes the result to
// the database. The fixture supplies open fees for Ana, Beto and Caio and one fee of base year
// 2023. The model does not follow the database by itself, so the tests load it again after each
// write they want to see.
class TBaixaHonorariosTest : public BaseBaixa
{};

TEST_F(TBaixaHonorariosTest, ListaUmaLinhaPorContribuinte)
{
    // The year model on another exercise: the list and the payment go by the exercise given.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    TModeloRecibosBaixa m(ex);
    // Carregar returns the number of rows: Ana, Beto and Caio, without the fee of 2023.
    ASSERT_EQ(m.Carregar(TStatusRecibo::Todos).Valor(), 3);
    EXPECT_EQ(m.Titulo(), QStringLiteral("Recibos ( 3 )"));
    const int a = Linha(m, idAna);
    ASSERT_EQ(a, 0);
    using C = TModeloRecibosBaixa;
    EXPECT_EQ(Celula(m, a, C::Data), QStringLiteral("01/03/2025"));
    EXPECT_EQ(Celula(m, a, C::Cpf), ANA);
    EXPECT_EQ(Celula(m, a, C::Contribuinte), QStringLiteral("Nome gravado"));
    EXPECT_EQ(Celula(m, a, C::Grupo), QStringLiteral("Clientes VIP"));
    EXPECT_EQ(Celula(m, a, C::TipoPagamento), QStringLiteral("(Pix) NUBANK"));
    EXPECT_EQ(Celula(m, a, C::ValorRecibo), QStringLiteral("1.500,00"));
    EXPECT_EQ(Celula(m, a, C::Vencimento), QStringLiteral("30/04/2025"));
    EXPECT_EQ(Celula(m, a, C::PagoEm), QString());
    EXPECT_EQ(Celula(m, a, C::SitCaixa), QStringLiteral("Fechado"));
    const int b = Linha(m, idBeto);
    // Beto's missing payment type and group are shown as fixed texts and not as empty cells.
    EXPECT_EQ(Celula(m, b, C::TipoPagamento), QStringLiteral("Não Informado"));
    EXPECT_EQ(Celula(m, b, C::Grupo), QStringLiteral("Sem grupo definido"));
    EXPECT_EQ(Celula(m, b, C::SitCaixa), QStringLiteral("Em aberto"));
    EXPECT_EQ(Celula(m, b, C::ValorRecibo), QStringLiteral("250,50"));

    ASSERT_TRUE(baixa.Baixar({idBeto}, AgoraLocal(), 0).Ok());
    // Settling writes only to the database, so the list is loaded again before it is checked.
    // Linha() then gives -1 for Beto, who is no longer among the open ones.
    EXPECT_EQ(m.Carregar(TStatusRecibo::AReceber).Valor(), 2);
    EXPECT_EQ(Linha(m, idBeto), -1);
    EXPECT_EQ(m.Carregar(TStatusRecibo::Recebidos).Valor(), 1);
    EXPECT_EQ(Celula(m, 0, C::PagoEm), QStringLiteral("10/06/2025"));
}

TEST_F(TBaixaHonorariosTest, BaixaUnicaOuEmLoteGravaSoOPagamento)
{
    // Settles one receipt and then two, cancelling each time, so the second round starts from open
    // records again.
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "lote" : "única");
        // Taken anew in each round, because cancelling does not bring back the payment type held
        // before the first one: it leaves 0.
        const QStringList antes = Colunas(idAna);
        const QStringList betoAntes = Colunas(idBeto);
        const QList<qint64> ids = lote ? QList<qint64>{idAna, idBeto} : QList<qint64>{idAna};
        ASSERT_TRUE(baixa.Baixar(ids, AgoraLocal(), 1).Ok());
        EXPECT_EQ(Ler(QStringLiteral("SELECT DataPagamento FROM Honorario WHERE HonorarioId = ?"),
                      {idAna})
                      .toString(),
                  QStringLiteral("2025-06-10 00:00:00"));
        // The amount paid is stored in cents: 1.500,00 becomes 150000, and Beto's 250,50 becomes
        // 25050.
        EXPECT_EQ(Ler(QStringLiteral("SELECT ValorPagamento FROM Honorario "
                                     "WHERE HonorarioId = ?"),
                      {idAna})
                      .toLongLong(),
                  150000);
        EXPECT_EQ(
            Ler(QStringLiteral("SELECT TipoPagto FROM Honorario WHERE HonorarioId = ?"), {idAna})
                .toInt(),
            1);
        // With the payment columns taken out, the row must equal the earlier one, so settling may
        // touch nothing else in the record.
        EXPECT_EQ(Sem(Colunas(idAna), PAGAMENTO), Sem(antes, PAGAMENTO));
        if (lote)
            EXPECT_EQ(Ler(QStringLiteral("SELECT ValorPagamento FROM Honorario "
                                         "WHERE HonorarioId = ?"),
                          {idBeto})
                          .toLongLong(),
                      25050);
        else
            EXPECT_EQ(Colunas(idBeto), betoAntes);

        // Cancelling clears the date to NULL and sets the amount and the type to 0, whatever type
        // was there before.
        ASSERT_TRUE(baixa.CancelarBaixa(ids).Ok());
        EXPECT_TRUE(Ler(QStringLiteral("SELECT DataPagamento FROM Honorario "
                                       "WHERE HonorarioId = ?"),
                        {idAna})
                        .isNull());
        EXPECT_EQ(Ler(QStringLiteral("SELECT ValorPagamento FROM Honorario "
                                     "WHERE HonorarioId = ?"),
                      {idAna})
                      .toDouble(),
                  0.0);
        EXPECT_EQ(
            Ler(QStringLiteral("SELECT TipoPagto FROM Honorario WHERE HonorarioId = ?"), {idAna})
                .toInt(),
            0);
        EXPECT_EQ(Sem(Colunas(idAna), PAGAMENTO), Sem(antes, PAGAMENTO));
    }
}

TEST_F(TBaixaHonorariosTest, SemTipoEscolhidoMantemOGravado)
{
    // Type 0 means that none was chosen, so the 1 already stored in Ana's record stays.
    ASSERT_TRUE(baixa.Baixar({idAna}, AgoraLocal(), 0).Ok());
    EXPECT_EQ(Ler(QStringLiteral("SELECT TipoPagto FROM Honorario WHERE HonorarioId = ?"), {idAna})
                  .toInt(),
              1);
    // PegaID takes the number in front of the list item's text, so "12 - ..." gives 12. The item
    // for no type gives 0, the value that makes Baixar keep the stored type.
    EXPECT_EQ(TBaixaHonorarios::PegaID(TBaixaHonorarios::ITEM_SEM_TIPO), 0);
    EXPECT_EQ(TBaixaHonorarios::PegaID(QStringLiteral("12 - (Pix) NUBANK")), 12);
}

TEST_F(TBaixaHonorariosTest, LoteRecusadoNaoMudaNada)
{
    // Whole rows are kept so that a change in any column by a refused call shows at the end.
    const QStringList ana0 = Colunas(idAna);
    const QStringList beto0 = Colunas(idBeto);
    // A date after now.
    ResultadoSimples r = baixa.Baixar({idAna}, AgoraLocal().addSecs(60), 1);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("Data de Baixa Não pode Ser Superior a de Hoje"));
    // The limit is the current moment itself: that is still accepted, while 60 seconds later is
    // already refused.
    EXPECT_FALSE(TBaixaHonorarios::ValidaDtaBaixa(AgoraLocal().addDays(1)));
    EXPECT_TRUE(TBaixaHonorarios::ValidaDtaBaixa(AgoraLocal()));
    // A record that is missing, or of another base year, after one that exists.
    const qint64 outroAno =
        Ler(QStringLiteral("SELECT HonorarioId FROM Honorario WHERE AnoBase = '2023'"))
            .toLongLong();
    // The bad id stands after Ana's, so a batch that wrote row by row and stopped there would
    // leave her settled. A fee of another base year counts as missing although its record exists.
    for (const qint64 ausente : {qint64(9999), outroAno}) {
        r = baixa.Baixar({idAna, ausente, idBeto}, AgoraLocal(), 1);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QString::number(ausente))) << r.Erro().toStdString();
        // A half-done cancellation would show too: Ana's stored payment type is 1, and cancelling
        // sets it to 0.
        r = baixa.CancelarBaixa({idAna, ausente});
        ASSERT_FALSE(r.Ok());
    }
    EXPECT_EQ(Colunas(idAna), ana0);
    EXPECT_EQ(Colunas(idBeto), beto0);
}

TEST_F(TBaixaHonorariosTest, VincularBaixaSimRecusaAnaliseAberta)
{
    Vincular(QStringLiteral("Sim"));
    TModeloRecibosBaixa m(ex);
    ASSERT_TRUE(m.Carregar(TStatusRecibo::Todos).Ok());
    // Ana's cash analysis is closed and Beto's is open, so with the link on "Sim" only Ana may
    // pass.
    m.Marcar(Linha(m, idAna), true);
    m.Marcar(Linha(m, idBeto), true);
    QStringList avisos;
    int perguntas = 0;
    const auto r = baixa.Verificar(
        m,
        [&perguntas](const QString&) {
            ++perguntas;
            return true;
        },
        [&avisos](const QString& t) { avisos << t; });
    ASSERT_TRUE(r.Ok());
    // Verificar settles nothing: it returns the ids that may be settled and unticks the refused
    // rows in the model.
    EXPECT_EQ(r.Valor(), QList<qint64>{idAna});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Não será possível efetuar a baixa de "
                                                 "pagamento, a análise de caixa está aberta.")});
    // In this mode an open analysis is refused with a warning; the user is not asked.
    EXPECT_EQ(perguntas, 0);
    EXPECT_FALSE(m.Linha(Linha(m, idBeto)).Marcado);
    EXPECT_TRUE(m.Linha(Linha(m, idAna)).Marcado);

    // A ticked settled row is checked as well (warned and unticked), and never taken.
    ASSERT_TRUE(baixa.Baixar({idBeto}, AgoraLocal(), 1).Ok());
    // Loaded again so that the model sees the payment just written for Beto.
    ASSERT_TRUE(m.Carregar(TStatusRecibo::Todos).Ok());
    m.Marcar(Linha(m, idAna), true);
    m.Marcar(Linha(m, idBeto), true);
    // Emptied so that the count below covers only the second check.
    avisos.clear();
    const auto baixado = baixa.Verificar(
        m, [](const QString&) { return true; }, [&avisos](const QString& t) { avisos << t; });
    ASSERT_TRUE(baixado.Ok());
    EXPECT_EQ(baixado.Valor(), QList<qint64>{idAna});
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_FALSE(m.Linha(Linha(m, idBeto)).Marcado);
}

TEST_F(TBaixaHonorariosTest, VincularBaixaNaoPerguntaPorLinha)
{
    Vincular(QStringLiteral("Não"));
    // Opens every analysis, so that each of the three ticked rows raises a question.
    Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = 0"));
    TModeloRecibosBaixa m(ex);
    ASSERT_TRUE(m.Carregar(TStatusRecibo::Todos).Ok());
    m.MarcarNaoBaixados(true);
    // With only open receipts ticked, settling is offered and cancelling is not.
    EXPECT_TRUE(m.PodeBaixar());
    EXPECT_FALSE(m.PodeCancelar());
    // One answer for each row, in list order: Ana yes, Beto yes, Caio no. A fourth question would
    // find the list empty, and takeFirst() needs at least one entry.
    QList<bool> respostas = {true, true, false};
    QStringList perguntas;
    // With the link on "Não" an open analysis leads to a question, so the warning callback must
    // not be reached.
    const auto r = baixa.Verificar(
        m,
        [&](const QString& p) {
            perguntas << p;
            return respostas.takeFirst();
        },
        [](const QString&) { ADD_FAILURE(); });
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), (QList<qint64>{idAna, idBeto}));
    ASSERT_EQ(perguntas.size(), 3);
    EXPECT_EQ(perguntas.first(), QStringLiteral("A análise de caixa está aberta, deseja mesmo "
                                                "assim proceder com a baixa ?"));
    // A "no" unticks the row, so what stays ticked matches the ids returned.
    EXPECT_FALSE(m.Linha(Linha(m, idCaio)).Marcado);

    // Settled rows are not taken for settling, only for cancelling.
    ASSERT_TRUE(baixa.Baixar(r.Valor(), AgoraLocal(), 1).Ok());
    ASSERT_TRUE(m.Carregar(TStatusRecibo::Todos).Ok());
    m.Marcar(Linha(m, idAna), true);
    m.Marcar(Linha(m, idCaio), true);
    EXPECT_TRUE(m.PodeCancelar());
    // Baixados is the counterpart for cancelling: of the two ticked rows it takes Ana's, which is
    // settled, and leaves out Caio's, which is open.
    EXPECT_EQ(TBaixaHonorarios::Baixados(m), QList<qint64>{idAna});
}

TEST_F(TBaixaHonorariosTest, RelatorioAReceber)
{
    Vincular(QStringLiteral("Sim"));
    // Beto is settled although his analysis is open and the link is on: Baixar does not look at
    // the analysis. That check is made in Verificar, so a caller must run it first and pass on
    // only the ids it returns.
    ASSERT_TRUE(baixa.Baixar({idBeto}, AgoraLocal(), 1).Ok());
    const Resultado<QString> r = baixa.Imprimir(TStatusRecibo::AReceber);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(QFileInfo(r.Valor()).fileName(), QStringLiteral("relação_honorários_aberto.PDF"));
    const QString texto = TLeitorPdf(r.Valor()).TextoTodo().simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Honorários em Aberto")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Emitido em: 10/06/2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Escritório Modelo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.500,00")));
    // Beto's amount stands for his row: once settled, it must be gone from the report of open
    // fees.
    EXPECT_FALSE(texto.contains(QStringLiteral("250,50")));
    // The status decides both the file name and the title; the other two statuses are checked on
    // the request alone, without printing.
    EXPECT_EQ(
        QFileInfo(TBaixaHonorarios::PedidoRelatorio(TStatusRecibo::Recebidos, {}).NomeArquivoSaida)
            .fileName(),
        QStringLiteral("relação_honorários_baixados.PDF"));
    EXPECT_EQ(TBaixaHonorarios::PedidoRelatorio(TStatusRecibo::Todos, {}).TextoTitulo,
              QStringLiteral("Relação de Honorários - Todos"));
}

}   // namespace
