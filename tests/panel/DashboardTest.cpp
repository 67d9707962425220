// The dashboard: the figures of the summaries, registry and fees, the ranking, the charts, the
// clicks that filter the home panel or open a tool, and the layout of its rows and columns.

#include "BasePainel.h"
#include "CapturaTela.h"

#include <panel/ConsultaPainel.h>
#include <panel/TdmDashboard.h>
#include <panel/telas/IPainelInicial.h>
#include <panel/telas/TfrmDashoardInfo.h>

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <limits>
#include <optional>

namespace {

// The home panel as the dashboard sees it: every request recorded.
class TPainelFalso : public IPainelInicial
{
public:
    void CarreagaDadosGrid() override { FPedidos << QStringLiteral("recarregar"); }
    void MontaComboGrupos() override {}
    void LimpaFiltros() override {}
    bool LimparPrimeiraExec() override { return false; }
    // Turns true through MarcarFiltroDashboard; the click test resets it to prove that the next
    // click sets it again.
    bool DashFiltra() const override { return FDash; }
    void DefinirVersaoPreparacao(bool) override {}
    bool FecharAbrirAnalise(bool, QString&) override { return true; }
    void MarcarFiltroDashboard() override { FDash = true; }
    void FiltrarCpfAusente() override { FPedidos << QStringLiteral("cpfAusente"); }
    void FiltrarTipoTributacao(int tipo) override
    {
        FPedidos << QStringLiteral("tipo=%1").arg(tipo);
    }
    void SelecionarSituacaoRfb(int indice) override
    {
        FPedidos << QStringLiteral("situacao=%1").arg(indice);
    }
    void PressionarFiltro(int codigo) override
    {
        FPedidos << QStringLiteral("botao=%1").arg(codigo);
    }
    // The suffix "|bens" is added only when the opening goes straight to the assets.
    void AnalisedeCaixa(const QString& cpf, const QString& nome, bool bens) override
    {
        FPedidos << cpf + u'|' + nome + (bens ? QStringLiteral("|bens") : QString());
    }
    ResultadoSimples AtualizarPeloDashboard() override
    {
        FPedidos << QStringLiteral("atualizar");
        // With FFalha empty the refresh succeeds; otherwise its text becomes the error the
        // dashboard has to show.
        return FFalha.isEmpty() ? ResultadoSimples() : ResultadoSimples::Falha(FFalha);
    }
    // Kept so that a test can call it and play the home panel's reload itself.
    void DefinirAoRecarregar(std::function<void()> f) override { FAoRecarregar = std::move(f); }

    bool FDash = false;
    QStringList FPedidos;
    QString FFalha;
    std::function<void()> FAoRecarregar;
};

// Adds to the shared fake window what only the dashboard asks for: opening a tool, the home
// panel's first run and the portal's totals.
class TJanelaFalsa : public TAnfitriaoFalso
{
public:
    void AtivarModuloMenu(const QString& modulo, const QString& filtro) override
    {
        FModulos << modulo + u'|' + filtro;
    }
    bool PainelEmPrimeiraExecucao() const override { return FPrimeiraExecucao; }
    std::optional<TTotaisPortal> AtualizarTotaisPortal() override
    {
        // Runs in the middle of a refresh, the only moment when a test can see the screen in its
        // working state.
        if (FDuranteAtualizacao)
            FDuranteAtualizacao();
        return FPortal;
    }
    QStringList FModulos;
    std::function<void()> FDuranteAtualizacao;
    bool FPrimeiraExecucao = false;
    // Empty stands for a portal that is not configured, and the dashboard then hides its line.
    std::optional<TTotaisPortal> FPortal;
};

class DashboardTest : public BaseCarga
{
protected:
    void SetUp() override
    {
        BaseCarga::SetUp();
        // The figures are of the window's exercise (2025), not of the process-wide year.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        // The dashboard starts as the active tab, since its layout does not follow a resize behind
        // another one.
        janela.FPagina = IAnfitriaoPainel::EPagina::Dashboard;
    }

