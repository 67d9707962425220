// The payment-control screen driven offscreen, in the flat and in the grouped view: settling one
// receipt in its own form, several in a batch, cancelling, the date check of both pickers and
// the fee list PDF.

#include "../reports/LeitorPdf.h"
#include "BaseBaixa.h"
#include "CapturaTela.h"

#include <billing/telas/TfrmBaixa.h>
#include <billing/telas/TfrmFaturamentoBaixa.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <registry/telas/TAgrupamentoTela.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace {

using namespace baixa;
using C = TModeloRecibosBaixa;

// The parameter picks the view, false for flat and true for grouped, and the same expectations
// must hold in both. The helpers hide the difference in layout from the tests.
class TfrmFaturamentoBaixaTest : public BaseBaixa, public ::testing::WithParamInterface<bool>
{
protected:
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }

    // The screen shown as its tab would show it, grouped when the test asks.
    void Abrir(TfrmFaturamentoBaixa& tela)
    {
        tela.resize(1100, 620);
        tela.show();
        if (GetParam()) {
            tela.Grupos()->Agrupar();
            // As a fatal check inside a helper, this ends Abrir and not the test.
            ASSERT_TRUE(tela.Agrupado());
        }
    }
    // Ticks a taxpayer's row through the view shown.
    void Marcar(TfrmFaturamentoBaixa& tela, const QString& cpf)
    {
        QAbstractItemModel* m = tela.grdRecibos->model();
        // The grouped view has one more column in front, so the column numbers of the flat model
        // shift by one.
        const int d = tela.Agrupado() ? 1 : 0;
        // Ticks the first row under the given parent whose CPF matches and returns what setData
        // answered, so a refused tick counts as not found. Later rows with the same CPF are left
        // alone.
        const auto marcar = [&](const QModelIndex& pai) {
            for (int i = 0; i < m->rowCount(pai); ++i) {
                if (m->index(i, C::Cpf + d, pai).data().toString() == cpf)
                    return m->setData(m->index(i, C::Marca + d, pai), Qt::Checked,
                                      Qt::CheckStateRole);
            }
            return false;
        };
        if (d)
            tela.Grupos()->ExpandirGrupos();
        // The flat list has its rows directly under the root. In the grouped view the top rows are
        // the groups, so each one is searched in turn until a tick succeeds.
        bool achou = !d && marcar({});
        for (int g = 0; d && g < m->rowCount() && !achou; ++g)
            achou = marcar(m->index(g, 0));
        EXPECT_TRUE(achou) << cpf.toStdString();
    }
    void Clicar(TMOButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A column name cannot be bound as a parameter, so it is joined into the statement while the
    // id is bound. NULL comes back as the text NULL, which makes an unset date easy to compare.
    // Converted to a number, that text gives 0.
    QVariant Campo(qint64 id, const QString& coluna)
    {
        QVariant v = Ler(QStringLiteral("SELECT ") + coluna
                             + QStringLiteral(" FROM Honorario WHERE HonorarioId = ?"),
                         {id});
        return v.isNull() ? QVariant(QStringLiteral("NULL")) : v;
    }
};

