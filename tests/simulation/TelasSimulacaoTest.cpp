// The simulation centre and the simulation editor, driven offscreen over a temporary install
// root with both databases, a fake tax program and registered taxpayers; the simulation's PDF
// read back with poppler.

#include "BaseTelasSimulacao.h"

#include <analysis/telas/IEnvioEmailAnalise.h>
#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>
#include <simulation/doacoes/TListaDoacao.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

using TelasSimulacaoTest = BaseTelasSimulacao;

// The two simulations go to one taxpayer and none to the other, so the same grid can be checked
// filled, after a deletion and empty, just by changing the selected taxpayer.
TEST_F(TelasSimulacaoTest, CentroListaPesquisaEExclui)
{
    Cadastrar(CPF_A, QStringLiteral("Maria Silva"));
    Cadastrar(CPF_B, QStringLiteral("Ana Souza"));
    Gravar(*Nova(CPF_A));
    Gravar(*Nova(CPF_B));
    Guardar(CPF_A, QStringLiteral("Primeira"));
    Guardar(CPF_A, QStringLiteral("Segunda"));

    TfrmCentralSimulacao& c = AbrirCentro();
    QTableView& contribuintes = Grade("grdContribuinte");
    ASSERT_EQ(contribuintes.model()->rowCount(), 2);
    // Maria is registered first yet Ana is expected on top, so the grid does not follow the order
    // of registration. The row numbers further down rest on this: Ana is row 0 and Maria row 1.
    EXPECT_EQ(contribuintes.model()->index(0, 1).data().toString(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(contribuintes.model()->index(1, 1).data().toString(), QStringLiteral("Maria Silva"));
    auto* alterar = Filho<TMOFlatButton>(c, "btnAltSimulacao");
    auto* excluir = Filho<TMOFlatButton>(c, "btnDelSimulacao");

    ClicarContribuinte(CPF_A);
    QTableView& simulacoes = Grade("grdSimulacao");
    ASSERT_EQ(simulacoes.model()->rowCount(), 2);
    const auto celula = [&](int r, int col) {
        return simulacoes.model()->index(r, col).data().toString();
    };
    EXPECT_EQ(celula(0, 0), QStringLiteral("1"));
    EXPECT_EQ(celula(1, 0), QStringLiteral("2"));
    EXPECT_EQ(celula(0, 1), QStringLiteral("Primeira"));
    // The stored moment is compared to the second, so this line and the next hold only while
    // simulations are saved under a known time and not under the machine's clock.
    EXPECT_EQ(celula(0, 2), QStringLiteral("10/03/2025"));
    EXPECT_EQ(celula(0, 3), QStringLiteral("14:25:00"));
    EXPECT_TRUE(alterar->isEnabled());
    EXPECT_TRUE(excluir->isEnabled());
    CapturarTela(c, QStringLiteral("TfrmCentralSimulacao"));

    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(excluir);
    EXPECT_EQ(dialogos.Textos(),
              (QStringList{QStringLiteral("Deseja excluir a simulação selecionada ?"),
                           QStringLiteral("Arquivo excluído com sucesso!")}));
    EXPECT_EQ(dialogos.Pedidos().last().tipo, TipoDialogo::Aviso);
    // The grid and the stored rows are counted separately: a deletion that refreshed one and not
    // the other would fail one of the two checks.
    EXPECT_EQ(simulacoes.model()->rowCount(), 1);
    EXPECT_EQ(Simulacoes(), 1);

    ClicarContribuinte(CPF_B);
    EXPECT_EQ(simulacoes.model()->rowCount(), 0);
    EXPECT_FALSE(alterar->isEnabled());
    EXPECT_FALSE(excluir->isEnabled());

    // The standard search box; the first character chooses the column, a longer text keeps it,
    // and a cell holding the text anywhere is found.
    QLineEdit* pesquisa = Caixa(c, "edtPesquisa");
    EXPECT_EQ(pesquisa->placeholderText(),
              QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
    EXPECT_EQ(pesquisa->maxLength(), 60);
    // The search starts from the top left cell, so the first case, "1", has to move the highlight
    // to row 1 to pass.
    contribuintes.setCurrentIndex(contribuintes.model()->index(0, 0));
    struct Caso
    {
        const char* texto;
        int linha;
        int coluna;
    };
    // The cases run in order on the same grid, and some lean on the one before. "A" comes after
    // "Ma" left the highlight on Maria Silva, which also holds an "a", yet Ana in row 0 is
    // expected, so the topmost match wins. "silVA" shows that case is ignored. "Xavier" matches no
    // row and has to leave the highlight where "silVA" put it, at row 1, column 1.
    for (const Caso& caso :
         {Caso{"1", 1, 0}, Caso{"11", 1, 0}, Caso{"2", 0, 0}, Caso{"M", 1, 1}, Caso{"Ma", 1, 1},
          Caso{"A", 0, 1}, Caso{"S", 0, 1}, Caso{"Silva", 1, 1}, Caso{"4447", 1, 0},
          Caso{"silVA", 1, 1}, Caso{"Xavier", 1, 1}}) {
        // Emptying the box makes the next character a first character again, which is what lets a
        // case move from the CPF column to the name column.
        pesquisa->clear();
        // The keys arrive one at a time, so each prefix is searched as well: "Silva" first matches
        // "S" in Ana Souza, row 0, and moves to row 1 once "Si" rules her out.
        QTest::keyClicks(pesquisa, QString::fromLatin1(caso.texto));
        EXPECT_EQ(contribuintes.currentIndex().row(), caso.linha) << caso.texto;
        EXPECT_EQ(contribuintes.currentIndex().column(), caso.coluna) << caso.texto;
    }

    // A stored simulation opened after a search moved the row names its own taxpayer.
    ClicarContribuinte(CPF_A);
    pesquisa->clear();
    QTest::keyClicks(pesquisa, QStringLiteral("Souza"));
    // This is the precondition of the check that follows: with the highlight still on Maria's row,
    // her name in the editor would prove nothing.
    ASSERT_EQ(contribuintes.currentIndex().row(), 0);
    Clicar(alterar);
    auto* nome = Filho<QLabel>(c, "lblNomeContribuinte");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("Maria Silva"));
}

// With no taxpayer registered there is no row to select, so a new simulation has to stop at the
// message, before any editor is created.
TEST_F(TelasSimulacaoTest, CentroSemContribuintesPedeUmContribuinte)
{
    TfrmCentralSimulacao& c = AbrirCentro();
    EXPECT_EQ(Grade("grdContribuinte").model()->rowCount(), 0);
    EXPECT_FALSE(Filho<TMOFlatButton>(c, "btnAltSimulacao")->isEnabled());
    Clicar(Filho<TMOFlatButton>(c, "btnNovaSimulacao"));
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral(
                  "Para efetuar a simulação é necessário selecionar um contribuinte !")});
    EXPECT_EQ(c.Editor(), nullptr);
    TextosCabem(c);
}

