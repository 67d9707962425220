// The main window: fixed tabs, menu tree, tool tabs and their slots, the five workspaces, the
// data-preparation mode, unsaved work, the year change and the closing.

#include "BasePrincipal.h"

#include <common/Log.h>
#include <controls/Ganchos.h>
#include <data/TParametros.h>
#include <online/ConfiguracoesOnline.h>
#include <online/InstalarOnline.h>
#include <online/TIntegracaoQUBERA.h>
#include <platform/ConfiguracoesMaquina.h>
#include <shell/TEnvioTelemetria.h>
#include <shell/telas/TFrmCalculadora.h>

#include <registry/telas/TfrmEmails.h>
#include <registry/telas/TfrmGrupo.h>

#include <billing/telas/TfrmFaturamentoBaixa.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <darf/telas/TfrmDarf.h>
#include <panel/telas/TfrmDashoardInfo.h>
#include <registry/TModeloGradeContribuintes.h>
#include <shell/telas/PainelPrincipal.h>

#include "FilhoPorNome.h"
#include "TRespondedorHttp.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>

namespace {

using P = TfrmMOPrincipal;

// Helpers shared by the window tests: a real click on a menu node, a check that slots and tabs
// agree, scripted taxpayer selections and a readable form of the telemetry rows.
class TfrmMOPrincipalTest : public BasePrincipal
{
protected:
    // Clicks the node's row of the real tree.
    void Clicar(TfrmMOPrincipal& w, int no)
    {
        // The number of a node is kept in its user role and the iterator also visits child nodes,
        // so headings and entries are found alike. A wrong number stops this helper at the ASSERT,
        // but not the test that called it.
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(w.tvwMenu); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toInt() == no)
                item = *it;
        }
        ASSERT_NE(item, nullptr);
        // Scrolling comes before the rectangle is read: the rectangle is relative to the visible
        // area, and a row outside it would give a point where no click can land.
        w.tvwMenu->scrollToItem(item);
        const QRect r = w.tvwMenu->visualItemRect(item);
        // The click goes to the viewport, because item views receive their mouse events there and
        // not on the outer widget.
        QTest::mouseClick(w.tvwMenu->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Every open slot's tab holds its own form.
    void ConferirSlots(TfrmMOPrincipal& w)
    {
        // Goes through all slots, open or not. An empty slot must report position -1; a filled one
        // must report the position at which its own form really sits. Closing a tab moves the
        // later ones one place to the left, so stale positions show up here.
        for (int s = 0; s < P::QtdeSlots; ++s) {
            SCOPED_TRACE(s);
            QWidget* form = w.FormSlot(P::ESlot(s));
            if (!form) {
                EXPECT_EQ(w.PosicaoSlot(P::ESlot(s)), -1);
                continue;
            }
            EXPECT_EQ(w.pcPrincipal->widget(w.PosicaoSlot(P::ESlot(s))), form);
        }
    }

    // The workspace selection answers these taxpayers in turn.
    void Selecionar(const QStringList& cpfs)
    {
        // The queue is shared through a pointer because the hook outlives this call, and a copy of
        // the hook must go on with the same queue instead of starting again.
        auto fila = std::make_shared<QStringList>(cpfs);
        ganchos->FSelecao = [this, fila](int modo, TContextoFerramenta& e) {
            // Noted before the queue is checked, so a request that ends without a taxpayer is
            // counted as well.
            modos.append(modo);
            // An exhausted queue acts like a user who cancels the selection: false, and no
            // taxpayer filled in.
            if (fila->isEmpty())
                return false;
            e.FCpf = fila->takeFirst();
            // The name is made from the CPF, so that each tab caption can be predicted: CPF
            // 11144477735 gives "NOME 111".
            e.FNome = QStringLiteral("NOME ") + e.FCpf.left(3);
            return true;
        };
    }

    // "<date key>|<Rotina>|<Ação>" of each telemetry row of the year, in order.
    QStringList EventosDaTelemetria()
    {
        QStringList r;
        QSqlQuery q(Banco(BancoAnual()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Json FROM Telemetria ORDER BY IdTelemetria")));
        // The payload is written with single quotes and so is not JSON; the three fields are cut
        // out by pattern. The first key is captured too, because its spelling differs between
        // kinds of record.
        const QRegularExpression campos(
            QStringLiteral("^\\{'([^']*)': '[^']*','Rotina': '([^']*)','Ação': '([^']*)'"));
        while (q.next()) {
            // Each row is a JSON object whose "Payload" member is itself a text, so it is unpacked
            // first and then matched.
            const QString payload = QJsonDocument::fromJson(q.value(0).toString().toUtf8())
                                        .object()
                                        .value(QStringLiteral("Payload"))
                                        .toString();
            const QRegularExpressionMatch m = campos.match(payload);
            // A payload that does not fit the pattern is returned whole, so the failing comparison
            // shows what was stored instead of an empty entry.
            r << (m.hasMatch() ? m.captured(1) + u'|' + m.captured(2) + u'|' + m.captured(3)
                               : payload);
        }
        return r;
    }

    // The mode passed with each selection request, in order; its length tells how often the user
    // would have been asked.
    QList<int> modos;
};

// The state right after opening, before any tool is used: three fixed tabs with the first in
// front, the full menu, the five demonstration taxpayers in the panel, and no dialog shown.
TEST_F(TfrmMOPrincipalTest, AbreComAsAbasFixasOMenuEOsContribuintesDoCadastro)
{
    TfrmMOPrincipal& w = Abrir();
    w.show();
    ASSERT_FALSE(w.EncerrarPedido());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fiscor - Versão 25.11.0.0"));
    ASSERT_EQ(w.pcPrincipal->count(), 3);
    EXPECT_EQ(w.pcPrincipal->tabText(0), QStringLiteral("Pontelar"));
    EXPECT_EQ(w.pcPrincipal->tabText(1), QStringLiteral("Meu Painel"));
    EXPECT_EQ(w.pcPrincipal->tabText(2), QStringLiteral("Dashboard"));
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 0);

    QStringList legendas;
    for (QTreeWidgetItemIterator it(w.tvwMenu); *it; ++it)
        legendas << (*it)->text(0);
    // The count of 18 is made up of 7 top-level nodes, 7 entries under "Declarações" and 4 under
    // "Faturamento".
    ASSERT_EQ(legendas.size(), 18);
    EXPECT_EQ(w.tvwMenu->topLevelItemCount(), 7);
    EXPECT_EQ(w.tvwMenu->topLevelItem(4)->text(0), QStringLiteral("Declarações"));
    EXPECT_EQ(w.tvwMenu->topLevelItem(4)->childCount(), 7);
    EXPECT_EQ(w.tvwMenu->topLevelItem(5)->text(0), QStringLiteral("Faturamento"));
    EXPECT_EQ(w.tvwMenu->topLevelItem(5)->childCount(), 4);
    EXPECT_EQ(legendas.constLast(), QStringLiteral("Planilha de Dados Unificados"));

    ASSERT_EQ(ListaPainel(w)->rowCount(), 5);
    QStringList cpfs;
    for (int i = 0; i < 5; ++i)
        cpfs << ListaPainel(w)->index(i, TModeloPainel::COL_CPF).data().toString();
    // The panel shows the CPF with its mask: the digits 35719482628 read 357.194.826-28.
    EXPECT_TRUE(cpfs.contains(QStringLiteral("357.194.826-28")));
    EXPECT_EQ(w.lblEscritorio->text(), QStringLiteral("Escritório Demonstração"));
    EXPECT_EQ(w.cmbAnoExercicio->count(), 2);
    EXPECT_EQ(w.cmbAnoExercicio->itemText(0), QStringLiteral("2025"));
    EXPECT_EQ(w.cmbAnoExercicio->itemText(1), QStringLiteral("2026"));
    EXPECT_TRUE(QFile::exists(raiz.Em(QStringLiteral("programa/Update/vp.txt"))));

    // "Menu" in the header hides and shows the menu column.
    auto* menu = w.findChild<QToolButton*>(QStringLiteral("lblMenu"));
    auto* coluna = w.findChild<QWidget*>(QStringLiteral("pnlMenu"));
    ASSERT_TRUE(menu && coluna);
    ASSERT_TRUE(coluna->isVisible());
    // Two clicks, so that the column is seen both hidden and back again.
    QTest::mouseClick(menu, Qt::LeftButton);
    EXPECT_FALSE(coluna->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton);
    EXPECT_TRUE(coluna->isVisible());
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
}

// One slot holds one form at most: a second click brings the open tab forward, and a new form is
// made only after the first has been closed.
TEST_F(TfrmMOPrincipalTest, NoClicadoDuasVezesAbreUmaAbaEFechadaAbreFormNovo)
{
    Registrar(EFerramenta::Emails);
    TfrmMOPrincipal& w = Abrir();
    w.show();
    // Real mouse clicks need a window that is on the screen and laid out; before that the rows of
    // the tree have no dependable position.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Clicar(w, 1);
    Clicar(w, 1);
    ASSERT_EQ(w.pcPrincipal->count(), 4);
    EXPECT_EQ(w.pcPrincipal->tabText(3), QStringLiteral("Dados dos Contribuintes"));
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 3);
    // Use is recorded for each click, even for the second one, which created nothing.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("DadosContribuintes"),
                                    QStringLiteral("DadosContribuintes")}));
    EXPECT_EQ(formsCriados, 1);

    // The guarded pointer turns null when the form is deleted, so the check after the close shows
    // that the form is destroyed by then and not just hidden or queued for deletion.
    QPointer<QWidget> antigo = w.FormSlot(P::Email);
    EXPECT_TRUE(w.pcPrincipalClosePage(3));
    EXPECT_TRUE(antigo.isNull());
    EXPECT_EQ(w.PosicaoSlot(P::Email), -1);
    EXPECT_EQ(w.pcPrincipal->count(), 3);
    // Calls the menu handler directly with the node number, the short way most of these tests take
    // in place of a mouse click.
    w.tvwMenuClick(1);
    EXPECT_EQ(formsCriados, 2);
    EXPECT_EQ(w.PosicaoSlot(P::Email), 3);
    // The fixed tabs never close.
    EXPECT_FALSE(w.pcPrincipalClosePage(1));
    EXPECT_EQ(w.pcPrincipal->count(), 4);
}

