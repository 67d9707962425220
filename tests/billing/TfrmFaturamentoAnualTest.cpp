// The annual fee tab driven offscreen over the worked example: the receipt's value and items,
// the minimum notice, the due date stored on leaving its box, the closed analysis, and the
// attach dialog when the taxpayer has no price table.

#include "../reports/LeitorPdf.h"
#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/InstalarFaturamento.h>
#include <billing/calculo/TFaturamentoAnual.h>
#include <billing/recibos/TEmissaoRecibos.h>
#include <billing/telas/TfrmFaturamentoAnual.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <registry/telas/TFrmMOAtrelarTabPreco.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using G = TGradeFaturamento;
// The receipt test spells these digits out in its expected file name, so the two must change
// together.
const QString CPF = QStringLiteral("11144477735");

// No taxpayer is created in SetUp, because whether one has a price table is what separates the
// tests. No fee is seeded either: the tab stores it when it computes.
class TfrmFaturamentoAnualTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        InstalarFaturamento(servicos, [this] { return ex; });
        ProgramaComExemplo(CPF);
        // Without hours this table gives the worked example a receipt of 239,00. Each hour adds
        // 50, so two hours make 339,00.
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
    }
    void TearDown() override
    {
        // The tab was built on ex, so it is destroyed before the base fixture is torn down.
        tela.reset();
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    TfrmFaturamentoAnual& Abrir()
    {
        tela = std::make_unique<TfrmFaturamentoAnual>(ex, CPF, QStringLiteral("2025"));
        tela->resize(1000, 620);
        // Set before show(), since that is the moment of the computation.
        tela->DefinirMostrar(true);
        tela->show();   // showing computes
        QApplication::setActiveWindow(tela.get());
        return *tela;
    }
    void Horas(const QString& horas)
    {
        // Writes through the model, as an editor would on commit. Indice turns the grid's row and
        // column names into an index, so the helper does not depend on positions.
        QAbstractItemModel* m = tela->grdFaturamento->model();
        // A fatal failure inside a helper leaves the helper only. The calling test goes on, and
        // its own value checks then fail as well.
        ASSERT_TRUE(m->setData(TModeloFaturamento::Indice(*m, G::Hora, G::Qtde), horas));
    }
    void ControlarMinimo()
    {
        // This has to be called before Abrir, so that the setting is already stored when the tab
        // computes.
        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FControlarMinimo = QStringLiteral("Sim");
        ASSERT_TRUE(p.Salvar().Ok());
    }
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }

    std::unique_ptr<TfrmFaturamentoAnual> tela;
};