// One editor is taken from creation to closing, and the steps build on each other: the amounts are
// typed, the name is given, the simulation is saved under that name, and the list read after
// closing has to show it.
TEST_F(TelasSimulacaoTest, EditorNovoDigitaSalvaEFecha)
{
    Cadastrar(CPF_A, QStringLiteral("Maria Silva"));
    Gravar(*Nova(CPF_A));
    TfrmCentralSimulacao& c = AbrirCentro();
    ClicarContribuinte(CPF_A);
    // New asks a question, and the reply must be waiting before the click. With No the simulation
    // starts empty, which the loop over the boxes below confirms.
    dialogos.Responder(RespostaDialogo::Nao);
    Clicar(Filho<TMOFlatButton>(c, "btnNovaSimulacao"));
    TfrmAnaliseSimulacao* e = c.Editor();
    ASSERT_NE(e, nullptr);
    auto* paginas = Filho<QTabWidget>(c, "pcPrincipal");
    ASSERT_EQ(paginas->count(), 2);
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Simulação"));
    // The boxes come from the program's own table, so one added there is checked here too and must
    // exist in the editor under the same name. Boxes of section 'l' start as a plain "0", the
    // others as an amount with two decimals.
    for (const TCaixaSimulacao& cx : CaixasSimulacao())
        EXPECT_EQ(Caixa(*e, cx.Nome)->text(),
                  cx.Secao == 'l' ? QStringLiteral("0") : QStringLiteral("0,00"))
            << cx.Nome;

    // Typed values are read by the Brazilian rule; letters are refused as they are typed, so
    // the amount stays.
    Digitar(*e, "edAtivRural1", QStringLiteral("1.234,56"));
    EXPECT_EQ(e->Simulacao().FResAtivRural.FReceitaBrutaTotal, Valor::DeCentavos(123456));
    EXPECT_EQ(Caixa(*e, "edAtivRural1")->text(), QStringLiteral("1.234,56"));
    Digitar(*e, "edAtivRural1", QStringLiteral("abc"));
    EXPECT_EQ(Caixa(*e, "edAtivRural1")->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(e->Simulacao().FResAtivRural.FReceitaBrutaTotal, Valor::DeCentavos(123456));
    Digitar(*e, "edDoacoesPartidos", QStringLiteral("50,00"));
    Digitar(*e, "edDoacoesPartidos", QStringLiteral("abc"));
    EXPECT_EQ(Caixa(*e, "edDoacoesPartidos")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(e->Simulacao().FDoacoesPartidos, Valor::DeInteiro(50));
    // Both boxes go back to zero so that the amounts typed so far do not enter the computations
    // checked from here on.
    Digitar(*e, "edDoacoesPartidos", QStringLiteral("0"));
    Digitar(*e, "edAtivRural1", QStringLiteral("0"));

    // Boxes that copy their value to a second field.
    Digitar(*e, "edImpostosPagos5", QStringLiteral("1.000,00"));
    EXPECT_EQ(Caixa(*e, "edCalcImpostoPago5")->text(), QStringLiteral("1.000,00"));
    // The withholding is written to both fields, then rebuilt by the computation from the
    // income sources (none here): both boxes show the recomputed value.
    TSimulacaoAnaliseCaixa copia(exercicio, CPF_A);
    ASSERT_TRUE(GravarCaixa(*CaixaSimulacao(QStringLiteral("edCalcImpostoPago1")), copia,
                            QStringLiteral("500,00")));
    EXPECT_EQ(copia.FImpostosPagos.FImpRetFonteTitular, Valor::DeInteiro(500));
    EXPECT_EQ(copia.FCalculoImposto.FImpostoRetidoFonteTit, Valor::DeInteiro(500));
    Digitar(*e, "edCalcImpostoPago1", QStringLiteral("500,00"));
    EXPECT_EQ(Caixa(*e, "edImpostosPagos1")->text(), Caixa(*e, "edCalcImpostoPago1")->text());

    // The name becomes the tab's caption; saving stores one row under that name. A donation
    // and a pension contribution saved with it are usage events of their own.
    Digitar(*e, "edtNomeSimulacao", QStringLiteral("Plano A"));
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Plano A"));
    // The donation and the pension option are set straight on the editor's simulation. They are
    // there for the save: each should add its own event to the one for the simulation itself.
    TDoacaoItem& doacao = e->Simulacao().FListaDoacao.Add();
    doacao.Codigo = QStringLiteral("00");
    doacao.ValorPago = QStringLiteral("100,00");
    e->Simulacao().FSimulacaoAporte.Opcao = QStringLiteral("B");
    QStringList salvas;
    // The callback keeps a reference to the list declared just above, so the list has to live as
    // long as saves can be notified. Other events are passed over, which allows the exact
    // comparison of the list after the save.
    servicos.Instalar(std::make_shared<TNotificacaoEvento>(
        TNotificacaoEvento{[&salvas](const QString& evento, const TDadosEvento& d) {
            if (evento == u"SalvarSimulacao")
                salvas << d.Textos.value(0);
        }}));
    dialogos.Limpar();
    // Answering No must end the save before any event is sent. The recorded dialogs are then
    // cleared, so the exact comparison further down sees one question and not two.
    dialogos.Responder(RespostaDialogo::Nao);
    Clicar(Filho<TMOFlatButton>(*e, "btnSalvar"));
    EXPECT_TRUE(salvas.isEmpty());
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(*e, "btnSalvar"));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Deseja gravar a simulação ?")});
    EXPECT_EQ(salvas,
              (QStringList{QStringLiteral("Simul Análise Caixa"), QStringLiteral("Simul Doações"),
                           QStringLiteral("Simul Prev complementar")}));
    // The two counts belong together: one row bears the name and one row exists in all, so the
    // save left no second row behind under another name.
    EXPECT_EQ(Simulacoes(QStringLiteral("Descricao = 'Plano A'")), 1);
    EXPECT_EQ(Simulacoes(), 1);
    // The centre's list shows the stored simulation at once, its date as dd/mm/yyyy.
    ASSERT_EQ(Grade("grdSimulacao").model()->rowCount(), 1);
    EXPECT_EQ(Grade("grdSimulacao").model()->index(0, TSimulacoes::COL_NOME).data().toString(),
              QStringLiteral("Plano A"));
    // Just the shape of the date is checked, so the test does not depend on the day the simulation
    // was stored.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"))
            .match(
                Grade("grdSimulacao").model()->index(0, TSimulacoes::COL_DATA).data().toString())
            .hasMatch());
    CapturarTela(*e, QStringLiteral("TfrmAnaliseSimulacao"));
    TextosCabem(c);

    // "Fechar" answered No changes nothing; Yes closes the tab and the list follows the timer.
    dialogos.Responder(RespostaDialogo::Nao);
    Clicar(Filho<TMOFlatButton>(*e, "btnCancelar"));
    // The pending events are run before looking, so a close that was wrongly put off to the event
    // loop would have happened by now and be noticed.
    QApplication::processEvents();
    EXPECT_EQ(c.Editor(), e);
    EXPECT_EQ(paginas->count(), 2);
    EXPECT_EQ(Caixa(*e, "edImpostosPagos5")->text(), QStringLiteral("1.000,00"));
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(*e, "btnCancelar"));
    // The tab goes away through the event loop, so the count is polled. From here on the editor
    // pointer must not be used; the checks go through the centre. The timer is looked at straight
    // afterwards, while it is still waiting to refresh the list.
    QTRY_COMPARE(paginas->count(), 1);
    EXPECT_EQ(c.Editor(), nullptr);
    EXPECT_TRUE(c.TimerAtualizacao()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(Grade("grdSimulacao").model()->rowCount(), 1, 3000);
    EXPECT_EQ(Grade("grdSimulacao").model()->index(0, 1).data().toString(),
              QStringLiteral("Plano A"));
}

