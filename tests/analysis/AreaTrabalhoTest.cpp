// The taxpayer's workspace driven offscreen: the year pages of the five base years, the year
// filter and the office tabs, the evolutions it loads and the charts of a clicked row, over
// fake tax programs of the exercises 2021 to 2025.

#include "BaseAnalise.h"
#include "FilhoPorNome.h"
#include "TDialogosRoteirizados.h"

#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <analysis/telas/TGraficosEvolucao.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <analysis/telas/TfrmGraficosAnalise.h>
#include <common/ConfigGraficos.h>
#include <common/Log.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/resumo/TResumo.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// A taxpayer's chart layout as his file holds it.
TRDadosPosGraficos Guardado(const TExercicio& ex, const QString& cpf)
{
    TRDadosPosGraficos d;
    EXPECT_TRUE(GetConfigGraficos(ex.Pasta(), QStringLiteral("C"), cpf, d).Ok());
    return d;
}

QByteArray Conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JanelaGravadora : public IJanelaPrincipalAnalise
{
public:
    void MostrarCalculadora() override { ++FCalculadoras; }
    int LocalizaDeclaracaoAtiva(const QString& cpf) const override
    {
        FProcurados << cpf;
        return 7;
    }
    void FecharAbaAnaliseCaixaTitDep(int posicao) override { FFechadas << posicao; }
    int FCalculadoras = 0;
    mutable QStringList FProcurados;
    QList<int> FFechadas;
};

class AreaTrabalhoTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        for (const char* ano : {"2023", "2022", "2021"}) {
            const QString a = QString::fromLatin1(ano);
            const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF") + a);
            raiz.CriarPasta(QStringLiteral("IRPF") + a + QStringLiteral("/aplicacao/dados"));
            raiz.CriarArquivo(QStringLiteral("IRPF") + a + QStringLiteral("/irpf.jar"), "");
            GravarDiretorioIRPF(QStringLiteral("IRPF") + a, pasta);
        }
        TDialogosRoteirizados::Padrao().Limpar();
    }
    // The index of the 2025 tax program lists the taxpayer: the current program is found.
    void ProgramaAtualComDeclaracoes(const QByteArray& cpf = "111.444.777-35")
    {
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/iddeclaracoes.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes><item "
                          "cpf=\""
                              + cpf
                              + "\" numReciboTransmitido=\"\" "
                                "declaracaoRetificadora=\"0\"/></declaracoes>");
    }
    std::unique_ptr<TfrmAnaliseCaixa> Abrir(const QString& cpf = CPF_A)
    {
        auto w = std::make_unique<TfrmAnaliseCaixa>(ex, cpf, 0, &janela);
        w->resize(1366, 700);
        w->show();
        QCoreApplication::processEvents();   // the open sequence, queued after the show
        return w;
    }
    static QStringList Legendas(QTabWidget* abas, bool visiveis)
    {
        QStringList r;
        for (int i = 0; i < abas->count(); ++i)
            if (!visiveis || abas->isTabVisible(i))
                r << abas->tabText(i);
        return r;
    }
    static QStringList Itens(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    // The texts shown (the file dialog's request has none).
    static QStringList Mensagens(const TDialogosRoteirizados& d)
    {
        QStringList r = d.Textos();
        r.removeAll(QString());
        return r;
    }

    JanelaGravadora janela;
};

