// The simulation's income-source windows, driven offscreen over the taxpayer's store in the
// yearly database.

#include "BaseTelasSimulacao.h"

#include <simulation/fontes/TFontesPagadoras.h>
#include <simulation/telas/TfrmEdicaoRegFontePagadora.h>
#include <simulation/telas/TfrmRelacaoFontesPagadoras.h>

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace {

// Fixture that gives each test one registered taxpayer with a stored declaration, an empty
// simulation and the income-source store opened for both. The tests show the real windows over
// these two objects, queue the answers to the dialogs a click will raise, click, and then check
// the grid, the store and the simulation's own list of applied sources.
class TelasFontesSimulacaoTest : public BaseTelasSimulacao
{
protected:
    void SetUp() override
    {
        BaseTelasSimulacao::SetUp();
        Cadastrar(CPF_A);
        Gravar(*Nova(CPF_A));
        simulacao = Vazia(CPF_A);
        ASSERT_NE(simulacao, nullptr);
        // The store is built on the simulation's declaration and dependents, so the simulation has
        // to exist first. A fatal assertion in SetUp keeps the test body from running with null
        // members.
        auto f = TFontesPagadoras::Criar(exercicio, CPF_A, simulacao->Declaracao(),
                                         simulacao->FListaDependentes);
        ASSERT_TRUE(f.Ok()) << f.Erro().toStdString();
        fontes = std::move(f.Valor());
    }

    // The windows belong to the caller, on the stack or in a smart pointer, so deletion on close
    // is turned off; otherwise Qt would destroy them a second time. The wait for activation
    // matters because typed keys and focus changes need an active window.
    template <class T>
    static void Mostrar(T& tela)
    {
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.show();
        tela.activateWindow();
        QApplication::setActiveWindow(&tela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
    }

    // A kind-1 or kind-2 source typed in the editor and confirmed.
    static int Preencher(QDialog* janela, int tipo,
                         const QList<std::pair<const char*, QString>>& campos)
    {
        // The window arrives as a plain QDialog from the scripted dialogs; the cast yields null
        // when some other window was opened.
        auto* e = qobject_cast<TfrmEdicaoRegFontePagadora*>(janela);
        EXPECT_NE(e, nullptr);
        Mostrar(*e);
        // Kinds count from 1 and the combo from 0, so kind 1 is index 0. The kind is chosen before
        // typing because each kind has its own boxes.
        Filho<QComboBox>(*e, "cmbTipoRendimento")->setCurrentIndex(tipo - 1);
        for (const auto& [nome, texto] : campos)
            Digitar(*e, nome, texto);
        // The answer is queued before the click, since the question comes up while the click is
        // still being handled. The shared instance is used because this static method can't reach
        // the fixture's members.
        TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
        Clicar(Filho<TMOFlatButton>(*e, "btnSalvar"));
        return e->result();
    }

    // Returns the display text as it stands. Callers trim the money columns, whose text may carry
    // padding.
    QString Celula(TfrmRelacaoFontesPagadoras& l, int r, int c)
    {
        return Filho<QTableView>(l, "grdFontesPagadoras")->model()->index(r, c).data().toString();
    }

    // Selects a row as a user would. Scrolling comes first because visualRect is in viewport
    // coordinates and a row out of view would put the click outside it; the click goes to the
    // viewport, which is where item views take mouse events.
    void ClicarLinha(TfrmRelacaoFontesPagadoras& l, int r)
    {
        auto* g = Filho<QTableView>(l, "grdFontesPagadoras");
        const QModelIndex i = g->model()->index(r, 2);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }

    // Declared before the store so that it is destroyed after it: the store was created from this
    // object's declaration and dependents.
    std::unique_ptr<TSimulacaoAnaliseCaixa> simulacao;
    std::unique_ptr<TFontesPagadoras> fontes;
};

TEST_F(TelasFontesSimulacaoTest, FontePJDigitadaEAplicada)
{
    TfrmRelacaoFontesPagadoras l(*fontes, *simulacao);
    Mostrar(l);
    EXPECT_EQ(Filho<QLabel>(l, "lblTitulo")->text(),
              QStringLiteral("Relação de Fontes Pagadoras (0)"));
    // Queued before btnInserir is clicked, because the editor opens and must be filled in within
    // that click.
    dialogos.ResponderJanela([](QDialog* j) {
        return Preencher(j, 1,
                         {{"edtPJ_NomeFontePagadora", QStringLiteral("ACME LTDA")},
                          {"edtPJ_CPF_CNPJFontePagadora", QStringLiteral("11222333000181")},
                          {"edtPJ_Rendimento", QStringLiteral("10000")},
                          {"edtPJ_ContrPrevOficial", QStringLiteral("1100")},
                          {"edtPJ_ImpRetFonte", QStringLiteral("500")},
                          {"edtPJ_13Salario", QStringLiteral("800")},
                          {"edtPJ_IRRF13", QStringLiteral("20")}});
    });
    Clicar(Filho<TMOFlatButton>(l, "btnInserir"));
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Dados do rendimento")});
    ASSERT_EQ(fontes->Count(), 1);
    EXPECT_EQ(Celula(l, 0, 2), QStringLiteral("ACME LTDA"));
    EXPECT_EQ(Celula(l, 0, 3), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(Celula(l, 0, 5).trimmed(), QStringLiteral("10.000,00"));
    // The sum of the four deductions typed: 1.100 + 500 + 800 + 20.
    EXPECT_EQ(Celula(l, 0, 6).trimmed(), QStringLiteral("2.420,00"));
    EXPECT_EQ(Celula(l, 0, 7), QStringLiteral("Digitado"));
    EXPECT_EQ(Celula(l, 0, 8), QStringLiteral("Sim"));
    // Applied at once, without the question.
    EXPECT_FALSE(dialogos.Textos().contains(
        QStringLiteral("Confirma a aplicação da Fonte Pagadora à simulação?")));
    EXPECT_TRUE(simulacao->FListaFontesPagadoras.Aplicado(fontes->Item(0).ID));
    // Stored at once.
    auto lida = TFontesPagadoras::Criar(exercicio, CPF_A, simulacao->Declaracao(),
                                        simulacao->FListaDependentes);
    // A second store built from the database, not the one the window changed, shows that the row
    // was written.
    ASSERT_TRUE(lida.Ok());
    EXPECT_EQ(lida.Valor()->Count(), 1);
    ClicarLinha(l, 0);
    // The row is already applied, so applying is closed and undoing is open.
    EXPECT_TRUE(Filho<TMOFlatButton>(l, "btnEditar")->isEnabled());
    EXPECT_FALSE(Filho<TMOFlatButton>(l, "btnAplicar")->isEnabled());
    EXPECT_TRUE(Filho<TMOFlatButton>(l, "btnDesfazerAplicar")->isEnabled());
    CapturarTela(l, QStringLiteral("TfrmRelacaoFontesPagadoras"));
}

// Two sources of the same payer that differ only in amount. Matching an applied copy by the
// payer's CPF would mark both rows, so the copy has to be found by the record's ID.
TEST_F(TelasFontesSimulacaoTest, AplicacaoPeloIdDoRegistro)
{
    for (const char* valor : {"100", "200"}) {
        TRegFontePagadora& r = fontes->Add();
        r.TipoDoRendimento = RENDIMENTO_PF_TRABALHO;
        r.ReferenteAoTitular = true;
        r.CpfCnpjFontePagadora = QStringLiteral("111.444.777-35");
        r.RecPFEx_RendTrabAssalariado = ConverteString(QString::fromLatin1(valor));
        r.ValorRendimento = r.RecPFEx_RendTrabAssalariado;
    }
    ASSERT_TRUE(fontes->Salvar().Ok());
    TfrmRelacaoFontesPagadoras l(*fontes, *simulacao);
    Mostrar(l);
    // The second row is applied first, so a match on payer alone would wrongly mark the first one
    // too.
    ClicarLinha(l, 1);
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(l, "btnAplicar"));
    EXPECT_EQ(Celula(l, 0, 8), QStringLiteral("Não"));
    EXPECT_EQ(Celula(l, 1, 8), QStringLiteral("Sim"));
    EXPECT_EQ(simulacao->FListaFontesPagadoras.Count(), 1);
    // The other row applies on its own; undoing one removes exactly its copy.
    ClicarLinha(l, 0);
    // Still enabled although a source of the same payer is already in the simulation.
    EXPECT_TRUE(Filho<TMOFlatButton>(l, "btnAplicar")->isEnabled());
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(l, "btnAplicar"));
    ClicarLinha(l, 1);
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(l, "btnDesfazerAplicar"));
    EXPECT_EQ(Celula(l, 0, 8), QStringLiteral("Sim"));
    EXPECT_EQ(Celula(l, 1, 8), QStringLiteral("Não"));
    ASSERT_EQ(simulacao->FListaFontesPagadoras.Count(), 1);
    // The count alone would not tell which copy was removed; the ID shows that the first row's
    // copy stayed.
    EXPECT_EQ(simulacao->FListaFontesPagadoras.Item(0).ID, fontes->Item(0).ID);
}

