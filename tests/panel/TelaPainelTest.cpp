// The home panel driven offscreen: counters, filters, ticks, the workspace, the calendar, the
// grouping, the preparation mode, the background refresh and the marker files.

#include "BasePainel.h"
#include "CapturaTela.h"

#include <panel/StatusPainel.h>
#include <panel/telas/TfrmMOMeuPainel.h>

#include <analysis/telas/TFrmRelatorioLote.h>
#include <common/ArquivoConfiguracao.h>
#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>
#include <controls/Ganchos.h>
#include <controls/telas/TFrmAvisoProcessamento.h>
#include <controls/telas/TFrmMOProgresso.h>
#include <controls/telas/TMOFlatButton.h>
#include <office/agenda/TCompromisso.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <QThread>

#include <atomic>
#include <memory>

using namespace painel;

// The fixture runs the panel against a fake host, a seeded database and a scripted dialog box. A
// test seeds its rows, adjusts opcoes, calls Abrir(), then clicks and reads the model, the labels,
// the host's record and the dialog texts. Options must be set before Abrir(), which hands them to
// the constructor; the host can also be changed later, as some tests do. Registry reloads are
// replaced by a function that notes the year in cargas, so a test can tell a reload from a mere
// re-read of the list.
class TelaPainelTest : public BasePainel
{
protected:
    void SetUp() override
    {
        BasePainel::SetUp();
        SemearFixture();
        // One hour: the periodic check cannot fire by itself during a test, and tests that need it
        // call AlterarDescBotaoAtualizar() directly. The pauses are zero so that a cycle ends
        // quickly.
        opcoes.FIntervaloMs = 3600000;
        opcoes.FPausaFimMs = 0;
        opcoes.FPausaOcupadoMs = 0;
        // Short enough for the marker test, whose 30 ms wait spans about six intervals of 5 ms.
        opcoes.FSondagemAvisoMs = 5;
        // Long enough for the checks right after the click to see the red highlight, short enough
        // to wait for its end.
        opcoes.FDestaqueMs = 20;
        // Stands in for the registry load: it changes no data and returns a default result, so a
        // test that expects new rows after a reload would not get them.
        opcoes.FCarregarRegistro = [this](const QString& ano) {
            cargas << ano;
            return ResultadoSimples();
        };
    }
    // The panel goes first, while the host and the database it uses still exist. The marker file
    // is removed so that the next test does not open its panel waiting for another copy.
    void TearDown() override
    {
        painel.reset();
        QFile::remove(CaminhoMarcadorInc());
        BasePainel::TearDown();
    }

    // The fixed size makes the column widths checked by the tests repeatable. Assigning a new
    // panel builds it before the old one is destroyed, so tests that reopen call painel.reset()
    // first; references to the old panel are then dead.
    TfrmMOMeuPainel& Abrir()
    {
        painel = std::make_unique<TfrmMOMeuPainel>(anfitriao, opcoes);
        painel->resize(1366, 700);
        painel->show();
        return *painel;
    }

    // Reads the panel's own flat model rather than the grid's, so the names come in list order
    // whether or not the grid is grouped.
    static QStringList Nomes(const TfrmMOMeuPainel& p)
    {
        QStringList r;
        for (int i = 0; i < p.Modelo()->rowCount(); ++i)
            r << p.Modelo()->Nome(i);
        return r;
    }

    static QStringList Textos() { return TDialogosRoteirizados::Padrao().Textos(); }

    // The grid's pop-up menu opened over the list and its entry of that text clicked (a
    // disabled entry does nothing and the menu is closed); true when the entry was enabled.
    static bool ClicarMenu(QTreeView* grade, const QString& texto)
    {
        // Both flags are captured by reference. This works because sendEvent() below does not
        // return until the menu has closed, and by then the timer's function has run.
        bool habilitada = false;
        bool achada = false;
        // The menu blocks in an event loop of its own, so the click has to be scheduled before the
        // menu opens; the zero timer then fires inside that loop.
        QTimer::singleShot(0, grade, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions()) {
                if (a->text() != texto)
                    continue;
                achada = true;
                habilitada = a->isEnabled();
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
            // A disabled entry leaves the menu open, and the helper would block here for good if
            // it were not closed.
            if (menu->isVisible())
                menu->close();
        });
        const QPoint pos = grade->viewport()->rect().center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, grade->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grade->viewport(), &e);
        // An entry that is absent fails the test, which keeps it apart from one that is present
        // but disabled.
        EXPECT_TRUE(achada) << texto.toStdString();
        return habilitada;
    }

    // Which of the four grouping entries are enabled.
    static QList<bool> Menu(const TfrmMOMeuPainel& p)
    {
        // The order is group, expand, collapse, ungroup: {true, false, false, false} is the flat
        // 2019 grid, and {false, true, false, true} a grouped one with its groups collapsed.
        return {p.actAgrupar->isEnabled(), p.actExpandir->isEnabled(), p.actContrair->isEnabled(),
                p.actDesagrupar->isEnabled()};
    }

    // The width of each column of the grid, 0 for a hidden one.
    static QList<int> Larguras(const QTreeView* grade)
    {
        // Writing 0 for hidden columns lets one comparison check both which columns show and how
        // wide they are.
        QList<int> r;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            r << (grade->isColumnHidden(c) ? 0 : grade->columnWidth(c));
        return r;
    }

    // A row of the grid (at the top or inside a group) whose CPF column holds the CPF.
    static QModelIndex LinhaDoCpf(const QTreeView* grade, const QString& cpf, int colunaCpf)
    {
        const QAbstractItemModel* m = grade->model();
        // Searches the direct children of one parent; an invalid parent means the top level.
        const auto procurar = [&](const QModelIndex& pai) {
            for (int i = 0; i < m->rowCount(pai); ++i)
                if (m->index(i, colunaCpf, pai).data().toString() == cpf)
                    return m->index(i, colunaCpf, pai);
            return QModelIndex();
        };
        // In a flat grid the top level already has the row. In a grouped one the top rows are
        // groups, so their children are searched in turn until one matches. An unknown CPF gives
        // an invalid index, which callers should check.
        QModelIndex achado = procurar({});
        for (int g = 0; !achado.isValid() && g < m->rowCount(); ++g)
            achado = procurar(m->index(g, 0));
        return achado;
    }

    // Scrolling comes first because visualRect() is relative to the viewport. The single click
    // makes the row current before the double click arrives.
    static void DuploClique(QTreeView* grade, const QModelIndex& indice)
    {
        grade->scrollTo(indice);
        const QPoint centro = grade->visualRect(indice).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
    }

    // The text of another column of the row of a grid cell.
    static QString Celula(const QModelIndex& indice, int coluna)
    {
        // The starting cell may be in any column of the row. An invalid index gives an empty
        // string, so a search that found nothing shows up as a failed comparison.
        return indice.siblingAtColumn(coluna).data().toString();
    }

    // Waits for the end of a refresh cycle.
    static void EsperarCiclo(TfrmMOMeuPainel& p)
    {
        // A cycle is over when the first-run flag is down and the timer runs again. The macro
        // keeps the event loop turning, which the background work needs to deliver its result, and
        // gives up after ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!p.PrimeiraExec() && p.TimerAtualizacao().isActive(), 10000);
        EXPECT_EQ(p.btnAtualizar->text(), QStringLiteral("Atualizar"));
    }

    // A cash-analysis result of the taxpayer's year.
    void Analise(const QString& cpf, const QString& resultado)
    {
        // The row is built by selecting from Contribuinte, so AnoBase copies the taxpayer's
        // AnoExercicio; that year must be set before this call. An unknown CPF inserts nothing.
        // The placeholders are filled in the order result, then CPF.
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral(
                     "INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa,"
                     " ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital,"
                     " ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal)"
                     " SELECT ContribuinteId, AnoExercicio, ?, 0, 0, 0, 0, 0 FROM Contribuinte"
                     " WHERE Cpf = ?"),
                 {resultado, cpf});
    }

    // A pending item of the taxpayer, delivered or not.
    void Pendencia(const QString& cpf, bool entregue)
    {
        // Entrega decides the state: a number means delivered, a typed null means still open.
        Executar(
            EConexao::fdcFiscorCfg,
            QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo, Entrega)"
                           " SELECT 'Informe', ContribuinteId, 46000, ? FROM Contribuinte"
                           " WHERE Cpf = ?"),
            {entregue ? QVariant(46010) : QVariant(QMetaType(QMetaType::Int)), cpf});
    }

    // The 2019 panel's view of the fixture: B and E in progress (a result, open), C and D
    // finished (a result, closed), A and F not started (no result); A with two open pending
    // items and a delivered one, F with one open.
    void SemearAnalisesEPendencias()
    {
        // The year is set before the analyses are inserted, because Analise() copies it into
        // AnoBase.
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET AnoExercicio = '2025'"));
        for (const QString& cpf : {B, C, D, E})
            Analise(cpf, QStringLiteral("1500.25"));
        // A's delivered item is there to prove it is left out: the counter must show 3, not 4.
        Pendencia(A, false);
        Pendencia(A, false);
        Pendencia(A, true);
        Pendencia(F, false);
    }

    // The fake host keeps the events, the workspaces opened and their base years for the tests to
    // read. Declared before painel, it is also destroyed after it.
    TAnfitriaoFalso anfitriao;
    // Read at construction by Abrir(); each test starts from the values set in SetUp().
    TOpcoesPainel opcoes;
    // Owns the open panel; Abrir() returns a reference into it, which ends with reset() or the
    // next Abrir().
    std::unique_ptr<TfrmMOMeuPainel> painel;
    // The years passed to the registry load, in order; empty means that no reload took place.
    QStringList cargas;
};

