// The 2019 main window's taxpayer list by group (the title bar's images and the popup's entry),
// what its popup offers for the selected taxpayer, the profile menu (its windows and pages, the
// hidden "Personalização") and Alt+M.

#include "BasePrincipal2019.h"
#include "CapturaTela.h"

#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/AtualizacaoBanco.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <legacy/InstalarLegado.h>
#include <office/telas/TfrmSmtpConfig.h>
#include <platform/ConfiguracoesMaquina.h>
#include <preparation/telas/TfrmPreparacao.h>
#include <registry/BancoRegistro.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

using legado::TfrmPrincipal;

// The tests change the register behind the window's back and then act as a user on the window,
// reading its models and actions to see the effect.
class PrincipalListaTest : public BasePrincipal2019
{
protected:
    // Writes straight to the register, so an open window keeps its old rows until AtualizarLista
    // or the refresh image makes it read again.
    bool Executar(const QString& sql)
    {
        QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
        return q.exec(sql);
    }

    // The headings of the grouped list, in order.
    static QStringList Cabecalhos(const TfrmPrincipal& w)
    {
        QStringList r;
        // Walks only the top level. That gives headings while the list is grouped; on a flat list
        // it would give the first column of the taxpayers.
        const QAbstractItemModel* m = w.lvwContribuintes->model();
        for (int g = 0; g < m->rowCount(); ++g)
            r << m->index(g, 0).data().toString();
        return r;
    }

    // Returns null when no button has that name, so callers assert on it before use.
    static QToolButton* Imagem(const TfrmPrincipal& w, const char* nome)
    {
        return w.findChild<QToolButton*>(QString::fromLatin1(nome));
    }
};

