// The registry screen's grouping, base choice, price tables, export kinds, PDF listing, update
// from the tax programs and the unified spreadsheet, driven through the real widgets.

#include "BaseCarga.h"
#include "LeitorXlsx.h"
#include "TelaCadastro.h"

#include "../reports/LeitorPdf.h"

#include <registry/IServicosTabelaPrecos.h>
#include <registry/TContribuinte.h>
#include <registry/telas/PlanilhaDadosUnificados.h>
#include <registry/telas/TFrmMOAtrelarGrupo.h>
#include <registry/telas/TfrmDefineExportacao.h>

#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <data/TParametros.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStringDecoder>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// Stands in for the price table service: it answers from the fields a test fills and keeps every
// assignment request as text. Nothing reaches the database, so FPedidos is where a test sees what
// the screen asked for.
class TTabelasFalsas : public IServicosTabelaPrecos
{
public:
    // The argument is ignored, so the same list comes back whatever is asked.
    Resultado<QList<TTabelaPrecoResumo>> Tabelas(const QString&) override { return FTabelas; }
    TAtribuicaoTabela Atribuir(const QString& listaCpf, qint64 idTabela) override
    {
        // Noted before the outcome is decided, so a request with refused CPFs is recorded too. Two
        // CPFs and table 7 give "52998224725;11144477735|7".
        FPedidos << listaCpf + u'|' + QString::number(idTabela);
        TAtribuicaoTabela r;
        // Splitting an empty list yields one empty entry, which would be counted as assigned.
        for (const QString& cpf : listaCpf.split(u';')) {
            if (FNaoAtribuir.contains(cpf))
                r.NaoAtribuidos << cpf;
            else
                ++r.Atribuidos;
        }
        return r;
    }
    QStringList FNaoAtribuir;
    QList<TTabelaPrecoResumo> FTabelas;
    QStringList FPedidos;
};

// Drives the registry window through its widgets. A test seeds its taxpayers with Novo, opens the
// window with Abrir, acts on it and then reads the outcome from the scripted dialogs, the database
// or the files written.
class CadastroAcoesTest : public BaseCarga
{
protected:
    // The taxpayers have their folders in the tax program: a save ends with "Cadastro salvo com
    // sucesso!" and registers nobody online.
    void SetUp() override
    {
        BaseCarga::SetUp();
        for (const char* cpf : {"11144477735", "52998224725", "12345678909"})
            raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/") + QLatin1String(cpf));
    }
    void TearDown() override
    {
        // The wrapper was built from the window, so it goes first. Both go before the base tears
        // down the data module the window was opened on.
        widgets.reset();
        tela.reset();
        BaseCarga::TearDown();
    }

    // A taxpayer; with `declaracao` its declaration of 2025 exists on disk.
    qint64 Novo(const QString& cpf, const QString& nome, const QVariant& grupo = {},
                bool declaracao = false)
    {
        // Without a declaration the row points to a file that does not exist, so the taxpayer is
        // registered but has nothing on disk for the year.
        const QString arquivo =
            declaracao ? Declaracao(programa, cpf) : raiz.Em(QStringLiteral("nada.xml"));
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Email, GrupoId, "
                                "AnoDeclaracao, NomeArquivoXML) VALUES (?, ?, ?, ?, '2025', ?)"),
                 {cpf, nome, nome.toLower() + QStringLiteral("@x.com"), grupo, arquivo});
        // The id is found again by CPF, so a test should seed each CPF once.
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"), {cpf})
            .toLongLong();
    }

    // Opens the window and returns its widgets. The reference lasts until the next Abrir or
    // TearDown, since `widgets` owns the object.
    TTelaCadastro& Abrir()
    {
        tela = std::make_unique<TfrmEmails>(ex);
        tela->resize(1200, 700);
        tela->show();
        tela->activateWindow();
        // Typing, Tab and the focus checks depend on an active window, so this waits for
        // activation before going on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        widgets = std::make_unique<TTelaCadastro>(*tela);
        return *widgets;
    }

    // Clicks the centre of a cell as a user would. `w` must really be a tree view, as the cast is
    // not checked.
    void Clicar(QWidget* w, const QModelIndex& i)
    {
        auto* v = static_cast<QTreeView*>(w);
        // Scrolled into view first, because the rectangle of a hidden cell does not give a point
        // inside the viewport.
        v->scrollTo(i);
        // The click goes to the viewport, the widget in which an item view receives its mouse
        // events, and visualRect uses its coordinates.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }

    // The marker for a file that cannot be opened keeps it apart from a file that is empty.
    QString Texto(const QString& arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<ausente>");
        // The bytes are read as windows-1252, so the accents of a heading such as "Observação"
        // match in the comparison.
        return QStringDecoder("windows-1252").decode(f.readAll());
    }

    // The process-wide instance, so answers queued here reach the dialogs the screen opens. Its
    // records pile up until Limpar, which is why the tests call it between steps.
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    std::unique_ptr<TfrmEmails> tela;
    std::unique_ptr<TTelaCadastro> widgets;
};