TEST_F(TelaPainelTest, ContadoresFiltrosETotais)
{
    TfrmMOMeuPainel& p = Abrir();
    // The button text is the count, a line break and the name. The three progress states add up to
    // the total, 2 + 2 + 2 = 6, and so do the transmission labels, 2 + 4.
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("6\nTodas"));
    EXPECT_EQ(p.btnSaldoNegativo->text(), QStringLiteral("1\nSaldo Negativo"));
    EXPECT_EQ(p.btnComPendencia->text(), QStringLiteral("2\nPendências Internas"));
    EXPECT_EQ(p.btnNaoIniciadas->text(), QStringLiteral("2\nNão Iniciadas"));
    EXPECT_EQ(p.btnEmAndamento->text(), QStringLiteral("2\nEm Andamento"));
    EXPECT_EQ(p.btnFinalizadas->text(), QStringLiteral("2\nFinalizadas"));
    EXPECT_EQ(p.btnMalhaFina->text(), QStringLiteral("1\nMalha Fina"));
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 2"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 4"));
    EXPECT_TRUE(p.btnTodas->isChecked());
    EXPECT_TRUE(anfitriao.FEventos.contains(QStringLiteral("QuantidadeDeTransmitidas=2")));
    EXPECT_TRUE(
        p.lblUltimaAtualizaco->text().startsWith(QStringLiteral("Última atualização em: ")));
    // Opening the panel counts as a refresh and stores its time.
    EXPECT_EQ(UltimaAtualizacaoUsuario(), QStringLiteral("10/03/2026 14:25:00"));
    EXPECT_EQ(p.cbxGrupos->count(), 4);
    CapturarTela(p, QStringLiteral("MeuPainel"));
    // The panel fits beside the menu column of the main window at 1366 x 768, and the search
    // hint fits its box.
    EXPECT_LE(p.minimumSizeHint().width(), 1366 - 260 - 10);
    // The hint's text width is compared with the box less 8 pixels, leaving room for the frame.
    EXPECT_LE(p.edtPesquisa->fontMetrics().horizontalAdvance(p.edtPesquisa->placeholderText()),
              p.edtPesquisa->width() - 8);

    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("FABIO")}));
    EXPECT_TRUE(p.btnNaoIniciadas->isChecked());

    QTest::mouseClick(p.btnTodas, Qt::LeftButton);
    p.cbxGrupos->setCurrentIndex(1);
    // QComboBox emits activated() for user choices and not for setCurrentIndex(), so the test has
    // to send it for the filter to apply.
    emit p.cbxGrupos->activated(1);
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("CARLA"), QStringLiteral("EDUARDO")}));
    // In this mode the counters follow the filter: choosing the group takes the total from 6 to 2.
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("2\nTodas"));
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 1"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 1"));

    // Clears the group first; filters combine, so it would otherwise narrow the next result as
    // well.
    p.LimpaFiltros();
    p.cmbSituacaoRFB->setCurrentIndex(int(ItensSituacaoRfb().indexOf(COM_PENDENCIA)));
    emit p.cmbSituacaoRFB->activated(p.cmbSituacaoRFB->currentIndex());
    // The status and the button apply together: the single row left satisfies both, and the
    // counters are recomputed from it.
    QTest::mouseClick(p.btnMalhaFina, Qt::LeftButton);
    EXPECT_EQ(Nomes(p), QStringList{QStringLiteral("DANIEL")});
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 0"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 1"));
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("1\nTodas"));
    EXPECT_EQ(p.btnFinalizadas->text(), QStringLiteral("1\nFinalizadas"));
    EXPECT_EQ(p.btnNaoIniciadas->text(), QStringLiteral("0\nNão Iniciadas"));

    // "Limpar Filtros" link, then a search: "%" is taken literally.
    QTest::mouseClick(p.lblLimparFiltros, Qt::LeftButton);
    EXPECT_EQ(p.cmbSituacaoRFB->currentIndex(), 0);
    EXPECT_EQ(Nomes(p).size(), 6);
    p.edtPesquisa->setFocus();
    // As an SQL LIKE wildcard "%" would match all six rows; taken literally it matches no name.
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("%"));
    EXPECT_TRUE(Nomes(p).isEmpty());
    // An emptied search box brings the whole list back.
    QTest::keyClick(p.edtPesquisa, Qt::Key_Backspace);
    EXPECT_EQ(Nomes(p).size(), 6);
    EXPECT_TRUE(p.btnTodas->isChecked());
    // Small letters find a name stored in capitals.
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("dan"));
    EXPECT_EQ(Nomes(p), QStringList{QStringLiteral("DANIEL")});
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
}