TEST_F(PrincipalListaTest, ListaAgrupadaPelosGruposDoCadastro)
{
    // Two groups with taxpayers, in the register's order (not the alphabet's), and one without.
    ASSERT_TRUE(Executar(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES "
                                        "(7, 'Zeta Família'), (8, 'Alfa Sócios'), (9, 'Beta')")));
    TfrmPrincipal& w = Antiga();
    // Two taxpayers go into groups below, so at least two remain for the heading of those without
    // a group.
    ASSERT_GE(w.FLista->Quantidade(), 4);
    // The CPFs are kept by value because row numbers may point to other taxpayers once the list is
    // read again.
    const QString zeta = w.FLista->Cpf(0);
    const QString alfa = w.FLista->Cpf(1);
    ASSERT_TRUE(Executar(
        QStringLiteral("UPDATE Contribuinte SET GrupoId = 7 WHERE Cpf = '%1'").arg(zeta)));
    ASSERT_TRUE(Executar(
        QStringLiteral("UPDATE Contribuinte SET GrupoId = 8 WHERE Cpf = '%1'").arg(alfa)));
    w.AtualizarLista();
    // Counts on the fixture having no other taxpayer in a group. With 5 in the list, the heading
    // must read "Sem grupo definido (3)".
    const int semGrupo = w.FLista->Quantidade() - 2;

    // The title bar's three images and their hints.
    QToolButton* agrupar = Imagem(w, "imgAgrupar");
    QToolButton* desagrupar = Imagem(w, "imgDesagrupar");
    QToolButton* atualizar = Imagem(w, "imgAtualizar");
    ASSERT_TRUE(agrupar && desagrupar && atualizar);
    EXPECT_EQ(agrupar->toolTip(), QStringLiteral("Agrupar relação de contribuintes."));
    EXPECT_EQ(desagrupar->toolTip(), QStringLiteral("Desagrupar relação de contribuintes."));
    EXPECT_EQ(atualizar->toolTip(),
              QStringLiteral("Atualizar relação de declarações removendo qualquer filtro "
                             "aplicado."));
    EXPECT_TRUE(agrupar->isVisible() && desagrupar->isVisible());
    EXPECT_EQ(w.mniAgruparContribuintes->text(), QStringLiteral("Agrupar contribuintes"));

    QTest::mouseClick(agrupar, Qt::LeftButton);
    ASSERT_TRUE(w.ListaAgrupada());
    EXPECT_EQ(w.lvwContribuintes->model(), w.FGruposLista);
    // Those without a group come first, then the groups by register order: 7 (Zeta) before 8
    // (Alfa). Beta has no taxpayer yet and gets no heading.
    EXPECT_EQ(Cabecalhos(w), (QStringList{QStringLiteral("Sem grupo definido (%1)").arg(semGrupo),
                                          QStringLiteral("Zeta Família (1)"),
                                          QStringLiteral("Alfa Sócios (1)")}));
    EXPECT_EQ(w.mniAgruparContribuintes->text(), QStringLiteral("&Desagrupar contribuintes"));
    // Every group open, its taxpayer under its heading.
    const QAbstractItemModel* m = w.lvwContribuintes->model();
    for (int g = 0; g < m->rowCount(); ++g)
        EXPECT_TRUE(w.lvwContribuintes->isExpanded(m->index(g, 0))) << g;
    // The first child of the second heading. Grouping puts an extra column in front for the
    // headings, so the CPF is found in column 1 here, not in column 0 as on the flat list.
    const QModelIndex zetaLinha = m->index(0, 1, m->index(1, 0));
    EXPECT_EQ(zetaLinha.data().toString(), zeta);
    EXPECT_EQ(w.LinhaLista(m->index(1, 0)), -1);   // a heading is no taxpayer
    EXPECT_EQ(w.FLista->Cpf(w.LinhaLista(zetaLinha)), zeta);
    w.lvwContribuintes->setCurrentIndex(zetaLinha);
    CapturarTela(w, QStringLiteral("TfrmPrincipal-2019-agrupado"));

    // A double click on a heading opens nothing; on a taxpayer, the workspace of that CPF.
    Registrar(EFerramenta::AnaliseCaixa);
    // The signal is emitted directly, which runs the window's handler without depending on the
    // timing of a real double click.
    emit w.lvwContribuintes->doubleClicked(m->index(1, 0));
    EXPECT_EQ(Abas(w).size(), 1);
    emit w.lvwContribuintes->doubleClicked(zetaLinha);
    ASSERT_EQ(Abas(w).size(), 2);
    EXPECT_TRUE(Abas(w).last().startsWith(zeta + u'-'));

    // A heading's click sorts by the column under it; the groups stay open.
    QHeaderView* cabecalho = w.lvwContribuintes->header();
    // The header receives the mouse on its viewport, and 5 pixels past the start of section 2
    // avoids the handle between two sections.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(2) + 5, 5));
    // Section 2 of the grouped view is column 1 of the list, because of the extra heading column;
    // the stored order uses the list's own number.
    EXPECT_EQ(w.FOrdenacao, 1);
    EXPECT_EQ(cabecalho->sortIndicatorSection(), 2);
    EXPECT_TRUE(w.lvwContribuintes->isExpanded(w.lvwContribuintes->model()->index(0, 0)));

    // The refresh keeps the grouping and reads the register again.
    ASSERT_TRUE(Executar(
        QStringLiteral("UPDATE Contribuinte SET GrupoId = 9 WHERE Cpf = '%1'").arg(alfa)));
    QTest::mouseClick(atualizar, Qt::LeftButton);
    ASSERT_TRUE(w.ListaAgrupada());
    // Moving the taxpayer from group 8 to 9 empties Alfa, whose heading goes away, and gives Beta
    // its first one.
    EXPECT_EQ(Cabecalhos(w),
              (QStringList{QStringLiteral("Sem grupo definido (%1)").arg(semGrupo),
                           QStringLiteral("Zeta Família (1)"), QStringLiteral("Beta (1)")}));
    // Beta's heading did not exist before the refresh, so this shows that new groups are opened as
    // well, not just those that were already open.
    EXPECT_TRUE(w.lvwContribuintes->isExpanded(w.lvwContribuintes->model()->index(2, 0)));

    // The popup's entry toggles back; the ungroup image on a flat list changes nothing.
    w.mniAgruparContribuintes->trigger();
    EXPECT_FALSE(w.ListaAgrupada());
    // Ungrouping puts the sorted flat model back into the view; indexes taken from the grouped
    // model can't be used on it.
    EXPECT_EQ(w.lvwContribuintes->model(), w.FOrdenada);
    EXPECT_EQ(w.mniAgruparContribuintes->text(), QStringLiteral("&Agrupar contribuintes"));
    QTest::mouseClick(desagrupar, Qt::LeftButton);
    EXPECT_EQ(w.lvwContribuintes->model(), w.FOrdenada);
    w.mniAgruparContribuintes->trigger();
    EXPECT_TRUE(w.ListaAgrupada());
    QTest::mouseClick(desagrupar, Qt::LeftButton);
    EXPECT_FALSE(w.ListaAgrupada());
    EXPECT_EQ(w.lvwContribuintes->model()->rowCount(), w.FLista->Quantidade());
}