TEST_F(TfrmMOPrincipalTest, FerramentaNaoInstaladaAvisaSemAbaNemEvento)
{
    TfrmMOPrincipal& w = Abrir();
    // The 15 nodes that open a tool. Of the 18 nodes, 0 opens a web address and 4 and 12 are
    // headings, so those three are left out.
    for (int no : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}) {
        SCOPED_TRACE(no);
        // The recorded dialogs add up, so they are cleared for each node; the check for exactly
        // one notice depends on it.
        TDialogosRoteirizados::Padrao().Limpar();
        w.tvwMenuClick(no);
        ASSERT_EQ(Textos().size(), 1);
        EXPECT_TRUE(Textos().first().startsWith(QStringLiteral("Serviço não instalado: ")))
            << Textos().first().toStdString();
        EXPECT_EQ(w.pcPrincipal->count(), 3);
    }
    // No use is recorded for a tool that could not open, so recording must not come before the
    // tool is known to exist.
    EXPECT_TRUE(eventos.isEmpty());
    // Headings do nothing at all.
    TDialogosRoteirizados::Padrao().Limpar();
    w.tvwMenuClick(4);
    w.tvwMenuClick(12);
    EXPECT_TRUE(Textos().isEmpty());
}

// The dashboard's "Pagamentos": the payment control opened on the receipts to receive, then
// switched to the received ones in the same tab.
TEST_F(TfrmMOPrincipalTest, PagamentosAbreOControleNoFiltroPedido)
{
    // The factory handles the filter itself when the screen is created, but it knows "Receber"
    // alone. The later switch to "Pago" therefore has to come from the window acting on the open
    // form.
    ganchos->RegistrarFerramenta(EFerramenta::FaturamentoBaixa, [](const TContextoFerramenta& c) {
        auto* tela = new TfrmFaturamentoBaixa(c.FExercicio, c.FPai);
        if (c.FFiltro == QStringLiteral("Receber"))
            tela->DefinirStatus(TStatusRecibo::AReceber);
        return tela;
    });
    TfrmMOPrincipal& w = Abrir();
    w.show();
    w.AtivarModuloMenu(QStringLiteral("Pagamentos"), QStringLiteral("Receber"));
    auto* baixa = qobject_cast<TfrmFaturamentoBaixa*>(w.FormSlot(P::Baixa));
    ASSERT_NE(baixa, nullptr);
    EXPECT_EQ(w.pcPrincipal->currentWidget(), baixa);
    // The caption begins with a blank, which is part of the text compared.
    EXPECT_EQ(w.pcPrincipal->tabText(w.PosicaoSlot(P::Baixa)),
              QStringLiteral(" Controle de Pagamentos"));
    // Both the screen and its model are asked, since a filter shown on the screen but not passed
    // to the model would list the wrong receipts.
    EXPECT_EQ(baixa->Status(), TStatusRecibo::AReceber);
    EXPECT_EQ(baixa->Modelo()->Status(), TStatusRecibo::AReceber);
    EXPECT_EQ(eventos, QStringList{QStringLiteral("ControlePagamentos")});

    // Another tab is brought forward first, so that the check below proves the second call returns
    // to the payment tab.
    w.pcPrincipal->setCurrentIndex(1);
    w.AtivarModuloMenu(QStringLiteral("Pagamentos"), QStringLiteral("Pago"));
    // The same form as before: the open tab was reused and the factory was not run again.
    EXPECT_EQ(w.FormSlot(P::Baixa), baixa);
    EXPECT_EQ(w.pcPrincipal->currentWidget(), baixa);
    EXPECT_TRUE(baixa->rdBaixadas->isChecked());
    EXPECT_EQ(baixa->Modelo()->Status(), TStatusRecibo::Recebidos);
}

// The same menu entry is triggered twice, first without and then with the account dialog
// installed. The place of use is recorded only when the dialog can really open.
TEST_F(TfrmMOPrincipalTest, ConfiguracaoDeEmailDoMenuRegistraOEventoEAbreAConta)
{
    TfrmMOPrincipal& w = Abrir();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuPrincipal"));
    ASSERT_NE(menu, nullptr);
    // The action is looked up by its caption, so a changed caption stops the test at the ASSERT
    // and not at a null pointer.
    QAction* acao = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Configuração de e-mail"))
            acao = a;
    ASSERT_NE(acao, nullptr);

    QStringList locais;
    // Installed before the first trigger, so that the empty list afterwards shows that nothing was
    // recorded, not that no recorder was there.
    servicos.Instalar(std::make_shared<TRegistroEnvioEmail>(
        TRegistroEnvioEmail{[&locais](const QString& local) { locais << local; }}));
    TDialogosRoteirizados::Padrao().Limpar();
    acao->trigger();
    EXPECT_EQ(Textos(),
              QStringList{ServicoNaoInstalado(QStringLiteral("Conta de e-mail do remetente"))});
    EXPECT_TRUE(locais.isEmpty());

    QWidget* pai = nullptr;
    // The hook is set while the window is already open and still takes effect, so the window reads
    // it at each trigger. It must be given the window as parent.
    ganchos->FConfiguracaoEmail = [&pai](QWidget* p) { pai = p; };
    TDialogosRoteirizados::Padrao().Limpar();
    acao->trigger();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(locais, QStringList{QStringLiteral("Tela Principal")});
    EXPECT_EQ(pai, &w);
}