// With nothing closed and no negative balance, both buttons give an empty list, but just the
// finished filter explains itself with a message.
TEST_F(TelaPainelTest, BotoesSemLinhasEAvisos)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Fechado = 0, SaldoNegativo = 0"));
    TfrmMOMeuPainel& p = Abrir();
    // Here the empty list replaces the old one. The 2019 mode differs: there a zero counter keeps
    // the list and gives the check back to the previous button.
    QTest::mouseClick(p.btnFinalizadas, Qt::LeftButton);
    EXPECT_EQ(p.Modelo()->rowCount(), 0);
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 0"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 0"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Não existe declaração finalizada")});
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(p.btnSaldoNegativo, Qt::LeftButton);
    EXPECT_EQ(p.Modelo()->rowCount(), 0);
    EXPECT_TRUE(Textos().isEmpty());
}

TEST_F(TelaPainelTest, MarcasRelatorioEmLoteAreaDeTrabalhoECalendario)
{
    TfrmMOMeuPainel& p = Abrir();
    // Nothing is ticked yet, so the panel shows a message and paints the tick column red instead
    // of opening the batch window.
    QTest::mouseClick(p.btnRelatorioLote, Qt::LeftButton);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "É necessário selecionar o(s) contribuinte(s) no meu painel, para "
                            "seguir com a geração do(s) relatório(s).")});
    EXPECT_TRUE(p.Modelo()->Destaque());
    EXPECT_EQ(p.Modelo()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // The highlight must go away by itself, after the 20 ms set in SetUp().
    QTRY_VERIFY(!p.Modelo()->Destaque());

    // Ticking every row ticks the select-all box; the box unticks them all.
    for (int i = 0; i < p.Modelo()->rowCount(); ++i)
        p.Modelo()->setData(p.Modelo()->index(i, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(p.chkAll->isChecked());
    // The box is checked at this point, so this click clears it and with it the six rows.
    QTest::mouseClick(p.chkAll, Qt::LeftButton);
    EXPECT_EQ(p.Modelo()->ContarCamposChecados(), 0);
    // Row 1 is BRUNO in name order, which is why a folder named after his CPF is expected further
    // down.
    p.Modelo()->setData(p.Modelo()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(p.chkAll->isChecked());
    // The batch window gets the ticked rows; after a normal run they are unticked.
    TDialogosRoteirizados::Padrao().Limpar();
    // The reports go to a temporary folder that is deleted when the test ends.
    QTemporaryDir saida;
    QList<TContribuinteLote> recebidos;
    // The function runs in place of the modal window and has to do what a user would: choose the
    // folder and one report, then generate. The value it returns becomes the window's result.
    TDialogosRoteirizados::Padrao().ResponderJanela([&](QDialog* d) {
        auto* lote = dynamic_cast<TFrmRelatorioLote*>(d);
        EXPECT_NE(lote, nullptr);
        if (!lote)
            return 0;
        // Replaces the pause between steps with nothing, so the run does not wait.
        lote->FPausa = [](int) {};
        lote->edtCaminhoSalva->setText(saida.path());
        lote->chkEvolSaldoCx->click();
        lote->btnGerar->click();
        return 0;
    });
    QTest::mouseClick(p.btnRelatorioLote, Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Relatórios em Lote")});
    EXPECT_TRUE(QFileInfo(saida.path() + QLatin1Char('/') + B).isDir());
    // The finished batch clears the ticks, so the same rows are not reported again by a second
    // click.
    EXPECT_EQ(p.Modelo()->ContarCamposChecados(), 0);
    TDialogosRoteirizados::Padrao().Limpar();

    // A double click opens the workspace of the row.
    const QRect celula = p.grdContribuintes->visualRect(p.Modelo()->index(1, 3));
    QTest::mouseClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    // The host notes each workspace as the CPF, a bar and the name. The normal mode also sends the
    // AnaliseCaixa event, which the 2019 mode does not.
    EXPECT_EQ(anfitriao.FAbertas, QStringList{B + QStringLiteral("|BRUNO")});
    EXPECT_TRUE(anfitriao.FEventos.contains(QStringLiteral("AnaliseCaixa=")));

    // The calendar: shown, then a day opens the appointment dialog and hides it.
    QTest::mouseClick(p.btnCalendario, Qt::LeftButton);
    EXPECT_TRUE(p.calCompromissos->isVisible());
    // Sends the calendar's signal directly, which spares the test from finding the day's position
    // on screen.
    emit p.calCompromissos->activated(QDate(2026, 3, 20));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Incluir compromisso")});
    EXPECT_FALSE(p.calCompromissos->isVisible());
}

// Grouping swaps the flat rows for a tree whose top level holds the groups; the four actions
// switch on and off to match its state.
TEST_F(TelaPainelTest, AgrupamentoPorGrupo)
{
    TfrmMOMeuPainel& p = Abrir();
    p.actAgrupar->trigger();
    EXPECT_TRUE(p.Agrupado());
    EXPECT_EQ(p.grdContribuintes->model()->rowCount(), 3);   // G1, G2, without a group
    EXPECT_FALSE(p.actAgrupar->isEnabled());
    EXPECT_TRUE(p.actExpandir->isEnabled());
    // Groups start collapsed, so there is nothing to collapse yet.
    EXPECT_FALSE(p.actContrair->isEnabled());
    p.actExpandir->trigger();
    EXPECT_TRUE(p.actContrair->isEnabled());
    EXPECT_FALSE(p.actExpandir->isEnabled());
    p.actDesagrupar->trigger();
    EXPECT_FALSE(p.Agrupado());
    // After ungrouping, collapse stays enabled in this mode; the 2019 mode disables it.
    EXPECT_TRUE(p.actContrair->isEnabled());
    EXPECT_TRUE(p.actAgrupar->isEnabled());
    // The flat list is back with its six rows.
    EXPECT_EQ(p.grdContribuintes->model()->rowCount(), 6);
}

TEST_F(TelaPainelTest, Modo2019ContadoresDaCargaTodasEPesquisaQueLocaliza)
{
    SemearAnalisesEPendencias();
    // The mode is an option read at construction, so it is set before the panel opens.
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_TRUE(p.Modo2019());
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("6\nTodas"));
    // The open pending items summed: A's two and F's one (A's delivered one does not count).
    EXPECT_EQ(p.btnComPendencia->text(), QStringLiteral("3\nCom Pendência"));
    // No background check, marker, status combo, totals, check marks or batch reports.
    EXPECT_FALSE(p.TimerAtualizacao().isActive());
    // In this mode the panel leaves no marker file for other copies to find.
    EXPECT_FALSE(QFile::exists(CaminhoMarcadorInc()));
    for (QWidget* w :
         std::initializer_list<QWidget*>{p.cmbSituacaoRFB, p.lblLimparFiltros, p.btnRelatorioLote,
                                         p.chkAll, p.lblNaoTransmitidas, p.lblEntregues})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(p.grdContribuintes->isColumnHidden(TModeloPainel::C19_SITUACAO_CONTRIBUINTE));
    CapturarTela(p, QStringLiteral("MeuPainel2019"));
    EXPECT_LE(p.minimumSizeHint().width(), 1366 - 260 - 10);

    // A filtered load leaves the counters as the "Todas" load set them.
    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    // The list shrinks to two rows while the counters keep the whole year's numbers, unlike the
    // normal mode, where they follow the filter.
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("FABIO")}));
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("6\nTodas"));
    EXPECT_EQ(p.btnEmAndamento->text(), QStringLiteral("2\nEm Andamento"));
    QTest::mouseClick(p.btnTodas, Qt::LeftButton);

    // The search moves to the row: a digit first searches the CPF, a letter the name; the
    // list keeps its six rows.
    p.edtPesquisa->setFocus();
    // The first character decides the column: this digit selects the CPF search, and the current
    // row moves to the match.
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("5"));
    EXPECT_EQ(Celula(p.grdContribuintes->currentIndex(), TModeloPainel::C19_CPF), E);
    // Typed after the 5 already in the box, this makes the search text "5556", which still leads
    // to the same row.
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("556"));
    EXPECT_EQ(Celula(p.grdContribuintes->currentIndex(), TModeloPainel::C19_CPF), E);
    // The box is emptied so that the next text starts with a letter and is searched in the names.
    p.edtPesquisa->clear();
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("da"));
    EXPECT_EQ(Celula(p.grdContribuintes->currentIndex(), TModeloPainel::C19_NOME),
              QStringLiteral("DANIEL"));
    EXPECT_EQ(p.Modelo()->rowCount(), 6);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();

    // A double click opens the workspace without an event of its own.
    const QRect celula = p.grdContribuintes->visualRect(p.grdContribuintes->model()->index(1, 3));
    QTest::mouseClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(anfitriao.FAbertas, QStringList{B + QStringLiteral("|BRUNO")});
    EXPECT_FALSE(anfitriao.FEventos.contains(QStringLiteral("AnaliseCaixa=")));
    // Opening a workspace for a taxpayer whose name is known needs no registry load.
    EXPECT_TRUE(cargas.isEmpty());
}