TEST_F(PrincipalListaTest, PopupDaListaSegueOContribuinteSelecionado)
{
    TfrmPrincipal& w = Antiga();
    ASSERT_GE(w.FLista->Quantidade(), 2);
    const QString transmitida = w.FLista->Cpf(0);
    // Every taxpayer gets the same status first and one is changed afterwards, so the result does
    // not hang on what the fixture's data held.
    ASSERT_TRUE(
        Executar(QStringLiteral("UPDATE Contribuinte SET StatusReceita = 'Não transmitida'")));
    ASSERT_TRUE(Executar(
        QStringLiteral("UPDATE Contribuinte SET StatusReceita = 'Transmitida' WHERE Cpf = '%1'")
            .arg(transmitida)));
    w.AtualizarLista();
    EXPECT_FALSE(w.mniSimulacao->isEnabled());   // until a taxpayer is clicked

    // Searches the flat list by the CPF in column 0 and returns column 1 of that row, or an
    // invalid index when the CPF is not there.
    const auto linhaDe = [&w](const QString& cpf) {
        const QAbstractItemModel* m = w.lvwContribuintes->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() == cpf)
                return m->index(i, 1);
        return QModelIndex();
    };
    const auto clicar = [&w](const QModelIndex& i) {
        // The click goes to the viewport because visualRect is given in its coordinates.
        QTest::mouseClick(w.lvwContribuintes->viewport(), Qt::LeftButton, {},
                          w.lvwContribuintes->visualRect(i).center());
    };
    const QModelIndex marcada = linhaDe(transmitida);
    ASSERT_TRUE(marcada.isValid());
    clicar(marcada);
    EXPECT_TRUE(w.mniSimulacao->isEnabled());
    EXPECT_FALSE(w.mniDefinirTransmitida->isEnabled());
    // The popup opens over the list without the entry for a transmitted declaration.
    bool aberto = false;
    // sendEvent below does not return while the popup is open. The timer fires inside the popup's
    // own event loop, notes that it is visible and closes it; without the close the test would
    // hang there.
    QTimer::singleShot(0, &w, [&w, &aberto] {
        aberto = w.popupdec->isVisible();
        w.popupdec->close();
    });
    const QPoint ponto = w.lvwContribuintes->visualRect(marcada).center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, ponto,
                           w.lvwContribuintes->viewport()->mapToGlobal(ponto));
    QApplication::sendEvent(w.lvwContribuintes->viewport(), &menu);
    EXPECT_TRUE(aberto);
    // On an action, isVisible tells whether the entry would be shown in its menu, so it can be
    // checked with the popup already closed.
    EXPECT_FALSE(w.mniDefinirTransmitida->isVisible());
    EXPECT_FALSE(w.mniSeparadorTransmitida->isVisible());

    const QModelIndex outra = linhaDe(w.FLista->Cpf(1));
    ASSERT_TRUE(outra.isValid());
    // Another click soon after would be a double click: the second one goes by the signal.
    w.lvwContribuintes->setCurrentIndex(outra);
    emit w.lvwContribuintes->clicked(outra);
    // Prepares the entries without opening the popup, so no timer is needed to close it.
    w.PrepararPopupLista();
    EXPECT_TRUE(w.mniDefinirTransmitida->isVisible());
    EXPECT_TRUE(w.mniDefinirTransmitida->isEnabled());
    EXPECT_TRUE(w.mniSeparadorTransmitida->isVisible());

    // The popup's "Simulação" takes the selected taxpayer.
    Registrar(EFerramenta::Simulacao);
    w.mniSimulacao->trigger();
    ASSERT_TRUE(w.FormSlot(TfrmPrincipal::Simul));
    // The tool's form is named after its taxpayer. The second CPF shows that it took the current
    // selection and not the transmitted one clicked first.
    EXPECT_EQ(w.FormSlot(TfrmPrincipal::Simul)->objectName(), w.FLista->Cpf(1));
}