TEST_F(TelasSimulacaoTest, ModeloSimplificadoEQuotas)
{
    Cadastrar(CPF_A);
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
    Clicar(Filho<QRadioButton>(e, "rdbSimplificada"));
    EXPECT_FALSE(e.Simulacao().FParametrosSimulacao.FTipoCompleta);
    EXPECT_EQ(Filho<QLabel>(e, "lblImpostoDevido2")->text(),
              QStringLiteral("Desconto simplificado"));
    EXPECT_EQ(Filho<QLabel>(e, "lblImpostoDevido3")->text(),
              QStringLiteral("Base de cálculo do imposto"));
    EXPECT_EQ(Filho<QLabel>(e, "lblImpostoDevido5")->text(), QStringLiteral("Imposto devido RRA"));
    // isHidden tells whether the box itself was hidden. isVisible would also be false for a box on
    // a tab page that is not in front, and so could not tell the two boxes of this row apart.
    EXPECT_FALSE(Caixa(e, "edImpostoDevido71")->isHidden());
    EXPECT_TRUE(Caixa(e, "edImpostoDevido7")->isHidden());
    // The base shown in row 3 is not an input.
    Digitar(e, "edImpostoDevido3", QStringLiteral("999,00"));
    // In the complete model the same row holds the incentive deduction. A typed 999,00 that got
    // through would land in that field and come back as a deduction after switching models.
    EXPECT_TRUE(e.Simulacao().FCalculoImposto.FImpDevDeducaoIncentivo.EhZero());
    EXPECT_TRUE(Caixa(e, "edImpostoDevido71")->isEnabled());

    // A tax to pay with no stored quotas shows one quota of the whole tax.
    Clicar(Filho<QRadioButton>(e, "rdbCompleta"));
    EXPECT_EQ(Filho<QLabel>(e, "lblImpostoDevido3")->text(),
              QStringLiteral("Dedução de incentivo"));
    // 20 % of a rural revenue of 300.000,00 is the taxable income.
    Clicar(Filho<QRadioButton>(e, "rdbLimite"));
    // With the limit option chosen, 300.000,00 x 20 % = 60.000,00. The amount is large so that the
    // tax due exceeds the 1.500,00 the next steps need.
    Digitar(e, "edAtivRural1", QStringLiteral("300.000,00"));
    EXPECT_EQ(Caixa(e, "edAtivRural5")->text(), QStringLiteral("60.000,00"));
    const Valor devido = e.Simulacao().FResultadoSimulacao.FImpostoAPagar;
    ASSERT_GT(devido, Valor::DeInteiro(1500))
        << devido.EmTextoBR(2, Arredonda::MeioParaCima).toStdString();
    // Paying everything but 1.500,00 leaves exactly that to pay, whatever the year's table gives
    // as the tax. This way the quota amounts can be fixed numbers: 1.500,00 / 1 = 1.500,00 and
    // 1.500,00 / 3 = 500,00.
    Digitar(e, "edImpostosPagos5",
            (devido - Valor::DeInteiro(1500)).EmTextoBR(2, Arredonda::MeioParaCima));
    const Valor pagar = e.Simulacao().FResultadoSimulacao.FImpostoAPagar;
    ASSERT_EQ(pagar, Valor::DeInteiro(1500))
        << pagar.EmTextoBR(2, Arredonda::MeioParaCima).toStdString();
    auto* quotas = Filho<QSpinBox>(e, "edQuotas");
    EXPECT_EQ(quotas->value(), 1);
    EXPECT_EQ(Caixa(e, "edValorQuota")->text(), QStringLiteral("1.500,00"));
    quotas->setValue(3);
    EXPECT_EQ(Caixa(e, "edValorQuota")->text(), QStringLiteral("500,00"));
}