// Refreshing in the 2019 mode keeps the chosen filter but drops the grouping, and it fills in the
// transmission status without loading the registry again.
TEST_F(TelaPainelTest, Modo2019AtualizarDesagrupaEAcertaASituacaoSemRecargaDoCadastro)
{
    SemearAnalisesEPendencias();
    // With neither a receipt number nor a status, E is the row the refresh has to correct.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET NumRecibo = NULL, StatusReceita = NULL "
                            "WHERE Cpf = '%1'")
                 .arg(E));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QTest::mouseClick(p.btnEmAndamento, Qt::LeftButton);
    // Grouping comes after the filter, because a counter button lays the grid out flat again.
    p.actAgrupar->trigger();
    ASSERT_TRUE(p.Agrupado());
    QTest::mouseClick(p.btnAtualizar, Qt::LeftButton);
    EXPECT_FALSE(p.Agrupado());
    // The filter survives the refresh here; in the normal mode a refresh goes back to the
    // unfiltered list.
    EXPECT_TRUE(p.btnEmAndamento->isChecked());
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("BRUNO"), QStringLiteral("EDUARDO")}));
    // The status is read from the database, which shows that it was stored and not just displayed.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"), {E}),
              QStringLiteral("Não transmitida"));
    EXPECT_TRUE(cargas.isEmpty());
}

// The 2019 grid's popup marks the current row's declaration as transmitted once the user
// confirms, and the list is refreshed.
TEST_F(TelaPainelTest, Modo2019DefinirComoTransmitidaPeloMenuDaGrade)
{
    SemearAnalisesEPendencias();
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET NumRecibo = NULL, StatusReceita = NULL "
                            "WHERE Cpf = '%1'")
                 .arg(E));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    ASSERT_NE(p.actTransmitida, nullptr);
    // The action belongs to the grid itself, which is what offers it in the popup.
    EXPECT_TRUE(p.grdContribuintes->actions().contains(p.actTransmitida));
    QAbstractItemModel* m = p.grdContribuintes->model();
    int linha = -1;
    // The row is looked up by CPF in the grid's model, so the test does not depend on the sort
    // order.
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, TModeloPainel::C19_CPF).data().toString().trimmed() == E)
            linha = i;
    ASSERT_GE(linha, 0);
    // The action works on the current row, so the right one must be current before it is
    // triggered.
    p.grdContribuintes->setCurrentIndex(m->index(linha, TModeloPainel::C19_NOME));
    // Queries the database at each call, so the value before and after an answer can be compared.
    const auto situacao = [this] {
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"), {E});
    };
    const QString anterior = situacao();
    const QString pergunta = QStringLiteral(
        "Confirma a marcação da declaração como transmitida à RFB para o contribuinte "
        "selecionado ?");
    TDialogosRoteirizados::Padrao().Limpar();
    // Declining has to leave the stored status exactly as it was.
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
    p.actTransmitida->trigger();
    EXPECT_EQ(Textos(), QStringList{pergunta});
    EXPECT_EQ(situacao(), anterior);
    // Without clearing, the next list of messages would hold the question twice and the exact
    // comparison would fail.
    TDialogosRoteirizados::Padrao().Limpar();
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    p.actTransmitida->trigger();
    EXPECT_EQ(Textos(), QStringList{pergunta});
    EXPECT_EQ(situacao(), QStringLiteral("Transmitida"));
}

// A taxpayer without a name has not been fully imported, so the double click loads the registry
// for the host's exercise before it opens the workspace.
TEST_F(TelaPainelTest, Modo2019SemNomeNoCadastroImportaAntesDeAbrir)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Nome = '' WHERE Cpf = '%1'").arg(B));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QAbstractItemModel* m = p.grdContribuintes->model();
    // The emptied name changes where the row sorts, so its position is searched and not assumed.
    int linha = -1;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, TModeloPainel::C19_CPF).data().toString() == B)
            linha = i;
    ASSERT_GE(linha, 0);
    const QRect celula = p.grdContribuintes->visualRect(m->index(linha, 2));
    QTest::mouseClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(cargas, QStringList{anfitriao.FExercicio.Exercicio()});
    // Fatal on purpose: first() on an empty list is not allowed.
    ASSERT_EQ(anfitriao.FAbertas.size(), 1);
    // Just the CPF and the bar are compared, because the replacement load does not bring a name.
    EXPECT_TRUE(anfitriao.FAbertas.first().startsWith(B + u'|'));
}

// A zero counter loads nothing: the message appears, the list stays and the check returns to the
// button that was active, so button and list still agree.
TEST_F(TelaPainelTest, Modo2019ContadorZeradoNaoCarregaEDevolveOBotao)
{
    SemearAnalisesEPendencias();
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("UPDATE Contribuinte SET Fechado = 0"));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_EQ(p.btnFinalizadas->text(), QStringLiteral("0\nFinalizadas"));
    // Puts a known filter in force, so the return to it can be seen after the refused click.
    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    QTest::mouseClick(p.btnFinalizadas, Qt::LeftButton);
    EXPECT_TRUE(p.btnNaoIniciadas->isChecked());
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("FABIO")}));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Não existe declaração finalizada")});
}

