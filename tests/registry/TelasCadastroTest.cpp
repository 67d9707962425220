// The registry screen and its group screens driven through their real widgets: the insert and
// edit checks, the search, the ticks, the group register and the group attach dialog.

#include "BaseRegistro.h"
#include "CapturaTela.h"
#include "TelaCadastro.h"

#include <registry/TContribuinte.h>
#include <registry/telas/TFrmMOAtrelarGrupo.h>
#include <registry/telas/TfrmGrupo.h>

#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// Exercises the registry screen, the group register and the group attach dialog by typing and
// clicking in their real widgets, then compares the widgets, the recorded dialog texts and the
// database rows. Rows are seeded straight into the database before a screen opens, and dialog
// answers are queued before the click that needs them. The registry tests work through one screen
// and one lookup of its widgets, both rebuilt by Abrir; the group register is created inside its
// own tests. Searches and edits depend on a current row, so most sequences begin by selecting one.
class TelasCadastroTest : public BaseRegistro
{
protected:
    // The taxpayers have their folders in the tax program: a save ends with "Cadastro salvo com
    // sucesso!" and registers nobody online.
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // A test that saves another CPF and expects the same ending has to add it to this list.
        for (const char* cpf : {"11144477735", "52998224725", "12345678909"})
            raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/") + QLatin1String(cpf));
    }
    void TearDown() override
    {
        // The lookup holds a reference to the screen, so it is released first, and both go before
        // the base is taken down.
        widgets.reset();
        tela.reset();
        BaseRegistro::TearDown();
    }

    TTelaCadastro& Abrir()
    {
        // The lookup of an earlier screen is dropped before that screen is replaced, so it cannot
        // be used with widgets that are gone. This lets a test call Abrir repeatedly.
        widgets.reset();
        tela = std::make_unique<TfrmEmails>(ex);
        tela->resize(1200, 700);
        tela->show();
        tela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        widgets = std::make_unique<TTelaCadastro>(*tela);
        return *widgets;
    }

    static void Clicar(TMOButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    static void Digitar(QLineEdit* ed, const QString& texto)
    {
        ed->setFocus();
        ed->selectAll();
        // Moving the cursor also drops the selection, so the text goes in at the start and does
        // not replace what is there: an unmasked field that holds text has to be cleared by the
        // caller first. In a masked field the typed digits overwrite the old ones from the left.
        ed->setCursorPosition(0);
        QTest::keyClicks(ed, texto);
    }

    // Starts an insert and types a valid taxpayer; the caller may then spoil one field.
    void PreencherNovo(TTelaCadastro& t, const QString& cpf)
    {
        Clicar(t.btnInserir);
        Digitar(t.edCPF, cpf);
        Digitar(t.edContribuinte, QStringLiteral("Maria Lima"));
        // Set directly, without typing; entering the date digit by digit has a test of its own.
        t.edDataNasc->setDate(QDate(1980, 5, 4));
        Digitar(t.edEmail, QStringLiteral("maria@exemplo.com.br"));
    }

    // Column 4 is the default because columns 1 and 2 of the flat grid are the tick box and the
    // portal icon. It does not scroll, so the row has to be visible in the window.
    void ClicarLinha(TTelaCadastro& t, int linha, int coluna = 4)
    {
        const QRect r =
            t.grdContribuinte->visualRect(t.grdContribuinte->model()->index(linha, coluna));
        QTest::mouseClick(t.grdContribuinte->viewport(), Qt::LeftButton, {}, r.center());
    }

    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    std::unique_ptr<TfrmEmails> tela;
    std::unique_ptr<TTelaCadastro> widgets;
};

