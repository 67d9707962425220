// The 2019 main window offscreen: its tree and what each entry opens, the data-preparation mode,
// the five workspaces, the help search, the pages that close in the middle, the settings kept in
// Geral.xml between two runs, and the start protocol of the 2019 program.

#include "../shell/SeparacaoGuardada.h"
#include "BasePrincipal2019.h"
#include "CapturaTela.h"

#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <analysis/telas/TfrmAnalise.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Rotinas2019.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <legacy/ContagemDeclaracoes.h>
#include <legacy/Dados2019.h>
#include <legacy/Entrada2019.h>
#include <legacy/InstalarLegado.h>
#include <legacy/TImportacaoIndices.h>
#include <legacy/TParametrosGeral.h>
#include <legacy/telas/TPlannerCompromissos.h>
#include <legacy/telas/TfrmAjuda.h>
#include <legacy/telas/TfrmPrincipal.h>
#include <office/agenda/AvisoAgenda.h>
#include <office/agenda/MarcacaoAgenda.h>
#include <office/agenda/TCompromisso.h>
#include <office/telas/TfrmAgenda.h>
#include <office/telas/TfrmCompromisso.h>
#include <panel/TModeloPainel.h>
#include <panel/telas/TfrmMOMeuPainel.h>
#include <panel/telas/TfrmPersonalizacao.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/VersaoPrograma.h>
#include <preparation/telas/TfrmAtualizarSituacaoDeclaracao.h>
#include <preparation/telas/TfrmPreparacao.h>
#include <preparation/telas/TfrmTransferencia.h>
#include <registry/BancoRegistro.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TfrmEmails.h>
#include <shell/MontagemServicos.h>
#include <shell/TTrabalhoInicial.h>
#include <shell/telas/EntradaPrograma.h>
#include <shell/telas/GanchosPrincipal.h>
#include <simulation/telas/TfrmSimulacaoSeparacao.h>
#include <simulation/unificacao/AvisoUnificacao.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using legado::TfrmPrincipal;
using legado::TOpcoesPrincipal2019;

// Fixture holding one 2019 window at a time. A test sets up services and data first, then calls
// Antiga to build and show the window, then drives it through its members or with simulated mouse
// and keyboard input. Calling Antiga twice in one test plays two consecutive runs of the program,
// because what the first window wrote to disk and to the databases is still there for the second.
class PrincipalTest : public BasePrincipal
{
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, since it was built on the exercise
        // taken from tdm and on a folder under raiz. Left to the member's own destructor, it would
        // outlive that cleanup.
        antiga.reset();
        BasePrincipal::TearDown();
    }

    // Shorthand for the usual case, the exercise that tdm stands for. Tests that need another one,
    // such as an exercise in preparation mode, call the overload below.
    TfrmPrincipal& Antiga() { return Antiga(ExercicioJanela2019(tdm.get())); }
    // The new window is fully constructed before the assignment destroys the one held, so on a
    // second call both exist for a moment. A reference from an earlier call dangles afterwards. A
    // test that needs the first window gone before the second starts must reset antiga itself, as
    // EventosDeUsoAoMostrar does.
    TfrmPrincipal& Antiga(const TExercicio& exercicio)
    {
        TOpcoesPrincipal2019 o;
        // Turning this off does not stop the rows the window writes to the Telemetria table on
        // showing; EventosDeUsoAoMostrar counts them with this same setting.
        o.FTelemetria = false;
        o.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa2019"));
        antiga = std::make_unique<TfrmPrincipal>(exercicio, o);
        antiga->show();
        // Work the window queued while being shown runs here, so the test starts on a settled
        // window. Scripted answers belong after the call to Antiga, because the dialog recorder is
        // cleared next.
        QApplication::processEvents();
        // What the showing said (the demo's tax program has no declaration index) is not
        // what the tests look at.
        TDialogosRoteirizados::Padrao().Limpar();
        return *antiga;
    }

    // Captions in tab order, so a position in this list is also the page index that currentIndex
    // and PosicaoSlot speak of. The text is taken as it stands, including the leading space that
    // some captions carry.
    static QStringList Abas(const TfrmPrincipal& w)
    {
        QStringList r;
        for (int i = 0; i < w.pcPrincipal->count(); ++i)
            r << w.pcPrincipal->tabText(i);
        return r;
    }

    // Owns the window. The references handed out by Antiga are valid until the next call to it, an
    // explicit reset or TearDown.
    std::unique_ptr<TfrmPrincipal> antiga;
};

TEST_F(PrincipalTest, ArvoreDeVinteETresEntradasETitulosInertes)
{
    // Two tools are registered, so entries 1 and 10 have something to open while entry 19 further
    // down has not.
    Registrar(EFerramenta::Emails);
    Registrar(EFerramenta::Darf);
    TfrmPrincipal& w = Antiga();
    CapturarTela(w, QStringLiteral("TfrmPrincipal"));
    QStringList textos;
    // The iterator walks depth first, each heading before its children. The position in this walk
    // is also the number tvwMenuClick takes: textos[6] is "Compromissos", and tvwMenuClick(6)
    // opens the agenda in another test. An entry inserted in the tree therefore shifts the numbers
    // of those after it.
    for (QTreeWidgetItemIterator it(w.tvwMenu); *it; ++it)
        textos << (*it)->text(0);
    // Fatal on a mismatch, because the lines below index the list at fixed positions and take its
    // first and last element.
    ASSERT_EQ(textos.size(), TfrmPrincipal::QTDE_ENTRADAS);
    EXPECT_EQ(textos.first(), QStringLiteral("Cadastros e Tabelas"));
    EXPECT_EQ(textos[6], QStringLiteral("Compromissos"));
    EXPECT_EQ(textos[15], QStringLiteral("Situação da Declaração na RFB"));
    EXPECT_EQ(textos.last(), QStringLiteral("Planilha de Dados Unificados"));
    EXPECT_EQ(Abas(w), QStringList{QStringLiteral("Meu Painel")});
    EXPECT_EQ(w.pgcMeuPainel->tabText(0), QStringLiteral("Tela Anterior"));
    EXPECT_EQ(w.pgcMeuPainel->tabText(1), QStringLiteral("Tela Atual"));

    // Headings and "Grupos de Contribuintes": nothing, silently.
    for (int i : {0, 2, 3, 7, 17, 21})
        w.tvwMenuClick(i);
    EXPECT_EQ(Abas(w).size(), 1);
    // A real click on "Grupos de Contribuintes" opens no page either.
    const QList<QTreeWidgetItem*> grupos = w.tvwMenu->findItems(
        QStringLiteral("Grupos de Contribuintes"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(grupos.size(), 1);
    // The item is scrolled into view first: visualItemRect gives viewport coordinates, and a click
    // at a point outside the viewport would not reach the item.
    w.tvwMenu->scrollToItem(grupos.first());
    QTest::mouseClick(w.tvwMenu->viewport(), Qt::LeftButton, {},
                      w.tvwMenu->visualItemRect(grupos.first()).center());
    EXPECT_EQ(Abas(w).size(), 1);
    // Checked before anything else can speak, so an empty list proves that the six headings and
    // the real click were all silent.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().isEmpty())
        << TDialogosRoteirizados::Padrao().Textos().join(u'|').toStdString();

    w.tvwMenuClick(1);
    w.tvwMenuClick(10);
    // Pages are appended in the order they were opened, after the home page. Both captions are
    // compared exactly, so the space before "Emissão" counts.
    EXPECT_EQ(Abas(w),
              (QStringList{QStringLiteral("Meu Painel"), QStringLiteral("Dados dos Contribuintes"),
                           QStringLiteral(" Emissão de DARF")}));
    w.tvwMenuClick(1);   // an open tool is only activated
    // Three clicks, two forms: the second click on entry 1 found its page open and built nothing.
    // The current index then goes from 2, the DARF page, back to 1.
    EXPECT_EQ(formsCriados, 2);
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 1);
    // A tool not in this installation says so.
    w.tvwMenuClick(19);
    // The message goes on after "Ferramenta ", and that remainder is deliberately left out of the
    // comparison.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().last().startsWith(
        QStringLiteral("Serviço não instalado: Ferramenta ")));
}

TEST_F(PrincipalTest, ModoPreparacaoBloqueiaEmSilencio)
{
    Registrar(EFerramenta::Emails);
    Registrar(EFerramenta::Darf);
    // The window's exercise is in preparation mode, the process model is not.
    TfrmPrincipal& w = Antiga(ExercicioJanela2019(tdm.get()).ComPreparacao(true));
    // Guards the premise. With the process model out of preparation mode, a blocked entry can only
    // be the effect of the exercise handed to the window.
    ASSERT_FALSE(ConsultarVersaoPreparacao());
    w.tvwMenuClick(10);   // DARFs
    // The DARF tool is registered, so it could have opened; the mode holds it back, and without a
    // message.
    EXPECT_EQ(Abas(w).size(), 1);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().isEmpty())
        << TDialogosRoteirizados::Padrao().Textos().join(u'|').toStdString();
    w.tvwMenuClick(12);   // e-CAC
    EXPECT_EQ(Abas(w).size(), 1);
    // The taxpayers' page still opens, which shows that the mode blocks particular entries and not
    // the whole tree.
    w.tvwMenuClick(1);
    EXPECT_EQ(Abas(w).last(), QStringLiteral("Dados dos Contribuintes"));
}

TEST_F(PrincipalTest, DarfsDoProgramaDe2019ComABarraDeAcoes)
{
    // The 2019 program's own services register the DARF centre with its tool bar.
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    TfrmPrincipal& w = Antiga();
    w.tvwMenuClick(10);
    ASSERT_EQ(Abas(w).last(), QStringLiteral(" Emissão de DARF"));
    // A page just opened is the current one. The visibility checks below depend on that, because
    // isVisible is false for any widget on a tab that is not in front.
    QWidget* darf = w.pcPrincipal->currentWidget();
    ASSERT_TRUE(darf);
    auto* barra = darf->findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(barra);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_FALSE(darf->findChild<QWidget*>(QStringLiteral("GroupBox1"))->isVisible());
}

TEST_F(PrincipalTest, EntradaDoEcacAbreSuaAba)
{
    Registrar(EFerramenta::BaixarDeclaracoesEcac);
    TfrmPrincipal& w = Antiga();
    w.tvwMenuClick(12);
    w.tvwMenuClick(12);   // one instance
    EXPECT_EQ(Abas(w), (QStringList{QStringLiteral("Meu Painel"),
                                    QStringLiteral(" Obter Declarações via eCAC")}));
    // The second click brings the existing page forward, so the factory ran once for two requests.
    EXPECT_EQ(formsCriados, 1);
}