TEST_F(CadastroAcoesTest, AgrupadoCabecalhoNaoMudaNadaEPesquisaEMarcacaoSeguemAsColunas)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (4, 'Sócios')"));
    Novo(QStringLiteral("52998224725"), QStringLiteral("Carlos"), 4);
    Novo(QStringLiteral("12345678909"), QStringLiteral("Marta"));
    Novo(QStringLiteral("11144477735"), QStringLiteral("Mauro"), 4);
    TTelaCadastro& t = Abrir();
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));   // the first by name
    EXPECT_TRUE(t.acAgrupar->isEnabled());
    EXPECT_FALSE(t.acDesagrupar->isEnabled());
    t.acAgrupar->trigger();
    ASSERT_TRUE(t.Agrupado());
    EXPECT_FALSE(t.acAgrupar->isEnabled());
    EXPECT_TRUE(t.acExpandir->isEnabled());
    EXPECT_TRUE(t.acDesagrupar->isEnabled());
    QAbstractItemModel* m = t.grdContribuinte->model();
    // Two headings for three taxpayers: Marta alone without a group, and Carlos and Mauro in group
    // 4.
    ASSERT_EQ(m->rowCount(), 2);
    // A node column comes first: the tick box in column 2, the CPF in column 4.
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("CPF"));
    EXPECT_TRUE(m->index(0, 2, m->index(0, 0)).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Sem grupo definido (1)"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("Sócios (2)"));
    // The groups start closed, so ticking everything has to open them, as checked further down.
    EXPECT_FALSE(t.grdContribuinte->isExpanded(m->index(1, 0)));

    // A click on a heading row changes nothing.
    const bool editar = t.btnEditar->GetEnabled();
    // Row 1 at the top level is the "Sócios" heading, so the taxpayer shown, the edit button and
    // the dialogs must stay as they were.
    Clicar(t.grdContribuinte, m->index(1, 5));
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(t.btnEditar->GetEnabled(), editar);
    EXPECT_TRUE(dialogos.Textos().isEmpty());

    // The search looks in the CPF or name column of the grouped layout.
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("1"));
    EXPECT_EQ(t.grdContribuinte->currentIndex().column(), 4);
    // "1" alone fits two CPFs, 11144477735 and 12345678909. The second digit leaves one.
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("2"));
    EXPECT_EQ(t.grdContribuinte->currentIndex().data().toString(), QStringLiteral("12345678909"));
    // Emptied so that the next letter starts a new search instead of extending "12".
    t.edtPesquisa->clear();
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("M"));
    EXPECT_EQ(t.grdContribuinte->currentIndex().column(), 5);
    // "M" fits both Marta and Mauro; with "Mau" just Mauro is left.
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("au"));
    EXPECT_EQ(t.grdContribuinte->currentIndex().data().toString(), QStringLiteral("Mauro"));

    // "Marcar todos" opens the groups first and ticks only taxpayers.
    t.grdContribuinte->collapseAll();
    EXPECT_FALSE(t.btnAtribuirTabPreco->GetEnabled());
    t.acMarcarTodos->trigger();
    EXPECT_TRUE(t.grdContribuinte->isExpanded(m->index(0, 0)));
    EXPECT_TRUE(t.grdContribuinte->isExpanded(m->index(1, 0)));
    EXPECT_TRUE(t.btnAtribuirTabPreco->GetEnabled());
    EXPECT_TRUE(t.acContrair->isEnabled());
    for (const auto& [cpf, marcado] : t.Linhas())
        EXPECT_TRUE(marcado) << cpf.toStdString();
    // The size is checked too, as the loop above would also pass on an empty list. Three means the
    // two headings are not counted as taxpayers.
    EXPECT_EQ(t.Linhas().size(), 3);

    // The group attach gets the ticked CPFs in grid order, and the grid comes back grouped.
    QString lista;
    // Runs while the dialog is open: it copies the CPFs handed over and closes with cancel, so no
    // group is changed. The cast relies on the attach dialog being the next window to open.
    dialogos.ResponderJanela([&lista](QDialog* d) {
        lista = static_cast<TFrmMOAtrelarGrupo*>(d)->ListaCPF().join(u';');
        return TMOFlatButton::mrCancel;
    });
    QTest::mouseClick(t.btnAtribuirGrupo, Qt::LeftButton);
    // Grid order follows the headings and then the names: Marta without a group, then Carlos and
    // Mauro under "Sócios".
    EXPECT_EQ(lista, QStringLiteral("12345678909;52998224725;11144477735"));
    EXPECT_TRUE(t.Agrupado());
    // The model is asked for again instead of using `m`, since the grid may have been given
    // another one when it was loaded again.
    EXPECT_EQ(t.grdContribuinte->model()->rowCount(), 2);

    t.acDesagrupar->trigger();
    EXPECT_FALSE(t.Agrupado());
    // The flat layout sits on a sort and filter proxy and has no node column, so the CPF is in
    // column 3 instead of 4.
    EXPECT_NE(qobject_cast<QSortFilterProxyModel*>(t.grdContribuinte->model()), nullptr);
    EXPECT_EQ(t.grdContribuinte->model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("CPF"));
    EXPECT_EQ(t.grdContribuinte->model()->rowCount(), 3);
}