TEST_F(TelasCadastroTest, InsercaoRecusaDadosInvalidosEMantemOQueFoiDigitado)
{
    // This row serves the duplicate case and is also the one row that may exist after each refused
    // insert.
    Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    struct Caso
    {
        const char* nome;
        QString cpf;
        // Left empty where the CPF is itself the fault. It is tested before use, since calling an
        // empty std::function throws.
        std::function<void(TTelaCadastro&)> estragar;
        QString mensagem;
        // Object name of the widget expected to hold the focus once the refusal has been shown.
        QString focado;
    };
    // Equal digits pass the check-digit arithmetic: nine 1s weighted 10 down to 2 add up to 54, 54
    // mod 11 is 10 and 11 - 10 gives 1 again. Refusing them therefore takes a rule of its own,
    // which this first case pins down.
    const QList<Caso> casos = {
        {"digitos iguais",
         QStringLiteral("11111111111"),
         {},
         QStringLiteral("CPF com dígitos validadores inválidos. Verifique."),
         QStringLiteral("edCPF")},
        {"dez digitos",
         QStringLiteral("5299822472"),
         {},
         QStringLiteral("CPF com dígitos validadores inválidos. Verifique."),
         QStringLiteral("edCPF")},
        {"ja cadastrado",
         QStringLiteral("52998224725"),
         {},
         QStringLiteral("CPF já cadastrado."),
         QStringLiteral("edCPF")},
        {"nascimento hoje", QStringLiteral("11144477735"),
         [](TTelaCadastro& t) { t.edDataNasc->setDate(QDate(2026, 3, 10)); },
         QStringLiteral("A data de nascimento deve ser anterior à data atual."),
         QStringLiteral("edContribuinte")},
        {"email vazio", QStringLiteral("11144477735"),
         [](TTelaCadastro& t) { t.edEmail->clear(); },
         QStringLiteral("O campo e-mail é obrigatório."), QStringLiteral("edEmail")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen for each case, so that a form left half filled by one refusal does not
        // reach the next.
        TTelaCadastro& t = Abrir();
        dialogos.Limpar();
        PreencherNovo(t, c.cpf);
        if (c.estragar)
            c.estragar(t);
        Clicar(t.btnSalvar);
        EXPECT_EQ(dialogos.Textos(), QStringList{c.mensagem});
        // With no focused widget the name becomes empty and the comparison fails, instead of a
        // null pointer being followed.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QString(),
                  c.focado);
        // The insert stays open after the refusal: saving is still possible, the typed CPF is kept
        // and the table has just its seeded row.
        EXPECT_TRUE(t.btnSalvar->GetEnabled());
        EXPECT_EQ(t.edCPF->text(), c.cpf);
        EXPECT_EQ(
            Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
            1);
    }
}

TEST_F(TelasCadastroTest, InsereComTelefonesMascaradosEMostraOsAoSelecionar)
{
    Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    TTelaCadastro& t = Abrir();
    PreencherNovo(t, QStringLiteral("1a1b144477735x"));
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("11144477735"));   // letters dropped
    Digitar(t.edTelefone, QStringLiteral("1112345678"));
    Digitar(t.edCelular, QStringLiteral("11912345678"));
    EXPECT_EQ(t.edTelefone->displayText(), QStringLiteral("(11) 12345678"));
    Clicar(t.btnSalvar);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    // The phones are stored with the punctuation of the mask, not as bare digits.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Telefone || '|' || Celular || '|' || Nome FROM "
                                "Contribuinte WHERE Cpf = '11144477735'")),
              QStringLiteral("(11) 12345678|(11) 912345678|Maria Lima"));
    // The title counts the seeded taxpayer and the new one, so the grid was reloaded by the save.
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Contribuintes ( 2 )"));
    EXPECT_FALSE(t.btnSalvar->GetEnabled());

    // The other row is selected first, so the values checked afterwards were loaded again from the
    // new row and are not what was left from typing.
    ClicarLinha(t, t.LinhaDoCpf(QStringLiteral("52998224725")));
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));
    ClicarLinha(t, t.LinhaDoCpf(QStringLiteral("11144477735")));
    EXPECT_EQ(t.edTelefone->displayText(), QStringLiteral("(11) 12345678"));
    EXPECT_EQ(t.edCelular->displayText(), QStringLiteral("(11) 912345678"));
    EXPECT_EQ(t.edEmail->text(), QStringLiteral("maria@exemplo.com.br"));
}

TEST_F(TelasCadastroTest, EdicaoSemTabelasDePrecoSalva)
{
    Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    TTelaCadastro& t = Abrir();
    ClicarLinha(t, 0);
    ASSERT_TRUE(t.btnEditar->GetEnabled());
    Clicar(t.btnEditar);
    // The CPF is locked while an existing taxpayer is edited.
    EXPECT_FALSE(t.edCPF->isEnabled());
    Digitar(t.edEmail, QStringLiteral("ana@exemplo.com"));
    // Leaving the e-mail with Tab is what fills the portal login; the test never types into that
    // field.
    QTest::keyClick(t.edEmail, Qt::Key_Tab);
    EXPECT_EQ(t.edLoginPortal->text(), QStringLiteral("ana@exemplo.com"));
    Clicar(t.btnSalvar);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Email FROM Contribuinte WHERE Cpf = '52998224725'")),
              QStringLiteral("ana@exemplo.com"));
}

