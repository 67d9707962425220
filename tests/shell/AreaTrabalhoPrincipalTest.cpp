// The main window's taxpayer workspace as the program wires it: the current year's analysis
// screen over the taxpayer's declaration, the billing it takes, the spouse's workspace, closing
// a tab from the screen, the five slots and the calculator.

#include "BasePrincipal.h"
#include "CapturaTela.h"
#include "FilhoPorNome.h"
#include "SeparacaoGuardada.h"
#include "TDialogosRoteirizados.h"

#include <analysis/telas/IFaturamentoAnalise.h>
#include <analysis/telas/TAbaPendencias.h>
#include <analysis/telas/TfrmAnalise.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <billing/telas/TFaturamentoAnaliseTela.h>
#include <common/Valor.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <panel/telas/TfrmParametros.h>
#include <platform/CaminhoArquivo.h>
#include <platform/TServicosPrograma.h>
#include <registry/telas/TfrmEmails.h>
#include <shell/MontagemServicos.h>
#include <shell/telas/EntradaPrograma.h>
#include <shell/telas/TFrmCalculadora.h>
#include <simulation/telas/TServicosSimulacaoTelas.h>
#include <simulation/telas/TfrmSimulacao.h>
#include <simulation/telas/TfrmSimulacaoSeparacao.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QAbstractButton>
#include <QAction>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace {

class AreaTrabalhoPrincipalTest : public BasePrincipal
{
protected:
    void TearDown() override
    {
        janela.reset();
        BasePrincipal::TearDown();
    }
};

TEST_F(AreaTrabalhoPrincipalTest, AbaDoContribuinteComATelaDoAno)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    EXPECT_NE(dynamic_cast<TFaturamentoAnaliseTela*>(&FaturamentoAnalise()), nullptr);
    const QStringList cpfs = DadosDemonstracao::Cpfs();
    TfrmMOPrincipal& w = Abrir();
    w.show();
    const int fixas = w.pcPrincipal->count();
    w.AbrirAreaTrabalho(cpfs.at(0), QStringLiteral("Primeiro"));
    ASSERT_EQ(w.pcPrincipal->count(), fixas + 1);
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();   // the open sequence runs after the first show
    EXPECT_EQ(area->Numero(), 0);
    ASSERT_NE(area->TelaSlot(0), nullptr);
    TfrmAnalise& tela = *area->TelaSlot(0);
    EXPECT_EQ(tela.FExercicio, w.Exercicio().Exercicio());
    EXPECT_FALSE(Filho<QLabel>(tela, "lblSaldoCaixa")->text().trimmed().isEmpty());
    // The billing tab holds billing's own widget.
    EXPECT_NE(Filho<QWidget>(tela, "tbsFaturamento")
                  ->findChild<QWidget*>(QStringLiteral("fFrmFaturamentoAnual")),
              nullptr);

    // The spouse's tab through the main window, found by CPF and closed by position.
    IJanelaPrincipalAnalise& j = w;
    j.AbreDeclaracaoConjuge(cpfs.at(1), cpfs.at(0));
    ASSERT_EQ(w.pcPrincipal->count(), fixas + 2);
    const int aba = j.LocalizaDeclaracaoAtiva(cpfs.at(1));
    ASSERT_GE(aba, 0);
    EXPECT_TRUE(w.pcPrincipal->tabText(aba).startsWith(cpfs.at(1) + QLatin1Char('-')));
    j.FecharAbaAnaliseCaixaTitDep(aba);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.pcPrincipal->count(), fixas + 1);
    EXPECT_LT(j.LocalizaDeclaracaoAtiva(cpfs.at(1)), 0);
    j.FecharAbaAnaliseCaixaTitDep(0);   // a fixed tab never closes
    EXPECT_EQ(w.pcPrincipal->count(), fixas + 1);

    // The screen's host closes its own tab.
    w.pcPrincipal->setCurrentWidget(area);
    area->ExecutaFechamentoAbaAnaliseCaixa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.pcPrincipal->count(), fixas);
}