// The first part opens one editor per value of the option, set before the editor is created; the
// second part goes on with the last of them.
TEST_F(TelasSimulacaoTest, SecaoSuspensaPerdasEPaineis)
{
    Cadastrar(CPF_A);
    for (const char* opcao : {"N", "S"}) {
        Opcoes(QString::fromLatin1(opcao));
        TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
        // The amount is written to the simulation and not typed, so the boxes do not know of it
        // until AtualizarDados. With "N" both the detail and the section's total have to show zero
        // although the field holds 100; with "S" both show 100,00.
        e.Simulacao().FRendTribExigSusp.FRTESRendimentosTitular = Valor::DeInteiro(100);
        e.AtualizarDados();
        const QString esperado = *opcao == 'S' ? QStringLiteral("100,00") : QStringLiteral("0,00");
        EXPECT_EQ(Caixa(e, "edRendTribExigSusp1")->text(), esperado) << opcao;
        EXPECT_EQ(Caixa(e, "edRendTributacaoES")->text(), esperado) << opcao;
        EXPECT_EQ(Caixa(e, "edRendTribExigSusp2")->text(), QStringLiteral("0,00")) << opcao;
    }
    // The fixture's pointer refers to the editor opened last, here the one from the "S" pass.
    TfrmAnaliseSimulacao& e = *editor;
    Digitar(e, "edGanhoCapital", QStringLiteral("1.234,50"));
    // Unlike the other amounts, this box drops the thousands separator and the trailing zero:
    // "1.234,50" becomes "1234,5". Code that compares or parses its text has to allow for that.
    EXPECT_EQ(Caixa(e, "edGanhoCapital")->text(), QStringLiteral("1234,5"));

    // Leaving b.8 closes b and opens c, whichever way each stands.
    ASSERT_FALSE(e.PainelAberto('b'));
    ASSERT_FALSE(e.PainelAberto('c'));
    // Traced through the checks, leaving the box reverses each panel. Both start closed and both
    // end open; the click then closes c alone, and the second time b goes from open to closed and
    // c from closed to open.
    Digitar(e, "edAtivRural7", QStringLiteral("1"));
    EXPECT_TRUE(e.PainelAberto('b'));
    EXPECT_TRUE(e.PainelAberto('c'));
    Clicar(Filho<QWidget>(e, "imgc"));
    EXPECT_FALSE(e.PainelAberto('c'));
    Digitar(e, "edAtivRural7", QStringLiteral("2"));
    EXPECT_FALSE(e.PainelAberto('b'));
    EXPECT_TRUE(e.PainelAberto('c'));
}