// An edit writes back only what the user changed: a phone the 8-digit mask cannot show whole
// (as the tax program's refresh wrote it before) and notes longer than the field keep their
// stored bytes through an e-mail-only edit; a field the user does change is written as shown,
// and the others still keep theirs.
TEST_F(TelasCadastroTest, EdicaoGravaSoOQueOUsuarioMudou)
{
    const qint64 id = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    QString nota;
    // Each piece is ten characters long, for example "nota ç 07 ", so thirty of them make 300,
    // more than the 255 the field shows. The ç takes two bytes in UTF-8, so a cut or a wrong
    // encoding would show in the comparison.
    for (int i = 0; i < 30; ++i)
        nota += QStringLiteral("nota ç %1 ").arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_EQ(nota.size(), 300);
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Telefone = '11 912345678', "
                            "Celular = '11 98765432', Observacao = ?, Email = 'a@x.com', "
                            "DataNascimento = '1980-05-04 00:00:00' WHERE ContribuinteId = ?"),
             {nota, id});
    const QString consulta = QStringLiteral(
        "SELECT Telefone || '|' || Celular || '|' || Email || '|' || date(DataNascimento) "
        "FROM Contribuinte WHERE ContribuinteId = ?");
    TTelaCadastro& t = Abrir();
    ClicarLinha(t, 0);
    // The mask has room for the area code and eight digits, so the final 8 of 912345678 is not
    // shown.
    EXPECT_EQ(t.edTelefone->displayText(), QStringLiteral("(11) 91234567"));   // cut by the mask
    EXPECT_EQ(t.edObservacao->text().size(), 255);

    Clicar(t.btnEditar);
    // Emptied first because Digitar would put the new address in front of the old one.
    t.edEmail->clear();
    Digitar(t.edEmail, QStringLiteral("ana@exemplo.com"));
    QTest::keyClick(t.edEmail, Qt::Key_Tab);
    Clicar(t.btnSalvar);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    // The phone keeps its nine digits although the field displayed eight: writing back the
    // displayed text would have lost the last one.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, consulta, {id}),
              QStringLiteral("11 912345678|11 98765432|ana@exemplo.com|1980-05-04"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Observacao FROM Contribuinte WHERE ContribuinteId = ?"),
                 {id}),
              nota);

    // The phone the user types goes in as shown; the notes, untouched, stay whole.
    dialogos.Limpar();
    // The edit starts without another click on the grid, so the taxpayer has to stay selected
    // after a save.
    Clicar(t.btnEditar);
    Digitar(t.edTelefone, QStringLiteral("1133334444"));
    Clicar(t.btnSalvar);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    // The retyped phone now carries the punctuation of the mask, while the mobile number keeps its
    // old form without parentheses.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, consulta, {id}),
              QStringLiteral("(11) 33334444|11 98765432|ana@exemplo.com|1980-05-04"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Observacao FROM Contribuinte WHERE ContribuinteId = ?"),
                 {id}),
              nota);
}

// Without price tables of the base year the combo offers no choice: an edit keeps the stored
// table, whatever the combo shows or is set to.
TEST_F(TelasCadastroTest, EdicaoSemTabelasDoAnoMantemATabelaGravada)
{
    const qint64 id = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    // Stores table 12 without creating such a table, so the combo has no entry that stands for the
    // stored value.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = 12, Email = 'a@x.com' "
                            "WHERE ContribuinteId = ?"),
             {id});
    TTelaCadastro& t = Abrir();
    // Both passes work on the same row and screen; the second also proves that the first save left
    // the table at 12.
    for (int escolha : {-1, 0}) {
        SCOPED_TRACE(escolha);
        dialogos.Limpar();
        ClicarLinha(t, 0);
        Clicar(t.btnEditar);
        t.cbxTabelaPreco->setCurrentIndex(escolha);   // "0 - Sem tabela definida" or nothing
        Clicar(t.btnSalvar);
        EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
        EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                     QStringLiteral("SELECT IdTABELAPRECO FROM Contribuinte WHERE "
                                    "ContribuinteId = ?"),
                     {id}),
                  QStringLiteral("12"));
    }
}

