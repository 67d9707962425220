// The simulation's property list, driven offscreen over the taxpayer's register in the yearly
// database.

#include "BaseTelasSimulacao.h"

#include <simulation/imoveis/TListaImoveis.h>
#include <simulation/telas/TfrmRelacaoImovel.h>

#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Drives the property window offscreen over a real list and checks both the widgets and the stored
// items. SetUp registers a taxpayer and builds an empty simulation whose FListaBens feeds the
// property list; the tests then open a window over that pair or hand the simulation to the editor.
// The helpers insert saved properties, click grid rows by their place on screen and read which
// menu options are enabled. Properties must be inserted before the window or editor that shows
// them is made.
class TelasImoveisSimulacaoTest : public BaseTelasSimulacao
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests use both pointers
    // without checking them.
    void SetUp() override
    {
        BaseTelasSimulacao::SetUp();
        Cadastrar(CPF_A);
        Gravar(*Nova(CPF_A));
        simulacao = Vazia(CPF_A);
        ASSERT_NE(simulacao, nullptr);
        auto l = TListaImoveis::Criar(exercicio, CPF_A, simulacao->FListaBens);
        ASSERT_TRUE(l.Ok()) << l.Erro().toStdString();
        imoveis = std::move(l.Valor());
    }

    // The windows are locals of the tests, so deletion on close is turned off: otherwise closing
    // one would delete a stack object.
    template <class T>
    static void Mostrar(T& tela)
    {
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.show();
        tela.activateWindow();
        QApplication::setActiveWindow(&tela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
    }

    // The amount is in whole units. Simulado is set through the reference Inserir returns, before
    // Salvar writes the list. A failed save ends this helper but not the calling test.
    void Imovel(const char* nome, int valor, bool simulado = false)
    {
        TImovel& i =
            imoveis->Inserir(QStringLiteral("11"), QString::fromUtf8(nome), QDate(2024, 3, 1),
                             Valor::DeInteiro(valor), QStringLiteral("Descrição"));
        i.Simulado = simulado;
        ASSERT_TRUE(imoveis->Salvar().Ok());
    }

    // r is the row as displayed, after sorting, not the position in the list. Scrolling comes
    // first so that the cell's rectangle lies inside the viewport that receives the click.
    static void ClicarLinha(QWidget& tela, int r)
    {
        auto* g = Filho<QTableView>(tela, "grdRelacaoImoveis");
        const QModelIndex i = g->model()->index(r, 1);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }

    // The flags come in menu order, so a new or moved entry changes what every expected list
    // means.
    static QList<bool> Opcoes(TfrmRelacaoImovel& t)
    {
        QList<bool> r;
        for (QAction* a : t.MenuOpcoes()->actions())
            r << a->isEnabled();
        return r;
    }

    std::unique_ptr<TSimulacaoAnaliseCaixa> simulacao;
    std::unique_ptr<TListaImoveis> imoveis;
};

TEST_F(TelasImoveisSimulacaoTest, CadastroEChecagens)
{
    TfrmRelacaoImovel t(*imoveis, *simulacao);
    Mostrar(t);
    EXPECT_TRUE(Filho<TMOFlatButton>(t, "btnInserir")->isEnabled());
    EXPECT_FALSE(Filho<TMOFlatButton>(t, "btnEditar")->isEnabled());
    EXPECT_FALSE(Filho<QToolButton>(t, "btnMaisOpcoes")->isEnabled());
    EXPECT_EQ(Opcoes(t), (QList<bool>{false, false, false, false}));

    // The five checks of the save, in order.
    Clicar(Filho<TMOFlatButton>(t, "btnInserir"));
    auto* salvar = Filho<TMOFlatButton>(t, "btnSalvar");
    // Comparing the whole list proves that exactly one message appeared: the save stops at the
    // first check that fails.
    const auto salvarCom = [&](const QString& esperado) {
        dialogos.Limpar();
        Clicar(salvar);
        EXPECT_EQ(dialogos.Textos(), QStringList{esperado});
    };
    salvarCom(QStringLiteral("É necessário informar o identificador do imóvel."));
    Caixa(t, "edIdentificacao")->setText(QStringLiteral("Casa da praia"));
    salvarCom(QStringLiteral("É necessário selecionar o tipo do imóvel."));
    Filho<QComboBox>(t, "cmbTipo")->setCurrentIndex(4);
    salvarCom(QStringLiteral("É necessário informar a descricao do imóvel."));
    Filho<QPlainTextEdit>(t, "edDescricao")->setPlainText(QStringLiteral("Casa em Ubatuba"));
    salvarCom(QStringLiteral("É necessário informar a data de aquisição do imóvel."));
    // The last day of the base year passes; a later one warns but can be saved.
    dialogos.Limpar();
    Digitar(t, "edDataAquisicao", QStringLiteral("31122024"));
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    Digitar(t, "edDataAquisicao", QStringLiteral("01012025"));
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("A data informada deve ser menor que 31/12/2024.")});
    // Events still pending after the warning run before the focus moves to the amount.
    QApplication::processEvents();
    Caixa(t, "edValorAquisicao")->setFocus(Qt::TabFocusReason);
    Caixa(t, "edValorAquisicao")->clear();
    salvarCom(QStringLiteral("É necessário informar o valor da aquisição do imóvel."));
    Caixa(t, "edValorAquisicao")->setText(QStringLiteral("200.000,00"));
    dialogos.Limpar();
    Clicar(salvar);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    ASSERT_EQ(imoveis->Count(), 1);
    // The date that drew the warning was stored unchanged.
    EXPECT_EQ(imoveis->Item(0).DataAquisicaoImovel, QDate(2025, 1, 1));
    EXPECT_EQ(imoveis->Item(0).TipoDoImovel, QStringLiteral("12"));
    EXPECT_EQ(Filho<QLabel>(t, "lblRelacao")->text(), QStringLiteral("Relação de Imóveis (1)"));
    CapturarTela(t, QStringLiteral("TfrmRelacaoImovel"));
}

