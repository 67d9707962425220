// The price table screen driven offscreen: the list and its buttons, insert and edit with their
// checks, the default mark, the deletion rules, the readjustment and the refresh timer.

#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/precos/TPrecos.h>
#include <billing/precos/TPrecosXML.h>
#include <billing/telas/TfrmPrecos.h>
#include <billing/telas/TfrmReajustePrecos.h>
#include <billing/telas/TfrmTabelaPrecos.h>

#include <billing/acesso/TModeloGradeTexto.h>
#include <common/IProgresso.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using R = RespostaDialogo;

// SetUp leaves one default table with five years of zeroed prices. The tests add further tables by
// SQL, open the screen with Abrir, and work it with clicks and keys while the shared recorder
// answers its dialogs. Tables inserted before Abrir are in the list at once, later ones when the
// list is next reloaded.
class TfrmTabelaPrecosTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        // The start-up's price work: table 1 "Tabela Inicial", default, five zeroed years.
        TPrecosXML m(ex);
        // Answered with a fixed no before Migrar runs, so that the migration does not depend on
        // what is running on the machine.
        m.ServicoAtivo = [] { return false; };
        TProgressoSilencioso p;
        m.Migrar(p);
    }
    void TearDown() override
    {
        // The screen and its refresh timer go before the base class takes down the data they read.
        tela.reset();
        BaseFaturamento::TearDown();
    }

    // Shows the screen at a fixed size, so that the captures and the button positions can be
    // compared from run to run.
    TfrmTabelaPrecos& Abrir()
    {
        tela = std::make_unique<TfrmTabelaPrecos>(ex);
        tela->resize(1000, 600);
        tela->show();
        // Keyboard focus belongs to the active window. Without this the checks on
        // QApplication::focusWidget() could find no widget at all.
        QApplication::setActiveWindow(tela.get());
        return *tela;
    }
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }

    // Inserts a table directly in the database and returns its number. The highest number is the
    // new row's, as nothing else inserts in between. Tipo "0" is an ordinary table and "1" the
    // default one.
    int Tabela(const QString& titulo, const QString& tipo = QStringLiteral("0"))
    {
        Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo, Tipo, TipoId) "
                                "VALUES (?, ?, 0)"),
                 {titulo, tipo});
        return Ler(QStringLiteral("SELECT MAX(PrecoGrupoContribId) FROM PrecoGrupoContrib"))
            .toInt();
    }
    // The values are bound in the order of the columns and not of the parameters: the year comes
    // second in the call and last in the statement.
    void Preco(int tabela, int ano, double minimo, double hora = 0)
    {
        Executar(QStringLiteral("INSERT INTO Preco (ValorDeclaracaoBens, ValorMinimo, ValorHora, "
                                "PrecoGrupoContribId, ANOBASE) VALUES (0, ?, ?, ?, ?)"),
                 {minimo, hora, tabela, ano});
    }
    // Picks a row as the user would, with a real click, so that the screen updates its buttons.
    // The row is looked up by title, since its place can change when the list is reloaded.
    void Linha(const QString& titulo)
    {
        const int l = tela->Modelo()->Procurar(TfrmTabelaPrecos::ColTitulo, titulo);
        ASSERT_GE(l, 0) << titulo.toStdString();
        QTableView* g = tela->grdPrecoGrupoContribuinte;
        const QRect r = g->visualRect(tela->Modelo()->index(l, TfrmTabelaPrecos::ColTitulo));
        // A table view takes its mouse events on the viewport, and visualRect gives its answer in
        // the viewport's coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // ano is a position and not a calendar year: 0 is the base year 2024 and 1 is 2023. The list
    // is empty while the editor is closed, and at() then throws.
    TEditN* Edit(int item, int ano = 0)
    {
        return tela->ListaFrmPrecos().at(static_cast<size_t>(ano))->Edit(item);
    }
    void Digitar(QWidget* w, const QString& texto)
    {
        w->setFocus();
        // With the old content selected, the first key replaces it. Without this "200" would be
        // added to the "0,00" already in the field.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        // QTest types ASCII only; other letters go in as typed text.
        for (const QChar c : texto) {
            // A letter such as "ç" cannot be sent as a Latin-1 key click here, so it is put in at
            // the cursor, which keeps the order of the text.
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->insert(QString(c));
        }
    }
    // List and editor are two pages of one control, so the page shown tells which state the screen
    // is in.
    bool Editando() const { return tela->pgcTabelaPrecos->currentWidget() == tela->tbshCRUD; }
    // Joins the titles of the tables marked as default, read from the database and not from the
    // grid. Two defaults would read "A|B" and none would be empty, so comparing with one title
    // also proves that there is exactly one.
    QString Padroes()
    {
        QStringList s;
        QSqlQuery q(Adm());
        q.exec(QStringLiteral("SELECT Titulo FROM PrecoGrupoContrib WHERE Tipo = '1' ORDER BY 1"));
        while (q.next())
            s << q.value(0).toString();
        return s.join(u'|');
    }

    // Empty until Abrir. Linha, Edit and Editando all need an open screen.
    std::unique_ptr<TfrmTabelaPrecos> tela;
};