TEST_P(TfrmFaturamentoBaixaTest, VincularSimRecusaAAnaliseAbertaEBaixaAOutraNoFormulario)
{
    Vincular(QStringLiteral("Sim"));
    // All of the fee's columns except the payment ones, read before the change. The same reading
    // afterwards must be equal, which proves that settling touches nothing else.
    const QStringList antes = Sem(Colunas(idAna), PAGAMENTO);
    TfrmFaturamentoBaixa tela(ex);
    Abrir(tela);
    EXPECT_EQ(tela.lblTitulo->text(), QStringLiteral("Recibos ( 3 )"));
    // Nothing is ticked yet, so there is nothing to settle or cancel. Printing does not depend on
    // ticks.
    EXPECT_FALSE(tela.btnBaixar->GetEnabled());
    EXPECT_FALSE(tela.btnCancelarBaixa->GetEnabled());
    EXPECT_TRUE(tela.btnImprimir->GetEnabled());
    CapturarTela(tela, GetParam() ? QStringLiteral("ControlePagamentosAgrupado")
                                  : QStringLiteral("ControlePagamentos"));

    // A group heading ticks nothing.
    if (tela.Agrupado()) {
        // With the root as parent, row 0 is a group heading, and the model has to refuse the tick.
        EXPECT_FALSE(tela.grdRecibos->model()->setData(tela.grdRecibos->model()->index(0, 1),
                                                       Qt::Checked, Qt::CheckStateRole));
    }
    Marcar(tela, ANA);
    // Beto's analysis is open and will be refused, so of the two ticked receipts one remains and
    // the form for a single receipt is used.
    Marcar(tela, BETO);
    EXPECT_TRUE(tela.btnBaixar->GetEnabled());
    QString valor, tipo, titulo;
    // The handler runs inside the click on btnBaixar. It copies what it needs into the outer
    // variables, because the form is not available after the click returns.
    Dialogos().ResponderJanela([&](QDialog* d) {
        auto* f = qobject_cast<TfrmBaixa*>(d);
        EXPECT_FALSE(f->Lote());
        valor = f->lblValor->text();
        tipo = f->cmbTipoPagto->currentText();
        titulo = f->windowTitle();
        CapturarTela(*f, QStringLiteral("BaixaUnica"));
        QTest::mouseClick(f->BtnBaixar, Qt::LeftButton);
        return f->result();
    });
    Clicar(tela.btnBaixar);
    // One message for two ticked receipts: Ana's goes through without a word.
    EXPECT_EQ(Dialogos().Textos(), QStringList{TBaixaHonorarios::MSG_ANALISE_ABERTA});
    EXPECT_EQ(Dialogos().TitulosJanelas(), QStringList{QStringLiteral("Controle de Baixa")});
    EXPECT_EQ(valor, QStringLiteral("1.500,00"));
    EXPECT_EQ(tipo, QStringLiteral("1 - (Pix) NUBANK"));
    EXPECT_EQ(Campo(idAna, QStringLiteral("DataPagamento")),
              QStringLiteral("2025-06-10 00:00:00"));
    // Amounts are stored in hundredths, so 1.500,00 on the form is 150000 here.
    EXPECT_EQ(Campo(idAna, QStringLiteral("ValorPagamento")).toLongLong(), 150000);
    // The number at the start of the payment type shown on the form.
    EXPECT_EQ(Campo(idAna, QStringLiteral("TipoPagto")).toInt(), 1);
    EXPECT_EQ(Sem(Colunas(idAna), PAGAMENTO), antes);
    EXPECT_EQ(Campo(idBeto, QStringLiteral("DataPagamento")), QStringLiteral("NULL"));
    // The list is reloaded: nothing ticked, both buttons off, the view flat again only on
    // activation.
    EXPECT_FALSE(tela.btnBaixar->GetEnabled());
    EXPECT_FALSE(tela.btnCancelarBaixa->GetEnabled());
}