TEST_F(PrincipalTest, CincoAreasDeTrabalhoEIndicesQueSeguemAsPaginas)
{
    Registrar(EFerramenta::AnaliseCaixa);
    Registrar(EFerramenta::Agenda);
    TfrmPrincipal& w = Antiga();
    w.tvwMenuClick(6);   // the agenda, before the workspaces
    // Six different CPFs, one more than the window has workspace slots, so the last can be used to
    // provoke the refusal.
    const QStringList cpfs = {QStringLiteral("52998224725"), QStringLiteral("11144477735"),
                              QStringLiteral("39053344705"), QStringLiteral("86288366757"),
                              QStringLiteral("71428793860"), QStringLiteral("24843803480")};
    for (int i = 0; i < 5; ++i)
        w.AbrirAreaTrabalho(cpfs[i], QStringLiteral("Nome %1").arg(i));
    // Home page at 0, agenda at 1 and the five workspaces at 2 to 6 make seven pages.
    EXPECT_EQ(Abas(w).size(), 7);
    w.AbrirAreaTrabalho(cpfs[5], QStringLiteral("Sexto"));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos().last(),
              QStringLiteral("Já existem cinco declarações sendo analisadas."));
    // The refused sixth request leaves the second workspace slot in front, and not the one opened
    // last. AnC is the first slot, AnC1 the second.
    EXPECT_EQ(w.pcPrincipal->currentWidget(), w.FormSlot(TfrmPrincipal::AnC1));

    // The agenda's page closes in the middle: every workspace is still found where it is now.
    w.pcPrincipalClosePage(w.PosicaoSlot(TfrmPrincipal::Agenda));
    // A page released with deleteLater stays alive until its DeferredDelete event is delivered,
    // and no event loop is running here to do that. Sending the event by hand makes sure the page
    // is really gone before positions are asked for.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.PosicaoSlot(TfrmPrincipal::Agenda), -1);
    // With the agenda gone from index 1, the workspaces moved from 2 to 6 down to 1 to 5. The
    // third CPF is therefore at 3 and the fifth at 5. A position remembered when the page was
    // opened would be one too high, which is why it has to be looked up each time.
    EXPECT_EQ(w.LocalizaDeclaracaoAtiva(cpfs[2]), 3);
    // The CPF alone identifies an open workspace, so the empty name does no harm: the request ends
    // in the message and the existing page is activated.
    w.AbrirAreaTrabalho(cpfs[4], QString());
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos().last(),
              QStringLiteral("A análise deste contribuinte já encontra-se aberta."));
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 5);
    w.pcPrincipalClosePage(0);   // the home page never closes
    EXPECT_EQ(Abas(w).first(), QStringLiteral("Meu Painel"));

    // The closed pages' list: every close button says "Fechar"; the closed agenda and a closed
    // workspace are listed, most recent first, and open again from the list.
    auto* lista = w.pcPrincipal->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Páginas fechadas"));
    // Starts at 1 because the home page at 0 is not closable.
    for (int i = 1; i < w.pcPrincipal->count(); ++i)
        EXPECT_EQ(w.pcPrincipal->tabBar()->tabButton(i, QTabBar::RightSide)->toolTip(),
                  QStringLiteral("Fechar"));
    w.pcPrincipalClosePage(w.LocalizaDeclaracaoAtiva(cpfs[1]));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A closed workspace is listed under its whole caption, CPF and name, and so can be opened
    // again under the same caption later.
    EXPECT_EQ(w.PaginasFechadas(),
              (QStringList{cpfs[1] + QStringLiteral("-Nome 1"), QStringLiteral("Agenda de Compromissos")}));
    // The older entry is reopened first. Reopening takes an entry off the list, so with index 1
    // removed the workspace is still at index 0 for the next call. Taking 0 first would move the
    // agenda to 0 and leave 1 pointing at nothing.
    w.ReabrirPaginaFechada(1);
    // At least 1 covers two things at once: the slot is no longer empty, which would give -1, and
    // the page did not displace the home page.
    EXPECT_GE(w.PosicaoSlot(TfrmPrincipal::Agenda), 1);
    w.ReabrirPaginaFechada(0);
    EXPECT_GE(w.LocalizaDeclaracaoAtiva(cpfs[1]), 1);
    EXPECT_EQ(w.pcPrincipal->tabText(w.pcPrincipal->currentIndex()), cpfs[1] + QStringLiteral("-Nome 1"));
    EXPECT_TRUE(w.PaginasFechadas().isEmpty());
}

TEST_F(PrincipalTest, AnoBaseDasAreasDeTrabalhoPelaVaga)
{
    // The first slot always works on the current base year; the others on the one asked for,
    // and the workspace's years follow it. The exercise's tax program holds no declaration, so
    // a workspace left to itself starts at the previous exercise.
    const TAnoTrabalho trabalho = ExercicioJanela2019(tdm.get()).AnoTrabalho();
    // Without its index file the tax program counts as holding no declaration for the exercise.
    // The assertion that follows confirms it, because the years expected for the third workspace
    // depend on it.
    QFile::remove(
        TIndiceDeclaracoes::CaminhoIndice(DIR_IRPF(trabalho, trabalho.Exercicio.toInt())));
    ASSERT_FALSE(Irpf_ExerA_Existe(trabalho));
    QStringList anos;
    // Registers a factory that builds the real workspace form and notes the base year it was
    // given. The list is captured by reference, so workspaces may be opened through this factory
    // just while the test body is running.
    ganchos->RegistrarFerramenta(
        EFerramenta::AnaliseCaixa, [&anos](const TContextoFerramenta& c) -> QWidget* {
            anos << c.FAnoBase;
            // FJanela arrives under a different type, so the analysis interface is obtained by a
            // dynamic cast; a window that did not implement it would pass a null pointer on to the
            // form.
            return new TfrmAnaliseCaixa(c.FExercicio, c.FCpf, c.FNumero,
                                        dynamic_cast<IJanelaPrincipalAnalise*>(c.FJanela), c.FPai);
        });
    TfrmPrincipal& w = Antiga();
    const QStringList& cpfs = DadosDemonstracao::Cpfs();
    w.AbrirAreaTrabalhoAnoBase(cpfs.at(0), QStringLiteral("Um"), AnoBaseB());
    w.AbrirAreaTrabalhoAnoBase(cpfs.at(1), QStringLiteral("Dois"), AnoBaseB());
    w.AbrirAreaTrabalho(cpfs.at(2), QStringLiteral("Tres"));
    // In order of opening: the first slot was asked for AnoBaseB and still got AnoBaseA, the
    // second got the AnoBaseB it asked for, and the third, opened without a year, got AnoBaseA.
    EXPECT_EQ(anos, (QStringList{AnoBaseA(), AnoBaseB(), AnoBaseA()}));
    // If the two years were equal, the comparison above could not tell an honoured request from an
    // ignored one.
    ASSERT_NE(AnoBaseA(), AnoBaseB());

    struct TCaso
    {
        TfrmPrincipal::ESlot slot;
        QString exercicio;   // of the newest year tab
    };
    // AnC and AnC2 received the same base year but differ here. The first was opened with a year
    // asked for and shows AnoExerA; the third was opened without one and falls back to AnoExerB,
    // as there is no declaration for the newer exercise.
    for (const TCaso& c :
         {TCaso{TfrmPrincipal::AnC, AnoExerA()}, TCaso{TfrmPrincipal::AnC1, AnoExerB()},
          TCaso{TfrmPrincipal::AnC2, AnoExerB()}}) {
        auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.FormSlot(c.slot));
        ASSERT_TRUE(area) << int(c.slot);
        EXPECT_EQ(area->ExercicioSlot(0), c.exercicio) << int(c.slot);
        auto* anosAbas = area->findChild<QTabWidget*>(QStringLiteral("PageControl2"));
        ASSERT_TRUE(anosAbas);
        // The tabs are captioned with base years, one less than the exercise. An exercise of 2019
        // gives "2018" on the first tab and "2017" on the second.
        EXPECT_EQ(anosAbas->tabText(0), QString::number(c.exercicio.toInt() - 1)) << int(c.slot);
        EXPECT_EQ(anosAbas->tabText(1), QString::number(c.exercicio.toInt() - 2)) << int(c.slot);
    }
    // The loads run after the first show.
    QApplication::processEvents();
    // Asked again after the queued loads have run, because a late load could otherwise move the
    // first workspace to another exercise unnoticed.
    EXPECT_EQ(qobject_cast<TfrmAnaliseCaixa*>(w.FormSlot(TfrmPrincipal::AnC))->ExercicioSlot(0),
              AnoExerA());
}