TEST_F(TfrmTabelaPrecosTest, TabelaInicialSoSeEditaNoAnoBase)
{
    TfrmTabelaPrecos& t = Abrir();
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (1)"));
    EXPECT_EQ(t.Modelo()->Texto(0, TfrmTabelaPrecos::ColPadrao), QStringLiteral("Sim"));
    Linha(QStringLiteral("Tabela Inicial"));
    // The initial table is the default one, and a default table may not be deleted.
    EXPECT_FALSE(t.btnExcluir->isEnabled());
    // Sending the signal opens the menu without a right click. The entry is off because the table
    // is already the default.
    emit t.grdPrecoGrupoContribuinte->customContextMenuRequested(QPoint(10, 10));
    EXPECT_FALSE(t.MenuAtribuirPadrao->isEnabled());
    // The menu stays open after the signal returns, so it is closed before the next clicks.
    t.popMenu->hide();
    for (QWidget* b : {static_cast<QWidget*>(t.BtnInserir), static_cast<QWidget*>(t.btnEditar),
                       static_cast<QWidget*>(t.btnExcluir)})
        EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(t.btnSalvar->isVisible());
    // The visible buttons are set side by side from 8 in steps of 105, giving 8, 113 and 218. In
    // the editor "Salvar" and "Cancelar" take the first two of these places, with no gap for the
    // hidden ones.
    EXPECT_EQ(t.BtnInserir->x(), 8);
    EXPECT_EQ(t.btnEditar->x(), 113);
    EXPECT_EQ(t.btnExcluir->x(), 218);
    EXPECT_TRUE(t.TimerAtualizaDados->isActive());
    // In milliseconds, so the list is refreshed every 11 seconds.
    EXPECT_EQ(t.TimerAtualizaDados->interval(), 11000);
    CapturarTela(t, QStringLiteral("TabelaPrecos"));

    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    ASSERT_TRUE(Editando());
    // The refresh rests while the editor is open and starts again on "Cancelar", so the list is
    // not reloaded under an edit.
    EXPECT_FALSE(t.TimerAtualizaDados->isActive());
    EXPECT_EQ(t.edtTitulo->text(), QStringLiteral("Tabela Inicial"));
    EXPECT_FALSE(t.edtTitulo->isEnabled());
    EXPECT_TRUE(t.edtTitulo->isReadOnly());
    EXPECT_TRUE(t.chkDefinirTabPadrao->Checked());
    EXPECT_FALSE(t.chkDefinirTabPadrao->isEnabled());
    EXPECT_EQ(t.btnSalvar->x(), 8);
    EXPECT_EQ(t.btnCancelar->x(), 113);
    // One page for each year, from the base year 2024 back to 2020.
    ASSERT_EQ(t.pgcPrecos->count(), 5);
    const char* anos[] = {"2024", "2023", "2022", "2021", "2020"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(anos[i]);
        EXPECT_EQ(t.pgcPrecos->tabText(i), QString::fromLatin1(anos[i]));
        TfrmPrecos* f = t.ListaFrmPrecos().at(static_cast<size_t>(i));
        // Only the page in front is really visible, so isVisible would be false for the others
        // whatever their label does. isVisibleTo asks whether the label would show along with its
        // page.
        EXPECT_EQ(f->lblInfo->isVisibleTo(f), i > 0);
        EXPECT_EQ(f->lblInfo->text(), QStringLiteral("Estas informações são importadas "
                                                     "automaticamente do Fiscor de anos "
                                                     "anteriores."));
        // Prices can be typed for the base year alone. The earlier years are shown for reading, as
        // their label explains.
        for (int item = 0; item < TPrecos::ITENS; ++item)
            EXPECT_EQ(f->Edit(item)->isEnabled(), i == 0) << item;
        EXPECT_EQ(f->Edit(TPrecos::Minimo)->text(), QStringLiteral("0,00"));
    }
    EXPECT_EQ(t.pgcPrecos->currentIndex(), 0);
    // An open editor counts as pending changes even though nothing has been typed yet.
    EXPECT_TRUE(t.TemAlteracoesPendentes());
    CapturarTela(t, QStringLiteral("TabelaPrecosEditor"));

    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(Editando());
    EXPECT_TRUE(t.TimerAtualizaDados->isActive());
    // Leaving the editor drops the yearly price forms, so a pointer taken from this list is no
    // longer good after that.
    EXPECT_TRUE(t.ListaFrmPrecos().empty());
    EXPECT_TRUE(Dialogos().Textos().isEmpty()) << Dialogos().Textos().join(u'|').toStdString();
}