TEST_F(AreaTrabalhoTest, CincoAnosComDeclaracoesSoEm2025E2024)
{
    ProgramaAtualComDeclaracoes();
    Cadastrar(CPF_A, QStringLiteral("Fulano de Tal"));
    auto atual = DeclaracaoExemploA();
    atual->Resumo().CalculoImposto().FSaldoImpostoPagar = QStringLiteral("1.234,56");
    Gravar(*atual);
    auto anterior = Nova(CPF_A, QStringLiteral("2024"));
    anterior->Resumo().CalculoImposto().FImpostoRestituir = QStringLiteral("98,00");
    Gravar(*anterior);

    auto w = Abrir();
    EXPECT_EQ(w->lblContribuinteNome->text(), QStringLiteral("Fulano de Tal"));
    EXPECT_EQ(w->lblContribuinteCpf->text(), CPF_A);
    EXPECT_EQ(Legendas(w->PageControl2, false).mid(0, 5),
              (QStringList{"2024", "2023", "2022", "2021", "2020"}));
    EXPECT_EQ(Itens(w->cbbFiltroPorAno),
              (QStringList{"Filtrar por ano", "2025", "2024", "2023", "2022", "2021"}));
    EXPECT_EQ(w->FiltroAno(), QStringLiteral("2025"));
    // One year page in the strip, then the four evolutions; the office tabs hidden.
    EXPECT_EQ(Legendas(w->PageControl2, true),
              (QStringList{"2024", "Evolução patrimonial", "Evolução do saldo de caixa",
                           "Evolução da Atividade Rural", "Evolução do Faturamento"}));

    // Two analysis screens; three pages show the "not found" panel.
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(w->TelaSlot(s) != nullptr, s < 2);
        EXPECT_EQ(w->FPaineisNaoEncontrado[size_t(s)]->isVisibleTo(w->FPaginasAno[size_t(s)]),
                  s >= 2);
    }

    // Evolutions oldest first; tax due negative, refund positive; the current year alone
    // is stored.
    TEvolucaoCaixa& caixa = w->EvolucaoCaixa();
    EXPECT_EQ(caixa.Celula(0, 1), QStringLiteral("2020"));
    EXPECT_EQ(caixa.Celula(0, 5), QStringLiteral("2024"));
    EXPECT_EQ(caixa.Celula(20, 5), QStringLiteral("-1.234,56"));
    EXPECT_EQ(caixa.Celula(20, 4), QStringLiteral("98,00"));
    EXPECT_EQ(caixa.Celula(20, 3), QStringLiteral("0,00"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("1"));
    EXPECT_EQ(Um("SELECT AnoBase FROM AnaliseCaixa"), QStringLiteral("2024"));
    EXPECT_EQ(w->EvolucaoPatrimonial().Celula(2, 5).trimmed(), QStringLiteral("130.000,00"));

    // The line chart of the balance was drawn at opening; the heading row draws nothing.
    QChart* linha = w->FGraficosCaixa->Linha()->chart();
    EXPECT_TRUE(linha->title().contains(QStringLiteral("(2020 a 2024)")));
    EXPECT_TRUE(linha->title().endsWith(QStringLiteral(" = SALDO DO CAIXA")));
    const QString antes = linha->title();
    w->AtualizarGraficoAnalise(0);
    EXPECT_EQ(linha->title(), antes);
    // A click on the tax row charts it, the tax due below zero.
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    QTableView* grade = w->grdEvolucaoAnalise;
    QCoreApplication::processEvents();
    // The grid fitted to its width once its tab is shown, also in the narrower window of a
    // 1366 pixels screen beside the main window's menu: the last year's column whole.
    for (int largura : {1366, 1100}) {
        SCOPED_TRACE(largura);
        w->resize(largura, 700);
        QCoreApplication::processEvents();
        EXPECT_LE(grade->columnViewportPosition(5) + grade->columnWidth(5),
                  grade->viewport()->width());
        EXPECT_GT(grade->columnWidth(5), 100);
    }
    const QRect celula = grade->visualRect(grade->model()->index(19, 2));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(linha->title().endsWith(QStringLiteral(" Imposto a pagar / restituir")));
    auto* serie = qobject_cast<QLineSeries*>(linha->series().value(0));
    ASSERT_NE(serie, nullptr);
    ASSERT_EQ(serie->count(), 5);
    EXPECT_DOUBLE_EQ(serie->at(4).y(), -1234.56);
    EXPECT_DOUBLE_EQ(serie->at(3).y(), 98.0);

    // "Excluir linhas zeradas" and back.
    w->chkExcluirLinhasZeradas->click();
    EXPECT_LT(caixa.Linhas(), 21);
    EXPECT_EQ(caixa.qtdeLinhasRelEvoPatri, caixa.Linhas() - 1);
    w->chkExcluirLinhasZeradas->click();
    EXPECT_EQ(caixa.Linhas(), 21);
    EXPECT_EQ(caixa.qtdeLinhasRelEvoPatri, 20);

    // F2 on a grid asks the main window for the calculator.
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_F2);
    EXPECT_EQ(janela.FCalculadoras, 1);

    // The host closes its own tab in the main window.
    w->ExecutaFechamentoAbaAnaliseCaixa();
    EXPECT_EQ(janela.FProcurados, QStringList{CPF_A});
    EXPECT_EQ(janela.FFechadas, QList<int>{7});
}