TEST_F(TelaPainelTest, Modo2019StatusContadoresEBotoesPelaAnaliseDeCaixa)
{
    // The stored status is not what the 2019 panel reads: the cash-analysis result of the
    // year, then the closing mark.
    struct TCaso
    {
        // An empty resultado leaves the taxpayer without a cash analysis, which is a different
        // case from an analysis whose result is "0".
        QString cpf, resultado;   // resultado empty: no cash analysis
        int fechado;
        QString status;
    };
    // A non-zero result is needed before the closing mark counts. C with 800 and closed is
    // finished; D, closed without an analysis, and F, with a result of zero, are both not started.
    const QList<TCaso> casos{
        {A, {}, 0, QStringLiteral("Não Inicializada")},
        {B, QStringLiteral("1500.25"), 0, QStringLiteral("Em Andamento")},
        {C, QStringLiteral("800"), 1, QStringLiteral("Finalizada")},
        {D, {}, 1, QStringLiteral("Não Inicializada")},   // closed without an analysis
        {E, QStringLiteral("20"), 0, QStringLiteral("Em Andamento")},
        {F, QStringLiteral("0"), 0, QStringLiteral("Não Inicializada")},   // a zero result
    };
    // Set before the loop, because Analise() copies this year into the rows it inserts.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET AnoExercicio = '2025'"));
    for (const TCaso& c : casos) {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET Fechado = ? WHERE Cpf = ?"),
                 {c.fechado, c.cpf});
        if (!c.resultado.isEmpty())
            Analise(c.cpf, c.resultado);
    }
    // "Com Pendência" sums the open pending items (A 2, B 1); a delivered one does not count
    // (F's stored count says 1).
    Pendencia(A, false);
    Pendencia(A, false);
    Pendencia(B, false);
    Pendencia(F, true);

    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QAbstractItemModel* m = p.grdContribuintes->model();
    for (const TCaso& c : casos) {
        // Rows come sorted by name, so each case finds its own by CPF.
        const QModelIndex i = LinhaDoCpf(p.grdContribuintes, c.cpf, TModeloPainel::C19_CPF);
        ASSERT_TRUE(i.isValid()) << c.cpf.toStdString();
        EXPECT_EQ(Celula(i, TModeloPainel::C19_STATUS), c.status) << c.cpf.toStdString();
    }
    ASSERT_EQ(m->rowCount(), 6);
    // Reads the seven button texts afresh at each call, so one comparison covers the counters
    // after each click.
    const auto contadores = [&p] {
        return QStringList{p.btnTodas->text(),        p.btnSaldoNegativo->text(),
                           p.btnComPendencia->text(), p.btnNaoIniciadas->text(),
                           p.btnEmAndamento->text(),  p.btnFinalizadas->text(),
                           p.btnMalhaFina->text()};
    };
    // The states add up to the total: A, D and F not started, B and E in progress, C finished, 3 +
    // 2 + 1 = 6. The pending counter is 2 + 1 = 3 items.
    const QStringList esperados{
        QStringLiteral("6\nTodas"),         QStringLiteral("1\nSaldo Negativo"),
        QStringLiteral("3\nCom Pendência"), QStringLiteral("3\nNão Iniciadas"),
        QStringLiteral("2\nEm Andamento"),  QStringLiteral("1\nFinalizadas"),
        QStringLiteral("1\nMalha Fina")};
    EXPECT_EQ(contadores(), esperados);

    // Each status button lists the rows its counter counts, by the "Status" column's rule: D,
    // closed without an analysis, is not started and so not listed as finished.
    const QList<QPair<QPushButton*, QStringList>> botoes{
        {p.btnNaoIniciadas, {"ANA", "DANIEL", "FABIO"}},
        {p.btnEmAndamento, {"BRUNO", "EDUARDO"}},
        {p.btnFinalizadas, {"CARLA"}},
        {p.btnComPendencia, {"ANA", "BRUNO"}},
        {p.btnSaldoNegativo, {"ANA"}},
        {p.btnMalhaFina, {"DANIEL"}},
    };
    for (const auto& [botao, nomes] : botoes) {
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_TRUE(botao->isChecked()) << botao->objectName().toStdString();
        EXPECT_EQ(Nomes(p), nomes) << botao->objectName().toStdString();
        // A filtered load must not change the counters, so the same seven texts are expected after
        // each button.
        EXPECT_EQ(contadores(), esperados) << botao->objectName().toStdString();
    }
    QTest::mouseClick(p.btnTodas, Qt::LeftButton);
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(contadores(), esperados);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
}

// In preparation mode a notice naming the exercise takes the list's place and no periodic check
// runs. The host's exercise decides this, so it is changed before the panel opens.
TEST_F(TelaPainelTest, ModoPreparacaoSemListaComAvisoDoAno)
{
    // The window's exercise is in preparation mode, the process-wide model is not.
    anfitriao.FExercicio = anfitriao.FExercicio.ComPreparacao(true);
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_FALSE(p.grdContribuintes->isVisible());
    EXPECT_TRUE(p.lblAviso->isVisible());
    EXPECT_TRUE(p.lblAviso->text().contains(QStringLiteral("IRPF 2025")));
    EXPECT_EQ(p.Modelo()->rowCount(), 0);
    EXPECT_FALSE(p.TimerAtualizacao().isActive());
    // No row is ticked either, yet the message is about preparation: that check comes before the
    // one for selected rows.
    QTest::mouseClick(p.btnRelatorioLote, Qt::LeftButton);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Opção desabilitada para versão de preparação de dados")});
    CapturarTela(p, QStringLiteral("MeuPainelPreparacao"));
    // Leaving the mode takes both the panel's flag and the host's exercise, followed by a load to
    // fill the list.
    p.DefinirVersaoPreparacao(false);
    anfitriao.FExercicio = anfitriao.FExercicio.ComPreparacao(false);
    p.CarreagaDadosGrid();
    EXPECT_TRUE(p.grdContribuintes->isVisible());
    EXPECT_EQ(p.Modelo()->rowCount(), 6);
}

// Closing from the panel works on the rows the current filter lists, then refreshes and returns to
// the unfiltered list.
TEST_F(TelaPainelTest, FecharEAbrirPelaTelaAtualizaEComecaDeNovo)
{
    SemearDeclaracoes({B, C, D});
    TfrmMOMeuPainel& p = Abrir();
    // The group is found by its text, so the test does not rely on its place in the combo.
    p.cbxGrupos->setCurrentIndex(p.cbxGrupos->findText(QStringLiteral("G1")));
    emit p.cbxGrupos->activated(p.cbxGrupos->currentIndex());
    ASSERT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    QString erro;
    EXPECT_TRUE(p.FecharAbrirAnalise(false, erro)) << erro.toStdString();
    // Only the rows listed (group G1) were processed: B closed, C untouched.
    EXPECT_EQ(Fechado(B), QStringLiteral("1"));
    EXPECT_EQ(Status(C), FINALIZADA);
    EXPECT_EQ(Fechado(A), QStringLiteral("0"));
    // The refresh ran and cleared the filters.
    EXPECT_EQ(p.cbxGrupos->currentIndex(), 0);
    EXPECT_EQ(Nomes(p).size(), 6);
    // One registry load for the whole operation, and the timer is running again afterwards.
    EXPECT_EQ(cargas.size(), 1);
    EXPECT_TRUE(p.TimerAtualizacao().isActive());
}