TEST_F(TelasImoveisSimulacaoTest, OpcoesPorEstadoEOrdem)
{
    Imovel("B - Simulado", 100000, true);
    Imovel("A - Vendido", 150000, true);
    Imovel("C - Oculto", 10);
    // The hidden property still counts in the caption, which says 3, but gets no grid row, hence 2
    // rows.
    imoveis->ParaAlterar(2).Deletado = true;
    simulacao->FListaImoveisSimulados.Count();
    // Item 1 is "A - Vendido". Once registered it offers the fourth option alone, while the
    // untouched "B - Simulado" offers the first three.
    imoveis->GerarRegistroNaAnaliseCaixa(1, simulacao->FListaImoveisSimulados);
    TfrmRelacaoImovel t(*imoveis, *simulacao);
    Mostrar(t);
    EXPECT_EQ(Filho<QLabel>(t, "lblRelacao")->text(), QStringLiteral("Relação de Imóveis (3)"));
    auto* grade = Filho<QTableView>(t, "grdRelacaoImoveis");
    ASSERT_EQ(grade->model()->rowCount(), 2);

    // Sorted by the identification, the rows change places; each row acts on its own property.
    grade->sortByColumn(1, Qt::AscendingOrder);
    ClicarLinha(t, 0);
    EXPECT_EQ(Caixa(t, "edIdentificacao")->text(), QStringLiteral("A - Vendido"));
    EXPECT_EQ(Opcoes(t), (QList<bool>{false, false, false, true}));
    ClicarLinha(t, 1);
    EXPECT_EQ(Caixa(t, "edIdentificacao")->text(), QStringLiteral("B - Simulado"));
    EXPECT_EQ(Opcoes(t), (QList<bool>{true, true, true, false}));
    Clicar(Filho<TMOFlatButton>(t, "btnEditar"));
    Caixa(t, "edIdentificacao")->setText(QStringLiteral("B - Alterado"));
    Clicar(Filho<TMOFlatButton>(t, "btnSalvar"));
    // The edited row was second on screen but is item 0 of the list, so the edit must go through
    // the sort mapping.
    EXPECT_EQ(imoveis->Item(0).Discriminacao, QStringLiteral("B - Alterado"));
    EXPECT_EQ(imoveis->Item(1).Discriminacao, QStringLiteral("A - Vendido"));
}

TEST_F(TelasImoveisSimulacaoTest, EditorSomaAsComprasDoAno)
{
    Imovel("Apartamento", 200000);
    Imovel("Sala", 150000);
    // The simulation is given away here; later checks read it through the editor.
    TfrmAnaliseSimulacao& e = AbrirEditor(std::move(simulacao), CPF_A);
    QMenu* menu = Filho<QToolButton>(e, "btnMaisOpcoes")->menu();
    for (QAction* a : menu->actions())
        if (a->text() == u"Imóveis")
            a->trigger();
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Relação de Imóveis")});
    // Both purchases are dated 2024, the base year: 200.000 + 150.000 = 350.000.
    EXPECT_EQ(Caixa(e, "edCompraImovel")->text(), QStringLiteral("350.000,00"));
    EXPECT_EQ(e.Simulacao().FVarPatrimonial.FComprasImoveisNoAno, Valor::DeInteiro(350000));
}

}   // namespace