TEST_P(TfrmFaturamentoBaixaTest, VincularNaoPerguntaBaixaEmLoteECancela)
{
    Vincular(QStringLiteral("Não"));
    // Opens every analysis, so that all three receipts raise the question.
    Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = 0"));
    TfrmFaturamentoBaixa tela(ex);
    Abrir(tela);
    tela.acMarcarTodos->trigger();
    EXPECT_TRUE(tela.btnBaixar->GetEnabled());
    // The ticked receipts are still unpaid, so cancelling is not offered although there are ticks.
    EXPECT_FALSE(tela.btnCancelarBaixa->GetEnabled());
    // The answers are used in the order queued, one per receipt: yes for Ana, yes for Beto, no for
    // Caio. Caio therefore drops out and the batch form shows two rows.
    Dialogos().Responder(RespostaDialogo::Sim);
    Dialogos().Responder(RespostaDialogo::Sim);
    Dialogos().Responder(RespostaDialogo::Nao);
    int linhas = 0;
    Dialogos().ResponderJanela([&](QDialog* d) {
        auto* f = qobject_cast<TfrmBaixa*>(d);
        EXPECT_TRUE(f->Lote());
        linhas = f->grdPagamentos->rowCount();
        EXPECT_EQ(f->BtnBaixaLote->text(), QStringLiteral("&Baixar"));
        EXPECT_EQ(f->BtnFechar->text(), QStringLiteral("C&ancelar"));
        CapturarTela(*f, QStringLiteral("BaixaEmLote"));
        QTest::mouseClick(f->BtnBaixaLote, Qt::LeftButton);
        return f->result();
    });
    Clicar(tela.btnBaixar);
    // This constructor makes a list of three equal strings.
    EXPECT_EQ(Dialogos().Textos(), QStringList(3, TBaixaHonorarios::PERGUNTA_ANALISE_ABERTA));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(Campo(idAna, QStringLiteral("ValorPagamento")).toLongLong(), 150000);
    EXPECT_EQ(Campo(idBeto, QStringLiteral("ValorPagamento")).toLongLong(), 25050);
    EXPECT_EQ(Campo(idBeto, QStringLiteral("DataPagamento")),
              QStringLiteral("2025-06-10 00:00:00"));
    EXPECT_EQ(Campo(idCaio, QStringLiteral("DataPagamento")), QStringLiteral("NULL"));

    // "Recibos": only the settled ones; cancelling always takes the batch form.
    QTest::mouseClick(tela.rdBaixadas, Qt::LeftButton);
    EXPECT_EQ(tela.lblTitulo->text(), QStringLiteral("Recibos ( 2 )"));
    // Changing the filter brings back the flat list, so the grouped run has to group again before
    // ticking.
    EXPECT_FALSE(tela.Agrupado());
    if (GetParam())
        tela.Grupos()->Agrupar();
    Marcar(tela, ANA);
    EXPECT_TRUE(tela.btnCancelarBaixa->GetEnabled());
    Dialogos().Limpar();
    QStringList textos;
    // Collects titles, captions, row count and the state of the date box as text, so that one
    // comparison covers the whole form. The single row shows that cancelling uses the batch form
    // even for one receipt, with the date box disabled.
    Dialogos().ResponderJanela([&](QDialog* d) {
        auto* f = qobject_cast<TfrmBaixa*>(d);
        textos << f->windowTitle() << f->BtnBaixaLote->text() << f->BtnFechar->text()
               << QString::number(f->grdPagamentos->rowCount())
               << (f->edPagtoLote->isEnabled() ? QStringLiteral("ativo")
                                               : QStringLiteral("inativo"));
        QTest::mouseClick(f->BtnBaixaLote, Qt::LeftButton);
        return f->result();
    });
    Clicar(tela.btnCancelarBaixa);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Cancelar Baixa"),
                                   QStringLiteral("C&ancelar Baixa"), QStringLiteral("D&esistir"),
                                   QStringLiteral("1"), QStringLiteral("inativo")}));
    // Cancelling empties the date and brings the amount and the type back to 0, while Beto's
    // payment stays as it was.
    EXPECT_EQ(Campo(idAna, QStringLiteral("DataPagamento")), QStringLiteral("NULL"));
    EXPECT_EQ(Campo(idAna, QStringLiteral("ValorPagamento")).toInt(), 0);
    EXPECT_EQ(Campo(idAna, QStringLiteral("TipoPagto")).toInt(), 0);
    EXPECT_EQ(Campo(idBeto, QStringLiteral("ValorPagamento")).toLongLong(), 25050);
    // The filter still shows settled receipts, so Ana's leaves the list and one remains.
    EXPECT_EQ(tela.lblTitulo->text(), QStringLiteral("Recibos ( 1 )"));
}

TEST_P(TfrmFaturamentoBaixaTest, ImprimeARelacaoEmAbertoEPesquisa)
{
    Vincular(QStringLiteral("Sim"));
    QStringList impressoes;
    // The callback adds a plus sign when pagamento is true, so the plain text expected below also
    // proves that the flag was false.
    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[&](const QString& local, bool pagamento) {
            impressoes << local + (pagamento ? QStringLiteral("+") : QString());
        }}));
    int sincronizacoes = 0;
    TfrmFaturamentoBaixa tela(ex);
    // The callback and the status are set before the screen is shown, so the first load is
    // counted. The total of one after Abrir means that setting the status did not add a second
    // call.
    tela.FSincronizar = [&] { ++sincronizacoes; };
    tela.DefinirStatus(TStatusRecibo::AReceber);
    Abrir(tela);
    EXPECT_EQ(tela.lblTitulo->text(), QStringLiteral("Recibos ( 3 )"));
    EXPECT_EQ(sincronizacoes, 1);
    // "Atualizar" shows the flat list again, reloaded and synchronised.
    tela.Grupos()->Agrupar();
    QTest::mouseClick(tela.btnAtualizar, Qt::LeftButton);
    EXPECT_FALSE(tela.Agrupado());
    EXPECT_EQ(sincronizacoes, 2);
    // Refreshing has flattened the view in both runs, so the grouped run restores its own.
    if (GetParam())
        tela.Grupos()->Agrupar();

    // The search: a digit looks in the CPF column, a letter in the name column.
    const int d = tela.Agrupado() ? 1 : 0;
    QTest::keyClicks(tela.edtContribuintePesquisa, QStringLiteral("1114"));
    // The search moves the current row. The cell is then read from the CPF column of that row,
    // whichever column the cursor is in.
    EXPECT_EQ(tela.grdRecibos->currentIndex().siblingAtColumn(C::Cpf + d).data().toString(), BETO);
    tela.edtContribuintePesquisa->clear();
    // Typed in lower case and expected to match Nome, so the search ignores case.
    QTest::keyClicks(tela.edtContribuintePesquisa, QStringLiteral("nome"));
    EXPECT_TRUE(tela.grdRecibos->currentIndex()
                    .siblingAtColumn(C::Contribuinte + d)
                    .data()
                    .toString()
                    .contains(QStringLiteral("Nome")));

    Clicar(tela.btnImprimir);
    EXPECT_EQ(impressoes, QStringList{QStringLiteral("Controle de Baixa")});
    // On failure the recorded dialog texts are printed, since a message shown in place of the PDF
    // explains why nothing was opened.
    ASSERT_EQ(Dialogos().Abertos().size(), 1) << Dialogos().Textos().join(u'|').toStdString();
    const QString pdf = Dialogos().Abertos().first();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("relação_honorários_aberto.PDF"));
    EXPECT_TRUE(TLeitorPdf(pdf).TextoTodo().simplified().contains(
        QStringLiteral("Relação de Honorários em Aberto")));
}