// The 2019 panel has no data-preparation notice and keeps no configuration keys: the list shows
// in a preparation build, and neither the index's state nor the user's last refresh is written.
TEST_F(TelaPainelTest, Modo2019SemAvisoDePreparacaoNemChavesDeConfiguracao)
{
    // Reads the stored key at each call; an empty text means that it was never written.
    const auto config = [](const char* chave) {
        return LerConfiguracao(QStringLiteral("Config"), QString::fromLatin1(chave));
    };
    SemearAnalisesEPendencias();
    // The index gives the panel something it could record; without it, empty keys would prove
    // nothing.
    Indice(programa, {{A, QStringLiteral("ANA")}});
    anfitriao.FExercicio = anfitriao.FExercicio.ComPreparacao(true);
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    // The mode is on just while the panel opens. The direct call further down then shows that
    // switching it on later does not hide the list either.
    anfitriao.FExercicio = anfitriao.FExercicio.ComPreparacao(false);
    EXPECT_TRUE(p.grdContribuintes->isVisible());
    EXPECT_FALSE(p.lblAviso->isVisible());
    EXPECT_GT(p.Modelo()->rowCount(), 0);
    p.DefinirVersaoPreparacao(true);
    EXPECT_TRUE(p.grdContribuintes->isVisible());
    EXPECT_FALSE(p.lblAviso->isVisible());
    QTest::mouseClick(p.btnAtualizar, Qt::LeftButton);
    // Checked after a manual refresh, so neither opening nor refreshing writes these keys.
    for (const char* chave : {"DataRFB", "HoraRFB", "SizeRFB"})
        EXPECT_TRUE(config(chave).isEmpty()) << chave;
    EXPECT_TRUE(UltimaAtualizacaoUsuario().isEmpty());
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
}

// Opening the panel records the index's date, time and size; an index whose date alone changed
// counts as unchanged (time and size decide) and leaves them as they were, one whose size
// changed is recorded again.
TEST_F(TelaPainelTest, EstadoDoIndicePelaHoraETamanho)
{
    // Reads the keys afresh after each opening.
    const auto config = [](const char* chave) {
        return LerConfiguracao(QStringLiteral("Config"), QString::fromLatin1(chave));
    };
    // The helper returns the path of the index it wrote, which the test dates again later.
    const QString indice = Indice(programa, {{A, QStringLiteral("ANA")}});
    Abrir();
    EXPECT_EQ(config("DataRFB"), QStringLiteral("01/03/2026"));
    EXPECT_EQ(config("HoraRFB"), QStringLiteral("09:00:00"));
    const QString tamanho = config("SizeRFB");
    EXPECT_EQ(tamanho, QString::number(QFileInfo(indice).size()));

    // The panel is destroyed first, so the next one starts from the stored keys.
    painel.reset();
    // One day earlier with the same time and size: it counts as the same index, and the recorded
    // date stays 01/03/2026.
    Datar(indice, antes.addDays(-1));
    Abrir();
    EXPECT_EQ(config("DataRFB"), QStringLiteral("01/03/2026"));

    painel.reset();
    // A second taxpayer makes the file larger. It is dated again because writing it sets a new
    // time; the day before 01/03/2026 is 28/02/2026.
    Indice(programa, {{A, QStringLiteral("ANA")}, {B, QStringLiteral("BRUNO")}});
    Datar(indice, antes.addDays(-1));
    Abrir();
    EXPECT_EQ(config("DataRFB"), QStringLiteral("28/02/2026"));
    EXPECT_NE(config("SizeRFB"), tamanho);
}

// Follows three ticks: one that finds news and reloads, one while another copy holds the mark, and
// one while another page is in front.
TEST_F(TelaPainelTest, VerificacaoPeriodicaRecarregaQuandoHaNovidade)
{
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "jar");
    // The index has a CPF that the registry lacks.
    Declaracao(programa, cpfA);
    QList<TEntrada> entradas{{cpfA, QStringLiteral("NOVO")}};
    Indice(programa, entradas);
    TfrmMOMeuPainel& p = Abrir();
    ASSERT_TRUE(p.TimerAtualizacao().isActive());
    // Moves the clock on five minutes, so the label can be told from the one written on opening.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
    // Runs the tick by hand, as the timer is set to an hour.
    p.AlterarDescBotaoAtualizar();
    EsperarCiclo(p);
    EXPECT_EQ(cargas, QStringList{QStringLiteral("2025")});
    EXPECT_EQ(p.lblUltimaAtualizaco->text(),
              QStringLiteral("Última atualização em: \n10/03/2026 14:30:00"));
    // The mark must be released at the end of the cycle, or other copies would keep waiting.
    EXPECT_TRUE(AtualizacaoEmAndamento().isEmpty());

    // Another copy holds the mark: no registry reload, the list read again.
    cargas.clear();
    // The mark is one minute old by the test's clock, which is recent enough to count as held.
    ASSERT_TRUE(IniciarAtualizacao(QDateTime(QDate(2026, 3, 10), QTime(14, 29))));
    // A row removed behind the panel's back shows that the list was read again: six names become
    // five, though no registry load took place.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte WHERE Cpf = ?"),
             {F});
    p.AlterarDescBotaoAtualizar();
    EsperarCiclo(p);
    EXPECT_TRUE(cargas.isEmpty());
    EXPECT_EQ(Nomes(p).size(), 5);
    // Releases the mark taken above, so the last step is not influenced by it.
    EncerrarAtualizacao();

    // A workspace tab in front: the tick does nothing.
    anfitriao.FPagina = IAnfitriaoPainel::EPagina::Outra;
    // With another page in front the tick returns at once, so the flag is checked without waiting
    // and the timer is still running.
    p.AlterarDescBotaoAtualizar();
    EXPECT_FALSE(p.PrimeiraExec());
    EXPECT_TRUE(p.TimerAtualizacao().isActive());
}

// The opposite of the previous test: the one declaration in the index is already known, so the
// cycle ends without loading the registry.
TEST_F(TelaPainelTest, VerificacaoSemNovidadeNaoRecarrega)
{
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "jar");
    const QString arquivo = Declaracao(programa, B);
    Indice(programa, {{B, QStringLiteral("BRUNO")}});
    // The taxpayer's row must point to the file and the year's summary must exist; the test
    // prepares both so that nothing in the index looks new.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET NomeArquivoXML = ? WHERE Cpf = ?"),
             {arquivo, B});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO ResumoDeclaracao (Ano, CPF) VALUES ('2025', ?)"), {B});
    TfrmMOMeuPainel& p = Abrir();
    p.AlterarDescBotaoAtualizar();
    EsperarCiclo(p);
    EXPECT_TRUE(cargas.isEmpty());
}