TEST_F(TelasSimulacaoTest, ComparativoIgualAAnaliseDaDeclaracao)
{
    Opcoes(QStringLiteral("N"));
    Cadastrar(CPF_A);
    Gravar(*DeclaracaoExemploA());
    // The expected values come from a separate analysis of the same declaration, computed here
    // under the same option, so the editor's column is held to the analysis and not to copied
    // numbers.
    TAnaliseCaixa caixa(exercicio);
    ASSERT_TRUE(caixa.Ler(CPF_A).Ok());
    ASSERT_TRUE(caixa.CalcularAnalise(false).Ok());
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
    // The position in this array is the number in the label's name: entry 0 goes with lblDecl0 and
    // the cash balance, entry 13, with lblDecl13. An entry put in the middle shifts every label
    // after it.
    const Valor esperados[] = {caixa.FRendTributavel.FRendimentoTributavel,
                               caixa.FResAtivRural.FResultadoAtividadeRural,
                               caixa.FRendIsentos.FRendimentoIsentos,
                               caixa.FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva,
                               caixa.FRendTribExigSusp.FRendTribComExigibilidadeSuspensa,
                               caixa.FResultadoConjuge.FResultadoConjuge,
                               caixa.FReembolsosMedicos,
                               caixa.FPagamentos.FTotalPagamentos,
                               caixa.FImpostosPagos.FTotalImpostosPagos,
                               caixa.FVarPatrimonial.FVariacaoPatrimonial,
                               caixa.FDoacoesPartidos,
                               caixa.FGanhoCapital,
                               caixa.FOutrosValoresTotal,
                               caixa.FSaldoCaixa};
    for (int i = 0; i < int(std::size(esperados)); ++i)
        EXPECT_EQ(
            Filho<QLabel>(e, QStringLiteral("lblDecl%1").arg(i).toUtf8().constData())->text(),
            TextoMoeda(esperados[i]))
            << i;
    // A literal amount guards the loop above, which would also pass if both the analysis and the
    // editor came out as zero throughout.
    EXPECT_EQ(Filho<QLabel>(e, "lblDecl0")->text(), QStringLiteral("60.000,00"));

    // Without a declaration the column stays at zero.
    Cadastrar(CPF_B);
    TfrmAnaliseSimulacao& vazio = AbrirEditor(Vazia(CPF_B), CPF_B);
    EXPECT_EQ(Filho<QLabel>(vazio, "lblDecl0")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Filho<QLabel>(vazio, "lblDecl13")->text(), QStringLiteral("0,00"));
}