// A tool form that counts how often it is shown.
class TFormContado : public QWidget
{
public:
    // Keeps a reference to the caller's counter, so the counter must live longer than the form.
    TFormContado(QWidget* pai, int& exibicoes) : QWidget(pai), FExibicoes(exibicoes) {}

protected:
    // Counts each show event, so hiding the form and showing it again adds one, although the form
    // is not created anew.
    void showEvent(QShowEvent*) override { ++FExibicoes; }

private:
    int& FExibicoes;
};

TEST_F(PrincipalListaTest, PersonalizacaoOcultaReexibeAsFerramentas)
{
    int exibicoes = 0;
    ganchos->RegistrarFerramenta(EFerramenta::Emails, [&exibicoes](const TContextoFerramenta& c) {
        return new TFormContado(c.FPai, exibicoes);
    });
    // The settings form: its tab, and a logo chosen there.
    const QString logo = raiz.Caminho() + QStringLiteral("/logo.png");
    QPixmap figura(40, 20);
    figura.fill(Qt::darkBlue);
    // A real picture is written because the test later checks that the window managed to load it.
    ASSERT_TRUE(figura.save(logo));
    QList<int> abas;
    // Acts as the user would in the settings window: notes which tab was asked for and saves a new
    // logo before returning to the main window.
    ganchos->FParametrosSistema = [this, &abas, logo](QWidget*, int opcao) {
        abas << opcao;
        TParametros p(ExercicioJanela2019(tdm.get()));
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FArquivoLogo = logo;
        ASSERT_TRUE(p.Salvar().Ok());
    };
    TfrmPrincipal& w = Antiga();
    ASSERT_TRUE(w.mniPersonalizacao);
    EXPECT_FALSE(w.mniPersonalizacao->isVisible());
    EXPECT_EQ(w.pmPerfil->actions().first(), w.mniPersonalizacao);
    // Opens the e-mail tool, which brings the form on screen for the first time and moves the
    // window to page 1.
    w.tvwMenuClick(1);
    const int antes = exibicoes;
    ASSERT_GE(antes, 1);
    ASSERT_EQ(w.pcPrincipal->currentIndex(), 1);
    EXPECT_TRUE(w.imgLogo->pixmap().isNull());

    // The entry is hidden from the user, but its action can still be triggered from code.
    w.mniPersonalizacao->trigger();
    EXPECT_EQ(abas, QList<int>{0});
    EXPECT_FALSE(w.imgLogo->pixmap().isNull());
    // Exactly one more show: the open tool was shown again once. The next check adds that the
    // window ends on page 0, not on the tool's page.
    EXPECT_EQ(exibicoes, antes + 1);
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 0);
    // An override cursor left behind would keep the whole application showing it after the work is
    // done.
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().isEmpty());
}