TEST_F(PrincipalTest, TelaAtualRecarregadaAposUnificacaoEAreaQueSeFecha)
{
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    ganchos->RegistrarFerramenta(
        EFerramenta::AnaliseCaixa, [](const TContextoFerramenta& c) -> QWidget* {
            return new TfrmAnaliseCaixa(c.FExercicio, c.FCpf, c.FNumero,
                                        dynamic_cast<IJanelaPrincipalAnalise*>(c.FJanela), c.FPai);
        });
    TfrmPrincipal& w = Antiga();
    auto* painel = w.findChild<TfrmMOMeuPainel*>();
    ASSERT_TRUE(painel);
    ASSERT_TRUE(painel->Modo2019());
    // Reads the rows the panel has loaded, not the database. That is what makes a reload
    // observable: a name changed in the table appears here once the panel has read it again.
    const auto nomes = [painel] {
        QStringList r;
        const QAbstractItemModel* m = painel->Modelo();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, TModeloPainel::C19_NOME).data().toString();
        return r;
    };
    const QString cpf = DadosDemonstracao::Cpfs().at(0);
    // Changes the name straight in the registry, behind the window's back. The result says that
    // the statement ran, not that a row matched.
    const auto renomear = [this, &cpf](const QString& nome) {
        QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
        q.prepare(QStringLiteral("UPDATE Contribuinte SET Nome = ? WHERE Cpf = ?"));
        q.addBindValue(nome);
        q.addBindValue(cpf);
        return q.exec();
    };
    ASSERT_FALSE(nomes().isEmpty());

    // A unification saved or undone: the list read again.
    ASSERT_TRUE(renomear(QStringLiteral("NOME APOS UNIFICACAO")));
    // The old list is still there after the update, so the change seen after the notice is owed to
    // the notice and not to some refresh of the panel's own.
    EXPECT_FALSE(nomes().contains(QStringLiteral("NOME APOS UNIFICACAO")));
    // The listeners are called directly: the list is already re-read when this returns, with no
    // event processing in between.
    AvisarUnificacaoAlterada();
    EXPECT_TRUE(nomes().contains(QStringLiteral("NOME APOS UNIFICACAO")));

    // A workspace that closes itself: its tab goes and the list is read again.
    w.AbrirAreaTrabalho(cpf, QStringLiteral("Um"));
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(w.FormSlot(TfrmPrincipal::AnC));
    ASSERT_TRUE(area);
    // Renamed while the workspace is open, so the new name can reach the list only by the reload
    // that closing triggers.
    ASSERT_TRUE(renomear(QStringLiteral("NOME APOS FECHAR")));
    area->ExecutaFechamentoAbaAnaliseCaixa();
    // The slot is free as soon as the call returns, even though the form itself may still be
    // waiting for its deferred deletion.
    EXPECT_EQ(w.PosicaoSlot(TfrmPrincipal::AnC), -1);
    EXPECT_TRUE(nomes().contains(QStringLiteral("NOME APOS FECHAR")));
    // The old form is deleted before the same slot is filled again for the next case.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Its close button only closes it.
    w.AbrirAreaTrabalho(cpf, QStringLiteral("Um"));
    ASSERT_TRUE(renomear(QStringLiteral("NOME SEM RECARGA")));
    w.pcPrincipalClosePage(w.PosicaoSlot(TfrmPrincipal::AnC));
    EXPECT_EQ(w.PosicaoSlot(TfrmPrincipal::AnC), -1);
    // The list still shows "NOME APOS FECHAR". The reload belongs to a workspace closing itself,
    // not to the page being closed from its tab.
    EXPECT_FALSE(nomes().contains(QStringLiteral("NOME SEM RECARGA")));
}

TEST_F(PrincipalTest, PesquisaDaAjudaCodificada)
{
    TfrmPrincipal& w = Antiga();
    // Without the help's pages: said, and no blank tab.
    const QStringList antes = Abas(w);
    // The text goes in as real key presses and the search starts with Return, so the field's own
    // signal connections are covered too.
    QTest::keyClicks(w.edtPesquisaMenu, QStringLiteral("a b"));
    QTest::keyClick(w.edtPesquisaMenu, Qt::Key_Return);
    EXPECT_EQ(Abas(w), antes);
    ASSERT_FALSE(TDialogosRoteirizados::Padrao().Textos().isEmpty());
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().last().startsWith(
        QStringLiteral("A ajuda do Fiscor não está instalada neste computador")));
    // The folder is made first, since opening a file for writing does not create missing
    // directories. The path is asked of TfrmAjuda with the window's exercise, so the page lands
    // where the window will look for it.
    QDir().mkpath(QFileInfo(TfrmAjuda::ArquivoAjuda(w.Exercicio())).path());
    QFile pagina(TfrmAjuda::ArquivoAjuda(w.Exercicio()));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body>Ajuda</body></html>");
    pagina.close();
    // Return alone is enough: the failed search left "a b" in the field, and that is the term
    // expected in the address below.
    QTest::keyClick(w.edtPesquisaMenu, Qt::Key_Return);
    ASSERT_EQ(Abas(w).last(), QStringLiteral("Ajuda"));
    auto* ajuda = qobject_cast<TfrmAjuda*>(w.FormSlot(TfrmPrincipal::Ajuda));
    ASSERT_TRUE(ajuda);
    // Compared in fully encoded form. The slash inside the topic must remain %2F and the space
    // must be %20, differences that a decoded address would hide.
    EXPECT_TRUE(ajuda->FEndereco.toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("/ajuda/tarvelfiscor.htm#t=Tarvel_Fiscor%2F"
                                             "introducao.htm&ux=search&rhsearch=a%20b")))
        << ajuda->FEndereco.toString(QUrl::FullyEncoded).toStdString();
    // A later search reuses the page.
    w.edtPesquisaMenu->clear();
    // "#" would start a new fragment and "&" a new parameter if they went in raw. Encoded as %23
    // and %26 they stay part of the search term, giving rhsearch=%23%26x.
    QTest::keyClicks(w.edtPesquisaMenu, QStringLiteral("#&x"));
    QTest::keyClick(w.edtPesquisaMenu, Qt::Key_Return);
    EXPECT_EQ(Abas(w).count(QStringLiteral("Ajuda")), 1);
    // The pointer taken at the first search is used again, which holds because the page was reused
    // and not replaced.
    EXPECT_TRUE(ajuda->FEndereco.toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("rhsearch=%23%26x")));
    // The form keeps the term as typed; the encoding concerns the address alone.
    EXPECT_EQ(ajuda->FPesquisa, QStringLiteral("#&x"));
}

// The window works on the exercise it is given, whatever the process model says meanwhile:
// the tools it opens get that exercise and its base year, the help and the window's own settings
// are those of that exercise's data folder.
TEST_F(PrincipalTest, JanelaTrabalhaNoExercicioRecebido)
{
    QStringList exercicios;
    QStringList anosBase;
    // One factory serves both tools and notes what each was given, in order of opening. The form
    // it returns is a bare one, because the test is about the context passed in and not about the
    // tools.
    for (EFerramenta f : {EFerramenta::Emails, EFerramenta::AnaliseCaixa})
        ganchos->RegistrarFerramenta(f, [&](const TContextoFerramenta& c) -> QWidget* {
            exercicios << c.FExercicio.Exercicio();
            anosBase << c.FAnoBase;
            return new TfrmMOFormBase(c.FPai);
        });
    const TExercicio exercicio = ExercicioJanela2019(tdm.get());
    TfrmPrincipal& w = Antiga(exercicio);
    EXPECT_EQ(w.Exercicio().Exercicio(), exercicio.Exercicio());
    // The process model moves to another year after the window was built, so anything the window
    // still took from the model would now show 2021.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2021")).Ok());
    // The two data folders must differ, or looking for Geral.xml in one and not in the other would
    // prove nothing.
    ASSERT_NE(DIR_P(), exercicio.Pasta());

    w.tvwMenuClick(1);
    w.AbrirAreaTrabalho(DadosDemonstracao::Cpfs().at(0), QStringLiteral("Um"));
    // One entry from the tree and one workspace, opened by two different routes, both got the
    // window's exercise.
    EXPECT_EQ(exercicios, (QStringList{exercicio.Exercicio(), exercicio.Exercicio()}));
    EXPECT_EQ(anosBase, (QStringList{exercicio.AnoBase(), exercicio.AnoBase()}));
    EXPECT_EQ(TfrmAjuda::ArquivoAjuda(w.Exercicio()),
              exercicio.Pasta() + QStringLiteral("/ajuda/tarvelfiscor.htm"));

    w.FOrdenacao = 2;
    w.close();
    // Closing is what writes the settings. The process model's folder has no Geral.xml, and the
    // value is read back from the folder of the exercise given to the window.
    EXPECT_FALSE(QFileInfo::exists(DIR_P() + QStringLiteral("/Dados/Geral.xml")));
    TParametrosGeral geral(exercicio);
    ASSERT_TRUE(geral.LerArquivo().Ok());
    EXPECT_EQ(geral.FOrdemDeclaracao, 2);
}

TEST_F(PrincipalTest, FecharGuardaAsConfiguracoesDaJanela)
{
    TfrmPrincipal& w = Antiga();
    w.FPainelCompromissoAtivo = QStringLiteral("3");
    w.FOrdenacao = 2;
    // QSplitter scales the requested sizes to the space it has, so 300 need not be the resulting
    // width. The width is read back from the panel, before closing, and that figure is what the
    // file must hold.
    w.splTelaAnterior->setSizes({300, 700});
    const int largura = w.pnlContribuintes->width();
    w.close();
    TParametrosGeral geral(w.Exercicio());
    ASSERT_TRUE(geral.LerArquivo().Ok());
    EXPECT_EQ(geral.FPainelCompromisso, QStringLiteral("3"));
    EXPECT_EQ(geral.FOrdemDeclaracao, 2);
    EXPECT_EQ(geral.FLarguraPainelEsquerdo, QString::number(largura));

    // A second run: this window gets its values from the file the first one wrote on closing. The
    // first window is destroyed by this call, so w must not be used from here on.
    TfrmPrincipal& outra = Antiga();
    EXPECT_EQ(outra.FPainelCompromissoAtivo, QStringLiteral("3"));
    EXPECT_EQ(outra.FOrdenacao, 2);
}

TEST_F(PrincipalTest, ProtocoloDeInicioDoProgramaDe2019)
{
    // FArgumento is the argument the launcher must pass on the command line.
    TOpcoesEntrada o;
    o.FArgumento = QStringLiteral("Fiscorv10");
    // The random part keeps the lock apart from that of a running program or of another test run,
    // either of which could otherwise decide the outcome.
    o.FNomeTrava = QStringLiteral("teste-fiscorv10-") + QUuid::createUuid().toString();
    const QString mensagem = QStringLiteral("Esse aplicativo não pode ser aberto diretamente. "
                                            "Utilize, para isso, o aplicativo Fiscor.exe.");
    // The first element is the program's own name. The first case therefore passes no argument and
    // the second passes that of a different program; both have to be refused.
    for (const QStringList& args :
         {QStringList{QStringLiteral("Fiscorv10")},
          QStringList{QStringLiteral("Fiscorv10"), QStringLiteral("Fiscorv25")}}) {
        TDialogosRoteirizados::Padrao().Limpar();
        // A refused start returns 0 and does not enter an event loop, otherwise the test would
        // hang here. The whole list of messages is compared, so it has to be cleared on each
        // round.
        EXPECT_EQ(ExecutarFiscor(args, o), 0);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(), QStringList{mensagem});
    }
    // Each program has its own lock: the 2019 one may run beside the current one.
    EXPECT_NE(NomeTravaPadrao(QStringLiteral("Fiscorv10")), NomeTravaPadrao());
}