    // SaldoNegativo and PendenciaQtd are always 0 here, which is why the negative balance card is
    // expected to show 0. An empty arquivo makes a taxpayer without a declaration file.
    void Contribuinte(const QString& cpf, const QString& nome, const QString& arquivo,
                      const QString& status, int fechado, const QString& receita)
    {
        Inserir(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"),
                {{QStringLiteral("Cpf"), cpf},
                 {QStringLiteral("Nome"), nome},
                 {QStringLiteral("AnoDeclaracao"), QStringLiteral("2025")},
                 {QStringLiteral("NomeArquivoXML"), arquivo},
                 {QStringLiteral("StatusDeclaracao"), status},
                 {QStringLiteral("Fechado"), fechado},
                 {QStringLiteral("StatusReceita"), receita},
                 {QStringLiteral("SaldoNegativo"), 0},
                 {QStringLiteral("PendenciaQtd"), 0}});
    }
    // The amounts are variants so that a row can hold a number or, like the older ones, text with
    // a decimal comma.
    void Resumo(const QString& cpf, const QVariant& restituir, const QVariant& pagar,
                const QVariant& bens, int tipo, const QString& cpfAusente)
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO ResumoDeclaracao (Ano, CPF, ImpostoRestituir,"
                                " SaldoImpostoPagar, BensDireitosAtual, tipoTributacao,"
                                " CPFAusente) VALUES ('2025', ?, ?, ?, ?, ?, ?)"),
                 {cpf, restituir, pagar, bens, tipo, cpfAusente});
    }
    void Honorario(const QString& valor, bool pago)
    {
        QVariantMap campos{{QStringLiteral("Valor"), valor},
                           {QStringLiteral("AnoBase"), QStringLiteral("2024")}};
        // A fee counts as paid by having a payment date; an open one leaves the column out of the
        // insert.
        if (pago)
            campos.insert(QStringLiteral("DataPagamento"), 45000);
        Inserir(EConexao::fdcFiscorCfg, QStringLiteral("Honorario"), campos);
    }

    // Ana: 1234.56 to refund, assets 1500.10, complete, spouse without CPF; Beatriz: "1000,00"
    // (an older comma row), 250.50 to pay, assets 1500.99, simplified; a third without a
    // declaration file, assets 9999; fees of 2024: 100,00 and 50,25 open, 300,00 paid.
    void SemearFixture()
    {
        Contribuinte(cpfA, QStringLiteral("ANA PAULA SOUZA"), QStringLiteral("a.xml"),
                     QStringLiteral("Em Andamento"), 0, QStringLiteral("Transmitida"));
        Contribuinte(cpfB, QStringLiteral("BEATRIZ LIMA"), QStringLiteral("b.xml"),
                     QStringLiteral("Finalizada"), 1, QStringLiteral("Tratamento manual"));
        Contribuinte(cpfC, QStringLiteral("CARLOS SEM ARQUIVO"), QString(),
                     QStringLiteral("Não Inicializada"), 0, QStringLiteral("Transmitida"));
        // With Beatriz's "1000,00" this makes the refund card's total: 1234.56 + 1000.00 =
        // 2234.56.
        Resumo(cpfA, 1234.56, 0, 1500.10, 1, QStringLiteral("1"));
        Resumo(cpfB, QStringLiteral("1000,00"), 250.50, 1500.99, 0, QStringLiteral("0"));
        // Without a file name in the registry this summary stays out of the cards and the ranking,
        // despite its 9999 in assets, but the charts count it.
        Resumo(cpfC, 0, 0, 9999, 1, QStringLiteral("0"));
        // The two open fees add up to 100.00 + 50.25 = 150.25 on the receivable card; the paid
        // 300.00 goes to the received one.
        Honorario(QStringLiteral("100.00"), false);
        Honorario(QStringLiteral("50.25"), false);
        Honorario(QStringLiteral("300.00"), true);
    }

    // Opens the screen as the program would show it: clicks enabled, home panel attached, sized
    // and shown, and only then filled by MontaGraficos. Rows seeded afterwards appear only after a
    // reload. The caller's pointer dies before the fixture's panel and window, which the screen
    // refers to.
    std::unique_ptr<TfrmDashoardInfo> Abrir()
    {
        auto d = std::make_unique<TfrmDashoardInfo>(janela);
        // While this is true the clicks do nothing, as the end of the click test checks.
        d->lModoExibir = false;
        d->DefinirPainel(&painel);
        d->resize(1300, 700);
        d->show();
        d->MontaGraficos();
        return d;
    }

    // Looks a slice up by its "rotulo" property and not by the label drawn. The text must match
    // exactly, trailing space included. A null result is a valid answer: the tests use it to show
    // that a zero value has no slice.
    static QPieSlice* Fatia(QChartView* vista, const QString& rotulo)
    {
        const auto series = vista->chart()->series();
        for (QAbstractSeries* s : series) {
            if (auto* pizza = qobject_cast<QPieSeries*>(s)) {
                for (QPieSlice* f : pizza->slices()) {
                    if (f->property("rotulo").toString() == rotulo)
                        return f;
                }
            }
        }
        return nullptr;
    }

    // The scripted dialogs take the place of real message boxes and keep their texts. They are
    // shared, so a test that counts messages clears them first if earlier steps could have shown
    // one.
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    TPainelFalso painel;
    TJanelaFalsa janela;
};