INSTANTIATE_TEST_SUITE_P(Vistas, TfrmFaturamentoBaixaTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             // The name becomes the suffix of the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             return std::string(p.param ? "Agrupada" : "Plana");
                         });

// Each picker refuses a date after today and goes back to today.
class TfrmBaixaDataTest : public BaseBaixa
{};

TEST_F(TfrmBaixaDataTest, DataFuturaRecusadaEmCadaSeletor)
{
    TModeloRecibosBaixa m(ex);
    ASSERT_TRUE(m.Carregar(TStatusRecibo::Todos).Ok());
    // Neither dialog is shown or executed. The test sets the dates and emits the signals itself,
    // so no event loop is needed.
    TfrmBaixa unica(ex, m.Linha(0));
    TfrmBaixa lote(ex, QList<TLinhaRecibo>{m.Linha(0), m.Linha(1)}, true);
    for (QDateEdit* seletor : {unica.edDataPagto, lote.edPagtoLote}) {
        // Two ways to finish a choice, a click in the calendar and leaving the field. With two
        // pickers that makes four rounds, named by the trace when one fails.
        for (bool calendario : {true, false}) {
            SCOPED_TRACE(seletor->objectName().toStdString()
                         + (calendario ? " fechado" : " saída"));
            TDialogosRoteirizados::Padrao().Limpar();
            // Today is 10 June 2025 for this fixture. From the second round of a picker on, this
            // also confirms that the round before put the date back.
            EXPECT_EQ(seletor->date(), QDate(2025, 6, 10));
            seletor->setDate(QDate(2025, 6, 11));
            // calendarWidget() gives a widget only when the picker has its calendar popup switched
            // on, so this line depends on that setting.
            if (calendario)
                emit seletor->calendarWidget()->clicked(QDate(2025, 6, 11));
            else
                emit seletor->editingFinished();
            // Exactly one message, so setDate on its own did not complain. The check belongs to
            // the end of the choice.
            EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
                      QStringList{TBaixaHonorarios::MSG_DATA_FUTURA});
            ASSERT_EQ(TDialogosRoteirizados::Padrao().Pedidos().size(), 1);
            EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().first().tipo, TipoDialogo::Erro);
            EXPECT_EQ(seletor->date(), QDate(2025, 6, 10));
        }
    }
    // A batch that cannot be written shows its cause, keeps the dialog and changes nothing.
    Executar(QStringLiteral("DELETE FROM Honorario WHERE HonorarioId = ?"),
             {m.Linha(1).HonorarioId});
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(lote.BtnBaixaLote, Qt::LeftButton);
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Textos().size(), 1);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().first().startsWith(
        QStringLiteral("Honorário não encontrado")));
    EXPECT_EQ(lote.result(), 0);
    // The first receipt of the batch still exists, yet it is not settled either: the batch is
    // written as a whole or not at all.
    EXPECT_EQ(Ler(QStringLiteral("SELECT COUNT(*) FROM Honorario WHERE DataPagamento IS NOT NULL"))
                  .toInt(),
              0);

    // A date up to today passes silently.
    TDialogosRoteirizados::Padrao().Limpar();
    // Nine days before today, so the same signal that refused the 11th now has nothing to say.
    unica.edDataPagto->setDate(QDate(2025, 6, 1));
    emit unica.edDataPagto->editingFinished();
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().isEmpty());
}

}   // namespace