TEST_F(PrincipalTest, VersaoDe2019ECampoDeCelular)
{
    servicos.Instalar(
        std::make_shared<TVersaoPrograma>(TVersaoPrograma{QStringLiteral("19.0.6.0")}));
    EXPECT_EQ(Versao(), QStringLiteral("19.0.6.0"));
    ASSERT_TRUE(AtualizaPlataformaRefs(QString()).Ok());
    EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2019"));
    EXPECT_EQ(ATUAL_ANOBASE(), QStringLiteral("2018"));
    // The exercise the program gives its window and services is the one its version makes.
    EXPECT_EQ(Exercicio2019().Exercicio(), ATUAL_EXERCICIO());
    EXPECT_EQ(Exercicio2019().AnoBase(), ATUAL_ANOBASE());
    EXPECT_EQ(Exercicio2019().Pasta(), DIR_P());
    // Moves the process model on to 2025. The screens built from TExercicio::DoModelo() further
    // down take their exercise from it.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());

    // The registry's mobile field of the 2019 program drops letters and keeps the rest.
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{true}));
    {
        TfrmEmails tela(ExercicioJanela2019(tdm.get()));
        tela.show();
        auto* celular = tela.findChild<QLineEdit*>(QStringLiteral("edCelular"));
        ASSERT_TRUE(celular);
        // Key presses sent to a disabled or read-only field are dropped, so both states are lifted
        // before typing.
        celular->setEnabled(true);
        celular->setReadOnly(false);
        celular->setFocus();
        // Seventeen characters are typed and "a" and "x" are dropped, which leaves "(11)
        // 91234-5678": digits, space, brackets and hyphen pass.
        QTest::keyClicks(celular, QStringLiteral("(11) 9a1234-5678x"));
        EXPECT_EQ(celular->text(), QStringLiteral("(11) 91234-5678"));

        // Its group and ungroup buttons run the popup's entries.
        auto* agrupar = tela.findChild<QToolButton*>(QStringLiteral("btnAgrupar"));
        auto* desagrupar = tela.findChild<QToolButton*>(QStringLiteral("btnDesagrupar"));
        ASSERT_TRUE(agrupar && desagrupar);
        // isHidden asks whether the button itself was hidden. isVisible would also depend on its
        // parents being shown, and the screens checked in the loop below are not shown at all.
        EXPECT_FALSE(agrupar->isHidden());
        auto* grade = tela.findChild<QTreeView*>(QStringLiteral("grdContribuinte"));
        ASSERT_TRUE(grade);
        // Grouping is recognised by the view getting another model. Ungrouping must bring back
        // this very object, hence the comparison of pointers instead of contents.
        const QAbstractItemModel* plano = grade->model();
        agrupar->click();
        EXPECT_NE(grade->model(), plano);
        EXPECT_TRUE(grade->rootIsDecorated());
        desagrupar->click();
        EXPECT_EQ(grade->model(), plano);
    }
    // The preparation kit, the prior-year transfer and the status list carry them too.
    const auto preparacao = [] {
        // Builds the three screens anew on each call. They take the program variant in force at
        // that moment, so the lambda is called once under each variant.
        std::vector<std::unique_ptr<QWidget>> telas;
        telas.push_back(std::make_unique<TfrmPreparacao>(TExercicio::DoModelo()));
        telas.push_back(std::make_unique<TfrmTransferencia>(TExercicio::DoModelo()));
        telas.push_back(std::make_unique<TfrmAtualizarSituacaoDeclaracao>(TExercicio::DoModelo()));
        return telas;
    };
    for (const auto& tela : preparacao()) {
        // The same checks run on three screens; the class name in the trace tells which one
        // failed.
        SCOPED_TRACE(tela->metaObject()->className());
        auto* agrupar = tela->findChild<QToolButton*>(QStringLiteral("btnAgrupar"));
        auto* desagrupar = tela->findChild<QToolButton*>(QStringLiteral("btnDesagrupar"));
        ASSERT_TRUE(agrupar && desagrupar);
        EXPECT_FALSE(agrupar->isHidden());
        auto* grade = tela->findChild<QTreeView*>(QStringLiteral("grdContribuinte"));
        ASSERT_TRUE(grade);
        const QAbstractItemModel* plano = grade->model();
        agrupar->click();
        EXPECT_NE(grade->model(), plano);
        desagrupar->click();
        EXPECT_EQ(grade->model(), plano);
    }
    // Back to the current program's variant. Screens built earlier keep the buttons they were made
    // with, so the comparison needs freshly built ones.
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{false}));
    TfrmEmails atual(ExercicioJanela2019(tdm.get()));
    // In the current program the field is governed by an input mask, and there are no grouping
    // buttons on the screen.
    EXPECT_FALSE(atual.findChild<QLineEdit*>(QStringLiteral("edCelular"))->inputMask().isEmpty());
    EXPECT_FALSE(atual.findChild<QToolButton*>(QStringLiteral("btnAgrupar")));
    for (const auto& tela : preparacao())
        EXPECT_FALSE(tela->findChild<QToolButton*>(QStringLiteral("btnAgrupar")))
            << tela->metaObject()->className();
}

TEST_F(PrincipalTest, BancoDoAnoAnteriorEPastasDoInicio)
{
    // Kept so that the end of the test can show that preparing the previous year's database left
    // the current year's path alone.
    const QString anual = tdm->CaminhoBanco(EConexao::cn);
    PrepararDados2019(*tdm);
    EXPECT_EQ(DIR_P2017(), raiz.Caminho() + QStringLiteral("/2017"));
    EXPECT_EQ(tdm->CaminhoBanco(EConexao::cnAnoAnterior), Tdm::CaminhoBancoAnual(DIR_P2017()));
    raiz.CriarPasta(QStringLiteral("2017/Dados"));
    EXPECT_TRUE(tdm->CriarBancoAnual(tdm->CaminhoBanco(EConexao::cnAnoAnterior)).Ok());
    EXPECT_TRUE(dm().Abrir(EConexao::cnAnoAnterior).Ok());
    EXPECT_EQ(tdm->CaminhoBanco(EConexao::cn), anual);

    TGanchosInicio inicio;
    GanchosInicio2019(inicio);
    // The list is compared whole and in order, so a folder added for the 2019 program has to be
    // added here too.
    EXPECT_EQ(inicio.PastasAno,
              (QStringList{QStringLiteral("PDFs"), QStringLiteral("Simulacao")}));
}

TEST_F(PrincipalTest, EventosDeUsoAoMostrar)
{
    // Counts the Telemetria rows that meet a condition. A failed statement gives -1, a value no
    // expectation uses, so an error cannot pass for an empty table. The condition "1" counts every
    // row.
    const auto contar = [](const QString& condicao) {
        QSqlQuery q(dm().Abrir(EConexao::cn).Valor());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM Telemetria WHERE ") + condicao)
                       && q.next()
                   ? q.value(0).toInt()
                   : -1;
    };
    // The yearly database at its current version, as the start-up work leaves it.
    ASSERT_TRUE(AtualizaEstrutura().Ok());
    ASSERT_TRUE(AtualizaEstrutura2().Ok());
    // The count starts from nothing, since the totals below are absolute and not differences.
    ASSERT_EQ(contar(QStringLiteral("1")), 0);
    Antiga();
    EXPECT_EQ(contar(QStringLiteral("Fixo = 1")), 2);
    EXPECT_EQ(contar(QStringLiteral("Identificador = 'AtualizaçãoFiscor2018'")), 1);
    antiga->close();
    // Destroyed before the second window is built, unlike in a plain second call to Antiga, so the
    // second run begins with nothing of the first alive.
    antiga.reset();
    Antiga();   // the same version, first-run rows there: the four counts of the declarations
    // The first showing leaves three rows, two fixed and one for the update. The second adds the
    // four counts and repeats none of the three: 3 + 4 = 7.
    EXPECT_EQ(contar(QStringLiteral("1")), 7);
    EXPECT_EQ(contar(QStringLiteral("Identificador = 'Quantidade de declarações'")), 1);
    EXPECT_EQ(contar(QStringLiteral("Identificador = 'Declarações na malha filha'")), 1);
}

TEST_F(PrincipalTest, AgendaDe2019ComBotoesDeVisao)
{
    // The clock is fixed on a Tuesday, 10 March 2026, at 10:00, so the day, week and month views
    // have known contents whenever the test runs.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ContribuinteId FROM Contribuinte")) && q.next());
    const QString contrib = q.value(0).toString();
    // The dates sit on the edges of the seven-day view. Starting on the 10th, it ends with the
    // 16th: the appointment at 23:00 that day is still in, the one at 08:00 on the 17th is just
    // out.
    const struct
    {
        QDate dia;
        const char* inicio;
    } compromissos[] = {{QDate(2026, 3, 10), "09:00:00"},
                        {QDate(2026, 3, 16), "23:00:00"},
                        {QDate(2026, 3, 17), "08:00:00"}};
    for (const auto& c : compromissos) {
        TCompromisso novo(ExercicioJanela2019(tdm.get()));
        novo.Data = c.dia.toString(QStringLiteral("dd/MM/yyyy"));
        novo.HoraInicio = QString::fromLatin1(c.inicio);
        novo.HoraTermino = QStringLiteral("23:30:00");
        novo.ContribId = contrib;
        novo.RespNome = QStringLiteral("Ana");
        ASSERT_TRUE(novo.Incluir().Ok());
    }
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{true}));
    TfrmAgenda agenda(ExercicioJanela2019(tdm.get()));
    agenda.show();
    // The view buttons exist in the 2019 variant, installed before the screen was built.
    // Everything below dereferences them, hence the fatal check.
    ASSERT_TRUE(agenda.img7Dias);
    EXPECT_FALSE(agenda.cbFiltro->isVisible());
    EXPECT_EQ(agenda.img7Dias->toolTip(),
              QStringLiteral("Mostra os compromissos dos próximos 7 dias."));
    QTest::mouseClick(agenda.img7Dias, Qt::LeftButton);
    // The 10th and the 16th are counted. The day view then gives 1 and the full view 3.
    EXPECT_EQ(agenda.lblTitulo->text(), QStringLiteral("Compromissos ( 2 )"));
    EXPECT_TRUE(agenda.grdCompromissos->isColumnHidden(8));
    QTest::mouseClick(agenda.imgDia, Qt::LeftButton);
    EXPECT_EQ(agenda.lblTitulo->text(), QStringLiteral("Compromissos ( 1 )"));
    QTest::mouseClick(agenda.imgAll, Qt::LeftButton);
    EXPECT_EQ(agenda.lblTitulo->text(), QStringLiteral("Compromissos ( 3 )"));

    // The home page's agenda panel: today's planner, the month; the appointment tab's calendar
    // with its days marked.
    TfrmPrincipal& w = Antiga();
    w.MostrarAgenda(QStringLiteral("1"));
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 1 )"));
    // Entry 0 of the header does not belong to a day; the first day is at 1, in the day view as in
    // the week view.
    EXPECT_EQ(w.plnCompromissos->Cabecalho().value(1), QStringLiteral("TERÇA ( 10/03/2026 )"));
    EXPECT_EQ(w.plnCompromissos->Posicoes(), 1);
    // "3" selects the month, where all three March appointments count. The choice is kept in
    // FPainelCompromissoAtivo, which is written to the settings when the window closes.
    w.MostrarAgenda(QStringLiteral("3"));
    EXPECT_EQ(w.FPainelCompromissoAtivo, QStringLiteral("3"));
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 3 )"));
    EXPECT_EQ(w.pnmCompromissos->Itens().size(), 3);
    const QColor marcado(0xF3, 0xF3, 0xF3);
    // The three days with an appointment carry the marking colour. The 11th is checked as the
    // counterexample, so a calendar coloured throughout would fail.
    for (int dia : {10, 16, 17})
        EXPECT_EQ(w.pmwCalendario->dateTextFormat(QDate(2026, 3, dia)).background().color(),
                  marcado)
            << dia;
    EXPECT_NE(w.pmwCalendario->dateTextFormat(QDate(2026, 3, 11)).background().color(), marcado);
}