TEST_F(AreaTrabalhoTest, FiltroDeAnoEAbasDoEscritorio)
{
    ProgramaAtualComDeclaracoes();
    Cadastrar(CPF_A);
    Gravar(*Nova(CPF_A));
    auto w = Abrir();
    QTabWidget* abas = w->PageControl2;

    // Entry 3 of the filter: the page of slot C alone, and active.
    w->cbbFiltroPorAno->setCurrentIndex(3);
    emit w->cbbFiltroPorAno->activated(3);
    EXPECT_EQ(w->AnoExibicao(), TAnoExibicao::aeAno3);
    EXPECT_EQ(abas->currentWidget()->objectName(), QStringLiteral("tab2012"));
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(abas->isTabVisible(s), s == 2) << s;
    // Entry 0 is the first year.
    emit w->cbbFiltroPorAno->activated(0);
    EXPECT_EQ(w->AnoExibicao(), TAnoExibicao::aeAno1);

    struct Caso
    {
        const char* acao;
        const char* pagina;
    };
    for (const Caso& c : {Caso{"actAgenda", "tabAgenda"}, Caso{"actAnotacoes", "TabSheet9"},
                          Caso{"actPendencias", "tabPendencias"}}) {
        SCOPED_TRACE(c.acao);
        w->findChild<QAction*>(QString::fromLatin1(c.acao))->trigger();
        EXPECT_EQ(abas->currentWidget()->objectName(), QString::fromLatin1(c.pagina));
        for (const char* outra : {"tabAgenda", "TabSheet9", "tabPendencias"}) {
            const int i = abas->indexOf(w->findChild<QWidget*>(QString::fromLatin1(outra)));
            EXPECT_EQ(abas->isTabVisible(i), QLatin1String(outra) == QLatin1String(c.pagina));
        }
        EXPECT_FALSE(abas->isTabVisible(abas->indexOf(w->tabFaturamento)));
    }
    // A value of the analysis screen leaves the office tabs as they are.
    w->DefinirAbaExibicao(TAbaExibicao::beGraficos);
    w->AjustaAbas();
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(w->tabPendencias)));
    EXPECT_EQ(w->TotalHonorario(), QStringLiteral("0,00"));
}

TEST_F(AreaTrabalhoTest, SemOProgramaAtualOsAnosRecuam)
{
    Cadastrar(CPF_A);
    const TExercicio normal = ex;
    for (bool preparacao : {false, true}) {
        SCOPED_TRACE(preparacao);
        DefinirModoExibir(preparacao);
        // The main window gives its workspaces the exercise with its preparation mode.
        ex = normal.ComPreparacao(preparacao);
        auto w = Abrir();
        EXPECT_EQ(Legendas(w->PageControl2, false).mid(0, 5),
                  (QStringList{"2023", "2022", "2021", "2020", "2019"}));
        EXPECT_EQ(w->ExercicioSlot(0), QStringLiteral("2024"));
        EXPECT_EQ(w->ExercicioSlot(4), QStringLiteral("2020"));
        EXPECT_EQ(Itens(w->cbbFiltroPorAno).mid(1),
                  preparacao ? (QStringList{"2025", "2024", "2023", "2022", "2021"})
                             : (QStringList{"2024", "2023", "2022", "2021", "2020"}));
        EXPECT_EQ(w->EvolucaoCaixa().Celula(0, 1), QStringLiteral("2019"));
        EXPECT_EQ(w->EvolucaoCaixa().Celula(0, 5), QStringLiteral("2023"));
    }
    DefinirModoExibir(false);
    ex = normal;
}