TEST_F(AreaTrabalhoPrincipalTest, BlocosDaDemonstracaoSomamOTotal)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    TfrmMOPrincipal& w = Abrir();
    w.show();
    for (const QString& cpf : DadosDemonstracao::Cpfs()) {
        SCOPED_TRACE(cpf.toStdString());
        w.AbrirAreaTrabalho(cpf, QStringLiteral("Demonstração"));
        auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
        ASSERT_NE(area, nullptr);
        QCoreApplication::processEvents();
        ASSERT_NE(area->TelaSlot(0), nullptr);
        TfrmAnalise& tela = *area->TelaSlot(0);
        // The left column's blocks, each with its sign, add up to the total line.
        Valor soma;
        for (const char* bloco :
             {"lblRendIsentos", "lblRendTributaveis", "lblRendTributacaoExclusiva",
              "lblRendTributacaoES", "lblReembolsoMedico", "lblTotalOutrosRendimentos",
              "lblResultAtividadeRural", "lblResultConjuge"}) {
            const QString nome = QString::fromLatin1(bloco);
            const QString texto = Filho<QLabel>(tela, bloco)->text().trimmed();
            const std::optional<Valor> valor =
                texto.isEmpty() ? std::optional<Valor>(Valor()) : Valor::DeTextoBR(texto);
            ASSERT_TRUE(valor.has_value()) << bloco << " " << texto.toStdString();
            auto* sinal = tela.findChild<QLabel*>(nome + QStringLiteral("Sinal"));
            soma += sinal && sinal->text() == QLatin1String("-") ? -*valor : *valor;
        }
        const auto total =
            Valor::DeTextoBR(Filho<QLabel>(tela, "lblTotalRendimentosGeral")->text().trimmed());
        ASSERT_TRUE(total.has_value());
        EXPECT_EQ(soma.EmTextoBR(2, Arredonda::MeioParaCima, true),
                  total->EmTextoBR(2, Arredonda::MeioParaCima, true));
        area->ExecutaFechamentoAbaAnaliseCaixa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Texts of the visible labels, buttons and grid headings that do not fit their place.
QStringList Cortados(QWidget& tela)
{
    QStringList r;
    for (QLabel* l : tela.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&tela) || l->text().isEmpty() || l->wordWrap()
            || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            continue;
        const int precisa = l->fontMetrics().horizontalAdvance(l->text().split(u'\n').first());
        if (l->contentsRect().width() < precisa)
            r << l->objectName() + QLatin1Char('=') + l->text();
    }
    for (QTableWidget* g : tela.findChildren<QTableWidget*>()) {
        if (!g->isVisibleTo(&tela))
            continue;
        QFont f = g->horizontalHeader()->font();
        f.setBold(true);
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem* t = g->horizontalHeaderItem(c);
            if (t && !g->isColumnHidden(c)
                && g->columnWidth(c) < QFontMetrics(f).horizontalAdvance(t->text()))
                r << g->objectName() + QLatin1Char('=') + t->text();
        }
    }
    return r;
}