TEST_F(TelasSimulacaoTest, PdfDaSimulacao)
{
    Opcoes(QStringLiteral("N"));
    Cadastrar(CPF_A);
    Gravar(*Nova(CPF_A));
    auto s = Vazia(CPF_A);
    // The report takes the box texts as well as the simulation. The map starts with a text for the
    // boxes of an empty simulation, and the lines below replace just the ones whose sums are
    // checked.
    QMap<QString, QString> textos = TextosCaixas(*s);
    textos[QStringLiteral("edRendTributaveis")] = QStringLiteral("50.000,00");
    textos[QStringLiteral("edRendIsentos")] = QStringLiteral("1.000,00");
    textos[QStringLiteral("edRendTributacaoExclusiva")] = QStringLiteral("2.000,00");
    textos[QStringLiteral("edReembolsoMedico")] = QStringLiteral("300,00");
    textos[QStringLiteral("edPagamentos")] = QStringLiteral("10.000,00");
    textos[QStringLiteral("edImpostosPagos")] = QStringLiteral("5.000,00");
    textos[QStringLiteral("edVarPatrimonial")] = QStringLiteral("2.000,00");
    // The balance flag is the one thing that differs between the passes, so the warning has to
    // follow it while the totals stay the same.
    for (const bool negativo : {false, true}) {
        s->FSaldoNegativo = negativo ? QStringLiteral("S") : QStringLiteral("N");
        const TRelatorioSimulacao relatorio(*s, textos, QStringLiteral("2024"));
        const Resultado<QString> r = relatorio.Imprimir(true);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_TRUE(
            r.Valor().endsWith(QStringLiteral("/SAC2024") + CPF_A + QStringLiteral("DC.pdf")));
        // simplified() turns line breaks and runs of blanks into single spaces, so a phrase is
        // found however the PDF's text was broken up.
        const QString texto = TLeitorPdf(r.Valor()).TextoTodo().simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("SIMULAÇÃO - Imposto de Renda")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Exercício 2025 - Ano Base 2024")));
        const QStringList linhas = LinhasPdf(r.Valor());
        // Income: 50.000 + 1.000 + 2.000 + 300 = 53.300,00. The applications checked next are
        // 10.000 + 5.000 + 2.000 = 17.000,00.
        EXPECT_TRUE(TemLinha(linhas, QStringLiteral("RENDIMENTOS/ORIGENS 53.300,00")))
            << linhas.join(u'\n').toStdString();
        EXPECT_TRUE(TemLinha(linhas, QStringLiteral("TOTAL GERAL DE APLICAÇÕES 17.000,00")))
            << linhas.join(u'\n').toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("999,99")));
        EXPECT_EQ(texto.contains(QStringLiteral("ATENÇÃO - Saldo de Caixa NEGATIVO")), negativo);
    }
    // The simplified page takes the editor's totals.
    const TRelatorioSimulacao simples(*s, textos, QStringLiteral("2024"));
    const Resultado<QString> ds = simples.Imprimir(false);
    ASSERT_TRUE(ds.Ok()) << ds.Erro().toStdString();
    EXPECT_TRUE(ds.Valor().endsWith(QStringLiteral("DS.pdf")));
    const QStringList linhas = LinhasPdf(ds.Valor());
    EXPECT_TRUE(TemLinha(linhas, QStringLiteral("PAGAMENTOS E DOAÇÕES 10.000,00")))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(TemLinha(linhas, QStringLiteral("TOTAL GERAL DE APLICAÇÕES")));
}

