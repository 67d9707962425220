// The capital gain on the sale of a property and its donation, driven offscreen over the
// taxpayer's register in the yearly database.

#include "BaseTelasSimulacao.h"

#include <controls/NotificacaoEvento.h>
#include <simulation/imoveis/TListaImoveis.h>
#include <simulation/telas/TfrmRelacaoImovel.h>
#include <simulation/telas/TfrmSimulacaoGCapDoacaoImovel.h>
#include <simulation/telas/TfrmSimulacaoGanhoCapital.h>

#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Fixture for the sale and donation screens. It registers the taxpayer and a second person who can
// receive a donation, stores a declaration, creates an empty simulation and opens the property
// register over the simulation's list of assets. Tests add properties through the register, drive
// a screen, and then compare three places that must agree: the register in memory, the register
// read again from the database, and the simulation's lists of simulated properties and donations.
class TelasGanhoCapitalTest : public BaseTelasSimulacao
{
protected:
    void SetUp() override
    {
        BaseTelasSimulacao::SetUp();
        Cadastrar(CPF_A, QStringLiteral("FULANO CONTRIBUINTE"));
        // Offered later in the donee combo, which leaves the taxpayer out.
        Cadastrar(CPF_B, QStringLiteral("MARIA DONATARIA"));
        Gravar(*Nova(CPF_A));
        simulacao = Vazia(CPF_A);
        ASSERT_NE(simulacao, nullptr);
        auto l = TListaImoveis::Criar(exercicio, CPF_A, simulacao->FListaBens);
        ASSERT_TRUE(l.Ok()) << l.Erro().toStdString();
        imoveis = std::move(l.Valor());
    }

    // Deletion on close is turned off because the caller owns the window and still reads it after
    // a save has closed it. The last processEvents lets pending events finish before the test
    // types.
    template <class T>
    static void Mostrar(T& tela)
    {
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.show();
        tela.activateWindow();
        QApplication::setActiveWindow(&tela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
        QApplication::processEvents();
    }

    // Adds a property of kind 11, saves it and returns its position, taken as the last one in the
    // register. The position addresses the register's list; the record's ID is a separate value
    // that the screens also receive.
    int Imovel(const char* nome, const QDate& aquisicao, int valor)
    {
        imoveis->Inserir(QStringLiteral("11"), QString::fromUtf8(nome), aquisicao,
                         Valor::DeInteiro(valor), QStringLiteral("Descrição"));
        EXPECT_TRUE(imoveis->Salvar().Ok());
        return imoveis->Count() - 1;
    }

    // The sale screen of one property, as the property list opens it.
    std::unique_ptr<TfrmSimulacaoGanhoCapital> Venda(int posicao)
    {
        auto t = std::make_unique<TfrmSimulacaoGanhoCapital>(*imoveis, *simulacao, false);
        // The property is set before the window is shown, with both its position and its ID.
        t->DefinirImovel(posicao, imoveis->Item(posicao).ID, imoveis->Item(posicao).TipoDoImovel);
        // A successful save closes the window; the returned pointer keeps the object alive after
        // that.
        t->FecharAoSalvar = true;
        Mostrar(*t);
        return t;
    }

    // Types into a box and leaves it with Tab, letting the focus change end.
    static void Sair(QWidget& tela, const char* nome, const QString& texto)
    {
        Digitar(tela, nome, texto);
        QApplication::processEvents();
    }

    // A question counts as open when its "Sim" button is enabled; the result holds questions 1 to
    // 5 in order.
    static QList<bool> Questoes(QWidget& t)
    {
        QList<bool> r;
        for (const char* q : {"rdb1Sim", "rdb2Sim", "rdb3Sim", "rdb4Sim", "rdb5Sim"})
            r << Filho<QRadioButton>(t, q)->isEnabled();
        return r;
    }

    static QString Resultado(QWidget& t, int linha)
    {
        return Filho<QLabel>(t, QStringLiteral("lblResultado%1").arg(linha).toLatin1().constData())
            ->text();
    }

    // Declared before the register, which was created from its asset list, so that it is destroyed
    // after it. The last test hands it over to the editor and leaves this null.
    std::unique_ptr<TSimulacaoAnaliseCaixa> simulacao;
    std::unique_ptr<TListaImoveis> imoveis;
};

TEST_F(TelasGanhoCapitalTest, PerguntasPorValorECaixasDeDinheiro)
{
    // Acquired on the first day after 1969, so the questions are available; the end of the test
    // moves the date one day back to close them.
    const int p = Imovel("Casa antiga", QDate(1970, 1, 1), 100000);
    auto t = Venda(p);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Simulação de Ganho de Capital "));
    Sair(*t, "edDataAlienacao", QStringLiteral("10062024"));
    // Each limit is tried at its last value and one cent above. Up to 35.000,00 the first question
    // opens, up to 440.000,00 the second, and above that the fourth. All cases run on one screen,
    // so each value must also close the question opened by the one before.
    const struct
    {
        const char* valor;
        QList<bool> abertas;
    } casos[] = {
        {"35000,00", {true, false, false, false, false}},
        {"35000,01", {false, true, false, false, false}},
        {"440000,00", {false, true, false, false, false}},
        {"440000,01", {false, false, false, true, false}},
    };
    for (const auto& c : casos) {
        dialogos.Limpar();
        Sair(*t, "edValorAlienacao", QString::fromLatin1(c.valor));
        EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
        EXPECT_EQ(Questoes(*t), c.abertas) << c.valor;
    }
    // Money is right-aligned with blanks to 15 characters: 10 for the number and 5 in front.
    EXPECT_EQ(Caixa(*t, "edValorAlienacao")->text(), QStringLiteral("     440.000,01"));
    CapturarTela(*t, QStringLiteral("TfrmSimulacaoGanhoCapital-informacoes"));

    // Thousands points are refused here; a plain number is shown in the money format.
    dialogos.Limpar();
    Sair(*t, "edCustoCorretagem", QStringLiteral("1.234,56"));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Valor inválido.")});
    EXPECT_TRUE(Caixa(*t, "edCustoCorretagem")->text().isEmpty());
    Sair(*t, "edCustoCorretagem", QStringLiteral("1234,56"));
    EXPECT_EQ(Caixa(*t, "edCustoCorretagem")->text(), QStringLiteral("       1.234,56"));
    // On entry the box drops the blanks and the thousands points, which gives back the plain form
    // that it accepts on leaving.
    Caixa(*t, "edCustoCorretagem")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Caixa(*t, "edCustoCorretagem")->text(), QStringLiteral("1234,56"));
    QApplication::processEvents();