TEST_F(TfrmFaturamentoAnualTest, ValorDoReciboItensEVencimento)
{
    // The third argument ties the taxpayer to table 4, so the tab finds its prices and asks
    // nothing.
    Contribuinte(CPF, QStringLiteral("Ana"), 4);
    TfrmFaturamentoAnual& t = Abrir();
    EXPECT_EQ(t.lblNomeTabela->text(), QStringLiteral("Tabela A"));
    Horas(QStringLiteral("2"));
    EXPECT_EQ(t.lblValorRecibo->text(), QStringLiteral("339,00"));
    EXPECT_EQ(t.lblNrItens->text(), QStringLiteral("19"));
    // isVisible is true only when the parents are shown too, so the visibility checks mean
    // something only because Abrir shows the tab.
    EXPECT_FALSE(t.lblValorMinimo->isVisible());
    EXPECT_TRUE(t.edtDtVencimento->isEnabled());
    EXPECT_NE(t.grdFaturamento->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(t.lblDtCalculado->isVisible());
    EXPECT_EQ(t.lblDtCalculado->text(), QStringLiteral("10/06/2025"));
    EXPECT_FALSE(t.lblDtPagamento->isVisible());

    // The due date typed and left is stored.
    t.edtDtVencimento->setFocus();
    // The digits are typed without separators and from the first position. 30062025 reads back as
    // 30/06/2025 in the check below.
    t.edtDtVencimento->setCursorPosition(0);
    QTest::keyClicks(t.edtDtVencimento, QStringLiteral("30062025"));
    // Moving the focus to the grid is what leaves the box and triggers the storing. Without it the
    // typed date would stay on the screen only.
    t.grdFaturamento->setFocus();
    QApplication::processEvents();
    // No WHERE is needed, as this test has a single fee. The date is stored with a midnight time.
    EXPECT_EQ(Ler(QStringLiteral("SELECT DataVencimento FROM Honorario")).toString(),
              QStringLiteral("2025-06-30 00:00:00"));
    EXPECT_EQ(t.edtDtVencimento->text(), QStringLiteral("30/06/2025"));
    // Storing the date must not pull the focus back to the box.
    EXPECT_EQ(QApplication::focusWidget(), t.grdFaturamento);
    CapturarTela(t, QStringLiteral("FaturamentoAnual"));
}

TEST_F(TfrmFaturamentoAnualTest, MinimoEAnaliseFechada)
{
    ControlarMinimo();
    Contribuinte(CPF, QStringLiteral("Ana"), 4);
    TfrmFaturamentoAnual& t = Abrir();
    Horas(QStringLiteral("2"));
    // The same two hours gave 339,00 without the control. 250,00 equals the table's minimum of 150
    // plus two hours at 50.
    EXPECT_EQ(t.lblValorRecibo->text(), QStringLiteral("250,00"));
    EXPECT_TRUE(t.lblValorMinimo->isVisible());
    EXPECT_EQ(t.lblValorMinimo->text(),
              QStringLiteral("Total de serviços inferior ao valor mínimo."));

    // Destroyed first, because Abrir would otherwise build the second tab while the first still
    // exists. The reference t must not be used from here on.
    tela.reset();
    Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = 1"));
    TfrmFaturamentoAnual& fechada = Abrir();
    EXPECT_EQ(fechada.grdFaturamento->editTriggers(), QAbstractItemView::NoEditTriggers);
    QAbstractItemModel* m = fechada.grdFaturamento->model();
    // The lock is checked twice, on the view's triggers and on the cell's own flags, so another
    // view over the same model could not edit it either.
    EXPECT_FALSE(m->flags(TModeloFaturamento::Indice(*m, G::Hora, G::Qtde)) & Qt::ItemIsEditable);
    EXPECT_FALSE(fechada.edtDtVencimento->isEnabled());
    // The two hours were entered in a tab that no longer exists, so this value comes from what was
    // stored.
    EXPECT_EQ(fechada.lblValorRecibo->text(), QStringLiteral("250,00"));
}

TEST_F(TfrmFaturamentoAnualTest, SemTabelaAbreAAtribuicao)
{
    Contribuinte(CPF, QStringLiteral("Ana"));
    // Cancel: zeros, nothing stored.
    Dialogos().ResponderJanela([](QDialog* d) {
        d->findChild<TMOFlatButton*>(QStringLiteral("btnCancelar"))->click();
        return d->result();
    });
    TfrmFaturamentoAnual& t = Abrir();
    EXPECT_EQ(Dialogos().Textos(), QStringList{TFaturamentoAnual::AVISO_SEM_TABELA});
    // The notice and the dialog are recorded in separate lists: message texts in one, window
    // titles in the other.
    EXPECT_EQ(Dialogos().TitulosJanelas(),
              QStringList{QStringLiteral("Atribuir Tabela de Preços")});
    EXPECT_EQ(t.lblNomeTabela->text(), QStringLiteral("Nenhuma tabela de preço foi encontrada!"));
    EXPECT_EQ(t.lblValorRecibo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 0);
    tela.reset();

    // A table chosen: priced with it.
    Dialogos().Limpar();
    Dialogos().ResponderJanela([](QDialog* d) {
        auto* a = qobject_cast<TFrmMOAtrelarTabPreco*>(d);
        // The entry is looked up by its text, number and name together. findText gives -1 when it
        // is missing, which would leave nothing selected and make the checks below fail.
        a->cbbTabelaPreco->setCurrentIndex(
            a->cbbTabelaPreco->findText(QStringLiteral("4 - Tabela A")));
        a->btnSalvar->click();
        return d->result();
    });
    TfrmFaturamentoAnual& u = Abrir();
    EXPECT_EQ(u.lblNomeTabela->text(), QStringLiteral("Tabela A"));
    // The example's price with no hours entered, the 239,00 that two hours would raise to 339,00.
    EXPECT_EQ(u.lblValorRecibo->text(), QStringLiteral("239,00"));
    // The choice is written to the taxpayer, not just used for this computation.
    EXPECT_EQ(Ler(QStringLiteral("SELECT IdTABELAPRECO FROM Contribuinte")).toInt(), 4);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
}

TEST_F(TfrmFaturamentoAnualTest, ReciboEmPdf)
{
    TParametros p(ex);
    ASSERT_TRUE(p.Carregar(QString()).Ok());
    // A rate in text form with a decimal comma. On 339,00 it gives 5,085, printed as 5,08, which
    // leaves the 333,92 looked for in the PDF.
    p.FEscritorio.FIrf = QStringLiteral("1,5");
    ASSERT_TRUE(p.Salvar().Ok());
    Contribuinte(CPF, QStringLiteral("Ana"), 4);
    TfrmFaturamentoAnual& t = Abrir();
    Horas(QStringLiteral("2"));
    // Drops whatever opening the tab recorded, so that the question is the one request counted
    // below.
    Dialogos().Limpar();
    Dialogos().Responder(RespostaDialogo::Sim);
    ASSERT_TRUE(t.ImprimirPDF(QStringLiteral("2025")).Ok());
    ASSERT_EQ(Dialogos().Pedidos().size(), 1);
    EXPECT_EQ(Dialogos().Pedidos().at(0).texto,
              QStringLiteral("Imprimir descrição completa dos serviços?"));
    // The default is No while the scripted answer is Yes, so the two cannot be confused.
    EXPECT_EQ(Dialogos().Pedidos().at(0).padrao, RespostaDialogo::Nao);
    const QString pdf = TEmissaoRecibos::CaminhoRecibo(ex, CPF).Valor();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/rec_honorario_2025_11144477735.PDF")));
    EXPECT_EQ(Dialogos().Abertos(), QStringList{pdf});
    // Line breaks and repeated spaces from the PDF layout are folded into single spaces, so that
    // phrases of several words can be found.
    const QString texto = TLeitorPdf(pdf).TextoTodo().simplified();
    for (const char* s : {"ELABORAÇÃO DECLARAÇÃO FÍSICA 2025", "Valor por Hora", "100,00",
                          "339,00", "5,08", "333,92"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    // A file that cannot be written: the warning, nothing opened.
    QFile::remove(pdf);
    // A folder now occupies the file's path, so opening it for writing fails whatever the user's
    // permissions.
    QDir().mkpath(pdf);
    Dialogos().Limpar();
    Dialogos().Responder(RespostaDialogo::Nao);
    // A failed write is told to the user by a message, and the result is still Ok.
    ASSERT_TRUE(t.ImprimirPDF(QStringLiteral("2025")).Ok());
    // Entry 0 is the question about the description and entry 1 the warning. value() gives an
    // empty string when the entry is missing, so the check fails instead of reading past the end.
    EXPECT_EQ(Dialogos().Textos().value(1),
              QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se aberto."));
    EXPECT_TRUE(Dialogos().Abertos().isEmpty());
}

}   // namespace