TEST_F(AreaTrabalhoTest, FalhaDaAberturaSoNoLog)
{
    ProgramaAtualComDeclaracoes();
    Cadastrar(CPF_A);
    Gravar(*Nova(CPF_A));
    // The store of the current year's analysis fails.
    Executar(QStringLiteral("DROP TABLE AnaliseCaixa"));
    auto w = Abrir();
    EXPECT_TRUE(Mensagens(TDialogosRoteirizados::Padrao()).isEmpty());
    int linhas = 0;
    QDir pasta(QFileInfo(ArquivoLogDoDia(QDate::currentDate())).path());
    for (const QString& nome : pasta.entryList({QStringLiteral("FSC*.log")}, QDir::Files)) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QString texto = DecodificarLog(linha);
            linhas += texto.contains(QStringLiteral("|CarregarDeclaracoes - Passo : 11|Erro : "))
                          ? 1
                          : 0;
        }
    }
    EXPECT_EQ(linhas, 1);
    // What loaded stays on the screen.
    EXPECT_NE(w->TelaSlot(0), nullptr);
    EXPECT_EQ(w->EvolucaoCaixa().Linhas(), 21);
}

TEST_F(AreaTrabalhoTest, AlturasGuardadasPorContribuinte)
{
    ProgramaAtualComDeclaracoes();
    Cadastrar(CPF_A);
    Cadastrar(CPF_B);
    Gravar(*Nova(CPF_A));
    Gravar(*Nova(CPF_B));
    auto a = Abrir(CPF_A);
    auto b = Abrir(CPF_B);
    for (TfrmAnaliseCaixa* w : {a.get(), b.get()}) {
        w->PageControl2->setCurrentWidget(w->TabSheet2);
        QCoreApplication::processEvents();
    }
    // The whole cash grid fits its box: 21 rows and one to spare.
    a->AjustePosicionamento();
    EXPECT_EQ(a->brdGrid01->sizes().value(0), 396);

    // A drag stores the height under that taxpayer alone.
    a->brdGrid01->setSizes({250, 300});
    emit a->brdGrid01->splitterMoved(250, 1);
    b->brdGrid01->setSizes({150, 300});
    emit b->brdGrid01->splitterMoved(150, 1);
    EXPECT_EQ(Guardado(ex, CPF_A).PosEvolSldCaixa, 250);
    EXPECT_EQ(Guardado(ex, CPF_B).PosEvolSldCaixa, 150);
    // The first taxpayer's next store keeps his own value of the other box.
    a->brdGrid06->setSizes({120, 300});
    emit a->brdGrid06->splitterMoved(120, 1);
    EXPECT_EQ(Guardado(ex, CPF_A).PosEvolSldCaixa, 250);
    EXPECT_EQ(Guardado(ex, CPF_A).PosEvolAtvRuralExterior, 120);
    EXPECT_FALSE(QFileInfo::exists(PastaConfigGraficos(ex.Pasta())
                                   + QStringLiteral("/ConfigGraficos_.ini")));

    // A workspace opened again starts with the stored height.
    a.reset();
    auto de_novo = Abrir(CPF_A);
    de_novo->PageControl2->setCurrentWidget(de_novo->TabSheet2);
    QCoreApplication::processEvents();
    EXPECT_EQ(de_novo->brdGrid01->sizes().value(0), 250);
}