TEST_F(TelasCadastroTest, CamposAvisamSemPerderOValor)
{
    TTelaCadastro& t = Abrir();
    Clicar(t.btnInserir);
    Digitar(t.edEmail, QStringLiteral("a@b"));
    QTest::keyClick(t.edEmail, Qt::Key_Tab);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("E-mail inválido!")});
    // The warning sends the focus back to the e-mail and leaves the refused text in place for
    // correction.
    EXPECT_EQ(QApplication::focusWidget(), t.edEmail);
    EXPECT_EQ(t.edEmail->text(), QStringLiteral("a@b"));
    t.edEmail->clear();
    dialogos.Limpar();
    // Nine digits: the area code and seven of the eight that the mask asks for, so the last
    // position stays blank and appears as an underscore.
    Digitar(t.edTelefone, QStringLiteral("111234567"));
    t.edTelefone->setFocus();
    QTest::keyClick(t.edTelefone, Qt::Key_Tab);
    // Looks for this one notice among the recorded texts and does not require it to be alone.
    EXPECT_TRUE(dialogos.Textos().contains(QStringLiteral("Numero de telefone inválido!")));
    EXPECT_EQ(t.edTelefone->displayText(), QStringLiteral("(11) 1234567_"));
}

TEST_F(TelasCadastroTest, PesquisaEscolheAColunaPeloPrimeiroCaracterEMarcarTodosHabilita)
{
    Semear(QStringLiteral("52998224725"), QStringLiteral("Carlos"));
    Semear(QStringLiteral("12345678909"), QStringLiteral("Marta"));
    Semear(QStringLiteral("11144477735"), QStringLiteral("Mauro"));
    TTelaCadastro& t = Abrir();
    // Asks the grid again on each use, since each key typed may move the current row.
    auto atual = [&t] { return t.grdContribuinte->currentIndex(); };
    // The first character picks the column: a digit searches column 3, the CPF. Two of the CPFs
    // begin with 1, so only the column is checked here; "12" then leaves a single match.
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("1"));
    EXPECT_EQ(atual().column(), 3);
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("2"));
    EXPECT_EQ(atual().data().toString(), QStringLiteral("12345678909"));
    // Emptied so that the next character counts as the first one and the search moves from the CPF
    // to the name.
    t.edtPesquisa->clear();
    // "M" stops at Marta, the first match from the top; adding "au" makes it "Mau", which only
    // Mauro matches.
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("M"));
    EXPECT_EQ(atual().data().toString(), QStringLiteral("Marta"));
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("au"));
    EXPECT_EQ(atual().data().toString(), QStringLiteral("Mauro"));

    // The price table button depends on the ticks: disabled with none, enabled once rows are
    // ticked and disabled again when they are cleared.
    EXPECT_FALSE(t.btnAtribuirTabPreco->GetEnabled());
    t.acMarcarTodos->trigger();
    EXPECT_TRUE(t.btnAtribuirTabPreco->GetEnabled());
    EXPECT_EQ(t.Marcados(),
              (QStringList{QStringLiteral("52998224725"), QStringLiteral("12345678909"),
                           QStringLiteral("11144477735")}));
    t.acDesmarcarTodos->trigger();
    EXPECT_FALSE(t.btnAtribuirTabPreco->GetEnabled());
    EXPECT_TRUE(t.Marcados().isEmpty());
}

TEST_F(TelasCadastroTest, GrupoComRepresentanteEExclusaoLiberaOsIntegrantes)
{
    const qint64 ana = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    Executar(
        EConexao::fdcFiscorCfg,
        QStringLiteral("UPDATE Contribuinte SET Email = 'ana@x.com' WHERE ContribuinteId = ?"),
        {ana});
    TfrmGrupo g(ex);
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    QTest::mouseClick(g.btnInserir, Qt::LeftButton);
    QTest::keyClicks(g.edDescricao, QStringLiteral("Familia Souza"));
    const int i = g.cbxRepresentante->findText(QStringLiteral("52998224725 - Ana Souza"));
    ASSERT_GE(i, 0);
    g.cbxRepresentante->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test emits it to run what a real choice would.
    emit g.cbxRepresentante->activated(i);
    EXPECT_EQ(g.edEmail->text(), QStringLiteral("ana@x.com"));
    QTest::mouseClick(g.btnSalvar, Qt::LeftButton);
    // The code is read after saving and compared with the row of the representative, who has to
    // become a member of the new group.
    const QString grupo = g.edCodigo->text();
    ASSERT_FALSE(grupo.isEmpty());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"),
                 {ana}),
              grupo);
    EXPECT_EQ(g.lblTitulo->text(), QStringLiteral("Grupos ( 1 )"));

    // Choosing a taxpayer who already represents a group is refused.
    QTest::mouseClick(g.btnInserir, Qt::LeftButton);
    g.cbxRepresentante->setCurrentIndex(i);
    emit g.cbxRepresentante->activated(i);
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("Este contribuinte já é representante do grupo Familia Souza."));
    // The refusal empties the choice, so the taxpayer cannot be saved as representative of a
    // second group by going on.
    EXPECT_EQ(g.cbxRepresentante->currentIndex(), -1);
    QTest::mouseClick(g.btnCancelar, Qt::LeftButton);

    // Selects the first group and calls the handler of the grid directly, in place of a mouse
    // click.
    g.grdGrupo->setCurrentCell(0, 1);
    g.PosClickGrid();
    dialogos.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(g.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Grupo"), QStringLiteral("1")), 0);
    // Deleting the group keeps its member and empties the reference, so no taxpayer points to a
    // group that is gone.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"),
                 {ana}),
              QStringLiteral("<nulo>"));
    EXPECT_EQ(g.lblTitulo->text(), QStringLiteral("Grupos ( 0 )"));
}