TEST_F(AreaTrabalhoPrincipalTest, TelaDeAnaliseEmCadaAbaSemTextoCortado)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    // The databases as a start of the program leaves them (the code tables of the assets).
    ASSERT_TRUE(AtualizaEstrutura(*tdm).Ok());
    ASSERT_TRUE(AtualizaEstrutura2(*tdm).Ok());
    TfrmMOPrincipal& w = Abrir();
    w.show();
    // The smallest screen the program is made for (the test screen is smaller than that).
    w.showNormal();
    w.setGeometry(0, 0, 1366, 768);
    w.AbrirAreaTrabalho(DadosDemonstracao::Cpfs().at(0), QStringLiteral("Primeiro"));
    QCoreApplication::processEvents();
    ASSERT_EQ(w.size(), QSize(1366, 768));
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();   // the open sequence runs after the first show
    EXPECT_EQ(area->Numero(), 0);
    ASSERT_NE(area->TelaSlot(0), nullptr);
    TfrmAnalise& tela = *area->TelaSlot(0);
    auto* abas = Filho<QTabWidget>(tela, "pgcAnaliseCaixa");
    ASSERT_NE(abas, nullptr);
    struct TAba
    {
        const char* acao;
        const char* captura;
    };
    for (const TAba& a :
         {TAba{"actAnaliseCaixa", "TfrmAnalise-caixa"},
          TAba{"actImpostos", "TfrmAnalise-impostos"},
          TAba{"actDependentes", "TfrmAnalise-dependentes"}, TAba{"actBens", "TfrmAnalise-bens"},
          TAba{"actPagamentosEfetuados", "TfrmAnalise-pagamentos"},
          TAba{"actDoacoesEfetuadas", "TfrmAnalise-doacoes"},
          TAba{"actDividasOnus", "TfrmAnalise-dividas"},
          TAba{"actGraficos", "TfrmAnalise-graficos"},
          TAba{"actFaturamento", "TfrmAnalise-faturamento"}}) {
        SCOPED_TRACE(a.acao);
        auto* acao = tela.findChild<QAction*>(QString::fromLatin1(a.acao));
        ASSERT_NE(acao, nullptr);
        acao->trigger();
        QCoreApplication::processEvents();
        QWidget* pagina = abas->currentWidget();
        ASSERT_NE(pagina, nullptr);
        // Every detail grid holds its rows.
        for (QTableWidget* g : pagina->findChildren<QTableWidget*>()) {
            if (g->objectName().startsWith(QLatin1String("grd"))) {
                EXPECT_GT(g->rowCount(), 1) << g->objectName().toStdString();
            }
        }
        if (QLatin1String(a.acao) == QLatin1String("actAnaliseCaixa")) {
            // Two blocks opened by a click on their captions; neither column scrolls sideways.
            for (const char* painel : {"pnlRendTribExclusivaDet", "pnlImpostosPagosDet"}) {
                for (QLabel* l : pagina->findChildren<QLabel*>()) {
                    if (l->property("bloco").toString() == QLatin1String(painel)
                        && !l->text().isEmpty()) {
                        QTest::mouseClick(l, Qt::LeftButton);
                        break;
                    }
                }
            }
            QTest::qWait(50);
            for (QScrollArea* coluna : pagina->findChildren<QScrollArea*>())
                EXPECT_FALSE(coluna->horizontalScrollBar()->isVisible())
                    << coluna->objectName().toStdString();
        }
        EXPECT_TRUE(Cortados(*pagina).isEmpty()) << Cortados(*pagina).join(u'|').toStdString();
        if (QLatin1String(a.acao) == QLatin1String("actGraficos")) {
            // Drawn at the first opening: the chart shown has slices with values.
            qreal soma = 0;
            for (QChartView* v : pagina->findChildren<QChartView*>()) {
                if (!v->isVisibleTo(pagina))
                    continue;
                for (QAbstractSeries* serie : v->chart()->series()) {
                    if (auto* pizza = qobject_cast<QPieSeries*>(serie))
                        soma += pizza->sum();
                }
            }
            EXPECT_GT(soma, 0);
        }
        CapturarTela(w, QString::fromLatin1(a.captura));
    }

    // The workspace's evolution tabs, each with its grid and charts.
    for (const TAba& a : {TAba{"TabSheet1", "TfrmAnaliseCaixa-evolucao-patrimonial"},
                          TAba{"TabSheet2", "TfrmAnaliseCaixa-evolucao-caixa"},
                          TAba{"tabEvolPatrAtivRural", "TfrmAnaliseCaixa-evolucao-rural"}}) {
        SCOPED_TRACE(a.acao);
        area->PageControl2->setCurrentWidget(
            area->findChild<QWidget*>(QString::fromLatin1(a.acao)));
        QCoreApplication::processEvents();
        for (QTableView* g : area->PageControl2->currentWidget()->findChildren<QTableView*>()) {
            if (g->isVisibleTo(area) && g->objectName() != QLatin1String("grdTipo")) {
                EXPECT_GT(g->model()->rowCount(), 1) << g->objectName().toStdString();
                // The last year's column whole, without scrolling.
                const int ultima = g->model()->columnCount() - 1;
                EXPECT_LE(g->columnViewportPosition(ultima) + g->columnWidth(ultima),
                          g->viewport()->width())
                    << g->objectName().toStdString();
            }
        }
        CapturarTela(w, QString::fromLatin1(a.captura));
    }
    QWidget* cabecalho = area->findChild<QWidget*>(QStringLiteral("Panel18"));
    ASSERT_NE(cabecalho, nullptr);
    EXPECT_TRUE(Cortados(*cabecalho).isEmpty()) << Cortados(*cabecalho).join(u'|').toStdString();
}