// Two menu entries lead to the same settings screen with different options, 1 for the company data
// and 2 for the cash analysis. After either one the header is read again from the stored
// parameters.
TEST_F(TfrmMOPrincipalTest, DadosDaEmpresaAbremOsParametrosERelemOCabecalho)
{
    TfrmMOPrincipal& w = Abrir();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuPrincipal"));
    ASSERT_NE(menu, nullptr);
    QMap<QString, QAction*> acoes;
    for (QAction* a : menu->actions())
        acoes.insert(a->text(), a);
    const QString empresa = QStringLiteral("Dados da Empresa");
    const QString caixa = QStringLiteral("Parâmetros para Análise de Caixa");
    ASSERT_TRUE(acoes.contains(empresa));
    ASSERT_TRUE(acoes.contains(caixa));

    // Without the settings screen: the notice.
    TDialogosRoteirizados::Padrao().Limpar();
    acoes.value(empresa)->trigger();
    EXPECT_EQ(Textos(), QStringList{ServicoNaoInstalado(NomeParametrosSistema())});

    // The dialog changes the office's name; the header shows it when the dialog has closed.
    QList<int> pedidos;
    // Acts as a user who renames the office and saves. The option is written into the name, so the
    // header tells which of the two calls it was read after.
    ganchos->FParametrosSistema = [&pedidos, &w](QWidget* pai, int opcao) {
        EXPECT_EQ(pai, &w);
        pedidos << opcao;
        TParametros p(w.Exercicio());
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FNome = QStringLiteral("ESCRITORIO RENOMEADO %1").arg(opcao);
        ASSERT_TRUE(p.Salvar().Ok());
    };
    TDialogosRoteirizados::Padrao().Limpar();
    acoes.value(empresa)->trigger();
    auto* nome = w.findChild<QLabel*>(QStringLiteral("lblEscritorio"));
    ASSERT_NE(nome, nullptr);
    // The label changes without reopening the window, so the new name was read from the database
    // once the hook had returned.
    EXPECT_EQ(nome->text(), QStringLiteral("ESCRITORIO RENOMEADO 1"));
    acoes.value(caixa)->trigger();
    EXPECT_EQ(nome->text(), QStringLiteral("ESCRITORIO RENOMEADO 2"));
    // Two entries and not three: the first trigger, without the screen installed, gave the notice
    // alone.
    EXPECT_EQ(pedidos, (QList<int>{1, 2}));
    EXPECT_TRUE(Textos().isEmpty());
}

// Both bulk commands of the menu have to ask before they act. The answer "Não" ends each at the
// question, so no analysis is changed and one dialog is all that appears.
TEST_F(TfrmMOPrincipalTest, MenuFechaEAbreAsAnalisesPeloPainel)
{
    TfrmMOPrincipal& w = Abrir();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuPrincipal"));
    ASSERT_NE(menu, nullptr);
    QMap<QString, QAction*> acoes;
    for (QAction* a : menu->actions())
        acoes.insert(a->text(), a);
    ASSERT_TRUE(acoes.contains(QStringLiteral("Fechar Análises Transmitidas")));
    TDialogosRoteirizados::Padrao().Limpar();
    // The answer must be queued before the trigger, because the question is answered while the
    // trigger is still running.
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
    acoes.value(QStringLiteral("Fechar Análises Transmitidas"))->trigger();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Confirma fechamento de todas as análises transmitidas?")});
    TDialogosRoteirizados::Padrao().Limpar();
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
    acoes.value(QStringLiteral("Abrir Análises Transmitidas"))->trigger();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Confirma abertura de todas as análises transmitidas?")});
    // The home panel is the fixed page the window reports.
    w.pcPrincipal->setCurrentIndex(1);
    // The window reports the index of the fixed tab in front: 1 for the home panel and 0 for the
    // first tab.
    EXPECT_EQ(w.PaginaFixaAtiva(), 1);
    w.pcPrincipal->setCurrentIndex(0);
    EXPECT_EQ(w.PaginaFixaAtiva(), 0);
    // Starts from tab 0, so the change to tab 1 is the work of this call.
    w.AtivarMeuPainel();
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 1);
}

// The mode refuses the tools that work on declarations, such as node 7, but still lets node 13
// open. A refusal shows a warning, records no use and adds no tab. The same action switches the
// mode on and off.
TEST_F(TfrmMOPrincipalTest, ModoPreparacaoRecusaAsFerramentasDeDeclaracao)
{
    Registrar(EFerramenta::Darf);
    Registrar(EFerramenta::TabelaPrecos);
    TfrmMOPrincipal& w = Abrir();
    w.actModoExecute();
    EXPECT_TRUE(w.VersaoPreparacao());
    // What opens now works in the mode; the model follows for the code that still reads it.
    EXPECT_TRUE(w.Exercicio().Preparacao());
    EXPECT_TRUE(ConsultarVersaoPreparacao());
    EXPECT_EQ(Textos().value(0), QStringLiteral("Habilitado modo Produção!"));
    // The mode narrows the choice to 2025; leaving it brings the second year back.
    ASSERT_EQ(w.cmbAnoExercicio->count(), 1);
    EXPECT_EQ(w.cmbAnoExercicio->itemText(0), QStringLiteral("2025"));

    TDialogosRoteirizados::Padrao().Limpar();
    w.tvwMenuClick(7);
    // The full request is read instead of its text alone, because the title is checked as well.
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Pedidos().size(), 1);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().constFirst().texto,
              QStringLiteral("Opção desabilitada para versão de preparação de dados"));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().constFirst().titulo,
              QStringLiteral("Aviso"));
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(w.pcPrincipal->count(), 3);

    w.tvwMenuClick(13);
    EXPECT_EQ(w.pcPrincipal->count(), 4);
    EXPECT_EQ(eventos, QStringList{QStringLiteral("TabelaPrecos")});

    TDialogosRoteirizados::Padrao().Limpar();
    w.actModoExecute();
    EXPECT_FALSE(w.Exercicio().Preparacao());
    EXPECT_FALSE(ConsultarVersaoPreparacao());
    EXPECT_EQ(Textos().value(0), QStringLiteral("Habilitado modo Teste!"));
    EXPECT_EQ(w.cmbAnoExercicio->count(), 2);
    w.tvwMenuClick(7);
    // Five tabs: three fixed, the price table that stayed open through the change of mode, and the
    // DARF tab, which is allowed again.
    EXPECT_EQ(w.pcPrincipal->count(), 5);
}

TEST_F(TfrmMOPrincipalTest, ModoPreparacaoIdaEVoltaRecarregaOPainel)
{
    TfrmMOPrincipal& w = Abrir();
    ASSERT_EQ(ListaPainel(w)->rowCount(), 5);
    // Starts the record at this point, so that what follows can only come from the two changes of
    // mode.
    anosLidos.clear();
    w.actModoExecute();   // on: the tax program is not read
    EXPECT_TRUE(anosLidos.isEmpty());
    w.actModoExecute();   // off: the panel's refresh reads it and lists the year again
    EXPECT_EQ(anosLidos, QStringList{QStringLiteral("2025")});
    EXPECT_EQ(ListaPainel(w)->rowCount(), 5);
}