// Editing a group keeps its legacy id (the import of last year's taxpayers finds their groups
// through it); only what the screen shows changes.
TEST_F(TelasCadastroTest, EdicaoDeGrupoMantemOIdAntigo)
{
    // The legacy id 7 differs from the group id 3, so writing one in place of the other would show
    // in the final check.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao, Email, IdAntigo) VALUES "
                            "(3, 'Família', 'f@x.com', 7)"));
    TfrmGrupo g(ex);
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.grdGrupo->setCurrentCell(0, 1);
    g.PosClickGrid();
    ASSERT_EQ(g.edCodigo->text(), QStringLiteral("3"));
    QTest::mouseClick(g.btnEditar, Qt::LeftButton);
    g.edDescricao->clear();
    QTest::keyClicks(g.edDescricao, QStringLiteral("Familia Souza"));
    QTest::mouseClick(g.btnSalvar, Qt::LeftButton);
    // Saving a group reports no success message, unlike saving a taxpayer.
    EXPECT_TRUE(dialogos.Textos().isEmpty());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Descricao || '|' || Email || '|' || IdAntigo FROM Grupo "
                                "WHERE GrupoId = 3")),
              QStringLiteral("Familia Souza|f@x.com|7"));
}

TEST_F(TelasCadastroTest, AtribuirGrupoUsaOCodigoEscolhidoEApontaOsCpfsNaoAlterados)
{
    const qint64 a = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    const qint64 b = Semear(QStringLiteral("11144477735"), QStringLiteral("Bruno"));
    // Both groups have the same description, so only the number in front can tell them apart;
    // finding the group by its name could pick the wrong one.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, 'Sócios'), "
                            "(2, 'Sócios')"));
    TTelaCadastro& t = Abrir();
    t.acMarcarTodos->trigger();
    // Runs in place of the modal loop: it picks the entry, clicks save and hands the result of the
    // dialog back to the screen.
    auto escolherSegundo = [](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("cbbGrupo"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("2 - Sócios")));
        d->findChild<TMOFlatButton*>(QStringLiteral("btnSalvar"))->click();
        return d->result();
    };
    // Queued before the click, because the dialog opens and is answered while that click is being
    // handled.
    dialogos.ResponderJanela(escolherSegundo);
    Clicar(t.btnAtribuirGrupo);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Grupo atribuido com sucesso!")});
    for (qint64 id : {a, b})
        EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                     QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"),
                     {id}),
                  QStringLiteral("2"));

    // A taxpayer the database refuses to change is named, the others change.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("CREATE TRIGGER trava BEFORE UPDATE ON Contribuinte WHEN "
                            "NEW.Cpf = '11144477735' BEGIN SELECT RAISE(ABORT, 'travado'); END"));
    // The trigger aborts updates to the row of Bruno. Ana still has to change, so a refusal for
    // one taxpayer must not undo or stop the others.
    dialogos.Limpar();
    t.acMarcarTodos->trigger();
    dialogos.ResponderJanela([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("cbbGrupo"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("1 - Sócios")));
        d->findChild<TMOFlatButton*>(QStringLiteral("btnSalvar"))->click();
        return d->result();
    });
    Clicar(t.btnAtribuirGrupo);
    // Only the CPF that was refused is named, on a line of its own after the notice.
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Grupo não atribuido!\n11144477735")});
    // Ana moves from group 2 to group 1 while Bruno stays in 2, the group given to both earlier.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"), {a}),
              QStringLiteral("1"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"), {b}),
              QStringLiteral("2"));

    dialogos.Limpar();
    t.acDesmarcarTodos->trigger();
    // No handler is queued for this click: with no taxpayer ticked the notice comes in place of
    // the dialog.
    Clicar(t.btnAtribuirGrupo);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Nenhum contribuinte selecionado!")});
}