TEST_F(PrincipalTest, PlannerDaAgendaEAvisosDasTelasDeAgenda)
{
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ContribuinteId FROM Contribuinte")) && q.next());
    const QString contrib = q.value(0).toString();
    QString id;
    // One appointment in the current week and one in the next, so the week view and the month view
    // differ. The id of the first is kept, as it appears in the dialog's caption later.
    for (const QDate& dia : {QDate(2026, 3, 10), QDate(2026, 3, 16)}) {
        TCompromisso novo(ExercicioJanela2019(tdm.get()));
        novo.Data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        novo.HoraInicio = QStringLiteral("09:00:00");
        novo.HoraTermino = QStringLiteral("10:30:00");
        novo.ContribId = contrib;
        novo.RespNome = QStringLiteral("Ana");
        const Resultado<QString> r = novo.Incluir();
        ASSERT_TRUE(r.Ok());
        if (id.isEmpty())
            id = r.Valor();
    }
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    TfrmPrincipal& w = Antiga();

    // The week: seven columns from Sunday, the appointment painted over its three rows.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnSemana")), Qt::LeftButton);
    EXPECT_EQ(w.plnCompromissos->Posicoes(), 7);
    EXPECT_EQ(w.plnCompromissos->Cabecalho().value(1), QStringLiteral("DOMINGO"));
    // The week of Tuesday the 10th runs from Sunday the 8th to Saturday the 14th. The appointment
    // on the 16th is outside it, which leaves one.
    ASSERT_EQ(w.plnCompromissos->Itens().size(), 1);
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 1 )"));
    const QRect caixa = w.plnCompromissos->Retangulo(0);
    // From 09:00 to 10:30 takes three rows of half an hour. The box is two pixels lower than those
    // rows together.
    EXPECT_EQ(caixa.height(), 3 * TPlannerCompromissos::ALTURA_LINHA - 2);
    EXPECT_EQ(w.plnCompromissos->ItemEm(caixa.center()), 0);
    // A point 200 pixels further down is outside the box and hits no appointment, which is
    // reported as -1.
    EXPECT_EQ(w.plnCompromissos->ItemEm(caixa.center() + QPoint(0, 200)), -1);

    // A double click on it opens the appointment dialog; cancelling clears the saved flag.
    w.bIncluidoCompromisso = true;
    // The answer has to be scripted before the double click, because the click opens a modal
    // dialog and does not return until that is answered. The function is handed the dialog,
    // presses its cancel button and supplies the result.
    TDialogosRoteirizados::Padrao().ResponderJanela([](QDialog* d) {
        auto* f = qobject_cast<TfrmCompromisso*>(d);
        EXPECT_TRUE(f);
        if (f)
            QTest::mouseClick(f->btnCancelar, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseDClick(w.plnCompromissos, Qt::LeftButton, {}, caixa.center());
    ASSERT_FALSE(TDialogosRoteirizados::Padrao().TitulosJanelas().isEmpty());
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas().last(),
              QStringLiteral("Alterar compromisso (") + id + QLatin1Char(')'));
    // The flag was set to true beforehand, so finding it false shows that opening or cancelling
    // the dialog cleared it. The notice sent next sets it again, as saving an appointment would.
    EXPECT_FALSE(w.bIncluidoCompromisso);
    AvisarAgenda(EAvisoAgenda::CompromissoSalvo);
    EXPECT_TRUE(w.bIncluidoCompromisso);

    // The agenda screen closing starts the refresh tick; the tick reloads the week as a week.
    {
        // Built and destroyed at once: the end of the block is the closing that the window has to
        // hear about.
        TfrmAgenda agenda(ExercicioJanela2019(tdm.get()));
    }
    EXPECT_TRUE(w.tmrRefreshCompromissos->isActive());
    // Called directly instead of waiting for the interval. It stops the timer itself, so one
    // closing leads to one reload.
    w.tmrRefreshCompromissosTimer();
    EXPECT_FALSE(w.tmrRefreshCompromissos->isActive());
    EXPECT_EQ(w.plnCompromissos->Posicoes(), 7);

    // A double click on a date of the month opens that day, and the tick keeps it a day.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnMes")), Qt::LeftButton);
    EXPECT_FALSE(w.pnmCompromissos->isHidden());
    EXPECT_TRUE(w.scrPlanner->isHidden());
    // The point is three pixels inside the lower left corner of the cell of the 16th, so the
    // double click falls on the date's own cell.
    QTest::mouseDClick(w.pnmCompromissos, Qt::LeftButton, {},
                       w.pnmCompromissos->RetanguloDia(QDate(2026, 3, 16)).bottomLeft()
                           + QPoint(3, -3));
    EXPECT_EQ(w.FPainelCompromissoAtivo, QStringLiteral("1"));
    EXPECT_EQ(w.plnCompromissos->Cabecalho().value(1), QStringLiteral("SEGUNDA ( 16/03/2026 )"));
    EXPECT_EQ(w.plnCompromissos->Itens().size(), 1);
    // The reload has to go by the view now chosen. Were it to fall back to the week, there would
    // be seven positions again.
    w.tmrRefreshCompromissosTimer();
    EXPECT_EQ(w.plnCompromissos->Posicoes(), 1);
    CapturarTela(w, QStringLiteral("TfrmPrincipal-2019-planner"));
}

// The period to mark runs from the 20th of the month before to the 15th of the month after.
// January and December are included because one end then falls in another year: month 1 of 2025
// starts on 20 December 2024, month 12 ends on 15 January 2026.
TEST(MarcacaoAgenda, PeriodoEmVoltaDoMes)
{
    const struct
    {
        int mes, ano;
        QDate de, ate;
    } casos[] = {{1, 2025, QDate(2024, 12, 20), QDate(2025, 2, 15)},
                 {12, 2025, QDate(2025, 11, 20), QDate(2026, 1, 15)},
                 {3, 2026, QDate(2026, 2, 20), QDate(2026, 4, 15)}};
    for (const auto& c : casos) {
        const auto [de, ate] = PeriodoMarcacao(c.mes, c.ano);
        EXPECT_EQ(de, c.de) << c.mes;
        EXPECT_EQ(ate, c.ate) << c.mes;
    }
}

TEST_F(PrincipalTest, ContagemDasDeclaracoesDoAno)
{
    // Three declarations that cover both values of each attribute. tipoDeclaracao 0 counts as
    // complete and 1 as simplified; declaracaoRetificadora 1 counts as rectifying and 0 as
    // original. That gives 2 and 1, and 1 and 2.
    const QString indice = raiz.CriarArquivo(
        QStringLiteral("contagem/idDeclaracoes.xml"),
        QByteArrayLiteral("<?xml version=\"1.0\"?><declaracoes>"
                          "<d cpf=\"529.982.247-25\" tipoDeclaracao=\"0\" "
                          "declaracaoRetificadora=\"1\"/>"
                          "<d cpf=\"390.533.447-05\" tipoDeclaracao=\"1\" "
                          "declaracaoRetificadora=\"0\"/>"
                          "<d cpf=\"862.883.667-57\" tipoDeclaracao=\"0\" "
                          "declaracaoRetificadora=\"0\"/></declaracoes>"));
    QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    // In fine-mesh review: one declaration of the year (the status in its other spelling), one
    // of an earlier exercise, which the year's count leaves out.
    ASSERT_TRUE(q.prepare(
        QStringLiteral("UPDATE Contribuinte SET StatusReceita = 'Com Pendência', AnoDeclaracao = ?"
                       " WHERE ContribuinteId = (SELECT MIN(ContribuinteId) FROM Contribuinte)")));
    const TExercicio exercicio = ExercicioJanela2019(tdm.get());
    q.addBindValue(exercicio.Exercicio());
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.prepare(
        QStringLiteral("UPDATE Contribuinte SET StatusReceita = 'Com pendência', AnoDeclaracao = ?"
                       " WHERE ContribuinteId = (SELECT MAX(ContribuinteId) FROM Contribuinte)")));
    // The two updates pick the lowest and the highest id, so the registry must hold at least two
    // taxpayers; with a single one this update would overwrite the first and the count would be 0.
    q.addBindValue(exercicio.ExercicioAnterior(1));
    ASSERT_TRUE(q.exec());
    ASSERT_GE(q.numRowsAffected(), 1);
    // The year counted is the one given, whatever the process model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(exercicio.ExercicioAnterior(2)).Ok());
    const Resultado<TContagemDeclaracoes> c = ContarDeclaracoes(exercicio, indice);
    ASSERT_TRUE(c.Ok()) << c.Erro().toStdString();
    EXPECT_EQ(c.Valor().Quantidade, 3);
    EXPECT_EQ(c.Valor().Completas, 2);
    EXPECT_EQ(c.Valor().Simplificadas, 1);
    EXPECT_EQ(c.Valor().Originais, 2);
    EXPECT_EQ(c.Valor().Retificadoras, 1);
    // This figure comes from the registry and not from the index: the CPFs listed in the file play
    // no part in how the two rows were prepared.
    EXPECT_EQ(c.Valor().MalhaFina, 1);
    // A missing index is an error, not a count of zero.
    EXPECT_FALSE(
        ContarDeclaracoes(exercicio, raiz.Caminho() + QStringLiteral("/nenhum.xml")).Ok());
}