TEST_F(CadastroAcoesTest, BaseDoAnoFiltraOsContribuintesEPortalSemServicoAvisa)
{
    // Ana has a declaration of 2025 and Bruno has none, so the year's base must show one of the
    // two.
    const qint64 ana = Novo(QStringLiteral("52998224725"), QStringLiteral("Ana"), {}, true);
    Novo(QStringLiteral("11144477735"), QStringLiteral("Bruno"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Integrado = 'S' WHERE ContribuinteId = ?"),
             {ana});
    TTelaCadastro& t = Abrir();
    EXPECT_EQ(t.rbAnoBase->text(), QStringLiteral("IRPF 2025"));
    EXPECT_TRUE(t.rbTodos->isChecked());
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Contribuintes ( 2 )"));
    QTest::mouseClick(t.rbAnoBase, Qt::LeftButton);
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Contribuintes ( 1 )"));
    EXPECT_EQ(t.grdContribuinte->model()->index(0, 3).data().toString(),
              QStringLiteral("52998224725"));
    EXPECT_TRUE(t.btnIntegrarPortal->GetEnabled());
    QTest::mouseClick(t.rbTodos, Qt::LeftButton);
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Contribuintes ( 2 )"));
    // The portal button follows the base chosen: enabled on the year's base and disabled on the
    // full list.
    EXPECT_FALSE(t.btnIntegrarPortal->GetEnabled());

    const QString indisponivel =
        QStringLiteral("O serviço online não está configurado neste computador.");
    t.acIntegracaoPortal->trigger();
    // The portal icon of an integrated taxpayer.
    const int linhaBruno = t.LinhaDoCpf(QStringLiteral("11144477735"));
    // Bruno is selected first, through his name column. The click on Ana's icon then has a
    // selection that it could wrongly change.
    Clicar(t.grdContribuinte, t.grdContribuinte->model()->index(linhaBruno, 4));
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("11144477735"));
    const int linhaAna = t.LinhaDoCpf(QStringLiteral("52998224725"));
    // In the flat layout column 2 holds the portal icon. Clicking it runs the portal action
    // without moving to Ana, so Bruno's CPF stays on screen.
    Clicar(t.grdContribuinte, t.grdContribuinte->model()->index(linhaAna, 2));
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("11144477735"));
    // One message from the action and one from the icon. The click on Bruno's name added none.
    EXPECT_EQ(dialogos.Textos(), QStringList({indisponivel, indisponivel}));
}