// The kit goes back to its first page each time its menu node is used, even if the tab was already
// open on another page.
TEST_F(TfrmMOPrincipalTest, KitDePreparacaoAbreSempreNaPrimeiraPagina)
{
    ganchos->RegistrarFerramenta(EFerramenta::Preparacao, [](const TContextoFerramenta& c) {
        auto* form = new TfrmMOFormBase(c.FPai);
        auto* paginas = new QTabWidget(form);
        // The window has nothing but this object name to find the pages by, because the form
        // itself is a plain base form.
        paginas->setObjectName(QStringLiteral("pcPreparacao"));
        for (const char* p : {"Planilha", "Cartas e Etiquetas", "Protocolos"})
            paginas->addTab(new QWidget, QString::fromLatin1(p));
        return form;
    });
    TfrmMOPrincipal& w = Abrir();
    w.tvwMenuClick(2);
    auto* paginas =
        w.pcPrincipal->currentWidget()->findChild<QTabWidget*>(QStringLiteral("pcPreparacao"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->currentIndex(), 0);
    // Leaves the kit on its third page and moves to another tab, the situation from which the next
    // click has to bring it back to the first.
    paginas->setCurrentIndex(2);
    w.pcPrincipal->setCurrentIndex(1);
    w.tvwMenuClick(2);   // activating the open kit
    // The same pages object shows that the open form was kept; the return to page 0 is not the
    // effect of a new form.
    EXPECT_EQ(
        w.pcPrincipal->currentWidget()->findChild<QTabWidget*>(QStringLiteral("pcPreparacao")),
        paginas);
    EXPECT_EQ(paginas->currentIndex(), 0);
}

// Needs no window or database, since the path is built from the three arguments alone. Up to 2019
// the file bears just the CPF, while the 2020 name adds a dash and ten zeros; the two years tested
// stand on either side of that change.
TEST(TfrmMOPrincipalSeparacao, DeclaracaoPeloNomeDoAno)
{
    const QString dados = QStringLiteral("/irpf/aplicacao/dados");
    EXPECT_EQ(TfrmMOPrincipal::DeclaracaoSeparacao(dados, QStringLiteral("2019"),
                                                   QStringLiteral("52998224725")),
              QStringLiteral("/irpf/aplicacao/dados/52998224725/52998224725.xml"));
    EXPECT_EQ(TfrmMOPrincipal::DeclaracaoSeparacao(dados, QStringLiteral("2020"),
                                                   QStringLiteral("52998224725")),
              QStringLiteral("/irpf/aplicacao/dados/52998224725/52998224725-0000000000.xml"));
}

// The third tab holds the real dashboard. The first visit records the access and starts the timer
// that gathers the figures, in preparation mode too.
TEST_F(TfrmMOPrincipalTest, AbaDashboardGanhaOPainelEAtualizaUmaVezNaPreparacao)
{
    // Set before the window opens, because the window fills its third tab while it is being built.
    ganchos->FDashboard = FabricaDashboardInfo();
    TfrmMOPrincipal& w = Abrir();
    ASSERT_EQ(w.pcPrincipal->tabText(2), QStringLiteral("Dashboard"));
    auto* dashboard = qobject_cast<TfrmDashoardInfo*>(w.pcPrincipal->widget(2));
    ASSERT_NE(dashboard, nullptr);
    w.actModoExecute();
    ASSERT_TRUE(w.VersaoPreparacao());
    w.pcPrincipal->setCurrentIndex(2);
    EXPECT_EQ(eventos.value(0), QStringLiteral("AcessoDashboard"));
    // Not yet loaded in this run: its timer gathers the figures.
    EXPECT_TRUE(dashboard->Timer1.isActive());
    // Stopped by hand so that the gathering does not run in the middle of the remaining steps.
    dashboard->Timer1.stop();
    w.pcPrincipal->setCurrentIndex(0);
    w.actModoExecute();
}

// Follows the records down to the database table, with the program's own recorder in place of the
// list the other tests use.
TEST_F(TfrmMOPrincipalTest, TransmitidasDoPainelEBotaoDeTesteChegamATabelaDeTelemetria)
{
    // The program's own recorder and the menu's hook as the program wires them.
    InstalarOnline(servicos, [] { return TExercicio::DoModelo(); });
    ganchos->FEvento = [](const QString& evento) { RegistrarUso(evento); };
    TfrmMOPrincipal& w = Abrir();
    // The expected number is counted from the database, so the test still holds when the
    // demonstration data changes.
    const QString transmitidas =
        Um(BancoAdm(), QStringLiteral("SELECT COUNT(*) FROM Contribuinte WHERE AnoDeclaracao = "
                                      "'2025' AND ArquivoXmlValidado = 'S' AND NomeArquivoXML "
                                      "IS NOT NULL AND StatusReceita = 'Transmitida'"));
    // Opening the window writes exactly one row, the number of transmitted declarations. Its date
    // key has an accent on "Últ" that the later records lack, and the comparison keeps the two
    // apart.
    EXPECT_EQ(EventosDaTelemetria(),
              QStringList{QStringLiteral("Dt Últ Atualização|Quantidade de Transmitidas|")
                          + transmitidas});

    // The hidden test button: the test record, then every routine's access and the e-CAC one.
    ASSERT_NE(w.btnTesteTelemetria, nullptr);
    EXPECT_TRUE(w.btnTesteTelemetria->isHidden());
    EXPECT_EQ(w.btnTesteTelemetria->text(),
              QStringLiteral("Inserção Rotinas Telemetria (exeto e-mail)"));
    // click() works on a hidden button as long as it is enabled, so the button need not be shown
    // for the test.
    w.btnTesteTelemetria->click();
    const QStringList gravados = EventosDaTelemetria();
    // The 17 rows are the one from opening, one test record and 15 routine accesses.
    ASSERT_EQ(gravados.size(), 17);
    EXPECT_EQ(gravados.at(1),
              QStringLiteral("Dt Ult Atualização|Teste Inserção|Teste de Inserção registro"));
    const QString acesso = QStringLiteral("Dt Ult Atualização|%1|Acesso a rotina");
    // The order of the rows matters as well as their text, and the routine names are compared
    // letter for letter as they are stored.
    EXPECT_EQ(
        gravados.mid(2),
        (QStringList{acesso.arg(QStringLiteral("Dados dos contribuintes")),
                     acesso.arg(QStringLiteral("Preparação de Dados")),
                     acesso.arg(QStringLiteral("Compromissos")),
                     acesso.arg(QStringLiteral("Transferências")),
                     acesso.arg(QStringLiteral("Analise de Caixa")),
                     acesso.arg(QStringLiteral("DARFs")), acesso.arg(QStringLiteral("Protocolos")),
                     acesso.arg(QStringLiteral("Obter Declarações via eCAC")),
                     acesso.arg(QStringLiteral("Unificação de Declarações")),
                     acesso.arg(QStringLiteral("Separação de Declarações")),
                     acesso.arg(QStringLiteral("Situaçãoda Declaração na RFB")),
                     acesso.arg(QStringLiteral("Tabela de Preços")),
                     acesso.arg(QStringLiteral("Emissão de Recibos")),
                     acesso.arg(QStringLiteral("Controle de Pagamentos")),
                     acesso.arg(QStringLiteral("Planilha de Dados Unificados"))}));
}

// Three refreshes in a row: one that brings totals, one that is refused, and one without a login.
// Totals are stored in the year's parameters, so the label can still show them when the portal
// gives nothing.
TEST_F(TfrmMOPrincipalTest, RecargaDoDashboardTrazOsTotaisDoPortal)
{
    const QString caminho = QStringLiteral("/Mop.Pendencia.WebApi/api/v1/PendenciaFiscor/Totais");
    TRespondedorHttp portal;
    // The address and the login below are set before the window exists, so that its first request
    // would already go to the local server.
    ConfiguracoesMaquina().Gravar(ChaveServicosOnline(), QStringLiteral("PortalPendencias"),
                                  portal.Endereco());
    portal.Responder(caminho, {200, "[{\"Enviadas\": 3, \"Retornadas\": 1}]", {}, false});
    const TExercicio e2025(2025, tdm.get());
    ASSERT_TRUE(TIntegracaoQUBERA(e2025)
                    .GravaTokenLogin(QStringLiteral("acesso-1"), QStringLiteral("renova-1"))
                    .Ok());
    ganchos->FDashboard = FabricaDashboardInfo();
    TfrmMOPrincipal& w = Abrir();
    auto* dashboard = qobject_cast<TfrmDashoardInfo*>(w.pcPrincipal->widget(2));
    ASSERT_NE(dashboard, nullptr);
    // The totals are the window's exercise's, whatever year the process model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2024")).Ok());
    dashboard->Atualizar();
    // One request in all, so opening the window asked the portal for nothing; the explicit refresh
    // did.
    ASSERT_EQ(portal.Pedidos().size(), 1);
    EXPECT_EQ(portal.Pedidos().at(0).cabecalhos.value(QStringLiteral("authorization")),
              QStringLiteral("Bearer acesso-1"));
    // The window is not shown in this test, so isVisible would be false in any case. isHidden
    // tells whether the label itself was switched off.
    EXPECT_FALSE(dashboard->lblPortal->isHidden());
    EXPECT_TRUE(dashboard->lblPortal->text().startsWith(
        QStringLiteral("Interação com clientes - Pendências: 3 enviados, 1 recebidos")));
    // Both totals are read as one text: 3 sent and 1 returned give "3|1".
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT INTEGRACAO_PENDENCIAS_ENVIADAS || '|' || "
                                              "INTEGRACAO_PENDENCIAS_RETORNADAS FROM Parametro")),
              QStringLiteral("3|1"));

    // A refused login is forgotten (the next portal action logs in again); the stored totals
    // stay on the tab and nothing more is asked without a login.
    portal.Responder(caminho, {401, {}, {}, false});
    dashboard->Atualizar();
    // The "?" separates the two outcomes: a failed read would give "?" and fail the check, so only
    // a token that was read and found empty passes.
    EXPECT_TRUE(TIntegracaoQUBERA(e2025).GetAccessToken().ValorOu(QStringLiteral("?")).isEmpty());
    EXPECT_TRUE(dashboard->lblPortal->text().contains(QStringLiteral("3 enviados")));
    dashboard->Atualizar();
    // Still two requests after three refreshes: the last one had no login and sent nothing.
    EXPECT_EQ(portal.Pedidos().size(), 2);
}

