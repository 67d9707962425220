// The simulation's payment and dependant windows, driven offscreen, and the editor's entries
// that open them.

#include "BaseTelasSimulacao.h"

#include <simulation/doacoes/FundosDoacao.h>
#include <simulation/editor/TabelasTelas.h>
#include <simulation/telas/TfrmDoacoesEfetuadas.h>
#include <simulation/telas/TfrmRelacaoDependentes.h>
#include <simulation/telas/TfrmRelacaoDoacoes.h>
#include <simulation/telas/TfrmRelacaoPagamentos.h>
#include <simulation/telas/TfrmRelacaoPagtoEfetuados.h>
#include <simulation/telas/TfrmSimulacaoAporte.h>
#include <simulation/telas/TfrmSimulacaoTrabalhoDomestico.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>

#include <QMenu>
#include <QToolButton>
#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/ModeloAno.h>

namespace {

// Drives the payment, dependant, donation, domestic-work and pension windows offscreen, alone and
// from the editor. A test usually registers a taxpayer, takes an empty simulation, opens a window
// over it, types and clicks, then checks the labels, the recorded messages and the simulation's
// lists. The windows work directly on the simulation they receive, so what one saves is what the
// next one shows. Messages and window titles pile up in dialogos until Limpar, which is why some
// checks read the last entry and others clear first and compare the whole list.
class TelasItensSimulacaoTest : public BaseTelasSimulacao
{
protected:
    // An empty simulation of a registered taxpayer with two dependants.
    std::unique_ptr<TSimulacaoAnaliseCaixa> ComDependentes()
    {
        Cadastrar(CPF_A);
        auto s = Vazia(CPF_A);
        // The order of the two calls matters: Ana becomes 01 and Bruno 02, and the tests pick them
        // in the combo boxes by the prefixes "01-" and "02-".
        s->FListaDependentes.AddDependente(QStringLiteral("21"), QStringLiteral("111.444.777-35"),
                                           QStringLiteral("Ana"), QStringLiteral("01/02/2010"),
                                           QString(), false);
        s->FListaDependentes.AddDependente(QStringLiteral("21"), QStringLiteral("222.333.444-05"),
                                           QStringLiteral("Bruno"), QStringLiteral("01/02/2012"),
                                           QString(), false);
        return s;
    }

    // Waiting for activation matters because Qt gives keyboard focus to widgets of the active
    // window, and many checks here depend on entering and leaving fields.
    template <class T>
    static void Mostrar(T& tela)
    {
        // Held by the test, not freed by its own close.
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.show();
        tela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
    }

    // Picks the first item whose text starts with the prefix. Setting the index from code emits
    // currentIndexChanged if the index changes, but not the activated signals a user's choice
    // would emit. Without a match the failure is recorded, the selection stays as it was and the
    // test goes on.
    static void Escolher(QComboBox* c, const QString& inicio)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) {
                c->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "sem " << inicio.toStdString();
    }

    // A payment typed in the editor window and saved.
    void Pagamento(TSimulacaoAnaliseCaixa& s, const char* codigo, const QString& valor,
                   const QString& dependente = {}, const QString& documento = {})
    {
        // An index of -1 opens the window for a new payment; a position in the list, as in the
        // reopening test, edits that payment.
        TfrmRelacaoPagtoEfetuados p(s, -1);
        Mostrar(p);
        // The code goes first because it decides which of the other controls are enabled or shown.
        // The radio button likewise comes before the dependant's combo box.
        Escolher(Filho<QComboBox>(p, "cbCodigo"), QString::fromLatin1(codigo));
        if (!dependente.isEmpty()) {
            Clicar(Filho<QRadioButton>(p, "rdbDependente"));
            Escolher(Filho<QComboBox>(p, "cbDependente"), dependente);
        }
        if (!documento.isEmpty())
            Digitar(p, "edDocumento", documento);
        Digitar(p, "edValor", valor);
        Clicar(Filho<TMOFlatButton>(p, "btnSalvar"));
        // An accepted result shows that the save went through; a refused one would leave the
        // window open without it.
        EXPECT_EQ(p.result(), QDialog::Accepted);
    }
};