TEST_F(TfrmTabelaPrecosTest, InclusaoComChecagensDeTituloEValor)
{
    TfrmTabelaPrecos& t = Abrir();
    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    ASSERT_TRUE(Editando());
    // A new table may be made the default straight away, unlike the initial one, whose mark is
    // locked on.
    EXPECT_TRUE(t.chkDefinirTabPadrao->isEnabled());
    EXPECT_FALSE(t.chkDefinirTabPadrao->Checked());
    EXPECT_EQ(QApplication::focusWidget(), t.edtTitulo);

    // No title.
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(
        Dialogos().Textos(),
        QStringList{QStringLiteral("É necessário escolher um título para a tabela de preços.")});
    // The title is checked first: with the whole form still untouched, this is the one message
    // shown.
    EXPECT_EQ(Dialogos().Pedidos().at(0).tipo, TipoDialogo::Aviso);
    EXPECT_EQ(Dialogos().Pedidos().at(0).titulo, QStringLiteral("Atenção"));

    Digitar(t.edtTitulo, QStringLiteral("Tabela Teste"));
    // Typed without decimals, while the next one has a decimal comma. Both have to be read as
    // amounts, and the database check below expects 200.00 and 80.00.
    Digitar(Edit(TPrecos::Minimo), QStringLiteral("200"));
    Digitar(Edit(TPrecos::Hora), QStringLiteral("80,00"));
    // A value that does not read is refused, not taken as zero.
    Edit(TPrecos::FontePagadoraTitular)->setText(QStringLiteral("12,3,4"));
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_TRUE(Dialogos().Textos().contains(QStringLiteral("Valor inválido.")))
        << Dialogos().Textos().join(u'|').toStdString();
    // The focus goes to the field at fault, so the user can correct it at once.
    EXPECT_EQ(QApplication::focusWidget(), Edit(TPrecos::FontePagadoraTitular));
    EXPECT_TRUE(Editando());
    // Still just the initial table: the prices are checked before the new table's own row is
    // written, so a refusal leaves no table without prices behind.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 1);

    // The refused field alone is put right. The title and the two amounts typed earlier are still
    // in the editor and are saved with it.
    Edit(TPrecos::FontePagadoraTitular)->setText(QStringLiteral("0,00"));
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Informações salvas com sucesso!")});
    EXPECT_FALSE(Editando());
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (2)"));
    EXPECT_FALSE(t.btnExcluir->isEnabled());
    EXPECT_TRUE(t.TimerAtualizaDados->isActive());
    const int id = Ler(QStringLiteral("SELECT PrecoGrupoContribId FROM PrecoGrupoContrib WHERE "
                                      "Titulo = 'Tabela Teste'"))
                       .toInt();
    EXPECT_EQ(
        Ler(QStringLiteral("SELECT Tipo FROM PrecoGrupoContrib WHERE PrecoGrupoContribId = ?"),
            {id}),
        QStringLiteral("0"));
    // Five years are shown in the editor, but saving a new table writes one price row, for the
    // base year.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE PrecoGrupoContribId = ")
                     + QString::number(id)),
              1);
    // The amounts are formatted inside SQLite with two decimals, so the comparison does not depend
    // on how a floating-point number turns into text.
    EXPECT_EQ(Ler(QStringLiteral("SELECT printf('%s|%.2f|%.2f', ANOBASE, ValorMinimo, "
                                 "ValorHora) FROM Preco WHERE PrecoGrupoContribId = ?"),
                  {id})
                  .toString(),
              QStringLiteral("2024|200.00|80.00"));
    // The mark was left off, so the new table is an ordinary one and the default stays where it
    // was.
    EXPECT_EQ(Padroes(), QStringLiteral("Tabela Inicial"));

    // The same title in other letter case.
    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    Digitar(t.edtTitulo, QStringLiteral("tabela teste"));
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    // Titles are compared without regard to letter case, and the message repeats the title as it
    // was typed now, not as it was stored.
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral(
                  "Tabela de preços \"tabela teste\" já Cadastrado. Altere o Título.")});
    EXPECT_TRUE(Editando());
    EXPECT_EQ(QApplication::focusWidget(), t.edtTitulo);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 2);
    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (2)"));
}

