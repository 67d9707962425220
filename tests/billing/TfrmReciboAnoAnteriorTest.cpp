// The prior-year fee window driven offscreen: its caption, the seventeen read-only rows and the
// receipt's value of the previous exercise, an empty grid without the declaration file, nothing
// written; and the analysis screen's menu item that opens it.

#include "BaseAnoAnterior.h"
#include "CapturaTela.h"

#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/telas/TFaturamentoAnaliseTela.h>
#include <billing/telas/TfrmReciboAnoAnterior.h>
#include <controls/telas/TMOFlatButton.h>

#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

using namespace anoanterior;

// Adds nothing to the base class and exists to give these tests their own suite name.
class TfrmReciboAnoAnteriorTest : public BaseAnoAnterior
{};

TEST_F(TfrmReciboAnoAnteriorTest, DezesseteLinhasSoDeLeitura)
{
    const QString pasta = Programa(QStringLiteral("2024"));
    // The number given to the index is the one that ends the declaration's file name below, so the
    // two have to be changed together.
    Indice(QStringLiteral("2024"), QStringLiteral("1234567890"));
    SalvarDeclaracaoExemplo(pasta + u'/' + CPF + QStringLiteral("-1234567890.xml"));
    DadosAntigos(QStringLiteral("2024"));
    // Taken once the test's own files are in place and before the window exists, so the comparison
    // at the end sees what the window itself leaves behind.
    const QStringList antes = Arquivos();
    TfrmReciboAnoAnterior janela(ex, CPF, nullptr, unificacao);
    janela.resize(680, 640);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Recibo de Honorário de 2024"));
    ASSERT_EQ(janela.Modelo()->rowCount(), 17);
    EXPECT_EQ(janela.Modelo()->Texto(0, 0), QStringLiteral("Fontes pagadoras - Titular"));
    EXPECT_EQ(janela.Modelo()->Texto(0, 1), QStringLiteral("3"));
    // Rows count from 0, so 16 is the last of the seventeen.
    EXPECT_EQ(janela.Modelo()->Texto(16, 3), QStringLiteral("23,90"));
    EXPECT_EQ(janela.lblTotal->text(), QStringLiteral("215,10"));
    EXPECT_EQ(janela.grdAnFaturamento->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QAbstractItemModel* m = janela.grdAnFaturamento->model();
    // Editing is ruled out twice: the view starts no editor, and the model does not offer the cell
    // as editable.
    EXPECT_FALSE(m->flags(m->index(16, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Sub-total"));
    CapturarTela(janela, QStringLiteral("ReciboAnoAnterior"));
    EXPECT_EQ(Arquivos(), antes);   // nothing written
}

TEST_F(TfrmReciboAnoAnteriorTest, SemArquivoFicaVazioEAbrePeloServico)
{
    // The program's folder is set up but no declaration is saved in it. The caption still names
    // the year, while the grid stays empty and the total reads 0,00.
    Programa(QStringLiteral("2024"));
    TDialogosRoteirizados::Padrao().Limpar();
    QString titulo;
    // Starts at -1 so that the 0 expected below can only come from the window, and not from a
    // callback that did not run.
    int linhas = -1;
    QString total;
    // The window lives only while the service call runs, so its texts are copied out here and
    // checked afterwards.
    TDialogosRoteirizados::Padrao().ResponderJanela([&](QDialog* d) {
        auto* j = qobject_cast<TfrmReciboAnoAnterior*>(d);
        j->show();
        titulo = j->windowTitle();
        linhas = j->Modelo()->rowCount();
        total = j->lblTotal->text();
        QTest::mouseClick(j->btnFechar, Qt::LeftButton);
        return d->result();
    });
    TFaturamentoAnaliseTela servico([this] { return ex; });
    servico.MostrarReciboAnoAnterior(CPF, nullptr);
    EXPECT_EQ(titulo, QStringLiteral("Recibo de Honorário de 2024"));
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(total, QStringLiteral("0,00"));
}

}   // namespace