TEST(RegrasDashboard, NomeStatusELayout)
{
    // Capitalises each word and keeps the double space; a name of blanks alone becomes empty.
    EXPECT_EQ(FormatarNome(QStringLiteral("JOSÉ DA  SILVA")), QStringLiteral("José Da  Silva"));
    EXPECT_EQ(FormatarNome(QStringLiteral("  ")), QString());
    // These numbers are what a click on the tax authority's chart sends to the home panel: 2 and 7
    // come back as situacao=2 and situacao=7 in the click test. An unknown text gives 0.
    EXPECT_EQ(GetValorStatus(QStringLiteral("Cancelada")), 9);
    EXPECT_EQ(GetValorStatus(QStringLiteral("Transmitidas ")), 2);
    EXPECT_EQ(GetValorStatus(QStringLiteral("Tratamento manual")), 7);
    EXPECT_EQ(GetValorStatus(QStringLiteral("x")), 0);
    // Amounts are built from cents: 223456 is 2234.56, shown with a dot for thousands and a comma
    // for decimals.
    EXPECT_EQ(TextoDinheiroDashboard(Valor::DeCentavos(223456)), QStringLiteral("R$ 2.234,56"));

    struct Caso
    {
        int largura;
        bool menu;
        int coluna, linha, grafico, legenda;
    };
    // The sums keep the parts of the column width apart: at 1300 with the menu, 554 + 64 + 11 =
    // 629. The row height does not simply grow with the width: 310 at 1179, 250 at 1300 and 310
    // again at 1500. Only the narrowest case gets the small chart and legend.
    const Caso casos[] = {
        {1000, true, 554, 250, 110, 8},
        {1179, true, 554 + 24 + 11, 310, 124, 10},
        {1300, true, 554 + 64 + 11, 250, 124, 10},
        {1500, true, 554 + 131 + 50, 310, 124, 10},
        {1340, false, 554 + 77 + 60, 265, 124, 10},
        {1700, true, 554 + 197 + 65, 310, 124, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largura);
        const TLayoutDashboard l = LayoutDashboard(c.largura, c.menu);
        EXPECT_EQ(l.FLarguraColuna, c.coluna);
        EXPECT_EQ(l.FAlturaLinhaCircular, c.linha);
        EXPECT_EQ(l.FAlturaGrafico, c.grafico);
        EXPECT_EQ(l.FFonteLegenda, c.legenda);
    }
}