TEST(AtrelarGrupoTela, CodigoAntesDoPrimeiroTraco)
{
    // Cutting at the first dash leaves "15 ", which reads as 15; cutting at the last one would
    // leave "15 - A", which is no number. The function is static, so the test needs neither screen
    // nor database.
    EXPECT_EQ(TFrmMOAtrelarGrupo::GrupoDaEntrada(QStringLiteral("15 - A-B")), 15);
}

}   // namespace

// A birth date typed digit by digit into the box, as a user types it, is what "Salvar" stores.
TEST_F(TelasCadastroTest, DataDeNascimentoDigitadaEGravadaComoDigitada)
{
    TTelaCadastro& t = Abrir();
    Clicar(t.btnInserir);
    Digitar(t.edCPF, QStringLiteral("11144477735"));
    Digitar(t.edContribuinte, QStringLiteral("Maria Lima"));
    // The click lands near the left edge, halfway down, so that typing starts in the first part of
    // the date.
    QTest::mouseClick(t.edDataNasc, Qt::LeftButton, {}, QPoint(6, t.edDataNasc->height() / 2));
    QTest::keyClicks(t.edDataNasc, QStringLiteral("10/05/1985"));
    // The day comes first: 10/05/1985 is 10 May. Read with the month first it would be 5 October.
    EXPECT_EQ(t.edDataNasc->date(), QDate(1985, 5, 10)) << t.edDataNasc->text().toStdString();
    Digitar(t.edEmail, QStringLiteral("maria@exemplo.com.br"));
    // Checked again once the focus has moved to the e-mail, because a date box may still correct
    // its text when it loses the focus.
    EXPECT_EQ(t.edDataNasc->date(), QDate(1985, 5, 10)) << t.edDataNasc->text().toStdString();
    CapturarTela(*tela, QStringLiteral("TfrmEmails-nascimento"));
    Clicar(t.btnSalvar);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Cadastro salvo com sucesso!")});
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT date(DataNascimento) FROM Contribuinte WHERE Cpf = "
                                "'11144477735'")),
              QStringLiteral("1985-05-10"));
}

// The details follow the highlighted row: the row found by the search, and a group given on
// the "Grupos" page once the user comes back.
TEST_F(TelasCadastroTest, DetalhesSeguemALinhaDestacada)
{
    const qint64 ana = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    Semear(QStringLiteral("11144477735"), QStringLiteral("Clara Lima"));
    TTelaCadastro& t = Abrir();
    // Starts on Ana, so the details have to change when the search moves to Clara.
    ClicarLinha(t, t.LinhaDoCpf(QStringLiteral("52998224725")));
    EXPECT_EQ(t.edContribuinte->text(), QStringLiteral("Ana Souza"));

    // Typed in lower case, so the search has to ignore case. The details are then read without a
    // click on the grid.
    QTest::keyClicks(t.edtPesquisa, QStringLiteral("clara"));
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("11144477735"));
    EXPECT_EQ(t.edContribuinte->text(), QStringLiteral("Clara Lima"));

    t.edtPesquisa->clear();
    ClicarLinha(t, t.LinhaDoCpf(QStringLiteral("52998224725")));
    auto* paginas = tela->findChild<QTabWidget*>(QStringLiteral("pgcPrincipal"));
    ASSERT_NE(paginas, nullptr);
    // Page 1 is left open while the group is written straight to the database, so the registry
    // page can learn of it only when it is shown again.
    paginas->setCurrentIndex(1);
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (7, 'Clientes VIP')"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 7 WHERE ContribuinteId = ?"),
             {ana});
    paginas->setCurrentIndex(0);
    // Coming back keeps the same taxpayer highlighted, and the group in the details is read again,
    // not kept from before the change.
    EXPECT_EQ(t.edCPF->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(tela->findChild<TMOFlatComboBox*>(QStringLiteral("cbxGrupo"))->currentText(),
              QStringLiteral("7 - Clientes VIP"));
}