// The program's own services on a machine without the portal's settings: "Publicar" of an
// evolution needs only the virtual printer, the pending items' portal buttons say what is
// missing; and a fee whose discount passes the total is refused, nothing of it stored.
TEST_F(AreaTrabalhoPrincipalTest, SemPortalConfiguradoEDescontoAcimaDoTotal)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    const QString cpf = DadosDemonstracao::Cpfs().at(0);
    ASSERT_TRUE(Executar(BancoAdm(),
                         QStringLiteral("UPDATE Contribuinte SET ValorFatorSVM = 0, ValorFixo = "
                                        "500, PorcentagemDesconto = 0, ValorDesconto = 600 "
                                        "WHERE Cpf = ?"),
                         {cpf}));
    ASSERT_TRUE(Executar(BancoAdm(),
                         QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, "
                                        "DataAlvo, Integrado) SELECT 'Informe', ContribuinteId, "
                                        "'2025-07-01 00:00:00', 'N' FROM Contribuinte WHERE "
                                        "Cpf = ?"),
                         {cpf}));
    dialogos.Limpar();
    TfrmMOPrincipal& w = Abrir();
    w.show();
    w.AbrirAreaTrabalho(cpf, QStringLiteral("Primeiro"));
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(area->TelaSlot(0), nullptr);

    // The workspace's fee: refused with the billing rule's words, and the fee rule of the
    // year's screen writes nothing.
    EXPECT_TRUE(dialogos.Textos().contains(
        QStringLiteral("O honorário deste contribuinte não foi calculado.\rDesconto (R$): o "
                       "valor de 600,00 é maior que o total do honorário, 500,00.")))
        << dialogos.Textos().join(u'|').toStdString();
    EXPECT_TRUE(area->TotalHonorario().isEmpty());
    const QString antes =
        Um(BancoAdm(), QStringLiteral("SELECT COUNT(*) || '|' || IFNULL(SUM(Valor), 0) FROM "
                                      "Honorario"));
    area->TelaSlot(0)->GerarAtualizarRegistroHonorario();
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT COUNT(*) || '|' || IFNULL(SUM(Valor), 0) "
                                            "FROM Honorario")),
              antes);
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT COUNT(*) FROM Honorario WHERE Valor < 0")),
              QStringLiteral("0"));

    // "Publicar" without the virtual printer asks to download it (not "not available").
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Nao);
    area->PageControl2->setCurrentWidget(area->TabSheet2);
    area->findChild<QAbstractButton*>(QStringLiteral("btnPublicarEvCaixa"))->click();
    EXPECT_EQ(dialogos.Textos(),
              (QStringList{QStringLiteral("Para utilizar este recurso é necessário possuir a "
                                          "impressora virtual do Qubera. Deseja baixar o "
                                          "instalador da impressora agora?"),
                           QStringLiteral("Sem a impressora virtual não será possível publicar "
                                          "este documento.")}));

    // The pending items' "Publicar" and "Sincronizar": what this machine lacks.
    auto* pendencias = area->findChild<TAbaPendencias*>();
    ASSERT_NE(pendencias, nullptr);
    pendencias->MarcarTodos(true);
    dialogos.Limpar();
    pendencias->btnPublicarClick();
    pendencias->btnSincronizarClick();
    const QString falta = QStringLiteral(
        "O serviço online não está configurado neste computador.\rFalta: o endereço das "
        "pendências do portal (PortalPendencias); o endereço de identificação do portal "
        "(IdentidadePortal); a chave de acesso do portal (SegredoPortal).");
    EXPECT_EQ(dialogos.Textos(), (QStringList{falta, falta}));
}