// Covers the five cash-analysis slots: filling them, asking for a sixth, asking for a taxpayer
// already open, closing one in the middle and filling it again.
TEST_F(TfrmMOPrincipalTest, CincoAreasDeTrabalhoNoMaximoECadaSlotComSuaAba)
{
    Registrar(EFerramenta::AnaliseCaixa);
    Registrar(EFerramenta::Darf);
    const QStringList cpfs = DadosDemonstracao::Cpfs();
    // Eight answers in the order they are used: five to fill the slots, a new taxpayer who finds
    // no room, the fourth one again, and the new taxpayer once more when a slot is free.
    Selecionar(
        cpfs
        + QStringList{QStringLiteral("11144477735"), cpfs.at(3), QStringLiteral("11144477735")});
    TfrmMOPrincipal& w = Abrir();
    // A different tool is opened first, so the position of a workspace tab is not simply its slot
    // number plus the three fixed tabs.
    w.tvwMenuClick(7);
    for (int i = 0; i < 5; ++i)
        w.tvwMenuClick(6);
    // Nine tabs: three fixed, one for the DARFs and five workspaces.
    ASSERT_EQ(w.pcPrincipal->count(), 9);
    EXPECT_EQ(modos, (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(w.pcPrincipal->tabText(w.PosicaoSlot(P::AnC)),
              cpfs.at(0) + QStringLiteral("-NOME ") + cpfs.at(0).left(3));
    EXPECT_EQ(eventos.count(QStringLiteral("AnaliseCaixa")), 5);

    // A sixth: the message, and the second workspace's tab comes forward.
    w.pcPrincipal->setCurrentIndex(0);
    // The selection is asked before the room is checked, so this click uses up the sixth answer.
    // If it did not, the next click would get the new taxpayer and not the one already open.
    w.tvwMenuClick(6);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Já existem cinco declarações sendo "
                                                   "analisadas.")});
    EXPECT_EQ(w.pcPrincipal->currentIndex(), w.PosicaoSlot(P::AnC1));
    EXPECT_EQ(w.pcPrincipal->count(), 9);

    // A taxpayer already open: told so, its tab comes forward.
    TDialogosRoteirizados::Padrao().Limpar();
    w.tvwMenuClick(6);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("A análise deste contribuinte já "
                                                   "encontra-se aberta.")});
    // The answer was the fourth CPF of the list, which sits in the fourth slot, AnC3.
    EXPECT_EQ(w.pcPrincipal->currentIndex(), w.PosicaoSlot(P::AnC3));

    // Closing a middle tab: every slot still leads to its own tab, the freed slot is reused.
    ASSERT_TRUE(w.pcPrincipalClosePage(w.PosicaoSlot(P::AnC2)));
    EXPECT_EQ(w.FormSlot(P::AnC2), nullptr);
    ConferirSlots(w);
    for (int i : {0, 1, 3, 4}) {
        const P::ESlot slot = P::ESlot(P::AnC + i);
        // The search by CPF must lead to the same tab as the slot, and the form bears the CPF as
        // its object name. Index 2 is left out of the list because that workspace has just been
        // closed.
        EXPECT_EQ(w.LocalizaDeclaracaoAtiva(cpfs.at(i)), w.PosicaoSlot(slot)) << i;
        EXPECT_EQ(w.FormSlot(slot)->objectName(), cpfs.at(i));
    }
    EXPECT_EQ(w.LocalizaDeclaracaoAtiva(cpfs.at(2)), -1);
    // These eleven characters are as long as a CPF and are the start of another tool's caption, so
    // a search by the beginning of the caption could be misled by them. The answer must be -1.
    EXPECT_EQ(w.LocalizaDeclaracaoAtiva(QStringLiteral("Dados dos C")), -1);
    w.tvwMenuClick(6);
    // The freed slot in the middle is used again, though its new tab need not stand in the old
    // place.
    EXPECT_EQ(w.FormSlot(P::AnC2)->objectName(), QStringLiteral("11144477735"));
    ConferirSlots(w);

    // A workspace that closes itself.
    w.pcPrincipal->setCurrentIndex(w.PosicaoSlot(P::AnC4));
    w.FecharAbaAnaliseCaixa();
    EXPECT_EQ(w.PosicaoSlot(P::AnC4), -1);
    ConferirSlots(w);
}