    // 100.000.000,00 passes only the application box.
    const struct
    {
        const char* nome;
        const char* valido;
    } caixas[] = {{"edValorAquisicaoImovel", "100000"},
                  {"edValorAlienacao", "500000"},
                  {"edCustoCorretagem", "0"},
                  {"edCustoAquisicao", "0"}};
    for (const auto& c : caixas) {
        dialogos.Limpar();
        Sair(*t, c.nome, QStringLiteral("100000000"));
        // Only the first message is compared. value(0) gives an empty string when there is none,
        // so a missing refusal fails the check instead of stopping the program.
        EXPECT_EQ(dialogos.Textos().value(0),
                  QStringLiteral("O maior valor permitido é de R$ 99.999.999,99."))
            << c.nome;
        // Puts an acceptable value back directly, without the typing and leaving that Sair
        // performs, so the next box is tried beside valid neighbours.
        Caixa(*t, c.nome)->setText(QString::fromLatin1(c.valido));
    }
    // The application box opens through a chain: a sale above 440.000,00 opens question 4, and
    // "Sim" there leads to question 5, whose partial option makes the box writable.
    Sair(*t, "edValorAlienacao", QStringLiteral("500000"));
    Clicar(Filho<QRadioButton>(*t, "rdb4Sim"));
    Clicar(Filho<QRadioButton>(*t, "rdb5Parcial"));
    EXPECT_FALSE(Caixa(*t, "edValorAplicacaoImovel")->isReadOnly());
    dialogos.Limpar();
    Sair(*t, "edValorAplicacaoImovel", QStringLiteral("100000000"));
    EXPECT_FALSE(dialogos.Textos().contains(
        QStringLiteral("O maior valor permitido é de R$ 999.999.999,99.")));
    // Fourteen characters and one blank: the value that the four boxes above refuse is kept and
    // formatted here.
    EXPECT_EQ(Caixa(*t, "edValorAplicacaoImovel")->text(), QStringLiteral(" 100.000.000,00"));