TEST_F(AreaTrabalhoPrincipalTest, CalculadoraPeloF2ESextoContribuinteRecusado)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    dialogos.Limpar();
    TfrmMOPrincipal& w = Abrir();
    w.show();
    const int fixas = w.pcPrincipal->count();
    const QStringList cpfs = {"52998224725", "11144477735", "22233344405",
                              "12345678909", "98765432100", "39053344705"};
    for (int i = 0; i < 5; ++i) {
        w.AbrirAreaTrabalho(cpfs.at(i), QStringLiteral("Contribuinte"));
        auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Numero(), i);
    }
    ASSERT_EQ(w.pcPrincipal->count(), fixas + 5);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    w.AbrirAreaTrabalho(cpfs.at(5), QStringLiteral("Sexto"));
    EXPECT_EQ(w.pcPrincipal->count(), fixas + 5);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Já existem cinco declarações sendo analisadas.")});

    // F2 on an evolution grid: the calculator over the main window.
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    area->PageControl2->setCurrentWidget(area->TabSheet2);
    area->grdEvolucaoAnalise->setFocus();
    QTest::keyClick(area->grdEvolucaoAnalise, Qt::Key_F2);
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Calculadora")});
}

TEST_F(AreaTrabalhoPrincipalTest, EnterNasGradesDaAnaliseNaoAbreNada)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    dialogos.Limpar();
    TfrmMOPrincipal& w = Abrir();
    w.show();
    w.activateWindow();
    w.AbrirAreaTrabalho(DadosDemonstracao::Cpfs().at(0), QStringLiteral("Primeiro"));
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.pcPrincipal->currentWidget());
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();   // the open sequence runs after the first show
    EXPECT_EQ(area->Numero(), 0);
    ASSERT_NE(area->TelaSlot(0), nullptr);
    TfrmAnalise& tela = *area->TelaSlot(0);
    dialogos.Limpar();
    for (const char* nome : {"grdDependentes", "grdBens", "grdPagamentosEfetuados",
                             "grdDoacoesEfetuadas", "grdDividasOnus"}) {
        SCOPED_TRACE(nome);
        auto* grade = Filho<QTableWidget>(tela, nome);
        ASSERT_NE(grade, nullptr);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Return);
        QTest::keyClick(grade, Qt::Key_Enter);
    }
    // Neither the header's "Ajuda" nor any other button was pressed.
    EXPECT_TRUE(dialogos.Enderecos().isEmpty());
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    EXPECT_TRUE(dialogos.TitulosJanelas().isEmpty());
    EXPECT_EQ(w.pcPrincipal->currentWidget(), area);
}