// Closing the window, changing the year and closing the tab must each ask the same question. "Não"
// leaves everything as it was; "Sim" lets the window close and removes the form.
TEST_F(TfrmMOPrincipalTest, TrabalhoNaoSalvoPerguntaAntesDeFechar)
{
    // The second argument makes the created form report unsaved work, which is what triggers the
    // question.
    Registrar(EFerramenta::Emails, true);
    // With a database for 2026 in place, the change of year is held back by the answer alone.
    CriarAnual(QStringLiteral("2026"));
    TfrmMOPrincipal& w = Abrir();
    w.show();
    w.tvwMenuClick(1);
    ASSERT_EQ(w.pcPrincipal->count(), 4);
    const QString pergunta = QStringLiteral("Existem alterações não salvas em \"Dados dos "
                                            "Contribuintes\". Deseja fechar mesmo assim?");
    struct Caso
    {
        const char* nome;
        std::function<void()> acao;
    };
    const Caso casos[] = {
        {"fechar a janela", [&] { w.close(); }},
        {"trocar o ano", [&] { w.cmbAnoExercicioClick(QStringLiteral("2026")); }},
        {"fechar a aba", [&] { w.pcPrincipalClosePage(3); }},
    };
    // One window serves all three cases, which works because a refused action changes nothing;
    // each case also checks that for the next one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogosRoteirizados::Padrao().Limpar();
        TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
        c.acao();
        ASSERT_EQ(TDialogosRoteirizados::Padrao().Pedidos().size(), 1);
        const PedidoDialogo& p = TDialogosRoteirizados::Padrao().Pedidos().constFirst();
        EXPECT_EQ(p.texto, pergunta);
        EXPECT_EQ(p.tipo, TipoDialogo::Pergunta);
        // "Não" is also the default button, so a hasty Enter does not throw the work away.
        EXPECT_EQ(p.padrao, RespostaDialogo::Nao);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pcPrincipal->count(), 4);
        EXPECT_NE(w.FormSlot(P::Email), nullptr);
        EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2025"));
        // The year box must go back to 2025 as well; otherwise it would show a year the window is
        // not working on.
        EXPECT_EQ(w.cmbAnoExercicio->currentText(), QStringLiteral("2025"));
    }

    TDialogosRoteirizados::Padrao().Limpar();
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    bool fechada = false;
    // Connected just before the last close, so the flag tells that the signal came from the close
    // that was accepted.
    QObject::connect(&w, &TfrmMOPrincipal::Fechada, [&] { fechada = true; });
    w.close();
    EXPECT_TRUE(fechada);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.FormSlot(P::Email), nullptr);
}

// The real registry screen in its tab: a CPF typed in an insert, or a description typed in the
// group register of its "Grupos" page, is unsaved work; "Não" keeps the tab with what was typed,
// and once the work is cancelled the tab closes without a question.
TEST_F(TfrmMOPrincipalTest, CadastroEmEdicaoPerguntaAntesDeFecharAAba)
{
    // Uses the real screen, so the unsaved state comes from what is typed and not from a fixed
    // answer as in the test before.
    ganchos->RegistrarFerramenta(EFerramenta::Emails,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmEmails(c.FExercicio, c.FPai);
                                 });
    TfrmMOPrincipal& w = Abrir();
    w.show();
    const QString pergunta = QStringLiteral("Existem alterações não salvas em \"Dados dos "
                                            "Contribuintes\". Deseja fechar mesmo assim?");
    // Each case pairs the way to leave unsaved work with the way to cancel it; the loop runs the
    // same checks around both.
    struct Caso
    {
        const char* nome;
        std::function<void(QWidget& tela)> digitar;
        std::function<void(QWidget& tela)> cancelar;
    };
    const Caso casos[] = {
        {"CPF de um contribuinte novo",
         [](QWidget& tela) {
             // The button is looked up inside its own page, since the group register on the same
             // screen has an insert and a cancel button too.
             QWidget* pagina = Filho<QWidget>(tela, "tabContribuinte");
             QTest::mouseClick(Filho<TMOButton>(*pagina, "btnInserir"), Qt::LeftButton);
             QTest::keyClicks(Filho<QLineEdit>(*pagina, "edCPF"), QStringLiteral("11144477735"));
         },
         [](QWidget& tela) {
             QWidget* pagina = Filho<QWidget>(tela, "tabContribuinte");
             QTest::mouseClick(Filho<TMOButton>(*pagina, "btnCancelar"), Qt::LeftButton);
         }},
        {"descrição de um grupo novo",
         [](QWidget& tela) {
             auto* paginas = Filho<QTabWidget>(tela, "pgcPrincipal");
             auto* grupos = Filho<TfrmGrupo>(tela, "frmGrupo");
             paginas->setCurrentWidget(grupos);
             QTest::mouseClick(grupos->btnInserir, Qt::LeftButton);
             QTest::keyClicks(grupos->edDescricao, QStringLiteral("Familia"));
             paginas->setCurrentIndex(0);   // the work is pending on the page not shown
         },
         [](QWidget& tela) {
             QTest::mouseClick(Filho<TfrmGrupo>(tela, "frmGrupo")->btnCancelar, Qt::LeftButton);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Opens the screen anew for each case, because the case before ends with its tab closed.
        w.tvwMenuClick(1);
        QWidget* tela = w.FormSlot(P::Email);
        ASSERT_NE(tela, nullptr);
        const int aba = w.pcPrincipal->indexOf(tela);
        TDialogosRoteirizados::Padrao().Limpar();
        c.digitar(*tela);
        // Cleared again after the typing, so that a dialog shown while typing is not taken for the
        // question about closing.
        TDialogosRoteirizados::Padrao().Limpar();
        TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
        w.pcPrincipalClosePage(aba);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(), QStringList{pergunta});
        // The same form at the same position, so what was typed is still there to be cancelled in
        // the next step.
        EXPECT_EQ(w.FormSlot(P::Email), tela);
        EXPECT_EQ(w.pcPrincipal->indexOf(tela), aba);

        c.cancelar(*tela);
        TDialogosRoteirizados::Padrao().Limpar();
        w.pcPrincipalClosePage(aba);
        // After the cancel no question is asked, and the tab closes at the first attempt.
        EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
        EXPECT_EQ(w.FormSlot(P::Email), nullptr);
    }
}