TEST_F(DashboardTest, CartoesRankingEGraficosDoAno)
{
    SemearFixture();
    // The query is asked directly first, so a wrong card further down can be told from a wrong
    // count in the database. It gives 2 of the 3 summaries, as Carlos has no file.
    const auto resumo =
        TdmDashboard::qryResumoDeclaracoes(janela.Exercicio(), QStringLiteral("2025"));
    ASSERT_TRUE(resumo.Ok()) << resumo.Erro().toStdString();
    EXPECT_EQ(resumo.Valor().TOTDeclaracoes, 2);

    auto d = Abrir();
    EXPECT_EQ(d->lblDeclaracoes->text(), QStringLiteral("2"));
    EXPECT_EQ(d->lblCpfAusente->text(), QStringLiteral("1"));
    EXPECT_EQ(d->lblSaldoNegativo->text(), QStringLiteral("0"));
    // The comma row is read as 1000.00; were it dropped or cut short, the total would not reach
    // 2.234,56.
    EXPECT_EQ(d->lblRestituir->text(), QStringLiteral("R$ 2.234,56"));
    EXPECT_EQ(d->lblPagar->text(), QStringLiteral("R$ 250,50"));
    EXPECT_EQ(d->lblReceber->text(), QStringLiteral("R$ 150,25"));
    EXPECT_EQ(d->lblRecebidos->text(), QStringLiteral("R$ 300,00"));
    // The registry's capitals go through FormatarNome, and the CPF follows in brackets.
    EXPECT_EQ(d->lblNome[0]->text(), QStringLiteral("Ana Paula Souza (") + cpfA + u')');
    EXPECT_EQ(d->lblValor[0]->text(), QStringLiteral("R$ 1.500,10"));
    // The expected order puts 1500.10 before 1500.99, so a change to the ranking's sort shows up
    // here.
    EXPECT_EQ(d->lblNome[1]->text(), QStringLiteral("Beatriz Lima (") + cpfB + u')');
    EXPECT_EQ(d->lblValor[1]->text(), QStringLiteral("R$ 1.500,99"));
    // Only two taxpayers are ranked; the third line stays blank although Carlos has 9999 in
    // assets.
    EXPECT_TRUE(d->lblNome[2]->text().isEmpty());
    // Only the start is compared, since the time that follows changes from run to run.
    EXPECT_TRUE(d->lblAtualizacao->text().startsWith(QStringLiteral("Atualizado em ")));

    // The third summary counts in the charts.
    QStringList status;
    // Turns the rows into "label=value" texts, so one comparison checks order, labels and figures.
    // A label with a count ends in a space, which the chart lookups must repeat.
    for (const TLinhaDashboard& l : d->FStatus)
        status << l.Label + u'=' + QString::number(l.Value);
    EXPECT_EQ(status,
              (QStringList{QStringLiteral("Não Inicializada =1"),
                           QStringLiteral("Em Andamento =1"), QStringLiteral("Finalizada =1")}));
    ASSERT_NE(Fatia(d->WebBrowserRFB, QStringLiteral("Transmitidas ")), nullptr);
    // Ana and Carlos. The registry holds the singular Transmitida, while the chart's label is the
    // plural with a trailing space.
    EXPECT_EQ(Fatia(d->WebBrowserRFB, QStringLiteral("Transmitidas "))->value(), 2);
    EXPECT_EQ(Fatia(d->WebBrowserRFB, QStringLiteral("Cancelada ")), nullptr);   // zero: left out
    EXPECT_EQ(Fatia(d->WebBrowserRFB, QStringLiteral("Transmitidas "))->labelColor(),
              QColor(0, 0, 0));
    // Position 0 holds the simplified declarations, Beatriz's, and position 1 the complete ones,
    // Ana's and Carlos's.
    EXPECT_EQ(d->FTiposExercicio.at(0).Value, 1);
    EXPECT_EQ(d->FTiposExercicio.at(1).Value, 2);
    QApplication::processEvents();
    CapturarTela(*d, QStringLiteral("TfrmDashoardInfo"));

    // Beside the side menu of a maximised main window at 1366 x 768 every card's figure shows
    // whole, and both legends read light on the charts' dark background.
    d->resize(1366 - 260, 680);
    // The new geometry must be worked out before the widths and positions below are read.
    QApplication::processEvents();
    const auto* rolagem = d->findChild<QScrollArea*>(QStringLiteral("sbxDashboard"));
    ASSERT_NE(rolagem, nullptr);
    // The part of the scroll area that can be seen, in its own coordinates; the figures are mapped
    // into the same ones.
    const QRect visivel = rolagem->viewport()->rect();
    for (QPushButton* figura : {d->lblDeclaracoes, d->lblCpfAusente, d->lblRestituir, d->lblPagar,
                                d->lblReceber, d->lblRecebidos, d->lblValor[0]}) {
        SCOPED_TRACE(figura->objectName().toStdString());
        // A button narrower than its size hint would cut its text. The position check that follows
        // catches the other case, a figure wide enough but partly outside the visible area.
        EXPECT_GE(figura->width(), figura->sizeHint().width());
        const QRect onde(figura->mapTo(rolagem->viewport(), QPoint(0, 0)), figura->size());
        EXPECT_TRUE(visivel.contains(onde)) << onde.right() << " > " << visivel.right();
    }
    for (QChartView* vista : {d->WebBrowserRFB, d->WebBrowserStatusDeclaracao})
        EXPECT_EQ(vista->chart()->legend()->labelColor(), QColor(255, 255, 255));
    CapturarTela(*d, QStringLiteral("TfrmDashoardInfo-1366"));
}