// The menu entry "Unificação de Declarações" as the program wires it: the pair chosen in the
// selection opens the simulation tab; a second request is refused while it is open.
TEST_F(AreaTrabalhoPrincipalTest, UnificacaoAbreASimulacaoNaAba)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    EXPECT_NE(dynamic_cast<TServicosSimulacaoTelas*>(ServicosSimulacao(TExercicio(2025)).get()),
              nullptr);
    const auto g = servicos.Obter<TGanchosPrincipal>();
    ASSERT_TRUE(g);
    const QStringList cpfs = DadosDemonstracao::Cpfs();
    g->FSelecao = [&cpfs](int modo, TContextoFerramenta& e) {
        EXPECT_EQ(modo, 1);
        e.FCpf = cpfs.at(0);
        e.FNome = QStringLiteral("PRIMEIRO");
        e.FCpfB = cpfs.at(1);
        e.FNomeB = QStringLiteral("SEGUNDO");
        return true;
    };
    TfrmMOPrincipal& w = Abrir();
    w.show();
    const int fixas = w.pcPrincipal->count();
    w.tvwMenuClick(9);
    ASSERT_EQ(w.pcPrincipal->count(), fixas + 1);
    EXPECT_EQ(w.pcPrincipal->tabText(w.pcPrincipal->currentIndex()),
              QStringLiteral("Simulação de IRRF"));
    QWidget* aba = w.pcPrincipal->currentWidget();
    auto* tela = qobject_cast<TfrmSimulacao*>(aba);
    if (!tela)
        tela = aba->findChild<TfrmSimulacao*>();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->FCpfA, cpfs.at(0));
    EXPECT_EQ(tela->FCpfB, cpfs.at(1));
    TDialogosRoteirizados::Padrao().Limpar();
    w.tvwMenuClick(9);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().contains(
        QStringLiteral("Já existe uma simulação em andamento.")));
    EXPECT_EQ(w.pcPrincipal->count(), fixas + 1);
}

// The menu entry "Separação de Declarações": a stored one-dependant separation of the holder
// opens with its id and dependant; a spouse the registry does not hold while the tax program
// has a declaration of that CPF stops it with the message.
TEST_F(AreaTrabalhoPrincipalTest, SeparacaoUsaASeparacaoGuardadaEConfereOConjuge)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    // The yearly database as the start-up leaves it (the separation columns).
    ASSERT_TRUE(AtualizaEstrutura(*tdm).Ok());
    ASSERT_TRUE(AtualizaEstrutura2(*tdm).Ok());
    const auto g = servicos.Obter<TGanchosPrincipal>();
    ASSERT_TRUE(g);
    const int id = GuardarSeparacaoDeUmDependente(*g);
    ASSERT_GT(id, 0);
    TfrmMOPrincipal& w = Abrir();
    w.show();
    const int fixas = w.pcPrincipal->count();

    // The spouse has a declaration in the tax program but is not in the registry.
    const QString dados = ResolverCaminho(
        JuntarCaminho({GetIrpfPath(w.Exercicio().AnoTrabalho(), w.Exercicio().Exercicio(), false),
                       QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    const QString pastaConjuge = JuntarCaminho({dados, QStringLiteral("98765432100")});
    QDir().mkpath(pastaConjuge);
    QFile conjuge(JuntarCaminho({pastaConjuge, QStringLiteral("98765432100-0000000000.xml")}));
    ASSERT_TRUE(conjuge.open(QIODevice::WriteOnly));
    conjuge.write("<classe/>");
    conjuge.close();
    TDialogosRoteirizados::Padrao().Limpar();
    w.tvwMenuClick(10);
    if (getExisteDeclaracaoAtual(w.Exercicio().AnoTrabalho(), QStringLiteral("98765432100"))) {
        EXPECT_EQ(w.pcPrincipal->count(), fixas);
        ASSERT_EQ(TDialogosRoteirizados::Padrao().Textos().size(), 1);
        EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().first().startsWith(
            QStringLiteral("O conjuge da declaração conjunta não se encontra na relação de CPFs "
                           "do Fiscor.")));
    } else {
        ADD_FAILURE() << "the spouse's declaration is not seen by the tax program lookup";
    }
    QDir(pastaConjuge).removeRecursively();

    TDialogosRoteirizados::Padrao().Limpar();
    w.tvwMenuClick(10);
    ASSERT_EQ(w.pcPrincipal->count(), fixas + 1)
        << TDialogosRoteirizados::Padrao().Textos().join(u'|').toStdString();
    EXPECT_EQ(w.pcPrincipal->tabText(w.pcPrincipal->currentIndex()),
              QStringLiteral("Simulação da Separação"));
    QWidget* aba = w.pcPrincipal->currentWidget();
    auto* tela = qobject_cast<TfrmSimulacaoSeparacao*>(aba);
    if (!tela)
        tela = aba->findChild<TfrmSimulacaoSeparacao*>();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->FSeparacaoId, id);
    EXPECT_EQ(tela->FNrCpfs, 1);
    ASSERT_EQ(tela->vtDependente.size(), 1);
    EXPECT_EQ(tela->vtDependente.first().Cpf, QStringLiteral("529.982.247-25"));
}

}   // namespace