TEST_F(TelasItensSimulacaoTest, EditorDePagamentoSegueOCodigo)
{
    auto s = ComDependentes();
    TfrmRelacaoPagtoEfetuados p(*s, -1);
    Mostrar(p);
    auto* codigo = Filho<QComboBox>(p, "cbCodigo");
    ASSERT_EQ(codigo->count(), 34);
    EXPECT_EQ(codigo->itemText(0), QStringLiteral("01-Instrução no Brasil."));
    EXPECT_EQ(codigo->itemText(33), QStringLiteral("99-Outros."));
    // No code is chosen yet, so the name cannot be typed.
    EXPECT_FALSE(Caixa(p, "edNome")->isEnabled());

    // The expected state of the window for one payment code: whether the non-deductible part is
    // shown, whether it is read-only, whether a dependant can be chosen and whether the NIT field
    // is shown.
    struct Caso
    {
        const char* codigo;
        bool parcelaVisivel;
        bool parcelaSoLeitura;
        bool dependente;
        bool nit;
    };
    // One window goes through all four codes, so each step also proves that the state left by the
    // previous code is undone. For example, 36 hides the part, 60 shows it read-only and 10 opens
    // it for typing.
    for (const Caso& c :
         {Caso{"36", false, true, true, false}, Caso{"60", true, true, true, false},
          Caso{"10", true, false, true, false}, Caso{"50", true, false, false, true}}) {
        Escolher(codigo, QString::fromLatin1(c.codigo));
        // isHidden tells whether the field itself was hidden, whatever the state of its parents,
        // which isVisible would mix in.
        EXPECT_EQ(!Caixa(p, "edParcela")->isHidden(), c.parcelaVisivel) << c.codigo;
        EXPECT_EQ(Caixa(p, "edParcela")->isReadOnly(), c.parcelaSoLeitura) << c.codigo;
        EXPECT_EQ(Filho<QRadioButton>(p, "rdbDependente")->isEnabled(), c.dependente) << c.codigo;
        EXPECT_EQ(!Caixa(p, "edNit")->isHidden(), c.nit) << c.codigo;
    }

    // A non-deductible part above the amount paid is refused and emptied.
    Escolher(codigo, QStringLiteral("10"));
    // The amount is typed before the part because the part is compared with it: 600,00 against
    // 500,00 is refused.
    Digitar(p, "edValor", QStringLiteral("500,00"));
    Digitar(p, "edParcela", QStringLiteral("600,00"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("O valor da parcela dedutível / valor reembolsado não pode ser "
                             "maior que o valor pago."));
    EXPECT_EQ(Caixa(p, "edParcela")->text(), QString());

    // The document in the CPF layout; another length is refused.
    Digitar(p, "edDocumento", QStringLiteral("11144477735"));
    EXPECT_EQ(Caixa(p, "edDocumento")->text(), QStringLiteral("111.444.777-35"));
    // Twelve digits fit neither the 11 of a CPF nor the 14 of a CNPJ.
    Digitar(p, "edDocumento", QStringLiteral("123456789012"));
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("Deverá ser digitado um CPF ou CNPJ."));
    // Typing and choosing codes in the window has not touched the list, since nothing was saved.
    EXPECT_EQ(s->FListaPagamentos.Count(), 0);

    // Without a code nothing is added.
    TfrmRelacaoPagtoEfetuados vazio(*s, -1);
    Mostrar(vazio);
    Clicar(Filho<TMOFlatButton>(vazio, "btnSalvar"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("O código do pagamento precisa ser informado."));
    EXPECT_EQ(s->FListaPagamentos.Count(), 0);
    EXPECT_NE(vazio.result(), QDialog::Accepted);
}

TEST_F(TelasItensSimulacaoTest, ListaDePagamentosEEducacaoPorDependente)
{
    auto s = ComDependentes();
    // Education is capped per person: 5.000,00 of Ana gives 3.561,50, 2.000,00 of Bruno all.
    Pagamento(*s, "01", QStringLiteral("5.000,00"), QStringLiteral("01-"));
    Pagamento(*s, "01", QStringLiteral("2.000,00"), QStringLiteral("02-"),
              QStringLiteral("12345678000195"));
    // The count must hold before items are read by index below.
    ASSERT_EQ(s->FListaPagamentos.Count(), 2);
    EXPECT_EQ(s->FListaPagamentos.Item(0).DependenteOuAlimentando, QStringLiteral("Ana"));
    EXPECT_EQ(s->FListaPagamentos.Item(0).CpfDependente, QStringLiteral("111.444.777-35"));
    EXPECT_EQ(s->FListaPagamentos.Item(1).IdDependente, QStringLiteral("02"));
    // The sum of the two capped amounts: 3.561,50 + 2.000,00 = 5.561,50, written here in cents. A
    // cap applied to the joint 7.000,00 would give another total.
    EXPECT_EQ(s->FDeducoes.FDespesasInstrucao, Valor::DeCentavos(556150));

    // A dependant's payment reopens with its document.
    {
        // Position 1 is Bruno's payment, saved above with the bare digits of its CNPJ; the field
        // shows them in the CNPJ layout.
        TfrmRelacaoPagtoEfetuados p(*s, 1);
        Mostrar(p);
        EXPECT_EQ(Caixa(p, "edDocumento")->text(), QStringLiteral("12.345.678/0001-95"));
        EXPECT_TRUE(Filho<QRadioButton>(p, "rdbDependente")->isChecked());
        EXPECT_TRUE(Filho<QComboBox>(p, "cbDependente")->currentText().startsWith(u"02-"));
        EXPECT_EQ(Caixa(p, "edValor")->text(), QStringLiteral("2.000,00"));
        CapturarTela(p, QStringLiteral("TfrmRelacaoPagtoEfetuados"));
        // "&Cancelar" closes without saving.
        Caixa(p, "edValor")->setText(QStringLiteral("1,00"));
        Clicar(Filho<TMOFlatButton>(p, "btnCancelar"));
        // The 1,00 stayed in the field: the stored item keeps its amount until a save.
        EXPECT_EQ(s->FListaPagamentos.Item(1).ValorPago, QStringLiteral("2.000,00"));
    }

    // A third payment without a dependant, so that the list and its caption have to count 3.
    Pagamento(*s, "99", QStringLiteral("10,00"));
    TfrmRelacaoPagamentos lista(*s);
    Mostrar(lista);
    EXPECT_EQ(Filho<QLabel>(lista, "lblCabecalho")->text().trimmed(),
              QStringLiteral("Pagamentos (3)"));
    EXPECT_EQ(Filho<QTableView>(lista, "grdPagamentos")->model()->rowCount(), 3);
    CapturarTela(lista, QStringLiteral("TfrmRelacaoPagamentos"));
}

TEST_F(TelasItensSimulacaoTest, Dependentes)
{
    auto s = ComDependentes();
    s->FListaDependentes.AddDependente(QStringLiteral("22"), QString(), QStringLiteral("Caio"),
                                       QStringLiteral("01/02/2005"), QString(), false);
    // The link between payment and dependant is IdDependente: "01" is Ana's, so this payment alone
    // blocks her removal.
    TItemPagamento& p = s->FListaPagamentos.Add();
    p.Codigo = QStringLiteral("01");
    p.IdDependente = QStringLiteral("01");
    // The window also receives the payments, because it must look for linked ones before it
    // removes a dependant.
    TfrmRelacaoDependentes d(s->FListaDependentes, &s->FListaPagamentos);
    Mostrar(d);
    auto* grade = Filho<QTableView>(d, "grdDependentes");
    EXPECT_EQ(Filho<QLabel>(d, "lblCabecalho")->text(), QStringLiteral("Dependentes (3)"));
    // Selects a dependant by row, making it current and then clicking the middle of its cell, so
    // that the fields below show that person.
    const auto linha = [&](int r) {
        const QModelIndex i = grade->model()->index(r, 1);
        grade->setCurrentIndex(i);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
    };

    // Ana has a payment: refused.
    linha(0);
    EXPECT_EQ(Caixa(d, "edNome")->text(), QStringLiteral("Ana"));
    Clicar(Filho<TMOFlatButton>(d, "btnExcluir"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("Este dependente não pode ser excluído, pois possui pagamentos "
                             "relacionados. Para excluí-lo, você precisa excluir os pagamentos "
                             "relacionados."));
    EXPECT_EQ(s->FListaDependentes.Count(), 3);
    // Caio has none.
    linha(2);
    // The answer is prepared before the click, because the question is asked and answered while
    // the click is being handled.
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(d, "btnExcluir"));
    EXPECT_EQ(s->FListaDependentes.Count(), 2);
    EXPECT_EQ(Filho<QLabel>(d, "lblCabecalho")->text(), QStringLiteral("Dependentes (2)"));

    // A new entry: a future birth date warns; ten digits in the CPF are refused.
    Clicar(Filho<TMOFlatButton>(d, "btnInserir"));
    auto* data = Filho<QDateEdit>(d, "dtNascimento");
    // The date is entered, changed and then left for the name field, as a user would do it; the
    // message is read after the focus has moved.
    data->setFocus(Qt::TabFocusReason);
    data->setDate(QDate(2026, 1, 1));
    Caixa(d, "edNome")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("A data de nascimento deve ser menor ou igual à data de hoje."));
    // A date in the past replaces the refused one, so the entry can be saved further on.
    data->setDate(QDate(2000, 5, 6));
    Digitar(d, "edCpf", QStringLiteral("1234567890"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("Número de CPF incorreto. Favor informar um número válido de CPF."));
    // The refused number is removed from the field, so the next one is typed into an empty box.
    EXPECT_EQ(Caixa(d, "edCpf")->text(), QString());
    Digitar(d, "edCpf", QStringLiteral("52998224725"));
    EXPECT_EQ(Caixa(d, "edCpf")->text(), QStringLiteral("529.982.247-25"));

    // An alimony beneficiary is saved without a type.
    Filho<QCheckBox>(d, "chkAlimentando")->setChecked(true);
    Digitar(d, "edNome", QStringLiteral("Dora"));
    Clicar(Filho<TMOFlatButton>(d, "btnSalvar"));
    // Three again: Caio was removed and Dora takes his position, index 2.
    ASSERT_EQ(s->FListaDependentes.Count(), 3);
    const TDependente& dora = s->FListaDependentes.Item(2);
    EXPECT_EQ(dora.Nome, QStringLiteral("Dora"));
    EXPECT_TRUE(dora.Codigo.isEmpty());
    EXPECT_TRUE(dora.Alimentado);
    EXPECT_EQ(dora.Cpf, QStringLiteral("529.982.247-25"));
    // The date is stored as text, day first: 6 May 2000 becomes 06/05/2000.
    EXPECT_EQ(dora.DataNascimento, QStringLiteral("06/05/2000"));
    EXPECT_EQ(Filho<QLabel>(d, "lblCabecalho")->text(), QStringLiteral("Dependentes (3)"));
    CapturarTela(d, QStringLiteral("TfrmRelacaoDependentes"));
}

TEST_F(TelasItensSimulacaoTest, EntradasDoEditorRecalculam)
{
    Cadastrar(CPF_A);
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
    // The window adds a payment; the editor shows it when the window returns.
    dialogos.ResponderJanela([](QDialog* j) {
        auto* lista = qobject_cast<TfrmRelacaoPagamentos*>(j);
        EXPECT_NE(lista, nullptr);
        return 0;
    });
    // The payment goes straight into the simulation, past the editor's own controls, so
    // edPagamentos1 can follow it once the editor recomputes.
    e.Simulacao().FListaPagamentos.Add().Codigo = QStringLiteral("70");
    e.Simulacao().FListaPagamentos.Item(0).ValorPago = QStringLiteral("500,00");
    Clicar(Filho<TMOFlatButton>(e, "btnPagamentos"));
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Relação de Pagamentos")});
    EXPECT_EQ(Caixa(e, "edPagamentos1")->text(), QStringLiteral("500,00"));

    Clicar(Filho<TMOFlatButton>(e, "btnAbrirDependentes"));
    QMenu* menu = Filho<QToolButton>(e, "btnMaisOpcoes")->menu();
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
        if (a->text() == u"Dependentes" || a->text() == u"Pagamentos")
            a->trigger();
    // The titles were not cleared, so the list tells the whole sequence: the two buttons first,
    // then the menu, where Dependentes comes before Pagamentos.
    EXPECT_EQ(dialogos.TitulosJanelas(), (QStringList{QStringLiteral("Relação de Pagamentos"),
                                                      QStringLiteral("Relação de Dependentes"),
                                                      QStringLiteral("Relação de Dependentes"),
                                                      QStringLiteral("Relação de Pagamentos")}));
}

TEST_F(TelasItensSimulacaoTest, TrabalhoDomestico)
{
    Cadastrar(CPF_A);
    auto s = Vazia(CPF_A);
    TListaPagamentos& pagamentos = s->FListaPagamentos;
    // An admission month and the amounts expected from it; the holiday third is 25,44 in both
    // cases and is checked apart.
    struct Caso
    {
        const char* admissao;
        const char* mensal;
        const char* decimo;
        const char* total;
    };
    // The total is the sum of the three parts: 914,48 + 151,28 + 25,44 = 1.091,20 for 03/2015, and
    // 534,24 + 76,32 + 25,44 = 636,00 for 05/2018.
    for (const Caso& c : {Caso{"03/2015", "914,48", "151,28", "1.091,20"},
                          Caso{"05/2018", "534,24", "76,32", "636,00"}}) {
        TfrmSimulacaoTrabalhoDomestico t(*s, Valor::DeInteiro(2000));
        Mostrar(t);
        auto* nome = Filho<QComboBox>(t, "cbNome");
        nome->setFocus();
        // Typing a new name already adds an item to the list, before any save; cancelling must
        // take it out again. That also lets the next round start from an empty list.
        QTest::keyClicks(nome, QStringLiteral("MARIA"));
        EXPECT_EQ(pagamentos.Count(), 1);
        Digitar(t, "edAdmissao", QString::fromLatin1(c.admissao).remove(u'/'));
        EXPECT_EQ(Filho<QLabel>(t, "lblSalarioMensal")->text(), QString::fromUtf8(c.mensal))
            << c.admissao;
        EXPECT_EQ(Filho<QLabel>(t, "lblDecimoTerceiro")->text(), QString::fromUtf8(c.decimo));
        EXPECT_EQ(Filho<QLabel>(t, "lblTercoFerias")->text(), QStringLiteral("25,44"));
        EXPECT_EQ(Filho<QLabel>(t, "lblTotalContribuicaoPatronal")->text(),
                  QString::fromUtf8(c.total));
        // A new name typed and cancelled leaves the list as it was.
        Clicar(Filho<TMOFlatButton>(t, "btnCancelar"));
        EXPECT_EQ(pagamentos.Count(), 0);
    }

    // What can be deducted: the 2019 exercise deducts the contribution within its limit; the
    // base years after 2018 no longer do, and the screen offers nothing to deduct.
    const QString anoSimulado = s->FParametrosSimulacao.FAnoBase;
    struct Deducao
    {
        const char* exercicio;
        const char* disponivel;
        const char* deduzir;
    };
    // In the first case the contribution, 1.091,20, is below the 1.182,20 available and is
    // deducted whole. In the second nothing is available, so nothing is deducted although the
    // contribution is the same.
    for (const Deducao& d :
         {Deducao{"2019", "1.182,20", "1.091,20"}, Deducao{"2025", "0,00", "0,00"}}) {
        // The field receives the exercise here, the year after the base year: 2019 stands for base
        // year 2018, the last one with the deduction.
        s->FParametrosSimulacao.FAnoBase = QString::fromLatin1(d.exercicio);
        TfrmSimulacaoTrabalhoDomestico t(*s, Valor::DeInteiro(2000));
        Mostrar(t);
        auto* nome = Filho<QComboBox>(t, "cbNome");
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("MARIA"));
        Digitar(t, "edAdmissao", QStringLiteral("032015"));
        EXPECT_EQ(Filho<QLabel>(t, "lblTotalContribuicaoPatronal")->text(),
                  QStringLiteral("1.091,20"));
        EXPECT_EQ(Filho<QLabel>(t, "lblValorDisponivelDeducao")->text(),
                  QString::fromLatin1(d.disponivel))
            << d.exercicio;
        EXPECT_EQ(Filho<QLabel>(t, "lblValorDeduzir")->text(), QString::fromLatin1(d.deduzir))
            << d.exercicio;
        Clicar(Filho<TMOFlatButton>(t, "btnCancelar"));
    }
    s->FParametrosSimulacao.FAnoBase = anoSimulado;

    // The dismissal months: accepted and refused.
    TfrmSimulacaoTrabalhoDomestico t(*s, Valor::DeInteiro(2000));
    Mostrar(t);
    auto* nome = Filho<QComboBox>(t, "cbNome");
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("JOANA"));
    // January 2019 is one month past the latest admission allowed; the valid month typed next is
    // the one the dismissal cases count from.
    Digitar(t, "edAdmissao", QStringLiteral("012019"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("O mês de admissão deve ser igual ou anterior a 12/2018."));
    Digitar(t, "edAdmissao", QStringLiteral("032015"));
    struct Demissao
    {
        const char* mes;
        const char* recusa;   // null: accepted
    };
    // The accepted months run from 12/2017 to 04/2019, tested at both ends and one month outside
    // each. 03/2015 equals the admission and gets the message about that date, though it is also
    // before 12/2017. The accepted 04/2019 must stay last, because it is the dismissal that the
    // save below stores.
    for (const Demissao& d :
         {Demissao{"122017", nullptr}, Demissao{"112017", "posterior a 11/2017"},
          Demissao{"052019", "anterior a 04/2019"}, Demissao{"032015", "superior a data"},
          Demissao{"042019", nullptr}}) {
        // Cleared in each round, so that an accepted month must leave no message and a refused one
        // exactly one.
        dialogos.Limpar();
        Digitar(t, "edDemissao", QString::fromLatin1(d.mes));
        if (d.recusa) {
            ASSERT_EQ(dialogos.Textos().size(), 1) << d.mes;
            EXPECT_TRUE(dialogos.Textos().first().contains(QString::fromUtf8(d.recusa))) << d.mes;
        } else {
            EXPECT_TRUE(dialogos.Textos().isEmpty()) << d.mes;
        }
        // QByteArray compares the characters; comparing the two pointers would not. With this
        // early dismissal the monthly figure falls from 914,48 to 74,96.
        if (QByteArray(d.mes) == "122017") {
            EXPECT_EQ(Filho<QLabel>(t, "lblSalarioMensal")->text(), QStringLiteral("74,96"));
        }
    }
    // Saved with an empty name: the default name, the total shown as paid, nothing deductible.
    const QString total = Filho<QLabel>(t, "lblTotalContribuicaoPatronal")->text();
    CapturarTela(t, QStringLiteral("TfrmSimulacaoTrabalhoDomestico"));
    nome->setEditText(QString());
    Clicar(Filho<TMOFlatButton>(t, "btnSalvar"));
    // Still one item: the entry made while JOANA was typed is the one saved, under the default
    // name.
    ASSERT_EQ(pagamentos.Count(), 1);
    const TItemPagamento& joana = pagamentos.Item(0);
    EXPECT_EQ(joana.NomeBeneficiario, QStringLiteral("Simulação Trabalho Doméstico"));
    EXPECT_EQ(joana.Codigo, QStringLiteral("50"));
    EXPECT_EQ(joana.ValorPago.trimmed(), total);
    EXPECT_EQ(joana.ParcelaNaoDedutivel.trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(joana.DataDemissao, QStringLiteral("04/2019"));

    // A worker chosen, changed and cancelled keeps its months and amounts.
    const TItemPagamento antes = pagamentos.Item(0);
    TfrmSimulacaoTrabalhoDomestico outra(*s, Valor::DeInteiro(2000));
    Mostrar(outra);
    auto* lista = Filho<QComboBox>(outra, "cbNome");
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentIndex(0);
    // Setting the index from code does not emit textActivated, which Qt sends for a user's choice,
    // so the test emits it itself to load the worker.
    lista->textActivated(lista->itemText(0));
    EXPECT_EQ(Caixa(outra, "edAdmissao")->text(), QStringLiteral("03/2015"));
    Digitar(outra, "edDemissao", QStringLiteral("122017"));
    // The new month reaches the list at once, before any save. Cancelling therefore has to restore
    // the earlier values, not merely skip writing.
    EXPECT_EQ(pagamentos.Item(0).DataDemissao, QStringLiteral("12/2017"));
    Clicar(Filho<TMOFlatButton>(outra, "btnCancelar"));
    ASSERT_EQ(pagamentos.Count(), 1);
    EXPECT_EQ(pagamentos.Item(0).DataDemissao, antes.DataDemissao);
    EXPECT_EQ(pagamentos.Item(0).SalarioMensal, antes.SalarioMensal);
    EXPECT_EQ(pagamentos.Item(0).ValorPago, antes.ValorPago);
}

TEST_F(TelasItensSimulacaoTest, PrevidenciaComplementar)
{
    Cadastrar(CPF_A);
    auto s = Vazia(CPF_A);
    const Resultado<TRegrasIrpf> regras = s->RegrasIrpf();
    ASSERT_TRUE(regras.Ok()) << regras.Erro().toStdString();
    TSimulacaoAporte& a = s->FSimulacaoAporte;
    // Emptied so that the window has to fall back on its own choice of column.
    a.Opcao.clear();
    a.TotalRendimento = Valor::DeInteiro(100000);
    a.TotalDeducao = Valor::DeInteiro(20000);
    a.PrevidenciaComplementar = Valor::DeInteiro(5000);
    a.ImpostoPago = Valor::DeInteiro(10000);
    a.SaldoCaixaA = a.SaldoCaixaB = a.SaldoCaixaC = Valor::DeInteiro(30000);
    // The columns are computed before the window is made, because it shows the results held in
    // this object.
    a.CalcularGeral(regras.Valor());
    TfrmSimulacaoAporte t(a, regras.Valor());
    Mostrar(t);
    // An empty option chooses column C.
    EXPECT_EQ(a.Opcao, QStringLiteral("C"));
    // The chosen column has a black frame, and its heading, Panel8 for C, refuses clicks through
    // its cursor; the other headings invite one.
    EXPECT_EQ(Filho<QFrame>(t, "pnlOpcaoC")->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(Filho<QLabel>(t, "Panel8")->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(Filho<QLabel>(t, "Panel3")->cursor().shape(), Qt::PointingHandCursor);

    // Replaces the whole text of the field and confirms with Return, so one call leaves nothing of
    // the previous amount.
    const auto aportar = [&](const QString& valor) {
        QLineEdit* ed = Caixa(t, "edAporte");
        ed->setFocus();
        ed->selectAll();
        QTest::keyClicks(ed, valor);
        QTest::keyClick(ed, Qt::Key_Return);
    };
    // The row number is part of the label's name. The temporary byte array lives until the end of
    // the full expression, so the pointer is valid during the search.
    const auto valorB = [&](int linha) {
        return Filho<QLabel>(t, QStringLiteral("lblValorB%1").arg(linha).toUtf8().constData())
            ->text();
    };
    // Above the 12 % limit: the message; column B counts the limit and the typed amount.
    aportar(QStringLiteral("10.000,00"));
    EXPECT_TRUE(dialogos.Textos().last().startsWith(QStringLiteral(
        "As deduções relativas à Contribuições a Entidades de Previdência Privada")));
    EXPECT_EQ(valorB(3), QStringLiteral("68.000,00"));
    // The expected tax comes from the same function and rules, so the check is on the base used
    // and needs no fixed amount.
    const Valor imposto =
        TSimulacaoAporte::CalcularImposto(Valor::DeInteiro(68000), regras.Valor());
    EXPECT_EQ(valorB(4), TextoMoeda(imposto));
    // The difference from the 10.000 already paid is shown without a sign; the legend tells that
    // it is a refund.
    EXPECT_EQ(valorB(6), TextoMoeda((imposto - Valor::DeInteiro(10000)).Abs()));
    EXPECT_EQ(Filho<QLabel>(t, "lblLegendaB6")->text(),
              QStringLiteral("- IRRF resultado (Restituir)"));
    EXPECT_EQ(valorB(8), QStringLiteral("20.000,00"));
    // Now 5.000 + 3.000 = 8.000 stays under the limit: the base is 72.000 and the balance 27.000.
    aportar(QStringLiteral("3.000,00"));
    EXPECT_EQ(valorB(4), TextoMoeda(TSimulacaoAporte::CalcularImposto(Valor::DeInteiro(72000),
                                                                      regras.Valor())));
    EXPECT_EQ(valorB(8), QStringLiteral("27.000,00"));
    EXPECT_EQ(valorB(7), TextoMoeda(a.EconomiaFiscalB));
    CapturarTela(t, QStringLiteral("TfrmSimulacaoAporte"));

    // Clicking the chosen heading does nothing; B after C.
    t.EscolherColuna(u'C');
    EXPECT_EQ(a.Opcao, QStringLiteral("C"));
    QTest::mouseClick(Filho<QLabel>(t, "Panel3"), Qt::LeftButton);
    EXPECT_EQ(a.Opcao, QStringLiteral("B"));
    EXPECT_EQ(Filho<QFrame>(t, "pnlOpcaoB")->palette().color(QPalette::Window), QColor(Qt::black));
    // Panel8 can be clicked again once B has taken the choice from C.
    EXPECT_EQ(Filho<QLabel>(t, "Panel8")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(TelasItensSimulacaoTest, AbasEmbutidasDoEditor)
{
    Cadastrar(CPF_A);
    TfrmAnaliseSimulacao& e = AbrirEditor(Vazia(CPF_A), CPF_A);
    auto* abas = Filho<QTabWidget>(e, "pgCtrlSimulacao");

    // The simplified model refuses both tabs: nothing is made.
    Clicar(Filho<QRadioButton>(e, "rdbSimplificada"));
    dialogos.Limpar();
    // Each refused tab gives one message, hence two, and its form is not created.
    abas->setCurrentIndex(1);
    abas->setCurrentIndex(2);
    EXPECT_EQ(dialogos.Textos().size(), 2);
    EXPECT_TRUE(dialogos.Textos().first().startsWith(
        QStringLiteral("A simulação da declaração desse contribuinte foi realizada")));
    EXPECT_EQ(e.FormAporte(), nullptr);
    EXPECT_EQ(e.FormDomestico(), nullptr);

    // Back to the complete model: the pension screen; option B twice gives one payment.
    abas->setCurrentIndex(0);
    Clicar(Filho<QRadioButton>(e, "rdbCompleta"));
    TSimulacaoAporte& a = e.Simulacao().FSimulacaoAporte;
    a.Opcao = QStringLiteral("B");
    a.ValorAporte = Valor::DeInteiro(3000);
    // Counts and sums the payments that carry the name the pension screen gives its own entry. The
    // list is read anew at each call, since entering a tab changes it.
    const auto aportes = [&] {
        int n = 0;
        Valor total;
        const TListaPagamentos& p = e.Simulacao().FListaPagamentos;
        for (int i = 0; i < p.Count(); ++i)
            if (p.Item(i).NomeBeneficiario == u"Simulação Aporte") {
                ++n;
                total += ConverteString(p.Item(i).ValorPago);
            }
        return std::pair(n, total);
    };
    for (int vez = 0; vez < 2; ++vez) {
        // Going back to the first tab between the rounds is needed: choosing the tab already shown
        // would emit no change, and the second entry would not happen.
        abas->setCurrentIndex(1);
        ASSERT_NE(e.FormAporte(), nullptr);
        abas->setCurrentIndex(0);
    }
    // One payment of 3.000 after two visits: the earlier entry is replaced, not joined by another.
    EXPECT_EQ(aportes(), std::pair(1, Valor::DeInteiro(3000)));
    a.Opcao = QStringLiteral("A");
    // With option A, entering the tab removes the payment that option B had left.
    abas->setCurrentIndex(1);
    EXPECT_EQ(aportes().first, 0);

    abas->setCurrentIndex(2);
    ASSERT_NE(e.FormDomestico(), nullptr);
    // On the tab's page (inside the page's scroll area).
    EXPECT_TRUE(abas->widget(2)->isAncestorOf(e.FormDomestico()));

    // The capital-gain tab recomputes on entering: a malformed office table is told there.
    const QString tabela =
        QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados/irpf-tabela-anual.csv"));
    {
        // The inner block closes the file, and so flushes it, before the tab is opened and the
        // table read.
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("lixo\n25;x\n");
    }
    dialogos.Limpar();
    abas->setCurrentIndex(3);
    ASSERT_EQ(dialogos.Textos().size(), 1) << dialogos.Textos().join(u'|').toStdString();
    EXPECT_TRUE(dialogos.Textos().first().startsWith(
        QStringLiteral("A simulação não pôde ser recalculada: ")));
    // The malformed table is taken away again, so that nothing read from this folder afterwards
    // meets it.
    ASSERT_TRUE(QFile::remove(tabela));
}

TEST_F(TelasItensSimulacaoTest, FundosDasDoacoes)
{
    // Every built-in fund passes its check digits.
    QStringList cnpjs{CNPJ_FUNDO_NACIONAL};
    for (const QString& uf : TextosUF()) {
        if (!CnpjFundoEstadual(uf).isEmpty())
            cnpjs << CnpjFundoEstadual(uf);
        // A municipal entry is the name followed by the number; the CNPJ in its layout, as in
        // 12.432.022/0001-00, is the last 18 characters.
        for (const QString& m : FundosMunicipais(exercicio, uf))
            cnpjs << m.right(18);
    }
    // One national, 22 state and 4 municipal funds. Adding a built-in fund means changing this
    // sum.
    EXPECT_EQ(cnpjs.size(), 1 + 22 + 4);
    for (const QString& c : std::as_const(cnpjs))
        EXPECT_TRUE(ValidaDocumento(c, TipoDocumento::Cnpj)) << c.toStdString();
    EXPECT_TRUE(CnpjFundoEstadual(QStringLiteral("DF")).isEmpty());
    // value(0) gives an empty text for an empty list, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(TextoSemTraco(FundosMunicipais(exercicio, QStringLiteral("BA")).value(0)),
              QStringLiteral("Xique"));

    // The office's own funds join the built-in ones, sorted; a wrong check digit is left out.
    QDir().mkpath(exercicio.Pasta() + QStringLiteral("/Dados"));
    QFile f(exercicio.Pasta() + QStringLiteral("/Dados/fundosmunicipais.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two rows for AC differ in the last check digit: 81 is right and 82 wrong, so Xapuri must
    // not appear.
    f.write("UF;Município;CNPJ\nAC;Acrelândia;11.222.333/0001-81\nAC;Xapuri;11.222.333/0001-82\n");
    // Closed before the funds are read, so the rows are on disk by then.
    f.close();
    EXPECT_EQ(FundosMunicipais(exercicio, QStringLiteral("AC")),
              (QStringList{QStringLiteral("Acrelândia - 11.222.333/0001-81"),
                           QStringLiteral("Rio Branco - 12.432.022/0001-00")}));
}

TEST_F(TelasItensSimulacaoTest, DoacaoDiretaAFundos)
{
    Cadastrar(CPF_A);
    auto s = Vazia(CPF_A);
    // The arguments are the simulation, -1 for a new donation, and whether the model is the
    // simplified one.
    TfrmDoacoesEfetuadas d(*s, -1, false);
    Mostrar(d);
    // Until a code is chosen there is nothing to fill in, so the tabs stay hidden.
    EXPECT_TRUE(Filho<QTabWidget>(d, "pgcPrincipal")->isHidden());
    Filho<QComboBox>(d, "cmbCodigo")->setCurrentIndex(0);
    auto* abas = Filho<QTabWidget>(d, "pgcPrincipal");
    EXPECT_FALSE(abas->isHidden());
    EXPECT_EQ(abas->currentWidget()->objectName(), QStringLiteral("tsEca"));
    EXPECT_EQ(abas->count(), 2);

    Clicar(Filho<QRadioButton>(d, "rdbEstadual"));
    auto* uf = Filho<QComboBox>(d, "cmbUF");
    Escolher(uf, QStringLiteral("SP"));
    EXPECT_EQ(Caixa(d, "edCnpjEca")->text(), QStringLiteral("13.885.657/0001-25"));
    // DF has no state fund, so choosing it leaves in the field the number that SP had put there.
    Escolher(uf, QStringLiteral("DF"));
    EXPECT_EQ(Caixa(d, "edCnpjEca")->text(), QStringLiteral("13.885.657/0001-25"));

    Clicar(Filho<QRadioButton>(d, "rdbMunicipal"));
    Escolher(uf, QStringLiteral("AC"));
    auto* municipio = Filho<QComboBox>(d, "cmbMunicipio");
    // One fund for AC, the built-in one of Rio Branco. An office file with a valid row for AC
    // would raise this count.
    ASSERT_EQ(municipio->count(), 1);
    Escolher(municipio, QStringLiteral("Rio Branco"));
    EXPECT_EQ(Caixa(d, "edCnpjEca")->text(), QStringLiteral("12.432.022/0001-00"));
    CapturarTela(d, QStringLiteral("TfrmDoacoesEfetuadas"));
    Digitar(d, "edValorPagoEca", QStringLiteral("150"));
    Clicar(Filho<TMOFlatButton>(d, "btnSalvar"));
    ASSERT_EQ(s->FListaDoacao.Count(), 1);
    const TDoacaoItem& item = s->FListaDoacao.Item(0);
    EXPECT_EQ(item.Codigo, QStringLiteral("00"));
    EXPECT_EQ(item.NomeBeneficiario, QStringLiteral("Doação Diretamente na Declaração - ECA"));
    EXPECT_EQ(item.Uf, QStringLiteral("AC"));
    EXPECT_EQ(item.NomeMunicipio, QStringLiteral("Rio Branco"));
    // M records the municipal choice; the state, the city and the number are stored beside it.
    EXPECT_EQ(item.TipoFundo, QStringLiteral("M"));
    EXPECT_EQ(item.NiBeneficiario, QStringLiteral("12.432.022/0001-00"));
    // Compared as an amount, so the check does not depend on how the typed 150 was laid out as
    // text.
    EXPECT_EQ(ConverteString(item.ValorPago), Valor::DeInteiro(150));

    // In a simplified simulation the direct donation is refused, chosen or edited.
    TfrmDoacoesEfetuadas simples(*s, -1, true);
    Mostrar(simples);
    Filho<QComboBox>(simples, "cmbCodigo")->setCurrentIndex(0);
    EXPECT_EQ(dialogos.Textos().last(), TfrmDoacoesEfetuadas::SOMENTE_COMPLETA);
    EXPECT_TRUE(Filho<QTabWidget>(simples, "pgcPrincipal")->isHidden());
    // The direct donation saved above is still in the list, which is what the edit button now has
    // to refuse.
    dialogos.Limpar();
    TfrmRelacaoDoacoes lista(*s, true);
    Mostrar(lista);
    EXPECT_EQ(Filho<QLabel>(lista, "Header")->text().trimmed(), QStringLiteral("Doações (1)"));
    CapturarTela(lista, QStringLiteral("TfrmRelacaoDoacoes"));
    Clicar(Filho<TMOFlatButton>(lista, "btnEditar"));
    EXPECT_EQ(dialogos.Textos(), QStringList{TfrmDoacoesEfetuadas::SOMENTE_COMPLETA});
    // The refusal comes before the donation window is opened, so no title was recorded.
    EXPECT_TRUE(dialogos.TitulosJanelas().isEmpty());
}

TEST_F(TelasItensSimulacaoTest, DoacoesEApuracao)
{
    Cadastrar(CPF_A);
    auto s = Vazia(CPF_A);
    TDoacaoItem& eca = s->FListaDoacao.Add();
    eca.Codigo = QStringLiteral("40");
    eca.ValorPago = QStringLiteral("100,00");
    // The first donation is filled before the second is added, so its reference need not outlive a
    // change of the list.
    TDoacaoItem& cultura = s->FListaDoacao.Add();
    cultura.Codigo = QStringLiteral("41");
    cultura.ValorPago = QStringLiteral("300,00");
    cultura.ParcelaNaoDedutivel = QStringLiteral("50,00");
    s->FListaDoacao.TotalImpostoDevido = Valor::DeInteiro(10000);
    TfrmDoacoesEfetuadas d(*s, -1, false);
    Mostrar(d);
    // The group adds 100,00 to 300,00 less its non-deductible 50,00, giving 350,00. The limit
    // shown, 600,00, is 6 % of the tax of 10.000, which leaves 250,00 available.
    EXPECT_EQ(Filho<QLabel>(d, "lblTotalGrupo1")->text(), QStringLiteral("350,00"));
    EXPECT_EQ(Filho<QLabel>(d, "lblTotalLimiteDeducao")->text(), QStringLiteral("600,00"));
    EXPECT_EQ(Filho<QLabel>(d, "lblValorDisponivelDoacao")->text(), QStringLiteral("250,00"));

    // A non-deductible part above the amount paid is refused.
    Escolher(Filho<QComboBox>(d, "cmbCodigo"), QStringLiteral("41"));
    EXPECT_TRUE(Caixa(d, "edParcelaDedutivel")->isEnabled());
    Digitar(d, "edValorPago", QStringLiteral("800"));
    EXPECT_EQ(Caixa(d, "edValorPago")->text(), QStringLiteral("800,00"));
    Digitar(d, "edParcelaDedutivel", QStringLiteral("1000"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("O valor da parcela dedutível não pode ser maior que o valor pago."));
    EXPECT_EQ(Caixa(d, "edParcelaDedutivel")->text(), QString());

    // The editor's entry opens the list and recomputes on return.
    TfrmAnaliseSimulacao& e = AbrirEditor(std::move(s), CPF_A);
    Clicar(Filho<TMOFlatButton>(e, "btnDoacoes"));
    EXPECT_EQ(dialogos.TitulosJanelas(),
              QStringList{QStringLiteral("Relação de Doações Efetuadas")});
    // The expected text comes from the recomputed total itself, so the check is that the field and
    // the simulation agree.
    EXPECT_EQ(Caixa(e, "edPagamentos2")->text(),
              TextoMoeda(e.Simulacao().FPagamentos.FTotalDoacoes));
}

}   // namespace