// Changes to 2026 with eight tools open and then back to 2025. The tools must close, because each
// works on the exercise it was given when it opened.
TEST_F(TfrmMOPrincipalTest, TrocaDeAnoFechaAsFerramentasEApontaOBancoDoAno)
{
    for (EFerramenta f : {EFerramenta::Emails, EFerramenta::Darf, EFerramenta::TabelaPrecos,
                          EFerramenta::AnaliseCaixa})
        Registrar(f);
    Selecionar(DadosDemonstracao::Cpfs());
    CriarAnual(QStringLiteral("2026"));
    TfrmMOPrincipal& w = Abrir();
    for (int no : {1, 7, 13, 6, 6, 6, 6, 6})
        w.tvwMenuClick(no);
    // Eleven tabs: three fixed, three single tools and five workspaces.
    ASSERT_EQ(w.pcPrincipal->count(), 11);
    w.cmbAnoExercicioClick(QStringLiteral("2026"));
    EXPECT_EQ(w.pcPrincipal->count(), 3);
    for (int s = 0; s < P::QtdeSlots; ++s)
        EXPECT_EQ(w.FormSlot(P::ESlot(s)), nullptr) << s;
    // The window works on a new exercise of the chosen year, on that year's database; the
    // model follows it for the code that still reads it, and the log goes to that year's folder.
    EXPECT_EQ(w.Exercicio().Exercicio(), QStringLiteral("2026"));
    // Canonical paths are compared, because a temporary folder reached through a symbolic link
    // would otherwise give two spellings of the same file.
    EXPECT_EQ(QFileInfo(w.Exercicio().CaminhoBanco()).canonicalFilePath(),
              QFileInfo(BancoAnual(QStringLiteral("2026"))).canonicalFilePath());
    EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2026"));
    EXPECT_EQ(ExercicioDoLog(), QStringLiteral("2026"));
    // The shared data module has to follow the change as well; code that uses its connection would
    // otherwise go on writing to 2025.
    EXPECT_EQ(QFileInfo(tdm->CaminhoBanco(EConexao::cn)).canonicalFilePath(),
              QFileInfo(BancoAnual(QStringLiteral("2026"))).canonicalFilePath());
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 1);
    // The home panel's refresh read the chosen exercise's tax program, which holds none of
    // these taxpayers.
    EXPECT_EQ(anosLidos, QStringList{QStringLiteral("2026")});
    // The taxpayers exist in the registry, but the panel lists none of them, because it goes by
    // the tax program of the chosen year.
    EXPECT_EQ(ListaPainel(w)->rowCount(), 0);
    // What opens now gets its own copy of the new exercise.
    contextos.clear();
    // One answer is enough, as just one workspace is opened; the DARF tool asks for no selection.
    Selecionar(DadosDemonstracao::Cpfs().mid(0, 1));
    w.tvwMenuClick(7);
    w.tvwMenuClick(6);
    ASSERT_EQ(contextos.size(), 2u);
    for (const TContextoFerramenta& c : contextos) {
        EXPECT_EQ(c.FExercicio.Exercicio(), QStringLiteral("2026"));
        EXPECT_EQ(c.FExercicio.CaminhoBanco(), w.Exercicio().CaminhoBanco());
    }
    // The base year is the one before the exercise: 2026 gives 2025.
    EXPECT_EQ(contextos.back().FAnoBase, QStringLiteral("2025"));
    ASSERT_TRUE(w.FecharPages());

    w.cmbAnoExercicioClick(QStringLiteral("2025"));
    EXPECT_EQ(QFileInfo(tdm->CaminhoBanco(EConexao::cn)).canonicalFilePath(),
              QFileInfo(BancoAnual()).canonicalFilePath());
    // Each change of year read the tax program once, and coming back brings the five taxpayers
    // into the list again.
    EXPECT_EQ(anosLidos, (QStringList{QStringLiteral("2026"), QStringLiteral("2025")}));
    EXPECT_EQ(ListaPainel(w)->rowCount(), 5);
}

// A year without a database can be chosen, but the data stays where it was: the exercise says 2026
// while its path is still the file of 2025. The change must not create a database for 2026 on its
// own.
TEST_F(TfrmMOPrincipalTest, AnoSemBancoDeixaAConexaoOndeEstava)
{
    TfrmMOPrincipal& w = Abrir();
    ASSERT_EQ(ListaPainel(w)->rowCount(), 5);
    // Starts from the dashboard, so the move to the home panel checked below is the effect of the
    // change of year.
    w.pcPrincipal->setCurrentIndex(2);   // "Dashboard"
    TDialogosRoteirizados::Padrao().Limpar();
    w.cmbAnoExercicioClick(QStringLiteral("2026"));
    EXPECT_EQ(w.Exercicio().Exercicio(), QStringLiteral("2026"));
    EXPECT_EQ(w.Exercicio().CaminhoBanco(), BancoAnual());
    EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2026"));
    // "Meu Painel" comes forward, and the missing tax program of the year is told once.
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 1);
    EXPECT_EQ(
        TDialogosRoteirizados::Padrao().Textos(),
        QStringList{QStringLiteral("O programa IRPF 2026 não foi encontrado neste computador.")});
    EXPECT_EQ(QFileInfo(tdm->CaminhoBanco(EConexao::cn)).canonicalFilePath(),
              QFileInfo(BancoAnual()).canonicalFilePath());
    // Without a tax program for 2026 the list is empty; it does not keep the rows of 2025.
    EXPECT_EQ(ListaPainel(w)->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(BancoAnual(QStringLiteral("2026"))));
}

// Follows what happens at both ends of the window's life: synchronisation and the XML selection
// run once at opening and once at closing, and the close does not return before the telemetry
// thread has finished.
TEST_F(TfrmMOPrincipalTest, FecharLiberaAsFerramentasSincronizaEEsperaATelemetria)
{
    {
        // Sharing is switched on in the stored parameters before the window opens, and the inner
        // block drops the object so that the window reads them from the database.
        TParametros p(TExercicio(2025));
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FCompartilharXML.FHabilitarCompartilhamento = QStringLiteral("S");
        ASSERT_TRUE(p.Salvar().Ok());
    }
    const QString saida = raiz.Em(QStringLiteral("sync.txt"));
    // The script stands for the sync program and adds its arguments to a file, one to a line.
    // QString::arg replaces the %1 with the path and leaves the %s of printf alone.
    const QString script = raiz.CriarArquivo(
        QStringLiteral("sync.sh"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(saida).toUtf8());
    // Without the execute permission the script could not be started.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                                              QStringLiteral("ProgramaSincronizacao"), script));
    // Set by the telemetry thread and read by the test, hence atomic.
    std::atomic_bool comecou{false};
    std::atomic_bool terminou{false};
    QString anoTelemetria;
    ganchos->FTelemetria = [&](const TExercicio& exercicio, const std::atomic_bool& parar) {
        // Written before the flag is raised and read by the test only after the flag was seen, so
        // the plain text needs no lock.
        anoTelemetria = exercicio.Exercicio();
        comecou = true;
        while (!parar)
            QThread::msleep(5);
        // The pause after the stop signal makes the thread finish late. A close that only
        // signalled and did not wait would find the end flag still false.
        QThread::msleep(50);
        terminou = true;
    };
    opcoes.FTelemetria = true;
    Registrar(EFerramenta::Emails);
    int selecoes = 0;
    ganchos->FSelecaoXml = [&](QWidget*) { ++selecoes; };

    TfrmMOPrincipal& w = Abrir();
    w.show();
    auto ler = [&] {
        QFile f(saida);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The arguments are "true" and the year. The file is read directly after opening, so the sync
    // program must have ended by then.
    EXPECT_EQ(ler(), QStringLiteral("true\n2025\n"));
    // The script appends, so the file is removed here; what is found after the close was written
    // by the close.
    QFile::remove(saida);
    EXPECT_EQ(selecoes, 1);
    w.tvwMenuClick(1);
    QPointer<QWidget> form = w.FormSlot(P::Email);
    // The thread starts in its own time, so the check is repeated with the event loop running
    // until the flag is up.
    QTRY_VERIFY(comecou.load());
    EXPECT_EQ(anoTelemetria, w.Exercicio().Exercicio());
    EXPECT_TRUE(w.FTelemetria.Rodando());

    w.close();
    // The tool's form is already destroyed when close() returns.
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(ler(), QStringLiteral("true\n2025\n"));
    EXPECT_TRUE(terminou.load());
    EXPECT_EQ(selecoes, 2);
    EXPECT_FALSE(w.FTelemetria.Rodando());
    // The shared data module outlives the window; closing must not take it down.
    EXPECT_NE(Tdm::Instancia(), nullptr);
}

// The address of the portal is read from the machine's settings at each click, so a value stored
// while the window is open works on the next one. Without it, the user gets a notice and no
// browser opens.
TEST_F(TfrmMOPrincipalTest, EnderecoNaoConfiguradoAvisaEConfiguradoAbreNoNavegador)
{
    TfrmMOPrincipal& w = Abrir();
    w.tvwMenuClick(0);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Endereço não configurado neste computador.")});
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\"
                                                             "Enderecos"),
                                              QStringLiteral("Portal"),
                                              QStringLiteral("https://portal.exemplo.com.br/")));
    w.tvwMenuClick(0);
    // The dialog service records the address instead of starting a browser, and exactly one must
    // have been asked for.
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Enderecos().size(), 1);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Enderecos().constFirst(),
              QUrl(QStringLiteral("https://portal.exemplo.com.br/")));
}