TEST_F(CadastroAcoesTest, TabelasDePrecoNaEdicaoNaInsercaoENaAtribuicao)
{
    auto falsas = std::make_shared<TTabelasFalsas>();
    // Each entry is an id, a description and a flag. Table 5 carries "1" and is the one an insert
    // proposes below.
    falsas->FTabelas = {{5, QStringLiteral("Padrão"), QStringLiteral("1")},
                        {7, QStringLiteral("Especial"), QStringLiteral("0")}};
    servicos.Instalar<IServicosTabelaPrecos>(falsas);
    const qint64 ana = Novo(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    Novo(QStringLiteral("11144477735"), QStringLiteral("Bruno"));
    // 99 matches neither of the two tables, which is the case the edit below starts from.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = 99 WHERE ContribuinteId = ?"),
             {ana});
    TTelaCadastro& t = Abrir();
    ASSERT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));
    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    // Its table is not among the year's: the combo shows the entry for no table, listed first.
    EXPECT_EQ(t.cbxTabelaPreco->currentText(), QStringLiteral("0 - Sem tabela definida"));
    EXPECT_EQ(t.cbxTabelaPreco->itemText(0), QStringLiteral("0 - Sem tabela definida"));
    // The two tables plus the entry for no table.
    EXPECT_EQ(t.cbxTabelaPreco->count(), 3);
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    // The entry for no table is refused on saving. The focus goes to the combo and the save button
    // stays enabled, so the edit is still open and can be completed.
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("A tabela de preços precisa ser informada.")});
    EXPECT_EQ(QApplication::focusWidget(), t.cbxTabelaPreco);
    EXPECT_TRUE(t.btnSalvar->GetEnabled());
    // The entries read "id - description". A text that is not found gives -1, which would leave
    // the combo with nothing selected.
    t.cbxTabelaPreco->setCurrentIndex(t.cbxTabelaPreco->findText(QStringLiteral("7 - Especial")));
    dialogos.Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    // Read from the database: the chosen id has taken the place of 99.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT IdTABELAPRECO FROM Contribuinte WHERE ContribuinteId = ?"),
                 {ana}),
              QStringLiteral("7"));

    QTest::mouseClick(t.btnInserir, Qt::LeftButton);
    EXPECT_EQ(t.cbxTabelaPreco->currentText(), QStringLiteral("5 - Padrão"));
    // Leaving the combo empty during an insert brings the default table back.
    t.cbxTabelaPreco->setCurrentIndex(-1);
    t.cbxTabelaPreco->setFocus();
    // The default comes back when the combo loses focus, so the focus is put there first and Tab
    // moves it away.
    QTest::keyClick(t.cbxTabelaPreco, Qt::Key_Tab);
    EXPECT_EQ(t.cbxTabelaPreco->currentText(), QStringLiteral("5 - Padrão"));
    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);

    dialogos.Limpar();
    QTest::mouseClick(t.btnAtribuirTabPreco, Qt::LeftButton);   // disabled: nothing happens
    t.acMarcarTodos->trigger();
    // Ana stays ticked, so the assignment dialog opens. No answer is queued for it and it closes
    // without saving, which leads to the message below.
    t.Marcar(QStringLiteral("11144477735"), false);
    QTest::mouseClick(t.btnAtribuirTabPreco, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Tabela de Preços não atribuída!")});
    EXPECT_TRUE(falsas->FPedidos.isEmpty());   // the dialog was closed without saving

    dialogos.Limpar();
    t.acMarcarTodos->trigger();
    // Runs while the dialog is open: it picks table 7, presses save and returns the result that
    // the button gave the dialog.
    dialogos.ResponderJanela([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("cbbTabelaPreco"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("7 - Especial")));
        d->findChild<TMOFlatButton*>(QStringLiteral("btnSalvar"))->click();
        return d->result();
    });
    QTest::mouseClick(t.btnAtribuirTabPreco, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Tabela de Preços atribuída com sucesso!")});
    // A single request with both CPFs joined in grid order, Ana before Bruno, followed by the
    // table id.
    EXPECT_EQ(falsas->FPedidos, QStringList{QStringLiteral("52998224725;11144477735|7")});

    // A CPF that could not take the table is named.
    dialogos.Limpar();
    // The window is already open, but it uses this same shared object, so the change counts for
    // the next request. Ana is accepted and Bruno is refused.
    falsas->FNaoAtribuir = {QStringLiteral("11144477735")};
    t.acMarcarTodos->trigger();
    dialogos.ResponderJanela([](QDialog* d) {
        // Saves with whatever table the dialog proposes, since the outcome here depends on the CPF
        // and not on the table.
        d->findChild<TMOFlatButton*>(QStringLiteral("btnSalvar"))->click();
        return d->result();
    });
    QTest::mouseClick(t.btnAtribuirTabPreco, Qt::LeftButton);
    // One refused CPF is enough for the message of failure, with the CPF on its own line, even
    // though Ana was accepted.
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Tabela de Preços não atribuída!\n11144477735")});

    dialogos.Limpar();
    t.acDesmarcarTodos->trigger();
    EXPECT_TRUE(t.Marcados().isEmpty());
    // With nothing ticked the button is disabled, so it is enabled by hand to reach the action's
    // own check for an empty selection.
    t.btnAtribuirTabPreco->SetEnabled(true);
    QTest::mouseClick(t.btnAtribuirTabPreco, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Nenhum contribuiente selecionado!")});
}

TEST_F(CadastroAcoesTest, ExportacaoNaBaseDoAnoSegueAEscolhaDoTipo)
{
    // Both have a declaration of the year, so both remain listed once the year's base is chosen.
    Novo(QStringLiteral("52998224725"), QStringLiteral("Ana"), {}, true);
    Novo(QStringLiteral("11144477735"), QStringLiteral("Bruno"), {}, true);
    TTelaCadastro& t = Abrir();
    QTest::mouseClick(t.rbAnoBase, Qt::LeftButton);

    // Nothing ticked: no choice, no file, and the user is told why.
    t.actExportar->trigger();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Não foi selecionado nenhum contribuinte.")});
    EXPECT_TRUE(dialogos.TitulosJanelas().isEmpty());
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    dialogos.Limpar();

    // Just Bruno is ticked, so a file that also held Ana would show that the ticks were ignored.
    t.Marcar(QStringLiteral("11144477735"), true);

    // The choice closed without "OK": nothing.
    t.actExportar->trigger();
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Tipo de Exportação")});
    // No path was asked for: the choice of kind comes before the choice of file.
    EXPECT_TRUE(dialogos.Pedidos().isEmpty());

    // Builds the answer to the choice window: select the radio button with this object name, press
    // export and return the dialog's result. The pointer is copied into the inner function and
    // refers to a literal, so it is still valid when the dialog opens later.
    auto escolher = [](const char* nome) {
        return [nome](QDialog* d) {
            d->findChild<QRadioButton*>(QLatin1String(nome))->setChecked(true);
            d->findChild<TMOFlatButton*>(QStringLiteral("btnExportar"))->click();
            return d->result();
        };
    };
    const QString csv = raiz.CriarPasta(QStringLiteral("saida")) + QStringLiteral("/c.csv");
    dialogos.Limpar();
    // Two answers are queued for one export, the window for the kind and then the path for the
    // file.
    dialogos.ResponderJanela(escolher("rbCSV"));
    dialogos.ResponderCaminho(csv);
    t.actExportar->trigger();
    // The whole file is compared, line ends included. The four semicolons after the e-mail enclose
    // three empty fields, birth date and two telephones. The one after the group leads to an empty
    // note.
    EXPECT_EQ(
        Texto(csv),
        QStringLiteral("CPF;Contribuinte;E-mail;Nascimento;Telefone;Celular;Grupo;"
                       "Observação\r\n111.444.777-35;Bruno;bruno@x.com;;;;Sem grupo definido;"
                       "\r\n"));

    const QString curta = raiz.Em(QStringLiteral("saida/curta.xlsx"));
    dialogos.Limpar();
    dialogos.ResponderJanela(escolher("RbXlsNexo"));
    dialogos.ResponderCaminho(curta);
    t.actExportar->trigger();
    EXPECT_EQ(dialogos.Abertos(), QStringList{curta});
    TLeitorXlsx leitor(curta);
    ASSERT_TRUE(leitor.Ok()) << leitor.Erro().toStdString();
    // Bruno is in row 2 and row 3 does not exist, so the sheet holds the ticked taxpayer alone.
    EXPECT_EQ(leitor.Celula(QStringLiteral("A2")).valor, QStringLiteral("Bruno"));
    EXPECT_EQ(leitor.Celula(QStringLiteral("C2")).valor, QStringLiteral("111.444.777.35"));
    EXPECT_FALSE(leitor.Existe(QStringLiteral("A3")));
}

TEST_F(CadastroAcoesTest, ImprimirPdfListaOsContribuintes)
{
    Novo(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    // The office name is stored before the window opens, on the same data module and exercise. The
    // parameters are loaded first, so the save starts from the loaded values with just the name
    // changed.
    TParametros parametros(TExercicio(2025, &tdm));
    ASSERT_TRUE(parametros.Carregar(QString()).Ok());
    parametros.FEscritorio.FNome = QStringLiteral("Escritório Modelo");
    ASSERT_TRUE(parametros.Salvar().Ok());
    TTelaCadastro& t = Abrir();
    QStringList eventos;
    // Replaces the screen's event hook with one that collects the names, so the test can see that
    // the listing was reported once and under which name.
    t.Tela.FRegistrarEvento = [&eventos](const QString& e) { eventos << e; };
    t.acAgrupar->trigger();   // the listing reads the taxpayers, not the grouped layout
    t.actImprimirPDF->trigger();
    EXPECT_EQ(eventos, QStringList{QStringLiteral("Dados dos Contribuintes")});
    // An assertion that stops the test, because first() on an empty list is not valid.
    ASSERT_EQ(dialogos.Abertos().size(), 1);
    const QString pdf = dialogos.Abertos().first();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/dados_contribuintes.PDF"))) << pdf.toStdString();
    QProcess p;
    // "-" makes pdftotext write to standard output. The tool has to be installed: if it cannot
    // start, waitForFinished returns false and the test stops here.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ana Souza")));
    // Stored as 52998224725 and printed with its punctuation.
    EXPECT_TRUE(texto.contains(QStringLiteral("529.982.247-25")));
    // The office's name goes in the footer, under the rows and above the page number, never
    // over the column titles.
    const TLeitorPdf leitor(pdf);
    const TPalavraPdf escritorio = leitor.Palavra(QStringLiteral("Modelo"));
    ASSERT_EQ(escritorio.pagina, 1);
    EXPECT_EQ(texto.count(QStringLiteral("Escritório Modelo")), 1);
    EXPECT_GT(escritorio.yMin, leitor.Palavra(QStringLiteral("Souza")).yMax);
    EXPECT_GT(escritorio.yMin, leitor.Palavra(QStringLiteral("Página")).yMax);
}

TEST_F(CadastroAcoesTest, AtualizarIncluiRenomeiaETerminaComAviso)
{
    Novo(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    // This year's index gives Ana a longer name and brings in Bruno, who is not registered yet:
    // one case of renaming and one of inclusion.
    Indice(programa, {{QStringLiteral("52998224725"), QStringLiteral("Ana Maria")},
                      {QStringLiteral("11144477735"), QStringLiteral("Bruno Novo")}});
    // The previous exercise's index with an unpunctuated and a short entry.
    raiz.CriarArquivo(QStringLiteral("IRPF2024/aplicacao/Dados/idDeclaracoes.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>"
                      "<item cpf=\"12345678909\" nome=\"Carla\"/>"
                      "<item cpf=\"123.456.789\" nome=\"Curto\"/></declaracoes>");
    TTelaCadastro& t = Abrir();
    int sincronizacoes = 0;
    // The synchronisation hook is replaced by a counter, so the test can tell whether it ran and
    // how many times.
    t.Tela.FSincronizar = [&sincronizacoes] { ++sincronizacoes; };
    // Answering no must stop the whole update: no synchronisation, and still the one taxpayer.
    dialogos.Responder(RespostaDialogo::Nao);
    t.actAtualizar->trigger();
    EXPECT_EQ(sincronizacoes, 0);
    // The condition "1" is true for every row, so this counts the whole table.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              1);
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    t.actAtualizar->trigger();
    ASSERT_FALSE(dialogos.Textos().isEmpty());
    // Just the last text is compared, as the confirmation question and other messages may come
    // before it.
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("Fim da atualização."));
    // Once for the whole update, not once for each taxpayer.
    EXPECT_EQ(sincronizacoes, 1);
    // Bruno was added, Carla came from the previous index without punctuation and Ana was renamed.
    // "Curto", with nine digits, was left out. The inner query sorts by CPF so that the joined
    // text has a known order.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT group_concat(Cpf || '=' || Nome, ',') FROM "
                                "(SELECT Cpf, Nome FROM Contribuinte ORDER BY Cpf)")),
              QStringLiteral("11144477735=Bruno Novo,12345678909=Carla,52998224725=Ana Maria"));
    // The open window reloaded by itself: the title counts the two new taxpayers.
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Contribuintes ( 3 )"));
}