TEST_F(PrincipalTest, ImportacaoDosIndicesAtualEAnterior)
{
    // Looks the name up by CPF. A taxpayer who is not there gives "<nenhum>", which keeps that
    // case apart from one who is there with an empty name.
    const auto nome = [this](const QString& cpf) {
        QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
        q.prepare(QStringLiteral("SELECT Nome FROM Contribuinte WHERE Cpf = ?"));
        q.addBindValue(cpf);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<nenhum>");
    };
    QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Cpf FROM Contribuinte ORDER BY Cpf")) && q.next());
    const QString existente = q.value(0).toString();
    const QString novoAtual = QStringLiteral("39053344705");
    const QString novoAnterior = QStringLiteral("86288366757");
    // Both new CPFs must be absent at first, or finding them afterwards would not show that the
    // import added them.
    ASSERT_EQ(nome(novoAtual), QStringLiteral("<nenhum>"));
    ASSERT_EQ(nome(novoAnterior), QStringLiteral("<nenhum>"));

    const auto indice = [this](const QString& pasta, const QString& elementos) {
        return raiz.CriarArquivo(pasta + QStringLiteral("/idDeclaracoes.xml"),
                                 (QStringLiteral("<?xml version=\"1.0\"?><declaracoes>")
                                  + elementos + QStringLiteral("</declaracoes>"))
                                     .toUtf8());
    };
    // Writes the CPF as the index does, with punctuation: 52998224725 becomes 529.982.247-25. The
    // import has to reduce it to digits to recognise the taxpayer; otherwise it would add a second
    // one.
    const QString cpfPontuado = existente.left(3) + u'.' + existente.mid(3, 3) + u'.'
                                + existente.mid(6, 3) + u'-' + existente.right(2);
    // The previous year's index adds only the CPF the registry lacks.
    const QString anterior = indice(
        QStringLiteral("anterior"),
        QStringLiteral("<d cpf=\"%1\" nome=\"NOME ANTIGO\"/><d cpf=\"%2\" nome=\"ANA ANTERIOR\"/>")
            .arg(cpfPontuado, novoAnterior));
    const QString antes = nome(existente);
    const TExercicio exercicio = ExercicioJanela2019(tdm.get());
    // The last argument tells whether the index is the current one. With false, the taxpayer
    // already registered keeps the name although the file has "NOME ANTIGO", and the missing one
    // is added.
    ASSERT_TRUE(TImportacaoIndices::Importar(exercicio, anterior, false).Ok());
    EXPECT_EQ(nome(existente), antes);
    EXPECT_EQ(nome(novoAnterior), QStringLiteral("ANA ANTERIOR"));
    // The current one renames and adds; an element without digits is skipped.
    const QString atual = indice(
        QStringLiteral("atual"),
        QStringLiteral("<d cpf=\"%1\" nome=\"NOME NOVO\"/><d cpf=\"%2\" nome=\"BIA ATUAL\"/>"
                       "<d cpf=\"abc\" nome=\"SEM CPF\"/>")
            .arg(cpfPontuado, novoAtual));
    ASSERT_TRUE(TImportacaoIndices::Importar(exercicio, atual, true).Ok());
    // With true, the same taxpayer is renamed from the same kind of entry, since the current index
    // prevails over the registry.
    EXPECT_EQ(nome(existente), QStringLiteral("NOME NOVO"));
    EXPECT_EQ(nome(novoAtual), QStringLiteral("BIA ATUAL"));
    EXPECT_EQ(nome(QString()), QStringLiteral("<nenhum>"));

    // A broken index: the message, the failure's step in the log.
    const QString ruim = raiz.CriarArquivo(QStringLiteral("ruim/idDeclaracoes.xml"), "<a><b");
    // The XML breaks off inside a tag. The caller gets one fixed message whatever the parser had
    // to say.
    const ResultadoSimples r = TImportacaoIndices::Importar(exercicio, ruim, true);
    EXPECT_EQ(r.Erro(), TImportacaoIndices::MENSAGEM_FALHA);
}

TEST_F(PrincipalTest, TelaAnteriorResumoAlertaETransmissao)
{
    ASSERT_TRUE(AtualizaEstrutura().Ok());
    ASSERT_TRUE(AtualizaEstrutura2().Ok());
    // First column of the first row as text. A failed query and an empty result both give an empty
    // string, which differs from any count expected below.
    const auto um = [](const QSqlDatabase& banco, const QString& sql) {
        QSqlQuery q(banco);
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    };
    TfrmPrincipal& w = Antiga();
    ASSERT_GT(w.FLista->Quantidade(), 0);
    // The CPF is kept, not the row: sorting and filtering later change which taxpayer stands in
    // row 0.
    const QString cpf = w.FLista->Cpf(0);
    QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    // Inserted while the window is already open, so the summary shows the pending item only after
    // AtualizarLista.
    q.prepare(QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
                             "SELECT 'Informe do banco', ContribuinteId, '2026-01-10' FROM "
                             "Contribuinte WHERE Cpf = ?"));
    q.addBindValue(cpf);
    ASSERT_TRUE(q.exec());

    // The count with its link; two refreshes on one day: one alert.
    const QString antes = w.lblTituloDeclaracao->text();
    for (int i = 0; i < 4; ++i) {
        if (w.lblContagem[size_t(i)]->text() == QStringLiteral("0")) {
            w.ClicarResumo(i);   // inert at 0
            EXPECT_EQ(w.lblTituloDeclaracao->text(), antes);
        }
    }
    // Called twice on purpose. The count of alerts further down must still be 1, so the second
    // refresh has to recognise the alert made by the first.
    w.AtualizarLista();
    w.AtualizarLista();
    // The list sorts by a heading's column, a second click the other way round; the column is
    // what the window keeps.
    QTest::mouseClick(w.lvwContribuintes->header()->viewport(), Qt::LeftButton, {},
                      QPoint(w.lvwContribuintes->header()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(w.FOrdenacao, 0);   // sorted by name on showing (the file's "1")
    EXPECT_TRUE(w.FAscendente);
    w.OrdenarLista(1);
    EXPECT_EQ(w.FOrdenacao, 1);
    EXPECT_TRUE(w.FAscendente);
    const QString primeiro = w.lvwContribuintes->model()->index(0, 1).data().toString();
    // The same column again turns the direction round, while a different column starts ascending.
    // The rows really move: the first value must differ from before, which takes at least two
    // different values in column 1.
    w.OrdenarLista(1);
    EXPECT_FALSE(w.FAscendente);
    EXPECT_NE(w.lvwContribuintes->model()->index(0, 1).data().toString(), primeiro);

    EXPECT_EQ(w.lblContagem[3]->text(), QStringLiteral("1"));
    // A count above 0 is presented as a link; at 0 the entry does nothing, as the loop above
    // checked.
    EXPECT_TRUE(w.lblResumo[3]->font().underline());
    const QSqlDatabase anual = dm().Abrir(EConexao::cn).Valor();
    EXPECT_EQ(um(anual, QStringLiteral("SELECT COUNT(*) FROM Alerta WHERE Titulo = "
                                       "'Pendências em Aberto'")),
              QStringLiteral("1"));
    // Filters the list to the one taxpayer with a pending item. Row 0 is now certainly the CPF
    // kept at the start, and the call to DefinirTransmitida(0) relies on that.
    w.ClicarResumo(3);
    EXPECT_EQ(w.lblTituloDeclaracao->text(), QStringLiteral(" Declarações com pendências ( 1 )"));

    // Marked as transmitted: the status and one telemetry row.
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    w.DefinirTransmitida(0);
    QSqlQuery s(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    s.prepare(QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"));
    s.addBindValue(cpf);
    ASSERT_TRUE(s.exec() && s.next());
    EXPECT_EQ(s.value(0).toString(), QStringLiteral("Transmitida"));
    EXPECT_EQ(um(anual, QStringLiteral("SELECT COUNT(*) FROM Telemetria WHERE Identificador = "
                                       "'Situação RFB'")),
              QStringLiteral("1"));

    // "Simulação" of the list's popup: a unification simulation with the row's taxpayer first;
    // a second one while it is open is refused.
    TDialogosRoteirizados::Padrao().Limpar();
    // Registered with the window already open, which works because the tool is looked up when it
    // is asked for and not when the window is built.
    Registrar(EFerramenta::Simulacao);
    w.SimulacaoDaLista(cpf, QStringLiteral("Fulano"));
    const int pagina = w.PosicaoSlot(TfrmPrincipal::Simul);
    ASSERT_GE(pagina, 0);
    EXPECT_EQ(w.pcPrincipal->tabText(pagina), QStringLiteral("Simulação"));
    ASSERT_TRUE(w.FormSlot(TfrmPrincipal::Simul));
    // The registered form carries the CPF it was opened with as its object name, which is how the
    // test sees that the row's taxpayer was passed on.
    EXPECT_EQ(w.FormSlot(TfrmPrincipal::Simul)->objectName(), cpf);
    w.SimulacaoDaLista(cpf, QStringLiteral("Fulano"));
    ASSERT_FALSE(TDialogosRoteirizados::Padrao().Textos().isEmpty());
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos().last(),
              QStringLiteral("Já existe uma simulação em andamento."));
}

}   // namespace

namespace {

using legado::TfrmPrincipal;

// Second fixture for the same window, for what is opened from it and for the 2019 parts of other
// screens. Not every test calls Antiga: the theme editor makes its own window, and antiga then
// stays null.
class PrincipalAberturasTest : public BasePrincipal
{
protected:
    void TearDown() override
    {
        // Same order as in the fixture above: first the window, then the base it was built on.
        antiga.reset();
        BasePrincipal::TearDown();
    }
    TfrmPrincipal& Antiga()
    {
        legado::TOpcoesPrincipal2019 o;
        o.FTelemetria = false;
        o.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa2019"));
        antiga = std::make_unique<TfrmPrincipal>(ExercicioJanela2019(tdm.get()), o);
        antiga->show();
        QApplication::processEvents();
        TDialogosRoteirizados::Padrao().Limpar();
        return *antiga;
    }
    // Padrao() is the recorder the program's dialogs go through, so answers are scripted and
    // messages read on one shared object. What it holds stays until Limpar, which is why the tests
    // clear it before a step whose whole output they compare.
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    std::unique_ptr<TfrmPrincipal> antiga;
};

// A tool with unsaved work asks before its page or the window closes; "Não" keeps both, "Sim"
// lets them go.
TEST_F(PrincipalAberturasTest, TrabalhoNaoSalvoPerguntaAntesDeFechar)
{
    // The second argument makes the registered form report unsaved work.
    Registrar(EFerramenta::Emails, true);
    TfrmPrincipal& w = Antiga();
    w.tvwMenuClick(1);
    const int abas = w.pcPrincipal->count();
    ASSERT_NE(w.FormSlot(TfrmPrincipal::Email), nullptr);
    const QString pergunta = QStringLiteral("Existem alterações não salvas em \"Dados dos "
                                            "Contribuintes\". Deseja fechar mesmo assim?");
    // Two ways of closing that must ask the same question. The lambdas look the page's position up
    // when they run, and both can act on one window because "Não" leaves everything in place.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"fechar a aba", [&] { w.pcPrincipalClosePage(w.PosicaoSlot(TfrmPrincipal::Email)); }},
        {"fechar a janela", [&] { w.close(); }},
    };
    for (const auto& [nome, acao] : casos) {
        SCOPED_TRACE(nome);
        dialogos().Limpar();
        dialogos().Responder(RespostaDialogo::Nao);
        acao();
        // Exactly one question per attempt. Closing the window must not ask once for the page and
        // once more for itself.
        ASSERT_EQ(dialogos().Pedidos().size(), 1);
        EXPECT_EQ(dialogos().Pedidos().constFirst().texto, pergunta);
        EXPECT_EQ(dialogos().Pedidos().constFirst().tipo, TipoDialogo::Pergunta);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pcPrincipal->count(), abas);
        EXPECT_NE(w.FormSlot(TfrmPrincipal::Email), nullptr);
    }
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    // The window is closed but not deleted, since antiga still owns it. That is why its visibility
    // and its slot can still be read on the next lines.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.FormSlot(TfrmPrincipal::Email), nullptr);
}