TEST_F(PrincipalListaTest, DadosDaEmpresaRelidosPeloKitDePreparacao)
{
    ganchos->RegistrarFerramenta(EFerramenta::Preparacao, [](const TContextoFerramenta& c) {
        return new TfrmPreparacao(c.FExercicio, c.FPai);
    });
    QList<int> abas;
    ganchos->FParametrosSistema = [this, &abas](QWidget*, int opcao) {
        abas << opcao;
        TParametros p(ExercicioJanela2019(tdm.get()));
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        // The option number goes into the name, so a label reading "RENOMEADO 2" tells which run
        // of the settings it was read after.
        p.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO RENOMEADO %1").arg(opcao);
        ASSERT_TRUE(p.Salvar().Ok());
    };
    TfrmPrincipal& w = Antiga();
    w.tvwMenuClick(4);
    auto* kit = qobject_cast<TfrmPreparacao*>(w.FormSlot(TfrmPrincipal::Prep));
    ASSERT_TRUE(kit);
    const auto entrada = [&w](const QString& texto) {
        for (QAction* a : w.pmPerfil->actions())
            if (a->text() == texto)
                return a;
        // The cast gives both returns of the lambda the same type, QAction*, without which its
        // return type could not be deduced.
        return static_cast<QAction*>(nullptr);
    };
    // The cash-analysis parameters leave the kit's copy alone; the office's data do not.
    entrada(QStringLiteral("Parâmetros para Análise de Caixa"))->trigger();
    // The main window reads the office's name again after either entry; the kit, checked next,
    // does so only for "Dados da Empresa".
    EXPECT_EQ(w.lblEscritorio->text(), QStringLiteral("ESCRITÓRIO RENOMEADO 2"));
    EXPECT_NE(kit->Parametros().FEscritorio.FNome, QStringLiteral("ESCRITÓRIO RENOMEADO 2"));
    entrada(QStringLiteral("Dados da Empresa"))->trigger();
    EXPECT_EQ(abas, (QList<int>{2, 1}));
    EXPECT_EQ(kit->Parametros().FEscritorio.FNome, QStringLiteral("ESCRITÓRIO RENOMEADO 1"));
    EXPECT_EQ(w.lblEscritorio->text(), QStringLiteral("ESCRITÓRIO RENOMEADO 1"));
}