TEST_F(TfrmTabelaPrecosTest, EdicaoTornaATabelaPadrao)
{
    // Written before Abrir, so the list already holds it when the screen opens.
    Tabela(QStringLiteral("Tabela Teste"));
    TfrmTabelaPrecos& t = Abrir();
    Linha(QStringLiteral("Tabela Teste"));
    EXPECT_TRUE(t.btnExcluir->isEnabled());
    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    ASSERT_TRUE(Editando());
    EXPECT_TRUE(t.chkDefinirTabPadrao->isEnabled());
    // The space key is sent to the box itself, as a user working by keyboard would tick it, so the
    // box gets the focus first.
    t.chkDefinirTabPadrao->setFocus();
    QTest::keyClick(t.chkDefinirTabPadrao, Qt::Key_Space);
    ASSERT_TRUE(t.chkDefinirTabPadrao->Checked());
    // Kept in one constant because both attempts to save below must ask the same question.
    const QString pergunta = QStringLiteral(
        "Já existe a tabela \"Tabela Inicial\" definida como padrão,\ndeseja realmente tornar a "
        "tabela \"Tabela Teste\" padrão ? ");

    // A write that fails leaves the default where it was and the editor open.
    Executar(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON PrecoGrupoContrib "
                            "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END"));
    // The trigger does not touch the question, which is still asked and answered with yes. It
    // aborts the UPDATE that follows, and its text has to reach the user in the error message.
    Dialogos().Responder(R::Sim);
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    // Fatal, because both texts are read by position right after it.
    ASSERT_EQ(Dialogos().Textos().size(), 2);
    EXPECT_EQ(Dialogos().Textos().at(0), pergunta);
    EXPECT_EQ(Dialogos().Pedidos().at(0).tipo, TipoDialogo::Pergunta);
    EXPECT_TRUE(Dialogos().Textos().at(1).startsWith(QStringLiteral("Erro ao salvar as "
                                                                    "informações.\n")));
    EXPECT_TRUE(Dialogos().Textos().at(1).contains(QStringLiteral("gravação recusada")));
    EXPECT_TRUE(Editando());
    // The old default must survive the failed change: the result may be neither two defaults nor
    // none.
    EXPECT_EQ(Padroes(), QStringLiteral("Tabela Inicial"));

    // The second attempt goes on in the same editor, where the mark is still ticked, so "Salvar"
    // alone has to be enough.
    Executar(QStringLiteral("DROP TRIGGER falha"));
    Dialogos().Limpar();
    Dialogos().Responder(R::Sim);
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(),
              (QStringList{pergunta, QStringLiteral("Informações salvas com sucesso!")}));
    // One title alone also shows that the initial table lost its mark when the new one got it.
    EXPECT_EQ(Padroes(), QStringLiteral("Tabela Teste"));
    EXPECT_EQ(t.Modelo()->Texto(t.Modelo()->Procurar(TfrmTabelaPrecos::ColTitulo,
                                                     QStringLiteral("Tabela Teste")),
                                TfrmTabelaPrecos::ColPadrao),
              QStringLiteral("Sim"));

    // From the grid's menu, back to the initial table.
    Linha(QStringLiteral("Tabela Inicial"));
    // The signal carries a point inside the current row, as a right click on that row would.
    emit t.grdPrecoGrupoContribuinte->customContextMenuRequested(
        t.grdPrecoGrupoContribuinte->visualRect(t.grdPrecoGrupoContribuinte->currentIndex())
            .center());
    EXPECT_TRUE(t.MenuAtribuirPadrao->isEnabled());
    t.popMenu->hide();
    Dialogos().Limpar();
    Dialogos().Responder(R::Sim);
    t.MenuAtribuirPadrao->trigger();
    // Text 0 is the question about replacing the present default, and text 1 reports the change.
    EXPECT_EQ(
        Dialogos().Textos().value(1),
        QStringLiteral("Tabela \"Tabela Inicial\" alterada para a Tabela Padrão com sucesso."));
    EXPECT_EQ(Padroes(), QStringLiteral("Tabela Inicial"));
}