TEST_F(TelasFontesSimulacaoTest, CamposDoEditor)
{
    // Position -1 names no existing record: the editor starts a new one, and nothing is in the
    // store yet.
    TfrmEdicaoRegFontePagadora e(*fontes, *simulacao, -1);
    Mostrar(e);
    EXPECT_FALSE(Filho<TMOFlatButton>(e, "btnSalvar")->isEnabled());
    auto* tipo = Filho<QComboBox>(e, "cmbTipoRendimento");
    tipo->setCurrentIndex(1);
    // The same punctuated text is tried in two boxes: this one takes digits only and is emptied,
    // while the edtPJ_ box of the first kind keeps it.
    Digitar(e, "edtPF1_CPF_CNPJFontePagadora", QStringLiteral("123.456.789-01"));
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("O conteúdo deve ser numérico."));
    EXPECT_EQ(Caixa(e, "edtPF1_CPF_CNPJFontePagadora")->text(), QString());
    tipo->setCurrentIndex(0);
    Digitar(e, "edtPJ_CPF_CNPJFontePagadora", QStringLiteral("123.456.789-01"));
    EXPECT_EQ(Caixa(e, "edtPJ_CPF_CNPJFontePagadora")->text(), QStringLiteral("123.456.789-01"));
    // Three digits fit neither a CPF nor a CNPJ.
    Digitar(e, "edtPJ_CPF_CNPJFontePagadora", QStringLiteral("123"));
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("Deverá ser digitado um CPF ou CNPJ."));

    struct Caso
    {
        const char* campo;
        const char* texto;
        const char* mostrado;   // null: refused
    };
    // The fourth kind has the exclusive option and the months box. The option is picked here,
    // ahead of the loop further down that types the months.
    tipo->setCurrentIndex(3);
    Clicar(Filho<QRadioButton>(e, "rdbExclusiva"));
    tipo->setCurrentIndex(0);
    // The limit is inclusive: 99.999.999,99 is taken and one cent more is refused.
    for (const Caso& c : {Caso{"edtPJ_Rendimento", "99999999,99", "99.999.999,99"},
                          Caso{"edtPJ_Rendimento", "100000000", nullptr}}) {
        // Cleared for each case, so that the list compared below holds this case's message alone.
        dialogos.Limpar();
        Digitar(e, c.campo, QString::fromLatin1(c.texto));
        if (c.mostrado)
            EXPECT_EQ(Caixa(e, c.campo)->text(), QString::fromLatin1(c.mostrado)) << c.texto;
        else
            EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral(
                                             "O valor não poderá ser maior que 99.999.999,99.")});
    }
    tipo->setCurrentIndex(3);
    // Months go through a box with two decimals, so 12 is shown as 12,00; 999 is the last value
    // taken.
    for (const Caso& c :
         {Caso{"edtRRA_NumeroMeses", "999", "999,00"}, Caso{"edtRRA_NumeroMeses", "12", "12,00"},
          Caso{"edtRRA_NumeroMeses", "1000", nullptr}}) {
        dialogos.Limpar();
        Digitar(e, c.campo, QString::fromLatin1(c.texto));
        if (c.mostrado)
            EXPECT_EQ(Caixa(e, c.campo)->text(), QString::fromLatin1(c.mostrado)) << c.texto;
        else
            EXPECT_EQ(dialogos.Textos(),
                      QStringList{QStringLiteral("O valor não poderá ser maior que 999.")});
    }

    // All amounts zero: refused, nothing stored.
    tipo->setCurrentIndex(0);
    Digitar(e, "edtPJ_NomeFontePagadora", QStringLiteral("ACME"));
    CapturarTela(e, QStringLiteral("TfrmEdicaoRegFontePagadora"));
    // The name is filled in and the only amount is a typed zero, so the refusal comes from the
    // amounts and not from an empty form.
    Digitar(e, "edtPJ_Rendimento", QStringLiteral("0"));
    dialogos.Limpar();
    Clicar(Filho<TMOFlatButton>(e, "btnSalvar"));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral(
                                     "Deverá ser informado ao menos um valor maior que zero.")});
    EXPECT_EQ(fontes->Count(), 0);
}