TEST_F(PrincipalListaTest, AltMAbreOMenuDoPerfil)
{
    TfrmPrincipal& w = Antiga();
    EXPECT_EQ(w.btnConfiguracao->toolTip(),
              QStringLiteral("Pressione ALT+M para acessar o menu suspenso."));
    w.activateWindow();
    // Shortcuts are delivered only to the active window, so the key below would be lost without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // From the list, with the focus away from the button.
    w.lvwContribuintes->setFocus();
    bool aberto = false;
    // As with the list's popup, the menu holds the key press until it closes, so it has to be
    // observed and closed from inside its own loop.
    QTimer::singleShot(0, &w, [&w, &aberto] {
        aberto = w.pmPerfil->isVisible();
        w.pmPerfil->close();
    });
    QTest::keyClick(w.lvwContribuintes, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(w.pmPerfil->isVisible());
}

TEST_F(PrincipalListaTest, MenuDoPerfilAbreSuasJanelasEPaginas)
{
    ASSERT_TRUE(AtualizaEstrutura(*tdm).Ok());
    ASSERT_TRUE(AtualizaEstrutura2(*tdm).Ok());
    const QString enderecos = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos");
    // Written as empty so that a value already stored can't get in; the check on "Base de
    // Conhecimento" further down depends on it.
    ConfiguracoesMaquina().Gravar(enderecos, QStringLiteral("BaseConhecimento"), QString());
    ConfiguracoesMaquina().Gravar(enderecos, QStringLiteral("AcessoRemoto"),
                                  QStringLiteral("https://suporte.exemplo.com.br/remoto"));
    InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
    TfrmPrincipal& w = Antiga();
    const auto entrada = [&w](const QString& texto) {
        for (QAction* a : w.pmPerfil->actions())
            if (a->text() == texto)
                return a;
        // A missing entry is recorded as a failure and replaced by a harmless action owned by the
        // window, so the calls on it work and the test goes on.
        ADD_FAILURE() << texto.toStdString();
        return new QAction(&w);
    };
    for (const char* oculta : {"Personalização", "Ajuda", "Novidades"})
        EXPECT_FALSE(entrada(QString::fromUtf8(oculta))->isVisible()) << oculta;
    TDialogosRoteirizados& d = TDialogosRoteirizados::Padrao();

    // The e-mail account wizard, cancelled by its own button; the calculator (F2 from the
    // list) and the about box closed as their windows close.
    d.ResponderJanela([](QDialog* j) {
        auto* assistente = qobject_cast<TfrmSmtpConfig*>(j);
        EXPECT_TRUE(assistente);
        if (assistente)
            QTest::mouseClick(assistente->btnCancelar, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    entrada(QStringLiteral("Configuração de e-mail"))->trigger();
    // Two answers, one for the calculator and one for the about box, used in the order in which
    // the windows open.
    for (int i = 0; i < 2; ++i)
        d.ResponderJanela([](QDialog* j) {
            j->close();
            return int(QDialog::Rejected);
        });
    w.lvwContribuintes->setFocus();
    QTest::keyClick(w.lvwContribuintes, Qt::Key_F2);
    entrada(QStringLiteral("Sobre o Tarvel Fiscor"))->trigger();
    // The titles are kept in opening order, which also proves that F2 opened the calculator and
    // not something else.
    EXPECT_EQ(d.TitulosJanelas(),
              (QStringList{QStringLiteral("Configuração de E-mail"), QStringLiteral("Calculadora"),
                           QStringLiteral("Sobre o Tarvel Fiscor")}));
    // So do the e-mail screens' "Configurar" buttons of this program.
    d.ResponderJanela([](QDialog* j) {
        j->close();
        return int(QDialog::Rejected);
    });
    // True although the window was closed with Rejected: the result does not tell whether the user
    // saved anything.
    EXPECT_TRUE(ConfigurarEmail(&w));
    EXPECT_EQ(d.TitulosJanelas().last(), QStringLiteral("Configuração de E-mail"));

    // The maker's pages come from the machine's settings.
    entrada(QStringLiteral("Base de Conhecimento"))->trigger();
    EXPECT_EQ(d.Textos().last(), QStringLiteral("Endereço não configurado neste computador."));
    EXPECT_TRUE(d.Enderecos().isEmpty());

    // Remote support: nothing on "Não"; on "Sim" without the download's settings the user is
    // told why, and nothing is opened, downloaded, run or recorded.
    const auto acessos = [] {
        QSqlQuery q(dm().Abrir(EConexao::cn).Valor());
        // A query that fails gives -1, so a missing table can't be taken for zero recorded
        // accesses.
        return q.exec(QStringLiteral(
                   "SELECT COUNT(*) FROM Telemetria WHERE Identificador = 'Acesso remoto'"))
                       && q.next()
                   ? q.value(0).toInt()
                   : -1;
    };
    // The answer must be in place before the trigger, since the question is asked within it.
    d.Responder(RespostaDialogo::Nao);
    entrada(QStringLiteral("Acesso Remoto"))->trigger();
    EXPECT_EQ(d.Textos().last(), QStringLiteral("Suporte solicitou Acesso Remoto?"));
    EXPECT_EQ(d.Pedidos().last().titulo, QStringLiteral("Acesso Remoto"));
    EXPECT_EQ(acessos(), 0);
    EXPECT_TRUE(d.Enderecos().isEmpty());
    d.Responder(RespostaDialogo::Sim);
    entrada(QStringLiteral("Acesso Remoto"))->trigger();
    // The AcessoRemoto address was set above, yet the same message appears as for an empty
    // address: the download's own settings are needed too.
    EXPECT_EQ(d.Textos().last(), QStringLiteral("Endereço não configurado neste computador."));
    EXPECT_EQ(acessos(), 0);
    EXPECT_TRUE(d.Enderecos().isEmpty());
    EXPECT_TRUE(d.Abertos().isEmpty());
    // The folder must not even be created when the download can't start.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("programa2019/Temp"))));
}
}   // namespace