TEST_F(DashboardTest, AnoVazio)
{
    // Nothing is seeded, so the cards, the ranking and the charts have to cope with empty tables.
    auto d = Abrir();
    for (QPushButton* b :
         {d->lblDeclaracoes, d->lblCpfAusente, d->lblSaldoNegativo, d->lblPendencias})
        EXPECT_EQ(b->text(), QStringLiteral("0"));
    for (QPushButton* b : {d->lblRestituir, d->lblPagar, d->lblReceber, d->lblRecebidos})
        EXPECT_EQ(b->text(), QStringLiteral("R$ 0,00"));
    const auto* mensagem = d->findChild<QLabel*>(QStringLiteral("lblSemBens"));
    ASSERT_NE(mensagem, nullptr);
    // isVisible is true only if the parents are shown as well, which Abrir has done.
    EXPECT_TRUE(mensagem->isVisible());
    EXPECT_EQ(mensagem->text(),
              QStringLiteral("Nenhum bem encontrado no ano exercício selecionado!"));
    QStringList status;
    for (const TLinhaDashboard& l : d->FStatus)
        status << l.Label + u'=' + QString::number(l.Value);
    // Without a count the label carries " (0)" in place of the trailing space, and the three rows
    // stay in the list.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Não Inicializada (0)=0"),
                                   QStringLiteral("Em Andamento (0)=0"),
                                   QStringLiteral("Finalizada (0)=0")}));
    // Here a zero still has its slice, unlike the tax authority's chart, where Cancelada with no
    // rows is left out.
    QPieSlice* f = Fatia(d->WebBrowserStatusDeclaracao, QStringLiteral("Finalizada (0)"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->labelColor(), QColor(255, 255, 255));
}