// Three tables take the checks in turn: the default one, one with a taxpayer linked to it, and one
// with prices of an earlier year. The general question comes first in each case.
TEST_F(TfrmTabelaPrecosTest, ExclusaoSegueAOrdemDasChecagens)
{
    const int vinculada = Tabela(QStringLiteral("Tabela Teste"));
    Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Ana"), vinculada);
    const int antiga = Tabela(QStringLiteral("Tabela Antiga"));
    // The 2022 price is what brings up the second question. The 2024 one belongs to the base year.
    Preco(antiga, 2022, 150);
    Preco(antiga, 2024, 180);
    TfrmTabelaPrecos& t = Abrir();

    Linha(QStringLiteral("Tabela Inicial"));
    Dialogos().Responder(R::Sim);
    t.btnExcluirClick();   // the button is disabled on this row; the rule holds anyway
    // The user is asked first and the rule is applied after the yes, so both texts appear.
    EXPECT_EQ(Dialogos().Textos(),
              (QStringList{QStringLiteral("Deseja realmente excluir o registro selecionado?"),
                           QStringLiteral("Tabela Padrão não poderá ser excluída")}));

    Linha(QStringLiteral("Tabela Teste"));
    Dialogos().Limpar();
    Dialogos().Responder(R::Sim);
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos().value(1),
              QStringLiteral("Existe contribuinte vinculado a tabela \"Tabela Teste\", exclusão "
                             "não poderá ser realizada."));

    Linha(QStringLiteral("Tabela Antiga"));
    Dialogos().Limpar();
    // Answers are used up in the order they are queued: yes to the deletion, then no to losing the
    // earlier years' prices.
    Dialogos().Responder(R::Sim);
    Dialogos().Responder(R::Nao);
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    ASSERT_EQ(Dialogos().Pedidos().size(), 2);
    EXPECT_EQ(Dialogos().Pedidos().at(1).titulo, QStringLiteral("Pergunta"));
    EXPECT_TRUE(Dialogos().Textos().at(1).startsWith(
        QStringLiteral("Existem valores gravados para os anos anteriores dessa tabela")));
    // The no has to stop the whole deletion, so the base year's price is still there along with
    // the one from 2022.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE PrecoGrupoContribId = ")
                     + QString::number(antiga)),
              2);

    // The row is clicked again so that this attempt does not depend on the selection the refused
    // one left behind.
    Linha(QStringLiteral("Tabela Antiga"));
    Dialogos().Limpar();
    Dialogos().Responder(R::Sim);
    Dialogos().Responder(R::Sim);
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    // Two questions come before it, which puts the success message at position 2.
    EXPECT_EQ(Dialogos().Textos().value(2), QStringLiteral("Exclusão realizada com sucesso!"));
    // The price rows go together with their table, so none is left pointing to a table that no
    // longer exists.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE PrecoGrupoContribId = ")
                     + QString::number(antiga)),
              0);
    // Three tables less one. The list is reloaded after a deletion, and the button is off until a
    // row that may be deleted is picked.
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (2)"));
    EXPECT_FALSE(t.btnExcluir->isEnabled());
}