// A delete that the database refuses must leave the record both in memory and in the grid.
TEST_F(TelasFontesSimulacaoTest, ExclusaoQueFalhaGuardaORegistro)
{
    TRegFontePagadora& r = fontes->Add();
    r.TipoDoRendimento = RENDIMENTO_PJ;
    r.ReferenteAoTitular = true;
    r.NomeFontePagadora = QStringLiteral("ACME");
    r.RecPJ_ValorRecebidoPJ = Valor::DeInteiro(10);
    ASSERT_TRUE(fontes->Salvar().Ok());
    {
        // The trigger is created through a second connection to the same file and stays in the
        // database, so it also stops the store's own DELETE. The inner scope ends the handle's
        // life before removeDatabase, which Qt requires to be called with no handle left on the
        // connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anual_gatilho"));
        db.setDatabaseName(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(
            QStringLiteral("CREATE TRIGGER nao_apaga BEFORE DELETE ON FontePagadora "
                           "BEGIN SELECT RAISE(ABORT, 'exclusão recusada'); END")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anual_gatilho"));
    TfrmRelacaoFontesPagadoras l(*fontes, *simulacao);
    Mostrar(l);
    ClicarLinha(l, 0);
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(l, "btnExcluir"));
    // Two texts: the confirmation question, then the error carrying the trigger's message.
    ASSERT_EQ(dialogos.Textos().size(), 2);
    EXPECT_TRUE(dialogos.Textos().last().contains(QStringLiteral("exclusão recusada")))
        << dialogos.Textos().last().toStdString();
    EXPECT_EQ(fontes->Count(), 1);
    EXPECT_EQ(Filho<QTableView>(l, "grdFontesPagadoras")->model()->rowCount(), 1);
}

// With the simulation started from zero, sources that came from the declaration are left out of
// the rows, the total and the count in the title.
TEST_F(TelasFontesSimulacaoTest, SimulacaoZeradaListaSoDigitadas)
{
    TRegFontePagadora& d = fontes->Add();
    d.Origem = ORIGEM_DECLARACAO;
    d.TipoDoRendimento = RENDIMENTO_PJ;
    d.NomeFontePagadora = QStringLiteral("DECLARADA");
    d.ValorRendimento = Valor::DeInteiro(5);
    // The origin is left as Add sets it, which the list treats as typed.
    TRegFontePagadora& t = fontes->Add();
    t.TipoDoRendimento = RENDIMENTO_PJ;
    t.NomeFontePagadora = QStringLiteral("DIGITADA");
    t.ValorRendimento = Valor::DeInteiro(7);
    // Set before the window is built, so that the list is filtered from the start.
    simulacao->FParametrosSimulacao.fInicializarZerada = true;
    TfrmRelacaoFontesPagadoras l(*fontes, *simulacao);
    Mostrar(l);
    EXPECT_EQ(Filho<QTableView>(l, "grdFontesPagadoras")->model()->rowCount(), 1);
    EXPECT_EQ(Celula(l, 0, 2), QStringLiteral("DIGITADA"));
    // 7,00 and not 12,00: the hidden source's 5 stays out of the total as well.
    EXPECT_EQ(Filho<QLabel>(l, "lblTotalRendimentos")->text(), QStringLiteral("7,00"));
    EXPECT_EQ(Filho<QLabel>(l, "lblTitulo")->text(),
              QStringLiteral("Relação de Fontes Pagadoras (1)"));

    // The editor's entry opens the list.
    TfrmAnaliseSimulacao& e = AbrirEditor(std::move(simulacao), CPF_A);
    // The editor now owns the simulation and the fixture's pointer is null. The object itself has
    // not moved, so the list window opened above still refers to a live simulation.
    QMenu* menu = Filho<QToolButton>(e, "btnMaisOpcoes")->menu();
    // The entry is looked up by its text, so a change in the menu's order does not break the test.
    for (QAction* a : menu->actions())
        if (a->text() == u"Fontes Pagadoras")
            a->trigger();
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Fontes Pagadoras")});
}

}   // namespace