TEST_F(TelasSimulacaoTest, ImprimirAbreOPdfEFalhaGuardaOAntigo)
{
    Cadastrar(CPF_A);
    Gravar(*Nova(CPF_A));
    // Printed in the next calendar year, the simulation keeps the exercise's base year.
    servicos.FixarRelogio(QDateTime(QDate(2026, 2, 3), QTime(9, 0)));
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
    EXPECT_EQ(e.AnoBase(), QStringLiteral("2024"));
    Clicar(Filho<TMOFlatButton>(e, "btnGerarPdf"));
    // A failed print is reported in a dialog, so the dialog texts are shown when no file was
    // opened.
    ASSERT_EQ(dialogos.Abertos().size(), 1) << dialogos.Textos().join(u'|').toStdString();
    const QString arquivo = dialogos.Abertos().first();
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/SAC2024") + CPF_A + QStringLiteral("DC.pdf")));
    EXPECT_EQ(TLeitorPdf(arquivo).Paginas(), 1);
    // The simplified page: the same base year in its heading and name, the outflow caption.
    Clicar(Filho<QRadioButton>(e, "rdbSimplificada"));
    dialogos.Limpar();
    Clicar(Filho<TMOFlatButton>(e, "btnGerarPdf"));
    ASSERT_EQ(dialogos.Abertos().size(), 1) << dialogos.Textos().join(u'|').toStdString();
    const QString simples = dialogos.Abertos().first();
    EXPECT_TRUE(simples.endsWith(QStringLiteral("/SAC2024") + CPF_A + QStringLiteral("DS.pdf")));
    const QString textoSimples = TLeitorPdf(simples).TextoTodo().simplified();
    EXPECT_TRUE(textoSimples.contains(QStringLiteral("Exercício 2025 - Ano Base 2024")))
        << textoSimples.toStdString();
    // The outflow caption depends on a setting of the simulation, so the test reads that setting
    // and expects the matching caption, whichever value it has.
    EXPECT_TRUE(textoSimples.contains(
        e.Simulacao().FParametrosCaixa.FDescontoSimplificado == u"N"
            ? QStringLiteral("- PAGAMENTOS / DOAÇÕES / OUTROS")
            : QStringLiteral("- DESCONTO CONF. TRIBUTAÇÃO SELECIONADA NO PROGRAMA IRPF")))
        << textoSimples.toStdString();
    // Back to the complete model, whose file name ends in DC. Otherwise the next print would go to
    // the DS file and miss the obstacle prepared below.
    Clicar(Filho<QRadioButton>(e, "rdbCompleta"));

    // The target taken by a folder with a file inside: the message, nothing opened.
    QFile::remove(arquivo);
    // mkpath fails if a plain file still has this name, so the assertion also confirms the removal
    // above. The file placed inside keeps the folder from being empty, and an empty folder is all
    // a plain directory removal could clear away.
    ASSERT_TRUE(QDir().mkpath(arquivo));
    QFile antigo(arquivo + QStringLiteral("/x"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    dialogos.Limpar();
    Clicar(Filho<TMOFlatButton>(e, "btnGerarPdf"));
    ASSERT_EQ(dialogos.Textos().size(), 1);
    EXPECT_TRUE(dialogos.Textos().first().startsWith(
        QStringLiteral("Não foi possível gerar o arquivo PDF: ")));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    QFile lido(arquivo + QStringLiteral("/x"));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("antigo"));
}

TEST_F(TelasSimulacaoTest, FalhasDoMotorSaoMostradas)
{
    // An unreadable stored row opens no editor.
    Cadastrar(CPF_A, QStringLiteral("Maria"));
    Gravar(*Nova(CPF_A));
    Guardar(CPF_A, QStringLiteral("Boa"));
    {
        // The inner block ends the life of the connection object before removeDatabase is called;
        // Qt warns about a connection still in use otherwise. The update has no condition, as a
        // single simulation is stored, and 'x<' is not well-formed XML.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anual_estrago"));
        db.setDatabaseName(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("UPDATE Simulacao SET XmlSimulacao = 'x<'"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anual_estrago"));
    TfrmCentralSimulacao& c = AbrirCentro();
    ClicarContribuinte(CPF_A);
    Clicar(Filho<TMOFlatButton>(c, "btnAltSimulacao"));
    EXPECT_EQ(c.Editor(), nullptr);
    ASSERT_EQ(dialogos.Textos().size(), 1);
    EXPECT_TRUE(
        dialogos.Textos().first().startsWith(QStringLiteral("Não foi possível ler a simulação ")))
        << dialogos.Textos().first().toStdString();

    // An unregistered taxpayer's simulation is not saved; the editor stays.
    dialogos.Limpar();
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_SEM_CADASTRO), CPF_SEM_CADASTRO);
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(e, "btnSalvar"));
    // The last text is compared because the question about saving comes before it. The count after
    // it is still the one simulation stored at the start, so nothing was added.
    EXPECT_EQ(dialogos.Textos().last(), TSimulacaoAnaliseCaixa::NAO_CADASTRADO);
    EXPECT_EQ(Simulacoes(), 1);
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(Filho<TMOFlatButton>(e, "btnEnviar")->isEnabled());

    // The unification link asks the main window; the side entries are not yet available.
    Filho<QLabel>(e, "lblUnificacao")->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(janela.Unificacoes, 1);

    // A malformed office table of the simulation's exercise (the process model on another year
    // on purpose): the recompute's refusal is told once, then again after a recompute that
    // worked.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    const QString tabela =
        QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados/irpf-tabela-anual.csv"));
    {
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("lixo\n25;x\n");
    }
    dialogos.Limpar();
    // Two amounts are typed so that the recompute fails twice, and a single message must come of
    // it; otherwise the user would be stopped at each box.
    Digitar(e, "edAtivRural1", QStringLiteral("100,00"));
    Digitar(e, "edAtivRural1", QStringLiteral("200,00"));
    ASSERT_EQ(dialogos.Textos().size(), 1) << dialogos.Textos().join(u'|').toStdString();
    EXPECT_TRUE(dialogos.Textos().first().startsWith(
        QStringLiteral("A simulação não pôde ser recalculada: ")));
    EXPECT_TRUE(dialogos.Textos().first().contains(QStringLiteral("irpf-tabela-anual.csv")))
        << dialogos.Textos().first().toStdString();
    // With the broken table gone the third amount must add no message, so the count stays at 1.
    ASSERT_TRUE(QFile::remove(tabela));
    Digitar(e, "edAtivRural1", QStringLiteral("300,00"));
    EXPECT_EQ(dialogos.Textos().size(), 1);
    // The reference year belongs to the whole process, so it is set to 2025 again for the tests
    // that run afterwards.
    AtualizaPlataformaRefs(QStringLiteral("2025"));
}

// The e-mail window of the program, as the editor calls it: records the request and makes the
// PDF again.
class TEnvioEmailDuplo : public IEnvioEmailAnalise
{
public:
    bool Disponivel() const override { return true; }
    // The request is kept and no mail is sent. The callback is run at once, while the editor that
    // supplied it is still open, and its result is kept for comparison with the path in the
    // request.
    void Enviar(const TPedidoEmailAnalise& pedido, const std::function<QString()>& regenerar,
                QWidget*) override
    {
        Pedidos << pedido;
        Regenerado = regenerar();
    }
    QList<TPedidoEmailAnalise> Pedidos;
    QString Regenerado;
};

TEST_F(TelasSimulacaoTest, EnviarEmailComOPdfDoModeloDaDeclaracao)
{
    auto envio = std::make_shared<TEnvioEmailDuplo>();
    // The interface is named explicitly because the pointer has the type of the double; without it
    // the service would be installed under the wrong type. The test keeps its own pointer to read
    // the records later.
    servicos.Instalar<IEnvioEmailAnalise>(envio);
    Cadastrar(CPF_A, QStringLiteral("Maria"));
    Cadastrar(CPF_B, QStringLiteral("Ana"));
    // Just one of the two taxpayers gets an address, so the state of the send button can be
    // compared between them.
    Executar(
        QStringLiteral("UPDATE Contribuinte SET Email = 'maria@exemplo.com.br' WHERE Cpf = ?"),
        {CPF_A});
    Gravar(*Nova(CPF_A));
    Gravar(*Nova(CPF_B));
    {
        // No address in the registry: no e-mail.
        TfrmAnaliseSimulacao& sem = AbrirEditor(Vazia(CPF_B), CPF_B);
        EXPECT_FALSE(Filho<TMOFlatButton>(sem, "btnEnviar")->isEnabled());
    }
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
    auto* enviar = Filho<TMOFlatButton>(e, "btnEnviar");
    ASSERT_TRUE(enviar->isEnabled());
    // A simplified simulation of a complete declaration is e-mailed on the complete page, with
    // the exercise year in the name.
    Clicar(Filho<QRadioButton>(e, "rdbSimplificada"));
    Clicar(enviar);
    ASSERT_EQ(envio->Pedidos.size(), 1);
    const TPedidoEmailAnalise& p = envio->Pedidos.first();
    EXPECT_EQ(p.Cpf, CPF_A);
    EXPECT_EQ(p.Email, QStringLiteral("maria@exemplo.com.br"));
    EXPECT_EQ(p.Ano, QStringLiteral("2025"));
    // The e-mailed file carries the exercise, SAC2025, where the printed one carries the base
    // year, SAC2024.
    EXPECT_TRUE(
        p.ArquivoPDF.endsWith(QStringLiteral("/SAC2025") + CPF_A + QStringLiteral("DC.pdf")))
        << p.ArquivoPDF.toStdString();
    // Making the PDF again must give the same path, since the request already holds it. Sending
    // must not open the file on screen either, as the last check shows.
    EXPECT_EQ(envio->Regenerado, p.ArquivoPDF);
    EXPECT_TRUE(QFileInfo::exists(p.ArquivoPDF));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
}

}   // namespace