// "Separação de Declarações" takes the current window's steps: the holder's stored
// one-dependant separation opens with its id and its dependant.
TEST_F(PrincipalAberturasTest, SeparacaoGuardadaAbreComSeusDependentes)
{
    MontarServicosFiscor(servicos);
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    servicos.RestaurarBaseDoTeste();
    ASSERT_TRUE(AtualizaEstrutura().Ok());
    ASSERT_TRUE(AtualizaEstrutura2().Ok());
    // Fetched after the services have been installed, so the separation is stored through the
    // hooks then in force. It must also be stored before the window looks for it.
    const auto g = servicos.Obter<TGanchosPrincipal>();
    ASSERT_TRUE(g);
    const int id = GuardarSeparacaoDeUmDependente(*g);
    ASSERT_GT(id, 0);
    TfrmPrincipal& w = Antiga();
    const int abas = w.pcPrincipal->count();
    w.tvwMenuClick(14);
    ASSERT_EQ(w.pcPrincipal->count(), abas + 1) << dialogos().Textos().join(u'|').toStdString();
    EXPECT_EQ(w.pcPrincipal->tabText(w.pcPrincipal->currentIndex()),
              QStringLiteral("Simulação da Separação"));
    QWidget* aba = w.pcPrincipal->currentWidget();
    auto* tela = qobject_cast<TfrmSimulacaoSeparacao*>(aba);
    // The page may be the form itself or a container around it, so both are tried.
    if (!tela)
        tela = aba->findChild<TfrmSimulacaoSeparacao*>();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->FSeparacaoId, id);
    ASSERT_EQ(tela->vtDependente.size(), 1);
    // The dependant's CPF comes with punctuation here, unlike the bare digits used for workspaces.
    EXPECT_EQ(tela->vtDependente.first().Cpf, QStringLiteral("529.982.247-25"));

    // A second request while it is open says so and opens nothing.
    dialogos().Limpar();
    w.tvwMenuClick(14);
    // The complete list is compared, so the refusal is the one thing said.
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Já existe uma simulação em andamento.")});
    EXPECT_EQ(w.pcPrincipal->count(), abas + 1);
}

// The spouse's declaration opens a workspace captioned with the CPF and the registry's name;
// asked again, the open page is only brought forward, without a message.
TEST_F(PrincipalAberturasTest, DeclaracaoDoConjugeComONomeESemAviso)
{
    Registrar(EFerramenta::AnaliseCaixa);
    TfrmPrincipal& w = Antiga();
    const QString cpf = DadosDemonstracao::Cpfs().at(1);
    // The caption is expected to carry the name the registry has for the window's exercise. An
    // empty one would make the comparison weaker, hence the assertion.
    const QString nome = TfrmAnalise::getNomeContribuinte(w.Exercicio(), cpf);
    ASSERT_FALSE(nome.isEmpty());
    w.AbreDeclaracaoConjuge(cpf, DadosDemonstracao::Cpfs().at(0));
    const int posicao = w.PosicaoSlot(TfrmPrincipal::AnC);
    ASSERT_GT(posicao, 0);
    EXPECT_EQ(w.pcPrincipal->tabText(posicao), cpf + QLatin1Char('-') + nome);
    // Back to the home page first, otherwise the spouse's page would be in front already and the
    // second request would have nothing to show.
    w.pcPrincipal->setCurrentIndex(0);
    w.AbreDeclaracaoConjuge(cpf, DadosDemonstracao::Cpfs().at(0));
    EXPECT_EQ(w.pcPrincipal->currentIndex(), posicao);
    // AbrirAreaTrabalho reports a workspace that is already open; this route activates it
    // silently. The second slot staying empty shows that no duplicate was made.
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_EQ(w.PosicaoSlot(TfrmPrincipal::AnC1), -1);
}

// "Acesso Remoto": after "Sim", a verified support program already in the program folder's
// "Temp" is started and the use recorded; without the download's settings the user is told why
// and nothing starts.
TEST_F(PrincipalAberturasTest, AcessoRemotoIniciaOProgramaConferido)
{
    TfrmPrincipal& w = Antiga();
    const QString chave = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\SuporteRemoto");
    dialogos().Responder(RespostaDialogo::Sim);
    // First run with nothing configured: the question is answered with yes, and the user still
    // gets the reason and no program is started.
    w.AcessoRemoto();
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Endereço não configurado neste computador."));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());

    const QByteArray programa = "programa de suporte";
    // The folder is the one Antiga passes as FPastaPrograma, so the window finds the file where it
    // would have put a download.
    const QString exe =
        raiz.CriarArquivo(QStringLiteral("programa2019/Temp/TeamViewerQS.exe"), programa);
    ConfiguracoesMaquina().Gravar(chave, QStringLiteral("Endereco"),
                                  QStringLiteral("https://suporte.exemplo.com.br/qs.exe"));
    // The hash is computed from the same bytes that were just written, so the file in "Temp"
    // matches the setting.
    ConfiguracoesMaquina().Gravar(
        chave, QStringLiteral("Sha256"),
        QString::fromLatin1(
            QCryptographicHash::hash(programa, QCryptographicHash::Sha256).toHex()));
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    w.AcessoRemoto();
    EXPECT_EQ(dialogos().Pedidos().constFirst().texto,
              QStringLiteral("Suporte solicitou Acesso Remoto?"));
    // Abertos records what would have been started, so the few bytes of text are not run. The path
    // is normalised before comparing, as the window reports it in cleaned form.
    EXPECT_EQ(dialogos().Abertos(), QStringList{QDir::cleanPath(exe)});
}