// "Atualizar" walks the registry with a record of its own: "Editar" and "Salvar" right after it
// change the taxpayer shown, and only that one.
TEST_F(CadastroAcoesTest, EditarDepoisDeAtualizarMudaSoOContribuinteMostrado)
{
    // Both names in the index equal those registered, so the update has nothing to rename and a
    // later difference can be put down to the edit.
    const qint64 ana = Novo(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    const qint64 bruno = Novo(QStringLiteral("11144477735"), QStringLiteral("Bruno"));
    Indice(programa, {{QStringLiteral("52998224725"), QStringLiteral("Ana")},
                      {QStringLiteral("11144477735"), QStringLiteral("Bruno")}});
    TTelaCadastro& t = Abrir();
    ASSERT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));
    dialogos.Responder(RespostaDialogo::Sim);
    t.actAtualizar->trigger();
    ASSERT_EQ(dialogos.Textos().last(), QStringLiteral("Fim da atualização."));
    // The update went through both taxpayers, yet the window still shows Ana.
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));

    dialogos.Limpar();
    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));
    t.edEmail->setFocus();
    // Selected whole so that the typing replaces the old address instead of being added to it.
    t.edEmail->selectAll();
    QTest::keyClicks(t.edEmail, QStringLiteral("ana.nova@x.com"));
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    const QString sql = QStringLiteral(
        "SELECT Cpf || '|' || Nome || '|' || Email FROM Contribuinte WHERE ContribuinteId = ?");
    // The rows are read by id. Had the edit landed on the last taxpayer the update visited,
    // Bruno's row would show it in the second check.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, sql, {ana}),
              QStringLiteral("52998224725|Ana|ana.nova@x.com"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, sql, {bruno}),
              QStringLiteral("11144477735|Bruno|bruno@x.com"));
}