// A recent marker file means that another copy is refreshing: the panel shows a notice and waits
// with an empty list. An old marker is ignored and removed.
TEST_F(TelaPainelTest, MarcadorDeOutraCopia)
{
    // The same moment as the panel's clock on opening, so the ages below are exact.
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 25));
    struct Caso
    {
        const char* nome;
        // escrita is the file time given to the marker, and espera tells whether the panel must
        // wait for it.
        QDateTime escrita;
        bool espera;
    };
    // 30 seconds is recent and 81 is too old. The last case has the same time of day one day
    // earlier, so comparing just the hours would make its age look like zero.
    const QList<Caso> casos{
        {"30 s", agora.addSecs(-30), true},
        {"81 s", agora.addSecs(-81), false},
        {"ontem", agora.addDays(-1), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogosRoteirizados::Padrao().Limpar();
        {
            // The inner block closes the file before the panel opens. setFileTime() needs the file
            // open, which is why both steps happen here.
            QFile inc(CaminhoMarcadorInc());
            ASSERT_TRUE(inc.open(QIODevice::WriteOnly));
            ASSERT_TRUE(inc.setFileTime(c.escrita, QFileDevice::FileModificationTime));
        }
        TfrmMOMeuPainel& p = Abrir();
        EXPECT_EQ(p.FAviso != nullptr, c.espera);
        if (c.espera) {
            EXPECT_EQ(p.Modelo()->rowCount(), 0);
            // Several polls go by with the marker in place, and the notice must still be there.
            QTest::qWait(30);
            EXPECT_TRUE(p.FAviso);
            // Removing the file is how the other copy signals that it has finished; the notice
            // then closes and the list is loaded.
            QFile::remove(CaminhoMarcadorInc());
            QTRY_VERIFY(!p.FAviso);
        }
        EXPECT_EQ(p.Modelo()->rowCount(), 6);
        EXPECT_FALSE(QFile::exists(CaminhoMarcadorInc()));
        // The panel is destroyed before the next case writes its marker.
        painel.reset();
    }
}

// Closing the panel in the middle of a background count must return, and the result of that count
// must not start a reload.
TEST_F(TelaPainelTest, FecharComVerificacaoEmCursoNaoTravaNemRecarrega)
{
    // Atomic because the count runs outside the test's thread while the test watches the flag.
    std::atomic_bool contando = false;
    opcoes.FContagem = [&contando] {
        contando = true;
        // Keeps the count busy for 100 ms, so the panel is destroyed while it is still running.
        QThread::msleep(100);
        return 1;
    };
    TfrmMOMeuPainel& p = Abrir();
    p.AlterarDescBotaoAtualizar();
    // Waits until the count has really begun; destroying the panel earlier would not test the
    // case.
    QTRY_VERIFY(contando.load());
    painel.reset();
    EXPECT_TRUE(cargas.isEmpty());
}

TEST_F(TelaPainelTest, Modo2019GradeDeDezenoveColunasStatusImagemEOrdemPorNome)
{
    // B has a cash analysis and is open, C has one and is closed, D is closed without one; B's
    // name in small letters sorts by the letters, not by their case.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET AnoExercicio = '2024', Nome = CASE Cpf "
                            "WHEN ? THEN 'alice' ELSE Nome END"),
             {B});
    // The analyses are given the same year that was set on the taxpayers just above, since the
    // status is looked up by year.
    for (const QString& cpf : {B, C})
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral(
                     "INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa,"
                     " ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital,"
                     " ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal)"
                     " SELECT ContribuinteId, '2024', 1500.25, 0, 0, 0, 0, 0 FROM Contribuinte"
                     " WHERE Cpf = ?"),
                 {cpf});
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QTreeView* g = p.grdContribuintes;
    QAbstractItemModel* m = g->model();
    // Fatal, because the loops and comparisons below rely on 19 columns.
    ASSERT_EQ(m->columnCount(), 19);
    QStringList titulos;
    for (int c = 0; c < 19; ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
              (QStringList{"", "Sit. Contribuinte", "CPF", "Contribuinte", "Grupo", "", "", "",
                           "Status", "No. Recibo", "Situação RFB", "Tributação", "Tipo", "Email",
                           "Nascimento", "Telefone", "Celular", "Observação", ""}));
    // Seven columns are visible, 1045 pixels together; the name column takes the width that the
    // fixed ones leave.
    EXPECT_EQ(Larguras(g),
              (QList<int>{21, 0, 83, 567, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0}));

    QStringList nomes, status;
    QList<int> imagens;
    // Collects names, statuses and images in grid order, so the three lists can be read side by
    // side.
    for (int i = 0; i < m->rowCount(); ++i) {
        nomes << m->index(i, TModeloPainel::C19_NOME).data().toString();
        status << m->index(i, TModeloPainel::C19_STATUS).data().toString();
        imagens
            << m->index(i, TModeloPainel::C19_IMAGEM).data(TModeloPainel::PAPEL_IMAGEM).toInt();
    }
    // By character code small letters sort after capitals, which would put "alice" last; ignoring
    // case, "al" comes before "an".
    EXPECT_EQ(nomes, (QStringList{"alice", "ANA", "CARLA", "DANIEL", "EDUARDO", "FABIO"}));
    // In name order: the renamed B is in progress, CARLA is finished, and DANIEL, closed without
    // an analysis, counts as not started.
    EXPECT_EQ(status, (QStringList{"Em Andamento", "Não Inicializada", "Finalizada",
                                   "Não Inicializada", "Não Inicializada", "Não Inicializada"}));
    EXPECT_EQ(imagens, (QList<int>{4, 5, 4, 4, 4, 4}));   // ANA's balance is negative

    // A click on the CPF heading sorts by it and makes the first cell current; the next load
    // sorts by name again.
    QHeaderView* cabecalho = g->header();
    // Clicks 20 pixels into the heading, clear of the edge where a drag would resize the column.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(TModeloPainel::C19_CPF) + 20,
                             cabecalho->height() / 2));
    EXPECT_EQ(m->index(0, TModeloPainel::C19_CPF).data().toString(), A);
    EXPECT_EQ(m->index(1, TModeloPainel::C19_CPF).data().toString(), B);
    EXPECT_EQ(g->currentIndex().row(), 0);
    // A counter button loads the list again, and that restores the name order.
    QTest::mouseClick(p.btnTodas, Qt::LeftButton);
    EXPECT_EQ(m->index(0, TModeloPainel::C19_NOME).data().toString(), QStringLiteral("alice"));
}