TEST_F(DashboardTest, CliquesFiltramOPainelOuAbremAFerramenta)
{
    SemearFixture();
    auto d = Abrir();
    struct Caso
    {
        QChartView* vista;
        const char* rotulo;
        const char* pedido;
    };
    // Slices of the tax chart choose a situation by its number, while a slice of the status chart
    // presses one of the home panel's filter buttons.
    const Caso fatias[] = {{d->WebBrowserRFB, "Transmitidas ", "situacao=2"},
                           {d->WebBrowserRFB, "Tratamento manual", "situacao=7"},
                           {d->WebBrowserStatusDeclaracao, "Finalizada ", "botao=6"}};
    for (const Caso& c : fatias) {
        SCOPED_TRACE(c.rotulo);
        // The recorder, the flag and the active page are put back each time, so what is checked
        // below comes from this click and not from the case before.
        painel.FPedidos.clear();
        painel.FDash = false;
        janela.FPagina = IAnfitriaoPainel::EPagina::Dashboard;
        QPieSlice* f = Fatia(c.vista, QString::fromUtf8(c.rotulo));
        ASSERT_NE(f, nullptr);
        // The signal is emitted directly, so the test does not depend on where the slice is drawn.
        emit f->clicked();
        // Exactly one request is allowed; the panel must also be marked as filtered from the
        // dashboard and brought to the front.
        EXPECT_EQ(painel.FPedidos, QStringList{QString::fromUtf8(c.pedido)});
        EXPECT_TRUE(painel.FDash);
        EXPECT_EQ(janela.FPagina, IAnfitriaoPainel::EPagina::MeuPainel);
    }

    // The bar of the complete declarations.
    painel.FPedidos.clear();
    auto* barras =
        qobject_cast<QHorizontalBarSeries*>(d->WebBrowserTiposTributacao->chart()->series().at(0));
    ASSERT_NE(barras, nullptr);
    // Set 1 is the complete declarations, the same number that goes out as tipo=1. The signal's
    // argument is the position of the bar within its set.
    emit barras->barSets().at(1)->clicked(1);
    // The order matters: first the tax type is chosen, then the button applies it. The missing CPF
    // card below follows the same two steps.
    EXPECT_EQ(painel.FPedidos, (QStringList{QStringLiteral("tipo=1"), QStringLiteral("botao=1")}));

    // The cards.
    painel.FPedidos.clear();
    QTest::mouseClick(d->lblCpfAusente, Qt::LeftButton);
    EXPECT_EQ(painel.FPedidos,
              (QStringList{QStringLiteral("cpfAusente"), QStringLiteral("botao=1")}));
    QTest::mouseClick(d->lblRestituir, Qt::LeftButton);
    // This card opens a tool with its filter and leaves the home panel alone.
    EXPECT_EQ(janela.FModulos, QStringList{QStringLiteral("Darfs|Restituir")});
    dialogos().Limpar();
    // Only the text is changed, and the database still has 150.25 open. The card goes by what it
    // shows, so it gives the message and opens nothing: the list of tools keeps its one entry.
    d->lblReceber->setText(QStringLiteral("R$ 0,00"));
    QTest::mouseClick(d->lblReceber, Qt::LeftButton);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não existem informações a serem apresentadas.")});
    EXPECT_EQ(janela.FModulos.size(), 1);

    // The second ranked name: the ranking's second row, on the assets.
    painel.FPedidos.clear();
    QTest::mouseClick(d->lblNome[1], Qt::LeftButton);
    // The name goes out as the registry has it, not in the capitalised form shown on the label.
    EXPECT_EQ(painel.FPedidos, QStringList{cpfB + QStringLiteral("|BEATRIZ LIMA|bens")});

    // Data-preparation mode: nothing.
    d->lModoExibir = true;
    painel.FPedidos.clear();
    janela.FModulos.clear();
    emit Fatia(d->WebBrowserRFB, QStringLiteral("Transmitidas "))->clicked();
    QTest::mouseClick(d->lblRestituir, Qt::LeftButton);
    QTest::mouseClick(d->lblNome[0], Qt::LeftButton);
    EXPECT_TRUE(painel.FPedidos.isEmpty());
    EXPECT_TRUE(janela.FModulos.isEmpty());
}