TEST_F(CadastroAcoesTest, PlanilhaUnificadaTemTodosENaoMexeNaAbaAberta)
{
    Novo(QStringLiteral("52998224725"), QStringLiteral("Ana"), {}, true);
    Novo(QStringLiteral("11144477735"), QStringLiteral("Bruno"), {}, true);
    Novo(QStringLiteral("12345678909"), QStringLiteral("Carla"));   // no declaration of the year
    TTelaCadastro& t = Abrir();
    // The tick on Bruno and the grouping below are there to be ignored by the spreadsheet and kept
    // by the tab.
    t.Marcar(QStringLiteral("11144477735"), true);
    t.acAgrupar->trigger();
    const QString arquivo = raiz.CriarPasta(QStringLiteral("saida")) + QStringLiteral("/u.xlsx");
    dialogos.ResponderCaminho(arquivo);
    // Called directly with the exercise, not through the open window.
    GerarPlanilhaDadosUnificados(ex, nullptr);
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("O arquivo foi gerado com sucesso."));
    TLeitorXlsx leitor(arquivo);
    ASSERT_TRUE(leitor.Ok()) << leitor.Erro().toStdString();
    // The taxpayers start in row 5, with the CPF in B and the name in C, in order of name. Ana is
    // there although just Bruno is ticked, and B7 is empty because Carla has no declaration.
    EXPECT_EQ(leitor.Celula(QStringLiteral("B5")).valor, QStringLiteral("52998224725"));
    EXPECT_EQ(leitor.Celula(QStringLiteral("C5")).valor, QStringLiteral("Ana"));
    EXPECT_EQ(leitor.Celula(QStringLiteral("B6")).valor, QStringLiteral("11144477735"));
    EXPECT_TRUE(leitor.Celula(QStringLiteral("B7")).valor.isEmpty());
    // The open tab keeps its grouping and its ticks.
    EXPECT_TRUE(t.Agrupado());
    EXPECT_EQ(t.Marcados(), QStringList{QStringLiteral("11144477735")});
    // The screen still counts all three, Carla included, although the spreadsheet listed two.
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Contribuintes ( 3 )"));
}

}   // namespace