TEST_F(TfrmTabelaPrecosTest, ReajusteDeUmAnoAnteriorSoSeGravaComATabela)
{
    const int id = Tabela(QStringLiteral("Tabela Teste"));
    // The one earlier year with prices, so 2023 can serve as reference and 2019 cannot.
    Preco(id, 2023, 200);
    TfrmTabelaPrecos& t = Abrir();
    Linha(QStringLiteral("Tabela Teste"));
    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    ASSERT_TRUE(Editando());

    QStringList anos;
    // One visit to the window presses OK three times: at 0,00 percent, for 2019, which has no
    // prices, and for 2023. The first two are refused with the window still open, so the 10,00
    // typed for 2019 also serves for 2023.
    Dialogos().ResponderJanela([&](QDialog* d) {
        auto* r = qobject_cast<TfrmReajustePrecos*>(d);
        for (int i = 0; i < r->cmbxAnoReferencia->count(); ++i)
            anos << r->cmbxAnoReferencia->itemText(i);
        QTest::mouseClick(r->BtnOK, Qt::LeftButton);   // 0,00
        r->cmbxAnoReferencia->setCurrentText(QStringLiteral("2019"));
        r->mnEdtPercentual->setText(QStringLiteral("10,00"));
        QTest::mouseClick(r->BtnOK, Qt::LeftButton);
        r->cmbxAnoReferencia->setCurrentText(QStringLiteral("2023"));
        QTest::mouseClick(r->BtnOK, Qt::LeftButton);
        return d->result();
    });
    QTest::mouseClick(t.ListaFrmPrecos().front()->btnReajustar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().TitulosJanelas(), QStringList{QStringLiteral("Reajuste de Preços")});
    // The reference years start one year before the base year, hence 2023 to 2019, while the
    // editor's pages run from 2024 to 2020.
    EXPECT_EQ(anos,
              (QStringList{QStringLiteral("2023"), QStringLiteral("2022"), QStringLiteral("2021"),
                           QStringLiteral("2020"), QStringLiteral("2019")}));
    EXPECT_EQ(Dialogos().Textos(),
              (QStringList{QStringLiteral("Informe um valor no campo \"percentual\"."),
                           QStringLiteral("Não é possível replicar os valores. Não existem preços "
                                          "gravados na tabela no ano referência escolhido.")}));
    // 200 from 2023 plus 10 percent gives 220,00, placed in the base year's field.
    EXPECT_EQ(Edit(TPrecos::Minimo)->text(), QStringLiteral("220,00"));
    // The readjustment fills the form and writes nothing. The row for 2024 comes with "Salvar"
    // further down.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE ANOBASE = 2024 AND "
                                    "PrecoGrupoContribId = ")
                     + QString::number(id)),
              0);

    // The current year has values now: the overwrite question comes first; No keeps the dialog.
    Dialogos().Limpar();
    Dialogos().Responder(R::Nao);
    bool aberto = false;
    Dialogos().ResponderJanela([&](QDialog* d) {
        auto* r = qobject_cast<TfrmReajustePrecos*>(d);
        r->mnEdtPercentual->setText(QStringLiteral("50,00"));
        QTest::mouseClick(r->BtnOK, Qt::LeftButton);
        // Noted before "Cancelar" is pressed: a result still at 0 shows that OK did not accept the
        // window after the no.
        aberto = d->result() == 0;
        QTest::mouseClick(r->btnCancelar, Qt::LeftButton);
        return d->result();
    });
    QTest::mouseClick(t.ListaFrmPrecos().front()->btnReajustar, Qt::LeftButton);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Já existem preços gravados na tabela do ano atual. "
                                         "Deseja sobrepor os mesmos?")});
    // A readjustment of 50 percent would have made it 300,00. The earlier result stays in the
    // field.
    EXPECT_EQ(Edit(TPrecos::Minimo)->text(), QStringLiteral("220,00"));

    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco WHERE ANOBASE = 2024 AND "
                                 "PrecoGrupoContribId = ?"),
                  {id})
                  .toString(),
              QStringLiteral("220"));
    // The reference year is read and not changed: 2023 keeps its 200 after the save.
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco WHERE ANOBASE = 2023 AND "
                                 "PrecoGrupoContribId = ?"),
                  {id})
                  .toString(),
              QStringLiteral("200"));
}