// Two taxpayers open at once: the charts of A's year screen and A's workspace read and write
// A's file alone, and B's stays byte for byte.
TEST_F(AreaTrabalhoTest, GraficosDeUmContribuinteNaoTocamOArquivoDoOutro)
{
    ProgramaAtualComDeclaracoes();
    Cadastrar(CPF_A);
    Cadastrar(CPF_B);
    Gravar(*DeclaracaoExemploA(CPF_A));
    Gravar(*DeclaracaoExemploA(CPF_B));
    // A's file: every income ticked, page 1 220 high. B's: no income ticked, an asset type
    // ticked, heights of his own.
    TRDadosPosGraficos a0 = Guardado(ex, CPF_A);
    a0.RendItem.fill(1);
    a0.PosRendimentos = 220;
    ASSERT_TRUE(SetConfigGraficosContrib(ex.Pasta(), CPF_A, a0).Ok());
    TRDadosPosGraficos b0 = Guardado(ex, CPF_B);
    b0.RendItem.fill(0);
    b0.DT_Item[0] = 1;
    b0.PosEvolSldCaixa = 777;
    b0.PosRendimentos = 150;
    ASSERT_TRUE(SetConfigGraficosContrib(ex.Pasta(), CPF_B, b0).Ok());

    auto a = Abrir(CPF_A);
    auto b = Abrir(CPF_B);
    ASSERT_NE(a->TelaSlot(0), nullptr);
    ASSERT_NE(b->TelaSlot(0), nullptr);
    // B reads his layout again (a page change of his workspace).
    b->PageControl2->setCurrentWidget(b->TabSheet2);
    QCoreApplication::processEvents();
    const QByteArray arquivoB = Conteudo(ArquivoConfigGraficosContrib(ex.Pasta(), CPF_B));

    // A's charts: the stored height, then a chart page change, an untick and a drag.
    auto* graficos =
        a->TelaSlot(0)->findChild<TfrmGraficosAnalise*>(QStringLiteral("frmGraficos"));
    ASSERT_NE(graficos, nullptr);
    a->TelaSlot(0)->findChild<QAction*>(QStringLiteral("actGraficos"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(graficos->AlturaSuperior(1), 220);
    graficos->pgGraficos->setCurrentIndex(1);
    EXPECT_EQ(graficos->Selecao(1).Linhas.size(), 10);   // A's nine incomes and "Total"
    graficos->pgGraficos->setCurrentIndex(0);
    QCoreApplication::processEvents();
    graficos->sgListaGrafico[0]->item(1, 0)->setCheckState(Qt::Unchecked);
    graficos->Splitter[0]->setSizes({240, 300});
    emit graficos->Splitter[0]->splitterMoved(240, 1);
    // A's workspace stores after his screen: the screen's values stay.
    a->brdGrid01->setSizes({250, 300});
    emit a->brdGrid01->splitterMoved(250, 1);

    EXPECT_EQ(Conteudo(ArquivoConfigGraficosContrib(ex.Pasta(), CPF_B)), arquivoB);
    const TRDadosPosGraficos a1 = Guardado(ex, CPF_A);
    EXPECT_EQ(a1.RendItem[0], 1);
    EXPECT_EQ(a1.RendItem[1], 0);
    EXPECT_EQ(a1.RendItem[2], 1);
    EXPECT_EQ(a1.PosRendimentos, 240);
    EXPECT_EQ(a1.DT_Item[0], 0);
    EXPECT_EQ(a1.PosEvolSldCaixa, 250);
    // A screen opened again starts with the stored height.
    a.reset();
    auto de_novo = Abrir(CPF_A);
    auto* outra =
        de_novo->TelaSlot(0)->findChild<TfrmGraficosAnalise*>(QStringLiteral("frmGraficos"));
    de_novo->TelaSlot(0)->findChild<QAction*>(QStringLiteral("actGraficos"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(outra->AlturaSuperior(1), 240);
}

// The office's options changed with the workspace open apply on "Atualizar" of a year's
// screen and on "Clique aqui", to the screen and to the evolutions, without opening it again.
TEST_F(AreaTrabalhoTest, OpcoesDoEscritorioLidasDeNovo)
{
    ProgramaAtualComDeclaracoes();
    Cadastrar(CPF_A);
    Opcoes(QStringLiteral("N"));
    auto d = Nova(CPF_A);
    d->RendimentosPJES().ColecaoRendPJESTitular().FTotaisRendPJExigSuspensa =
        QStringLiteral("2.000,00");
    Gravar(*d);
    auto w = Abrir();
    ASSERT_NE(w->TelaSlot(0), nullptr);
    const auto suspensa = [&w] { return w->EvolucaoCaixa().Celula(5, 5).trimmed(); };
    const auto naTela = [&w] {
        return w->TelaSlot(0)
            ->findChild<QLabel*>(QStringLiteral("lblRendTributacaoES"))
            ->text()
            .trimmed();
    };
    // The balance chart shows what the table shows, before and after the table changes.
    const auto noGrafico = [&w] {
        auto* serie =
            qobject_cast<QLineSeries*>(w->FGraficosCaixa->Linha()->chart()->series().value(0));
        return serie && serie->count() > 0 ? serie->at(serie->count() - 1).y() : -1.0;
    };
    const auto naGrade = [&w] {
        return w->EvolucaoCaixa().ValoresGrafico(TEvolucaoCaixa::LINHA_SALDO).value(4);
    };
    EXPECT_EQ(suspensa(), QStringLiteral("0,00"));
    const double saldoAntes = naGrade();
    EXPECT_DOUBLE_EQ(noGrafico(), saldoAntes);
    Opcoes(QStringLiteral("S"));
    QTest::mouseClick(w->TelaSlot(0)->findChild<QWidget*>(QStringLiteral("btnAtualizar")),
                      Qt::LeftButton);
    EXPECT_EQ(naTela(), QStringLiteral("2.000,00"));
    EXPECT_EQ(suspensa(), QStringLiteral("2.000,00"));
    EXPECT_DOUBLE_EQ(naGrade(), saldoAntes + 2000);
    EXPECT_DOUBLE_EQ(noGrafico(), naGrade());
    // "Clique aqui" with the dialog cancelled still reloads, with the options of now.
    Opcoes(QStringLiteral("N"));
    TDialogosRoteirizados::Padrao().Limpar();
    w->lbCliqueAquiClick();
    EXPECT_EQ(suspensa(), QStringLiteral("0,00"));
    EXPECT_EQ(naTela(), QStringLiteral("0,00"));
}

TEST_F(AreaTrabalhoTest, TiposMarcadosGuardadosPorPosicao)
{
    ProgramaAtualComDeclaracoes();
    {
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        for (const char* sql :
             {"CREATE TABLE IF NOT EXISTS GrupoTipoBem22 (GrupoTipoBem22Id INTEGER PRIMARY KEY, "
              "Codigo TEXT, Descricao TEXT)",
              "CREATE TABLE IF NOT EXISTS TipoBem22 (TipoBem22Id INTEGER PRIMARY KEY, "
              "CodGrupoTipoId INTEGER, Codigo TEXT, Descricao TEXT, AnoAnt TEXT)",
              "DELETE FROM TipoBem22", "DELETE FROM GrupoTipoBem22",
              "INSERT INTO GrupoTipoBem22 VALUES (1, '01', 'Imóveis')",
              "INSERT INTO TipoBem22 VALUES (1, 1, '11', 'Apartamento', '11')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    }
    Cadastrar(CPF_A);
    auto d = Nova(CPF_A);
    TBem& b = d->Bens().Add();
    b.FCodigo = QStringLiteral("11");
    b.FGrupo = QStringLiteral("01");
    b.FValorExercicioAnterior = QStringLiteral("100,00");
    b.FValorExercicioAtual = QStringLiteral("160,00");
    Gravar(*d);
    auto w = Abrir();
    QTableWidget* selecao = w->findChild<QTableWidget*>(QStringLiteral("grdTipo5"));
    ASSERT_NE(selecao, nullptr);
    ASSERT_EQ(selecao->rowCount(), 1);
    // Nothing stored: not ticked, the result holds "Total" alone and the pies give way.
    EXPECT_EQ(selecao->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->grdTipo->model()->rowCount(), 1);
    auto* semDados = w->findChild<QLabel*>(QStringLiteral("lblSemDados"));
    ASSERT_NE(semDados, nullptr);
    EXPECT_TRUE(semDados->isVisibleTo(w->pnGraficos));
    EXPECT_EQ(semDados->text(),
              QStringLiteral("Não existem dados para serem mostrados nos gráficos."));

    // A tick: the type's row, its change in the newest year, stored for this taxpayer.
    selecao->item(0, 0)->setCheckState(Qt::Checked);
    ASSERT_EQ(w->grdTipo->model()->rowCount(), 2);
    EXPECT_EQ(w->grdTipo->model()->index(0, 0).data().toString(),
              QStringLiteral("G01\\C11 - Apartamento"));
    EXPECT_EQ(w->grdTipo->model()->index(0, 5).data().toString().trimmed(),
              QStringLiteral("60,00"));
    EXPECT_FALSE(semDados->isVisibleTo(w->pnGraficos));
    EXPECT_EQ(Guardado(ex, CPF_A).DT_Item[0], 1);

    // "Desmarcar todos" clears every stored tick of the kind.
    w->CheckAll(QStringLiteral("T"), false);
    EXPECT_EQ(w->grdTipo->model()->rowCount(), 1);
    EXPECT_EQ(Guardado(ex, CPF_A).DT_Item[0], 0);
    EXPECT_EQ(Guardado(ex, CPF_A).DT_Item[99], 0);
}

TEST_F(AreaTrabalhoTest, DeclaracaoEscolhidaCopiadaOndeOProgramaAProcura)
{
    const QString cpf = QStringLiteral("52998224725");
    ProgramaAtualComDeclaracoes("529.982.247-25");
    Cadastrar(cpf);
    Gravar(*Nova(cpf));
    const QString pasta = raiz.CriarPasta(QStringLiteral("escolhidas"));
    auto escolhida = Nova(cpf, QStringLiteral("2024"));
    escolhida->Identificador().Fcpf = QStringLiteral("529.982.247-25");
    const QString minha = pasta + QStringLiteral("/minha declaracao.xml");
    ASSERT_TRUE(escolhida->SalvarXML(minha).Ok());
    const QString outra = pasta + QStringLiteral("/outra.xml");
    ASSERT_TRUE(Nova(CPF_B, QStringLiteral("2024"))->SalvarXML(outra).Ok());
    const QString destino = raiz.CriarPasta(QStringLiteral("IRPF2024/aplicacao/dados"))
                            + QStringLiteral("/52998224725/52998224725-0000000000.xml");

    auto w = Abrir(cpf);
    ASSERT_NE(w->TelaSlot(0), nullptr);
    ASSERT_EQ(w->TelaSlot(1), nullptr);
    TDialogosRoteirizados& d = TDialogosRoteirizados::Padrao();
    struct Caso
    {
        int filtro;   // the year page shown
        QString arquivo;
        QString mensagem;
    };
    for (const Caso& c :
         {Caso{3, minha,
               QStringLiteral("A declaração encontrada para esse contribuinte não corresponde ao "
                              "ano base selecionado.")},
          Caso{2, outra,
               QStringLiteral("Não existe declaração para esse contribuinte no caminho "
                              "indicado.")},
          Caso{2, pasta + QStringLiteral("/nenhuma.xml"),
               QStringLiteral("Não foi possível localizar o xml no caminho específicado.")}}) {
        SCOPED_TRACE(c.mensagem.toStdString());
        emit w->cbbFiltroPorAno->activated(c.filtro);
        d.Limpar();
        d.ResponderArquivos({c.arquivo});
        auto* link = w->FPaineisNaoEncontrado[size_t(c.filtro - 1)]->findChild<QLabel*>();
        ASSERT_NE(link, nullptr);
        emit w
            ->findChild<QLabel*>(c.filtro == 3 ? QStringLiteral("Label11")
                                               : QStringLiteral("Label1"))
            ->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(Mensagens(d), QStringList{c.mensagem});
        EXPECT_FALSE(QFileInfo::exists(destino));
    }

    // A cancelled dialog copies nothing and still reloads: new screens. The old screen is told
    // by its pointer going null, since a new one may be given the freed address.
    const QPointer<TfrmAnalise> antes(w->TelaSlot(0));
    ASSERT_FALSE(antes.isNull());
    d.Limpar();
    w->lbCliqueAquiClick();
    EXPECT_TRUE(antes.isNull());
    EXPECT_NE(w->TelaSlot(0), nullptr);
    EXPECT_EQ(w->TelaSlot(1), nullptr);

    // The right file on the page "2023": copied under the name the program finds, then shown.
    emit w->cbbFiltroPorAno->activated(2);
    ASSERT_EQ(w->PageControl2->tabText(w->PageControl2->currentIndex()), QStringLiteral("2023"));
    d.Limpar();
    d.ResponderArquivos({minha});
    w->lbCliqueAquiClick();
    EXPECT_TRUE(Mensagens(d).isEmpty()) << Mensagens(d).join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(destino));
    QFile copia(destino);
    QFile original(minha);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), original.readAll());
    ASSERT_NE(w->TelaSlot(1), nullptr);
    EXPECT_FALSE(w->FPaineisNaoEncontrado[1]->isVisibleTo(w->FPaginasAno[1]));
    EXPECT_EQ(w->DeclaracaoSlot(1).Identificador().Fcpf, QStringLiteral("529.982.247-25"));
}

}   // namespace