TEST_F(DashboardTest, LayoutNaPrimeiraExecucaoDicasETotaisDoPortal)
{
    SemearFixture();
    // Behind another tab the layout waits, unless the home panel is still in its first run.
    janela.FPagina = IAnfitriaoPainel::EPagina::MeuPainel;
    auto d = Abrir();
    // Two resizes while another tab is active. At 1300 the layout table gives a chart of 124, so
    // the 110 expected next shows that the layout was not applied.
    d->resize(1000, 700);
    d->resize(1300, 700);
    EXPECT_EQ(d->iTamGrfRfd, 110);
    janela.FPrimeiraExecucao = true;
    // The width has to differ from 1300, since a resize to the same size sends no event.
    d->resize(1320, 700);
    EXPECT_EQ(d->iTamGrfRfd, 124);
    janela.FPrimeiraExecucao = false;
    d->resize(1000, 700);
    // A width of 1000 would bring back 110; the 124 shows that the layout waits again once the
    // first run is over.
    EXPECT_EQ(d->iTamGrfRfd, 124);

    // Shown: hints come after 500 ms and stay while the pointer rests on their control.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    // Sent by hand, so the test needs neither a real pointer nor the 500 ms delay.
    QHelpEvent dica(QEvent::ToolTip, QPoint(2, 2), d->imgAt1->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(d->imgAt1, &dica);
    EXPECT_EQ(d->imgAt1->toolTipDuration(), std::numeric_limits<int>::max());

    // The refresh brings the portal's totals where the portal is configured.
    EXPECT_TRUE(d->lblPortal->isHidden());
    // PlanilhasRetornadas is not set, and the line is expected to show it as 0 recebidos.
    TTotaisPortal t;
    t.Atualizacao = QDateTime(QDate(2025, 12, 16), QTime(14, 5));
    t.PendenciasEnviadas = 3;
    t.PendenciasRetornadas = 1;
    t.PlanilhasEnviadas = 2;
    janela.FPortal = t;
    // While the refresh works: the working picture, its hint, nothing to click.
    QString duranteAtualizacao;
    // Called from AtualizarTotaisPortal during the refresh. It notes the picture, the hint and the
    // enabled state as one text, because they are put back before Atualizar returns.
    janela.FDuranteAtualizacao = [&] {
        duranteAtualizacao = d->imgAt1->text() + u'|' + d->imgAt1->toolTip() + u'|'
                             + (d->imgAt1->isEnabled() ? u'1' : u'0');
    };
    const QString parado = d->imgAt1->text();
    d->Atualizar();
    // Removed so that the second refresh further down does not overwrite the notes.
    janela.FDuranteAtualizacao = nullptr;
    EXPECT_NE(duranteAtualizacao.section(u'|', 0, 0), parado);
    // Everything after the first bar: the hint, with its trailing space, and 0 for a disabled
    // button.
    EXPECT_EQ(duranteAtualizacao.section(u'|', 1), QStringLiteral("Atualizar informações |0"));
    EXPECT_EQ(d->imgAt1->text(), parado);
    EXPECT_EQ(d->imgAt1->toolTip(), QStringLiteral("Recarregar Dashboard"));
    EXPECT_FALSE(d->lblPortal->isHidden());
    EXPECT_EQ(d->lblPortal->text(),
              QStringLiteral("Interação com clientes - Pendências: 3 enviados, 1 recebidos | "
                             "Planilha de Dados: 2 enviados, 0 recebidos | Atualizado em "
                             "16/12/2025 14:05"));
    // The resize only takes effect with the dashboard in front, so the page changes before the
    // picture is taken.
    janela.FPagina = IAnfitriaoPainel::EPagina::Dashboard;
    d->resize(1300, 700);
    QApplication::processEvents();
    CapturarTela(*d, QStringLiteral("TfrmDashoardInfo-portal"));
    // Without totals the next refresh must hide the line again, not leave the old figures
    // standing.
    janela.FPortal.reset();
    d->Atualizar();
    EXPECT_TRUE(d->lblPortal->isHidden());
}

TEST_F(DashboardTest, TimerAtualizaEPainelRedesenhaDepois)
{
    auto d = Abrir();
    EXPECT_FALSE(d->ExecucaoDash());
    painel.FFalha = QStringLiteral("Falha ao carregar o registro.");
    d->AtualizarDashboard();
    // AtualizarDashboard only starts the timer; the refresh comes when it fires.
    EXPECT_TRUE(d->Timer1.isActive());
    // qWait runs the event loop, which the timer needs to fire; 700 ms has to stay above its
    // interval.
    QTest::qWait(700);
    // Turns true even though this refresh failed.
    EXPECT_TRUE(d->ExecucaoDash());
    EXPECT_FALSE(d->Timer1.isActive());
    // The timer fired once and was stopped, so there is a single request.
    EXPECT_EQ(painel.FPedidos, QStringList{QStringLiteral("atualizar")});
    // The failure is shown, and the refresh picture is back.
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Falha ao carregar o registro.")});
    EXPECT_TRUE(d->imgAt1->isEnabled());
    // The tax card's own refresh picture runs the same refresh.
    painel.FFalha.clear();
    painel.FPedidos.clear();
    auto* imposto = d->findChild<QToolButton*>(QStringLiteral("imgAtImpostos"));
    ASSERT_NE(imposto, nullptr);
    EXPECT_EQ(imposto->toolTip(), QStringLiteral("Atualizar informações "));
    QTest::mouseClick(imposto, Qt::LeftButton);
    // Checked without waiting: this picture runs the refresh within the click instead of going
    // through the timer.
    EXPECT_EQ(painel.FPedidos, QStringList{QStringLiteral("atualizar")});
    // Calling an empty std::function throws, so the test stops here if the dashboard did not
    // register its callback.
    ASSERT_TRUE(bool(painel.FAoRecarregar));
    // Seeded after the screen was opened on empty tables, so the 2 below can only come from the
    // redraw the callback triggers.
    SemearFixture();
    painel.FAoRecarregar();
    EXPECT_EQ(d->lblDeclaracoes->text(), QStringLiteral("2"));
}

}   // namespace