// The editor inside the centre fits a 1366x768 screen in the program's window: opening it and
// every one of its tabs leaves the window's size as it was (tall pages scroll).
TEST_F(TelasSimulacaoTest, EditorCabeNaTelaDe1366Por768)
{
    Cadastrar(CPF_A, QStringLiteral("Maria Silva"));
    Gravar(*Nova(CPF_A));
    TfrmCentralSimulacao& c = AbrirCentro();
    // This leaves 1366 - 1280 = 86 pixels of width and 768 - 560 = 208 of height for the rest of
    // the program's window.
    c.resize(1280, 560);
    QApplication::processEvents();
    ClicarContribuinte(CPF_A);
    dialogos.Responder(RespostaDialogo::Nao);
    Clicar(Filho<TMOFlatButton>(c, "btnNovaSimulacao"));
    TfrmAnaliseSimulacao* e = c.Editor();
    ASSERT_NE(e, nullptr);
    auto* abas = Filho<QTabWidget>(*e, "pgCtrlSimulacao");
    // Each page is brought to the front and the events are run, so its layout takes effect and
    // could push the window larger. Going from last to first leaves each tab widget on page 0, so
    // the outer one is already back there when the inner ones are walked through.
    for (QTabWidget* t :
         {abas, Filho<QTabWidget>(*e, "pgCtrlAnalise"), Filho<QTabWidget>(*e, "pgCtrlImpostos")})
        for (int i = t->count() - 1; i >= 0; --i) {
            t->setCurrentIndex(i);
            QApplication::processEvents();
        }
    Filho<QTabWidget>(*e, "pgCtrlAnalise")->setCurrentIndex(2);
    Filho<QTabWidget>(*e, "pgCtrlImpostos")->setCurrentIndex(2);
    QApplication::processEvents();
    CapturarTela(c, QStringLiteral("TfrmAnaliseSimulacao-impostos"));
    abas->setCurrentIndex(0);
    QApplication::processEvents();
    // The size shows that no page made the window grow, and the hint that the layout asks for no
    // more than the 560 pixels available.
    EXPECT_EQ(c.size(), QSize(1280, 560));
    EXPECT_LE(c.minimumSizeHint().height(), 560);
}