    // Brokerage above the sale.
    Filho<QTabWidget>(*t, "pgcPrincipal")->setCurrentIndex(1);
    // The sale is lowered first, so that a brokerage of 10.000 exceeds it.
    Sair(*t, "edValorAlienacao", QStringLiteral("5000"));
    Caixa(*t, "edCustoAquisicao")->setText(QStringLiteral("0,00"));
    dialogos.Limpar();
    // The next box holds a cost that no longer fits either: only the box left first refuses,
    // and keeps the focus.
    Sair(*t, "edCustoCorretagem", QStringLiteral("10000"));
    // Several rounds, because handling one event may post another; a second refusal from the next
    // box, or a late change of focus, would show up before the checks below.
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Custo de corretagem / Custo de aquisição deve ser menor "
                                         "que o valor da alienação")});
    EXPECT_TRUE(Caixa(*t, "edCustoCorretagem")->hasFocus());

    // Acquired in 1969: no question.
    Caixa(*t, "edCustoCorretagem")->setText(QStringLiteral("0"));
    dialogos.Limpar();
    // The last day of 1969, the inclusive end of the range without questions.
    Sair(*t, "edDataAquisicao", QStringLiteral("31121969"));
    EXPECT_EQ(dialogos.Textos().value(0),
              QStringLiteral("O grupo de perguntas foi desabilitado pois a data de "
                             "aquisição informada é igual ou anterior a 1969."));
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(Questoes(*t), (QList<bool>{false, false, false, false, false}));
    TextosCabem(*t);
}

// Follows one property through the calculation, a save with the result applied, a second save that
// withdraws it, and a partial application read back from the register.
TEST_F(TelasGanhoCapitalTest, CalculoGravacaoEAplicacaoParcial)
{
    const int p = Imovel("Apartamento", QDate(2000, 3, 15), 200000);
    auto t = Venda(p);
    // A date in the year before the simulated one is refused; the next entry puts the same day in
    // 2024.
    Sair(*t, "edDataAlienacao", QStringLiteral("10062023"));
    EXPECT_TRUE(dialogos.Textos().contains(QStringLiteral(
        "É necessário informar a data de alienação entre janeiro/2024 e dezembro/2024.")));
    Sair(*t, "edDataAlienacao", QStringLiteral("10062024"));
    Sair(*t, "edValorAlienacao", QStringLiteral("500000"));
    Sair(*t, "edCustoCorretagem", QStringLiteral("20000"));
    // 500.000 is above the 440.000 limit, so question 4 is the open one and has to be answered
    // before the result is asked for.
    Clicar(Filho<QRadioButton>(*t, "rdb4Nao"));
    dialogos.Limpar();
    Filho<QTabWidget>(*t, "pgcPrincipal")->setCurrentIndex(2);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    // Not the plain difference between the amounts, which would be 500.000 - 20.000 - 200.000 =
    // 280.000.
    EXPECT_EQ(Resultado(*t, 7), QStringLiteral("85.020,24"));
    // 85.020,24 x 15 % = 12.753,036, truncated to the cent.
    EXPECT_EQ(Resultado(*t, 10), QStringLiteral("12.753,03"));
    CapturarTela(*t, QStringLiteral("TfrmSimulacaoGanhoCapital"));

    // Saved and applied (a usage event of its own); saved again and withdrawn.
    QStringList salvas;
    // The listener collects the first text of each "SalvarSimulacao" event and ignores other
    // events, so the comparison after the save also shows that exactly one was sent.
    servicos.Instalar(std::make_shared<TNotificacaoEvento>(
        TNotificacaoEvento{[&salvas](const QString& evento, const TDadosEvento& d) {
            if (evento == u"SalvarSimulacao")
                salvas << d.Textos.value(0);
        }}));
    // The answer decides whether the saved result goes into the simulation: "Sim" adds the
    // property to the simulated list, and "Nao" on the next save takes it out again.
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(*t, "btnAtualizar"));
    EXPECT_EQ(salvas, QStringList{QStringLiteral("Simul Ganho Capital")});
    EXPECT_EQ(simulacao->FListaImoveisSimulados.Count(), 1);
    // Read again from the database, so the flag checked is the stored one and not the one in the
    // register's memory.
    auto lida = TListaImoveis::Consultar(exercicio, CPF_A);
    ASSERT_TRUE(lida.Ok());
    EXPECT_TRUE(lida.Valor()->Item(p).Simulado);
    EXPECT_FALSE(Filho<TMOFlatButton>(*t, "btnAtualizar")->isEnabled());
    // A new screen over the same property, since the first one closed when it saved.
    auto outra = Venda(p);
    dialogos.Responder(RespostaDialogo::Nao);
    Clicar(Filho<TMOFlatButton>(*outra, "btnAtualizar"));
    EXPECT_EQ(simulacao->FListaImoveisSimulados.Count(), 0);

    // A partly applied amount comes back as such.
    auto parcial = Venda(p);
    // The sale value comes first, because it opens question 4, which in turn leads to question 5.
    Sair(*parcial, "edValorAlienacao", QStringLiteral("500000"));
    Clicar(Filho<QRadioButton>(*parcial, "rdb4Sim"));
    Clicar(Filho<QRadioButton>(*parcial, "rdb5Parcial"));
    Sair(*parcial, "edValorAplicacaoImovel", QStringLiteral("100000"));
    QApplication::processEvents();
    dialogos.Responder(RespostaDialogo::Nao);
    Clicar(Filho<TMOFlatButton>(*parcial, "btnAtualizar"));
    // A partial application is kept as a single blank, not as a letter.
    EXPECT_EQ(imoveis->Item(p).SeraUsadoCompraOutroAte180dias, QStringLiteral(" "));
    // The reopened screen has to turn that blank back into the partial option and show the amount
    // applied.
    auto reaberta = Venda(p);
    EXPECT_TRUE(Filho<QRadioButton>(*reaberta, "rdb5Parcial")->isChecked());
    EXPECT_EQ(Caixa(*reaberta, "edValorAplicacaoImovel")->text().trimmed(),
              QStringLiteral("100.000,00"));
}