namespace {

// The office chooses a theme in the settings: the open registry screen takes its colours at
// once, and a grid's palette before and after shows it.
TEST_F(AreaTrabalhoPrincipalTest, TemaEscolhidoNosParametrosPintaAsTelasAbertas)
{
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    TfrmMOPrincipal& w = Abrir();
    w.resize(1366, 768);
    w.show();
    w.tvwMenuClick(1);   // "Dados dos contribuintes"
    auto* cadastro = qobject_cast<TfrmEmails*>(w.pcPrincipal->currentWidget());
    ASSERT_NE(cadastro, nullptr);
    auto* grade = cadastro->findChild<QTreeView*>(QStringLiteral("grdContribuinte"));
    ASSERT_NE(grade, nullptr);
    // The office's default theme: the grid's data black on white.
    EXPECT_EQ(grade->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(grade->palette().color(QPalette::Text), QColor(Qt::black));

    TDialogosRoteirizados::Padrao().Limpar();
    TDialogosRoteirizados::Padrao().ResponderJanela([](QDialog* d) {
        auto* p = qobject_cast<TfrmParametros*>(d);
        if (!p)
            return 0;
        p->show();
        // A fresh installation: the office's number is typed once.
        p->edCNPJCPF->setText(QStringLiteral("11222333000181"));
        EXPECT_GE(p->cbTema->findText(QStringLiteral("Preto")), 0);
        p->cbTema->setCurrentText(QStringLiteral("Preto"));
        QTest::mouseClick(p->btnSalvar, Qt::LeftButton, {}, QPoint(5, 5));
        return p->result();
    });
    w.AbrirParametros(1);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Parâmetros do Sistema")});
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
              QStringList{QStringLiteral("Informações salvas com sucesso.")});
    EXPECT_EQ(w.TemaEscritorio(), QStringLiteral("Preto"));
    EXPECT_EQ(grade->palette().color(QPalette::Base), QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(grade->palette().color(QPalette::Text), QColor(0xE6, 0xE6, 0xE6));
    CapturarTela(*cadastro, QStringLiteral("TfrmEmails-Preto"));

    // A screen opened afterwards shows the theme too.
    w.pcPrincipal->setCurrentIndex(1);
    w.pcPrincipal->setCurrentWidget(cadastro);
    EXPECT_EQ(grade->palette().color(QPalette::Base), QColor(0x1E, 0x1E, 0x1E));

    // A tool whose screen is not built on the base forms, opened now, takes the theme as well.
    const auto instalados = ServicosPrograma().Obter<TGanchosPrincipal>();
    ASSERT_TRUE(instalados);
    instalados->RegistrarFerramenta(EFerramenta::TabelaPrecos,
                                    [](const TContextoFerramenta& c) -> QWidget* {
                                        auto* tela = new QWidget(c.FPai);
                                        new QTreeView(tela);
                                        return tela;
                                    });
    w.tvwMenuClick(13);   // "Tabela de Preços"
    auto* lista = w.pcPrincipal->currentWidget()->findChild<QTreeView*>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(0x1E, 0x1E, 0x1E));
}

}   // namespace