TEST_F(TelaPainelTest, Modo2019AgrupamentoPeloMenuPesquisaEDuploCliqueNoAgrupado)
{
    SemearAnalisesEPendencias();
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QTreeView* g = p.grdContribuintes;
    EXPECT_EQ(Menu(p), (QList<bool>{true, false, false, false}));
    // A disabled entry is found but does nothing, so the grid must still be flat.
    EXPECT_FALSE(ClicarMenu(g, QStringLiteral("Expandir Grupos")));
    EXPECT_FALSE(p.Agrupado());

    ASSERT_TRUE(ClicarMenu(g, QStringLiteral("Agrupar Contribuinte")));
    EXPECT_TRUE(p.Agrupado());
    EXPECT_EQ(Menu(p), (QList<bool>{false, true, false, true}));
    // Grouping adds a leading column for the tree, so the others move one place to the right: the
    // CPF goes from 2 to 3 and the name from 3 to 4.
    ASSERT_EQ(g->model()->columnCount(), 20);
    EXPECT_EQ(g->model()->rowCount(), 3);   // G1, G2 and those without a group
    QList<int> larguras = Larguras(g);
    EXPECT_GE(larguras.at(4), 175);   // the name stretched over the width left
    // The name's width depends on the space left, so just its minimum is checked; it is then set
    // to 175 to compare the rest exactly.
    larguras[4] = 175;
    EXPECT_EQ(larguras,
              (QList<int>{19, 21, 0, 83, 175, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CPF"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(g->isExpanded(g->model()->index(i, 0)));

    ASSERT_TRUE(ClicarMenu(g, QStringLiteral("Expandir Grupos")));
    EXPECT_EQ(Menu(p), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(g->isExpanded(g->model()->index(0, 0)));

    // The search and the double click take the columns one place to the right.
    p.edtPesquisa->setFocus();
    // The match is inside a group, so the search has to look below the top level.
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("44"));
    EXPECT_EQ(g->currentIndex().column(), 3);
    EXPECT_EQ(Celula(g->currentIndex(), 3), D);
    p.edtPesquisa->clear();
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("Fa"));
    EXPECT_EQ(g->currentIndex().column(), 4);
    EXPECT_EQ(Celula(g->currentIndex(), 4), QStringLiteral("FABIO"));
    CapturarTela(p, QStringLiteral("MeuPainel2019Agrupado"));
    // Column 3 is passed because the grid is grouped; the flat constant would point to the wrong
    // column.
    const QModelIndex eduardo = LinhaDoCpf(g, E, 3);
    ASSERT_TRUE(eduardo.isValid());
    DuploClique(g, eduardo.siblingAtColumn(4));
    EXPECT_EQ(anfitriao.FAbertas, QStringList{E + QStringLiteral("|EDUARDO")});
    DuploClique(g, g->model()->index(0, 1));   // a group's heading opens nothing
    // Still one: the double click on the group's heading added nothing.
    EXPECT_EQ(anfitriao.FAbertas.size(), 1);

    ASSERT_TRUE(ClicarMenu(g, QStringLiteral("Contrair Grupos")));
    EXPECT_EQ(Menu(p), (QList<bool>{false, true, false, true}));
    EXPECT_FALSE(g->isExpanded(g->model()->index(0, 0)));

    ASSERT_TRUE(ClicarMenu(g, QStringLiteral("Desagrupar Contribuinte")));
    EXPECT_FALSE(p.Agrupado());
    EXPECT_EQ(Menu(p), (QList<bool>{true, false, false, false}));
    ASSERT_EQ(g->model()->columnCount(), 19);
    larguras = Larguras(g);
    // The name column moves back to place 3 once the extra column is gone.
    EXPECT_GE(larguras.at(3), 175);
    larguras[3] = 175;
    EXPECT_EQ(larguras,
              (QList<int>{21, 0, 83, 175, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Ungrouping makes the first row current again.
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(g->model()->rowCount(), 6);

    // A counter button lays the grouped grid out flat again with the columns' own widths.
    ASSERT_TRUE(ClicarMenu(g, QStringLiteral("Agrupar Contribuinte")));
    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    EXPECT_FALSE(p.Agrupado());
    EXPECT_EQ(Menu(p), (QList<bool>{true, false, false, false}));
    // Loading through a button restores the standard widths, with 567 for the name, where
    // ungrouping from the menu just promises at least 175.
    EXPECT_EQ(Larguras(g),
              (QList<int>{21, 0, 83, 567, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
}

TEST_F(TelaPainelTest, Modo2019CalendarioMarcaOsDiasComCompromissos)
{
    // Today, a day of the period around this month, and a day only the next month's period
    // holds (the 25th of the month after).
    const QDate hoje = QDate::currentDate();
    // Taking the first of the month keeps the addition exact: 10 March gives 1 April, and the
    // later day is then 25 April.
    const QDate proximo = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
    const QDate depois(proximo.year(), proximo.month(), 25);
    const QString contribuinte =
        Um(EConexao::fdcFiscorCfg,
           QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"), {A});
    // The two appointments differ in their day alone, so the mark depends on which period the
    // calendar has loaded.
    for (const QDate& dia : {hoje, depois}) {
        TCompromisso novo(anfitriao.FExercicio);
        novo.Data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        novo.HoraInicio = QStringLiteral("09:00:00");
        novo.HoraTermino = QStringLiteral("10:00:00");
        novo.ContribId = contribuinte;
        novo.RespNome = QStringLiteral("Ana");
        // Fatal, as a missing appointment would make the colour checks below meaningless.
        ASSERT_TRUE(novo.Incluir().Ok());
    }
    const QColor marcado(0xF3, 0xF3, 0xF3);
    const auto cor = [](const QCalendarWidget* c, const QDate& d) {
        return c->dateTextFormat(d).background().color();
    };
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QTest::mouseClick(p.btnCalendario, Qt::LeftButton);
    ASSERT_TRUE(p.calCompromissos->isVisible());
    EXPECT_EQ(cor(p.calCompromissos, hoje), marcado);
    // A neighbouring day without an appointment: yesterday, or tomorrow when today is the 1st, so
    // that it stays in the current month.
    EXPECT_NE(cor(p.calCompromissos, hoje.addDays(hoje.day() > 1 ? -1 : 1)), marcado);
    // The later day has its appointment but is not marked yet, because its period has not been
    // loaded.
    EXPECT_NE(cor(p.calCompromissos, depois), marcado);
    // The next month: its period holds the later appointment.
    p.calCompromissos->showNextMonth();
    // Changing the month loads that period and marks its days.
    EXPECT_EQ(cor(p.calCompromissos, depois), marcado);
    // The same button hides the calendar again.
    QTest::mouseClick(p.btnCalendario, Qt::LeftButton);
    EXPECT_FALSE(p.calCompromissos->isVisible());
}

// The base year handed to the workspace depends on whether the year's tax program already has
// declarations, and this is looked up at each double click and not once on opening.
TEST_F(TelaPainelTest, Modo2019AnoBaseDaAreaDeTrabalhoPeloProgramaDoAno)
{
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QTreeView* g = p.grdContribuintes;
    // The exercise's tax program holds no declaration yet: the year before.
    DuploClique(g, LinhaDoCpf(g, B, TModeloPainel::C19_CPF));
    // Written between the two double clicks, with the panel still open, so the second one must see
    // the change.
    Indice(programa, {{A, QStringLiteral("ANA")}});
    DuploClique(g, LinhaDoCpf(g, C, TModeloPainel::C19_CPF));
    EXPECT_EQ(anfitriao.FAbertas,
              (QStringList{B + QStringLiteral("|BRUNO"), C + QStringLiteral("|CARLA")}));
    // In click order: the year before for the first workspace, the exercise's own base year for
    // the second.
    EXPECT_EQ(anfitriao.FAnosBase, (QStringList{anfitriao.FExercicio.AnoBaseAnterior(1),
                                                anfitriao.FExercicio.AnoBase()}));
    // Makes sure that the two years differ; otherwise the comparison above could not tell them
    // apart.
    EXPECT_NE(anfitriao.FExercicio.AnoBase(), anfitriao.FExercicio.AnoBaseAnterior(1));
}