TEST_F(TfrmMOPrincipalTest, PesquisaDoMenuDestacaOsNosQueContemOTexto)
{
    TfrmMOPrincipal& w = Abrir();
    w.show();
    // With all branches closed, an open one afterwards must have been opened by the search.
    w.tvwMenu->collapseAll();
    w.edtPesquisaMenu->setText(QStringLiteral("Pagamentos"));
    QTreeWidgetItem* faturamento = w.tvwMenu->topLevelItem(5);
    EXPECT_TRUE(faturamento->isExpanded());
    // A branch without a match stays closed.
    EXPECT_FALSE(w.tvwMenu->topLevelItem(4)->isExpanded());
    const QColor branco(Qt::white);
    const QColor apagado(0x80, 0x9D, 0xB3);
    for (QTreeWidgetItemIterator it(w.tvwMenu); *it; ++it) {
        // The search ignores case and judges each node by its own text. "Controle de Pagamentos"
        // stays white, while its heading "Faturamento" is dimmed even though it was opened to show
        // the match.
        const bool contem =
            (*it)->text(0).contains(QStringLiteral("pagamentos"), Qt::CaseInsensitive);
        EXPECT_EQ((*it)->foreground(0).color(), contem ? branco : apagado)
            << (*it)->text(0).toStdString();
    }
    // An empty search puts every node back to white.
    w.edtPesquisaMenu->clear();
    for (QTreeWidgetItemIterator it(w.tvwMenu); *it; ++it)
        EXPECT_EQ((*it)->foreground(0).color(), branco);

    // In preparation mode the refused entries are grey.
    w.actModoExecute();
    // The third entry under "Declarações" is refused in the mode, whereas the second top-level
    // node can still be used and keeps its white.
    EXPECT_EQ(w.tvwMenu->topLevelItem(4)->child(2)->foreground(0).color(),
              QColor(0x4B, 0x4B, 0x4B));
    EXPECT_EQ(w.tvwMenu->topLevelItem(1)->foreground(0).color(), branco);
}

TEST_F(TfrmMOPrincipalTest, CalculadoraComValoresExatos)
{
    TfrmMOPrincipal& w = Abrir();
    QString titulo;
    // The calculator is modal, so F2 does not return until it closes. The checks are handed over
    // beforehand and run while the dialog is up.
    TDialogosRoteirizados::Padrao().ResponderJanela([&](QDialog* dialogo) {
        auto* c = qobject_cast<TFrmCalculadora*>(dialogo);
        // Any other dialog is left at once; the title then stays empty and the last check of the
        // test fails.
        if (!c)
            return 0;
        struct Caso
        {
            const char* a;
            int operacao;
            const char* b;
            const char* esperado;
        };
        // The operations are numbered in the order of the box: add, subtract, multiply, divide.
        // Results have two decimals: 22.847,77 times 0,075 is 1.713,58275 and shows as 1.713,58,
        // and 10 divided by 3 shows as 3,33. A division by zero gives a message, and text that is
        // no number gives an empty result.
        const Caso casos[] = {
            {"0,1", 0, "0,2", "0,30"},
            {"1.000,00", 1, "0,01", "999,99"},
            {"22.847,77", 2, "0,075", "1.713,58"},
            {"10,00", 3, "3", "3,33"},
            {"10,00", 3, "0", "Divisão por zero"},
            {"abc", 0, "1", ""},
        };
        for (const Caso& k : casos) {
            c->edtValor1->setText(QString::fromUtf8(k.a));
            c->edtValor2->setText(QString::fromUtf8(k.b));
            c->cmbOperacao->setCurrentIndex(k.operacao);
            c->Calcular();
            EXPECT_EQ(c->lblResultado->text(), QString::fromUtf8(k.esperado)) << k.a;
        }
        titulo = dialogo->windowTitle();
        // The return value ends the dialog, and with it the key press that is waiting below.
        return 0;
    });
    w.show();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(titulo, QStringLiteral("Calculadora"));
}

// The home panel opens the DARF centre on the taxpayers to pay (or to be refunded); the menu
// node opens it under its own caption.
TEST_F(TfrmMOPrincipalTest, PainelAbreACentralDeDarfsFiltrada)
{
    // The factory ignores the filter in the context, so the filter seen on the form below was
    // applied by the window after the form was made.
    ganchos->RegistrarFerramenta(EFerramenta::Darf, [](const TContextoFerramenta& c) {
        return new TfrmDarf(TExercicio::DoModelo(), false, c.FPai);
    });
    TfrmMOPrincipal& w = Abrir();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.AtivarModuloMenu(QStringLiteral("Darfs"), QStringLiteral("Pagar"));
    auto* darf = qobject_cast<TfrmDarf*>(w.FormSlot(P::Darf));
    ASSERT_NE(darf, nullptr);
    EXPECT_EQ(w.pcPrincipal->tabText(w.PosicaoSlot(P::Darf)), QStringLiteral("DARFs"));
    EXPECT_EQ(darf->sFiltroExterno, QStringLiteral("Pagar"));
    EXPECT_TRUE(darf->opcPagar->Checked());
    // On the filter to pay, the total of refunds is zero, because the totals cover the rows shown.
    EXPECT_EQ(darf->lblTotalRestituir->text(), QStringLiteral("0,00"));
    for (int i = 0; i < darf->Modelo()->Quantidade(); ++i) {
        // Column 1 holds the CPF and column 5 the amount to pay. A row must be visible exactly
        // when that amount differs from "0,00", so both a row wrongly hidden and one wrongly shown
        // would fail.
        const bool visivel = darf->CpfsVisiveis().contains(darf->Modelo()->Texto(i, 1));
        EXPECT_EQ(visivel, darf->Modelo()->Texto(i, 5) != QStringLiteral("0,00"));
    }

    // Open already: the same form, now on the refunds.
    w.AtivarModuloMenu(QStringLiteral("Darfs"), QStringLiteral("Restituir"));
    // The open form is reused and its filter replaced; the amount to pay now drops to zero in its
    // turn.
    EXPECT_EQ(w.FormSlot(P::Darf), darf);
    EXPECT_TRUE(darf->opcRestituir->Checked());
    EXPECT_EQ(darf->lblTotalPagar->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w.pcPrincipal->currentWidget(), darf);

    // The tab is closed first, so that the menu node has to create its own and the caption checked
    // is not the one left by the panel.
    EXPECT_TRUE(w.pcPrincipalClosePage(w.PosicaoSlot(P::Darf)));
    w.tvwMenuClick(7);
    // The menu node's tab is "DARFs" too.
    EXPECT_EQ(w.pcPrincipal->tabText(w.PosicaoSlot(P::Darf)), QStringLiteral("DARFs"));
}

}   // namespace