// The colour-scheme editor of the 2019 program shows the main window as its general sample,
// disabled, with the "Tela Atual" summary and the inactive portal panel.
TEST_F(PrincipalAberturasTest, EditorDeTemasMostraAJanelaComoAmostra)
{
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    TfrmPersonalizacao editor(ExercicioJanela2019(tdm.get()));
    editor.show();
    QApplication::processEvents();
    // The editor builds this window itself. The cast shows that the sample is the 2019 one, and
    // frmTemp remains null beside it.
    auto* amostra = qobject_cast<TfrmPrincipal*>(editor.frmPrincipal);
    ASSERT_NE(amostra, nullptr);
    EXPECT_EQ(editor.frmTemp, nullptr);
    EXPECT_EQ(editor.pcAmostras->tabText(0), QStringLiteral("Ambiente geral"));
    EXPECT_FALSE(editor.pcAmostras->widget(0)->isEnabled());
    // isVisibleTo asks whether the sample would be seen if its page were, so the answer does not
    // depend on which tab of the editor is in front.
    EXPECT_TRUE(amostra->isVisibleTo(editor.pcAmostras->widget(0)));
    ASSERT_NE(amostra->pnlPortal, nullptr);
    EXPECT_FALSE(amostra->pnlPortal->isEnabled());
    EXPECT_EQ(amostra->lblResDecSaldoNegativo->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    CapturarTela(editor, QStringLiteral("TfrmPersonalizacao-2019"));
}

// "Tela Atual": each count of the declaration summary is the number of rows its link lists in
// the home panel, over a fixture with every status; "Não iniciadas" counts by the same status
// rule; the overdue label counts the overdue items and lists their taxpayers. The portal panel
// is inactive.
TEST_F(PrincipalAberturasTest, TelaAtualResumoContaOQueCadaLigacaoLista)
{
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    const QStringList cpfs = DadosDemonstracao::Cpfs();
    ASSERT_GE(cpfs.size(), 5);
    const QString adm = BancoAdm();
    // The demo's own pending items and analyses are removed and all taxpayers set to one neutral
    // state, so each count below comes from the five cases alone.
    Executar(adm, QStringLiteral("DELETE FROM Pendencia"));
    Executar(adm, QStringLiteral("DELETE FROM AnaliseCaixa"));
    Executar(adm,
             QStringLiteral("UPDATE Contribuinte SET AnoExercicio = AnoDeclaracao,"
                            " SaldoNegativo = 0, Fechado = 0, StatusReceita = ?"),
             {QStringLiteral("Transmitida")});
    struct TCaso
    {
        int fechado;
        QString resultado;   // the cash-analysis result; empty: none
        int saldoNegativo;
        QString situacao;
    };
    // 0 not started with two overdue open items and a delivered one; 1 in progress with a
    // negative balance and an open item not yet due; 2 finished, in the fine mesh; 3 closed
    // without an analysis (not started); 4 in progress with a negative cash result.
    const TCaso casos[] = {{0, {}, 0, QStringLiteral("Transmitida")},
                           {0, QStringLiteral("1500.25"), 1, QStringLiteral("Transmitida")},
                           {1, QStringLiteral("800"), 0, QStringLiteral("Com pendência")},
                           {1, {}, 0, QStringLiteral("Transmitida")},
                           {0, QStringLiteral("-300"), 0, QStringLiteral("Transmitida")}};
    for (int i = 0; i < 5; ++i) {
        const TCaso& c = casos[i];
        Executar(adm,
                 QStringLiteral("UPDATE Contribuinte SET Fechado = ?, SaldoNegativo = ?,"
                                " StatusReceita = ? WHERE Cpf = ?"),
                 {c.fechado, c.saldoNegativo, c.situacao, cpfs.at(i)});
        // An empty result inserts no analysis row at all, which is what "not started" rests on; a
        // result of 0 would be a different case.
        if (!c.resultado.isEmpty())
            Executar(adm,
                     QStringLiteral(
                         "INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa,"
                         " ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital,"
                         " ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal)"
                         " SELECT ContribuinteId, AnoExercicio, ?, 0, 0, 0, 0, 0 FROM Contribuinte"
                         " WHERE Cpf = ?"),
                     {c.resultado, cpfs.at(i)});
    }
    // Adds one item for the taxpayer at index i. An item not yet delivered gets a real NULL in
    // Entrega, through a null QVariant of string type, because an empty string would be a value.
    const auto pendencia = [&](int i, const char* alvo, bool entregue) {
        Executar(
            adm,
            QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo,"
                           " Entrega) SELECT 'Informe', ContribuinteId, ?, ? FROM Contribuinte"
                           " WHERE Cpf = ?"),
            {QString::fromLatin1(alvo),
             entregue ? QVariant(QStringLiteral("2020-02-01 00:00:00"))
                      : QVariant(QMetaType(QMetaType::QString)),
             cpfs.at(i)});
    };
    // Dates far in the past and in the distant future keep the overdue items overdue and the open
    // one not yet due, whatever day the test runs.
    pendencia(0, "2020-01-10 00:00:00", false);
    pendencia(0, "2020-01-20 00:00:00", false);
    pendencia(0, "2020-01-05 00:00:00", true);
    pendencia(1, "2099-12-31 00:00:00", false);

    TfrmPrincipal& w = Antiga();
    w.pgcMeuPainel->setCurrentIndex(1);
    QApplication::processEvents();
    auto* painel = w.findChild<TfrmMOMeuPainel*>();
    ASSERT_NE(painel, nullptr);
    ASSERT_EQ(painel->Modelo()->rowCount(), 5) << "the demo's five taxpayers";
    EXPECT_FALSE(w.pnlPortal->isEnabled());
    EXPECT_EQ(w.pnlPortal->findChild<QLabel*>(QStringLiteral("lblPendenciasRecebidas"))->toolTip(),
              QStringLiteral("Novidades para as próximas versões, aguarde."));

    // Collects the CPFs of the rows shown, sorted, so the comparisons do not depend on the grid's
    // order. The lambda de builds the expected list for given case indices in the same way.
    const auto nomes = [painel] {
        QStringList r;
        for (int i = 0; i < painel->Modelo()->rowCount(); ++i)
            r << painel->Modelo()->Cpf(i);
        r.sort();
        return r;
    };
    const auto de = [&cpfs](std::initializer_list<int> indices) {
        QStringList r;
        for (int i : indices)
            r << cpfs.at(i);
        r.sort();
        return r;
    };
    // Negative balance lists case 1 but not case 4, whose negative figure is the cash result.
    // Pending counts taxpayers, 0 and 1, and ignores the delivered item. Overdue counts items,
    // two, both of taxpayer 0. In progress are 1 and 4, which have an analysis and are not closed;
    // finished is 2.
    const struct
    {
        QLabel* rotulo;
        QString texto;
        QStringList lista;
    } ligacoes[] = {
        {w.lblResDecSaldoNegativo, QStringLiteral("1"), de({1})},
        {w.lblResDecPendencia, QStringLiteral("2"), de({0, 1})},
        {w.lblResDecPendVenc, QStringLiteral("2 vencidas"), de({0})},
        {w.lblResDecAndamento, QStringLiteral("2"), de({1, 4})},
        {w.lblResDecFinalizada, QStringLiteral("1"), de({2})},
        {w.lblResDecmalhaFina, QStringLiteral("1"), de({2})},
    };
    // Cases 0 and 3. Case 3 is marked closed, but without an analysis it still counts as not
    // started.
    EXPECT_EQ(w.lblResDecNaoIniciada->text(), QStringLiteral("2"));
    EXPECT_TRUE(w.lblResDecPendVenc->isVisibleTo(&w));
    for (const auto& l : ligacoes) {
        EXPECT_EQ(l.rotulo->text(), l.texto) << l.rotulo->objectName().toStdString();
        // A group chosen in the panel does not narrow the summary's list.
        painel->cbxGrupos->setCurrentIndex(1);
        dialogos().Limpar();
        QTest::mouseClick(l.rotulo, Qt::LeftButton);
        EXPECT_EQ(nomes(), l.lista) << l.rotulo->objectName().toStdString();
        // The overdue label is left out because it counts items: it says 2 and lists one taxpayer.
        if (l.rotulo != w.lblResDecPendVenc) {
            // The count is the number of rows listed.
            EXPECT_EQ(QString::number(painel->Modelo()->rowCount()), l.texto)
                << l.rotulo->objectName().toStdString();
        }
        EXPECT_TRUE(dialogos().Textos().isEmpty()) << dialogos().Textos().join(u'|').toStdString();
    }
    // The panel's own buttons list by the same status rule as the summary.
    QTest::mouseClick(painel->btnNaoIniciadas, Qt::LeftButton);
    // The same two cases that make up the "2" of the summary's label.
    EXPECT_EQ(nomes(), de({0, 3}));
    QTest::mouseClick(painel->btnFinalizadas, Qt::LeftButton);
    EXPECT_EQ(nomes(), de({2}));
    EXPECT_EQ(painel->btnFinalizadas->text(), QStringLiteral("1\nFinalizadas"));
    EXPECT_EQ(painel->btnEmAndamento->text(), QStringLiteral("2\nEm Andamento"));
    // The full list is restored so that the captured picture does not show a filtered grid.
    QTest::mouseClick(painel->btnTodas, Qt::LeftButton);
    CapturarTela(w, QStringLiteral("TfrmPrincipal-2019-tela-atual"));
}

// "Tela Atual": the grid's "Simulação" opens the unification simulation of the row's taxpayer
// as the window's own list does; a second one while it is open says so.
TEST_F(PrincipalAberturasTest, TelaAtualSimulacaoPeloMenuDaGrade)
{
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    // The registered form names itself after the CPF it receives, which the test looks for further
    // down.
    Registrar(EFerramenta::Simulacao);
    TfrmPrincipal& w = Antiga();
    w.pgcMeuPainel->setCurrentIndex(1);
    QApplication::processEvents();
    auto* painel = w.findChild<TfrmMOMeuPainel*>();
    ASSERT_NE(painel, nullptr);
    ASSERT_NE(painel->actSimulacao, nullptr);
    // The order of the grid's actions is the order of its context menu, so first and last are
    // checked by position.
    const QList<QAction*> menu = painel->grdContribuintes->actions();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.first(), painel->actSimulacao);
    EXPECT_EQ(menu.first()->text(), QStringLiteral("Simulação"));
    EXPECT_EQ(menu.last()->text(), QStringLiteral("Definir a Declaração como Transmitida"));

    // No row chosen: nothing opens.
    painel->grdContribuintes->setCurrentIndex({});
    // An invalid current index means no row is chosen. The action may still be triggered then, and
    // has to do nothing.
    const int abas = w.pcPrincipal->count();
    painel->actSimulacao->trigger();
    EXPECT_EQ(w.pcPrincipal->count(), abas);

    QAbstractItemModel* m = painel->grdContribuintes->model();
    ASSERT_GT(m->rowCount(), 0);
    // The CPF is read from the row before opening, and the current index is then set to that row,
    // since the action works on the current row.
    const QModelIndex linha = m->index(0, TModeloPainel::C19_CPF);
    const QString cpf = linha.data().toString();
    const QString nome = linha.siblingAtColumn(TModeloPainel::C19_NOME).data().toString();
    ASSERT_FALSE(cpf.isEmpty());
    painel->grdContribuintes->setCurrentIndex(linha);
    painel->actSimulacao->trigger();
    ASSERT_EQ(w.pcPrincipal->count(), abas + 1) << dialogos().Textos().join(u'|').toStdString();
    EXPECT_EQ(w.pcPrincipal->tabText(w.pcPrincipal->currentIndex()), QStringLiteral("Simulação"));
    QWidget* aba = w.pcPrincipal->currentWidget();
    // The CPF is looked for on the page and among its children, because the form may sit inside a
    // container.
    EXPECT_TRUE(aba->objectName() == cpf || aba->findChild<QWidget*>(cpf))
        << aba->objectName().toStdString();
    EXPECT_FALSE(nome.isEmpty());

    dialogos().Limpar();
    painel->actSimulacao->trigger();
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Já existe uma simulação em andamento.")});
    EXPECT_EQ(w.pcPrincipal->count(), abas + 1);
}

// A click in the home grid while the last refresh found no tax program of the year warns.
TEST_F(PrincipalAberturasTest, CliqueNaGradeSemIrpfDoAnoAvisa)
{
    const TAnoTrabalho trabalho = ExercicioJanela2019(tdm.get()).AnoTrabalho();
    const QString programa = DIR_IRPF(trabalho, trabalho.Exercicio.toInt());
    // Both removals come before the window is built. Its refresh on showing is what finds the
    // program missing, and the click reports the outcome of that refresh.
    QFile::remove(TIndiceDeclaracoes::CaminhoIndice(programa));
    QDir(programa).removeRecursively();
    TfrmPrincipal& w = Antiga();
    auto* painel = w.findChild<TfrmMOMeuPainel*>();
    ASSERT_NE(painel, nullptr);
    // Without a position the click falls in the middle of the viewport. Which row is there, if
    // any, is of no matter to the warning.
    QTest::mouseClick(painel->grdContribuintes->viewport(), Qt::LeftButton);
    EXPECT_TRUE(dialogos().Textos().contains(
        QStringLiteral("Não foi localizada a instalação do IRPF!\".")));
}

}   // namespace