// Runs the same donation twice, by acquisition value and by market value, each on a property of
// its own. The two differ in the text written to the register, the labelled form for the first and
// the short form for the second; the donation item has the same layout in both.
TEST_F(TelasGanhoCapitalTest, DoacaoPorValorDeAquisicaoEDeMercado)
{
    const struct
    {
        bool mercado;
        const char* descricao;
    } casos[] = {
        {false, "Casa %1 Bem doado para JOSE DA SILVA CPF 111.444.777-35 Data da Doação "
                "01/07/2024"},
        {true, "Casa %1 Bem doado para JOSE DA SILVA 111.444.777-35 01/07/2024"},
    };
    int n = 0;
    for (const auto& c : casos) {
        // n is raised here, so the properties are "Casa 1" and "Casa 2", and the same number fills
        // the %1 of the expected description.
        const QString nome = QStringLiteral("Casa %1").arg(++n);
        const int p = Imovel(nome.toUtf8().constData(), QDate(2010, 5, 1), 200000);
        const int id = imoveis->Item(p).ID;
        TfrmSimulacaoGCapDoacaoImovel t(*imoveis, *simulacao);
        t.DefinirImovel(p, id, QStringLiteral("11"));
        // Differs from the 11 given to DefinirImovel, so that the 12 read from the database below
        // shows that the kind set here is the one saved.
        t.sTipoImovel = QStringLiteral("12");
        Mostrar(t);
        auto* nomes = Filho<QComboBox>(t, "cbxNomeDonatario");
        // The registered person comes first in the list, and the taxpayer is absent.
        EXPECT_EQ(nomes->findText(QStringLiteral("MARIA DONATARIA")), 0);
        EXPECT_EQ(nomes->findText(QStringLiteral("FULANO CONTRIBUINTE")), -1);
        EXPECT_FALSE(Filho<TMOFlatButton>(t, "btnSalvar")->isEnabled());
        if (c.mercado) {
            Clicar(Filho<QRadioButton>(t, "rdbValorMercado"));
            EXPECT_EQ(Filho<QTabWidget>(t, "pgcPrincipal")->tabText(0),
                      QStringLiteral("Donatário"));
        }
        // A name that is not in the list is typed and left with Tab; this alone enables the save
        // button, before any CPF or date.
        nomes->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(nomes, QStringLiteral("JOSE DA SILVA"));
        QTest::keyClick(nomes, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(Filho<TMOFlatButton>(t, "btnSalvar")->isEnabled());
        dialogos.Limpar();
        // The right first nine digits with wrong check digits: 00 where 35 belongs. The box is
        // emptied, and the valid number is then shown with its punctuation.
        Sair(t, "edCPF", QStringLiteral("11144477700"));
        EXPECT_EQ(dialogos.Textos(),
                  QStringList{QStringLiteral(
                      "Número de CPF incorreto. Favor informar um número válido de CPF.")});
        EXPECT_TRUE(Caixa(t, "edCPF")->text().isEmpty());
        Sair(t, "edCPF", QStringLiteral("11144477735"));
        EXPECT_EQ(Caixa(t, "edCPF")->text(), QStringLiteral("111.444.777-35"));
        Sair(t, "edDataDoacao", QStringLiteral("01072024"));
        if (n == 1)
            CapturarTela(t, QStringLiteral("TfrmSimulacaoGCapDoacaoImovel"));
        Clicar(Filho<TMOFlatButton>(t, "btnSalvar"));

        // The item just saved is the last one, since the second pass adds to the list left by the
        // first.
        const TDoacaoItem& d = simulacao->FListaDoacao.Item(simulacao->FListaDoacao.Count() - 1);
        EXPECT_EQ(d.Codigo, QStringLiteral("81"));
        EXPECT_EQ(d.DoacaoImovel, QStringLiteral("S"));
        EXPECT_EQ(d.IdImovel, id);
        EXPECT_EQ(d.NomeBeneficiario,
                  nome + QStringLiteral(" - Doado para JOSE DA SILVA 111.444.777-35 01/07/2024"));
        // The acquisition value in both passes: no market value is typed in the second one.
        EXPECT_EQ(d.ValorPago, QStringLiteral("200.000,00"));
        auto lida = TListaImoveis::Consultar(exercicio, CPF_A);
        ASSERT_TRUE(lida.Ok());
        // The stored description is compared, so it is read from the database and not from the
        // register in memory.
        EXPECT_EQ(lida.Valor()->Item(p).Discriminacao, QString::fromUtf8(c.descricao).arg(n));
        EXPECT_EQ(lida.Valor()->Item(p).TipoDoImovel, QStringLiteral("12"));
        EXPECT_TRUE(lida.Valor()->Item(p).Simulado);
        EXPECT_TRUE(imoveis->Item(p).DoacaoAplicadoAoCaixa);
    }
    EXPECT_EQ(simulacao->FListaImoveisSimulados.Count(), 2);

    // Withdrawn on the list: the item goes and the former identification comes back.
    TfrmRelacaoImovel l(*imoveis, *simulacao);
    Mostrar(l);
    auto* g = Filho<QTableView>(l, "grdRelacaoImoveis");
    // Column 1 of the first row; the checks below expect it to be "Casa 1".
    const QModelIndex i = g->model()->index(0, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    dialogos.Responder(RespostaDialogo::Sim);
    // The reply is queued before the action runs, because the action asks its question at once.
    l.MenuOpcoes()->actions()[3]->trigger();
    EXPECT_EQ(simulacao->FListaDoacao.Count(), 1);
    // The text added about the donation is gone and the bare name is left.
    EXPECT_EQ(imoveis->Item(0).Discriminacao, QStringLiteral("Casa 1"));
}

// The register is written before the simulation may change: if the database refuses the update,
// neither the simulation's lists nor the property in memory may show the donation or the sale.
TEST_F(TelasGanhoCapitalTest, DoacaoNaoGravadaNaoMudaSimulacao)
{
    const int p = Imovel("Sala", QDate(2010, 5, 1), 90000);
    {
        // A trigger in the database file makes each UPDATE on the property table fail with a known
        // text. The property was inserted before this, and reading still works, so the screens
        // open normally. The inner scope drops the handle before the connection is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anual_gatilho"));
        db.setDatabaseName(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(
            QStringLiteral("CREATE TRIGGER sem_update BEFORE UPDATE ON Imovel BEGIN SELECT "
                           "RAISE(ABORT, 'recusado'); END")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anual_gatilho"));
    TfrmSimulacaoGCapDoacaoImovel t(*imoveis, *simulacao);
    t.DefinirImovel(p, imoveis->Item(p).ID, QStringLiteral("11"));
    t.sTipoImovel = QStringLiteral("11");
    Mostrar(t);
    auto* nomes = Filho<QComboBox>(t, "cbxNomeDonatario");
    nomes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(nomes, QStringLiteral("MARIA DONATARIA"));
    QTest::keyClick(nomes, Qt::Key_Tab);
    QApplication::processEvents();
    dialogos.Limpar();
    Clicar(Filho<TMOFlatButton>(t, "btnSalvar"));
    // Exactly one message, the database's refusal; no success message may follow it.
    ASSERT_EQ(dialogos.Textos().size(), 1);
    EXPECT_TRUE(dialogos.Textos().at(0).contains(u"recusado"));
    EXPECT_EQ(simulacao->FListaDoacao.Count(), 0);
    EXPECT_EQ(simulacao->FListaImoveisSimulados.Count(), 0);
    EXPECT_EQ(imoveis->Item(p).Discriminacao, QStringLiteral("Sala"));
    // The window stays open after the failure, so what was typed is not lost.
    EXPECT_TRUE(t.isVisible());

    // Nor does a sale that the register refuses.
    auto v = Venda(p);
    dialogos.Limpar();
    // "Sim" asks for the result to be applied, so the empty list below shows that the failed save
    // stopped it.
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(*v, "btnAtualizar"));
    EXPECT_TRUE(dialogos.Textos().join(u'|').contains(u"recusado"));
    EXPECT_EQ(simulacao->FListaImoveisSimulados.Count(), 0);
    EXPECT_FALSE(imoveis->Item(p).Simulado);
    // After a successful save this button is disabled; here it stays enabled so that the save can
    // be tried again.
    EXPECT_TRUE(Filho<TMOFlatButton>(*v, "btnAtualizar")->isEnabled());
    EXPECT_TRUE(v->isVisible());
}

TEST_F(TelasGanhoCapitalTest, AbaDoEditorEOpcoesDaLista)
{
    Imovel("Apartamento", QDate(2000, 3, 15), 200000);
    TfrmAnaliseSimulacao& e = AbrirEditor(std::move(simulacao), CPF_A);
    // A property added after the editor opened is listed by the tab.
    Imovel("Sala nova", QDate(2015, 1, 10), 150000);
    auto* abas = Filho<QTabWidget>(e, "pgCtrlSimulacao");
    ASSERT_NE(abas, nullptr);
    abas->setCurrentIndex(3);
    QApplication::processEvents();
    // The tab embeds the sale screen as a child of the editor, so it is looked up by type.
    auto* tela = e.findChild<TfrmSimulacaoGanhoCapital*>();
    ASSERT_NE(tela, nullptr);
    auto* g = Filho<QTableView>(*tela, "grdRelacaoImoveis");
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(Filho<QTabWidget>(*tela, "pgcPrincipal")->currentIndex(), 0);
    for (QLabel* l : e.findChildren<QLabel*>())
        EXPECT_NE(l->text(), MensagemIndisponivel());

    // A row chosen opens its data; a property not simulated cannot be applied.
    g->sortByColumn(1, Qt::DescendingOrder);
    const QModelIndex i = g->model()->index(0, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    EXPECT_EQ(Caixa(*tela, "edIdentificacaoImovel")->text(), QStringLiteral("Sala nova"));
    // Neither property has been simulated, so there is nothing to apply or to undo.
    EXPECT_FALSE(Filho<TMOFlatButton>(*tela, "btnAplicar")->isEnabled());
    EXPECT_FALSE(Filho<TMOFlatButton>(*tela, "btnDesfazerAplicar")->isEnabled());

    // The list's options open the two screens.
    TfrmRelacaoImovel l(*imoveis, e.Simulacao());
    Mostrar(l);
    auto* gl = Filho<QTableView>(l, "grdRelacaoImoveis");
    QTest::mouseClick(gl->viewport(), Qt::LeftButton, {},
                      gl->visualRect(gl->model()->index(0, 1)).center());
    // One answer for each window opened below, queued in advance; 0 is QDialog's rejected result,
    // so both close without saving.
    dialogos.ResponderJanela([](QDialog*) { return 0; });
    dialogos.ResponderJanela([](QDialog*) { return 0; });
    l.MenuOpcoes()->actions()[0]->trigger();
    // The row is clicked again before the second option, so that it does not depend on the
    // selection surviving the first window.
    QTest::mouseClick(gl->viewport(), Qt::LeftButton, {},
                      gl->visualRect(gl->model()->index(0, 1)).center());
    l.MenuOpcoes()->actions()[1]->trigger();
    // Both titles in the order opened: the sale, then the donation. The blank at the end of the
    // first and the double one in the second are part of the titles compared.
    EXPECT_EQ(
        dialogos.TitulosJanelas(),
        (QStringList{QStringLiteral("Simulação de Ganho de Capital "),
                     QStringLiteral("Simulação de Ganho de Capital  para Doação do Imóvel")}));
}

}   // namespace