TEST_F(TfrmTabelaPrecosTest, AtualizacaoPeriodicaSoNaLista)
{
    TfrmTabelaPrecos& t = Abrir();
    Tabela(QStringLiteral("Outra Estação"));   // another computer's insert
    ASSERT_TRUE(t.TimerAtualizaDados->isActive());
    // The timer's handler is called directly, which saves waiting 11 seconds. The count goes from
    // 1 to 2 because the new row was inserted after the list was loaded.
    t.TimerAtualizaDadosTimer();
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (2)"));

    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    EXPECT_FALSE(t.TimerAtualizaDados->isActive());
    Tabela(QStringLiteral("Mais Uma"));
    // A call that still arrives during an edit must change nothing: the editor stays open and the
    // grid keeps its two rows, though the database now has three tables.
    t.TimerAtualizaDadosTimer();
    EXPECT_TRUE(Editando());
    EXPECT_EQ(t.Modelo()->rowCount(), 2);
    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(t.TimerAtualizaDados->isActive());
    // Going back to the list reloads it, so the table added during the edit shows up without
    // waiting for the timer.
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (3)"));
}

TEST_F(TfrmTabelaPrecosTest, CargaQueFalhaMostraACausa)
{
    // Renamed after SetUp, so the migration has worked and the load on opening is the first thing
    // to miss the table.
    Executar(QStringLiteral("ALTER TABLE PrecoGrupoContrib RENAME TO PrecoGrupoContribVelha"));
    TfrmTabelaPrecos& t = Abrir();
    // The failure is reported once, and the index below relies on that entry.
    ASSERT_EQ(Dialogos().Pedidos().size(), 1);
    EXPECT_EQ(Dialogos().Pedidos().at(0).tipo, TipoDialogo::Erro);
    EXPECT_TRUE(Dialogos().Textos().at(0).startsWith(
        QStringLiteral("Não foi possível carregar as tabelas de preços.\n")));
    // The screen still opens, with an empty list counted as 0, instead of failing along with the
    // load.
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Tabela de Preços (0)"));
}

}   // namespace
