// The simulation's payment and dependant windows, driven offscreen, and the editor's entries
// that open them.

#include "BaseTelasSimulacao.h"

#include <simulation/editor/TabelasTelas.h>
#include <simulation/telas/TfrmRelacaoDependentes.h>
#include <simulation/telas/TfrmRelacaoPagamentos.h>
#include <simulation/telas/TfrmRelacaoPagtoEfetuados.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QToolButton>

namespace {

class TelasItensSimulacaoTest : public BaseTelasSimulacao
{
protected:
    // An empty simulation of a registered taxpayer with two dependants.
    std::unique_ptr<TSimulacaoAnaliseCaixa> ComDependentes()
    {
        Cadastrar(CPF_A);
        auto s = Vazia(CPF_A);
        s->FListaDependentes.AddDependente(QStringLiteral("21"), QStringLiteral("111.444.777-35"),
                                           QStringLiteral("Ana"), QStringLiteral("01/02/2010"),
                                           QString(), false);
        s->FListaDependentes.AddDependente(QStringLiteral("21"), QStringLiteral("222.333.444-05"),
                                           QStringLiteral("Bruno"), QStringLiteral("01/02/2012"),
                                           QString(), false);
        return s;
    }

    template <class T>
    static void Mostrar(T& tela)
    {
        tela.show();
        tela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
    }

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
        TfrmRelacaoPagtoEfetuados p(s, -1);
        Mostrar(p);
        Escolher(Filho<QComboBox>(p, "cbCodigo"), QString::fromLatin1(codigo));
        if (!dependente.isEmpty()) {
            Clicar(Filho<QRadioButton>(p, "rdbDependente"));
            Escolher(Filho<QComboBox>(p, "cbDependente"), dependente);
        }
        if (!documento.isEmpty())
            Digitar(p, "edDocumento", documento);
        Digitar(p, "edValor", valor);
        Clicar(Filho<TMOFlatButton>(p, "btnSalvar"));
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
    EXPECT_FALSE(Caixa(p, "edNome")->isEnabled());

    struct Caso
    {
        const char* codigo;
        bool parcelaVisivel;
        bool parcelaSoLeitura;
        bool dependente;
        bool nit;
    };
    for (const Caso& c :
         {Caso{"36", false, true, true, false}, Caso{"60", true, true, true, false},
          Caso{"10", true, false, true, false}, Caso{"50", true, false, false, true}}) {
        Escolher(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(!Caixa(p, "edParcela")->isHidden(), c.parcelaVisivel) << c.codigo;
        EXPECT_EQ(Caixa(p, "edParcela")->isReadOnly(), c.parcelaSoLeitura) << c.codigo;
        EXPECT_EQ(Filho<QRadioButton>(p, "rdbDependente")->isEnabled(), c.dependente) << c.codigo;
        EXPECT_EQ(!Caixa(p, "edNit")->isHidden(), c.nit) << c.codigo;
    }

    // A non-deductible part above the amount paid is refused and emptied.
    Escolher(codigo, QStringLiteral("10"));
    Digitar(p, "edValor", QStringLiteral("500,00"));
    Digitar(p, "edParcela", QStringLiteral("600,00"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("O valor da parcela dedutível / valor reembolsado não pode ser "
                             "maior que o valor pago."));
    EXPECT_EQ(Caixa(p, "edParcela")->text(), QString());

    // The document in the CPF layout; another length is refused.
    Digitar(p, "edDocumento", QStringLiteral("11144477735"));
    EXPECT_EQ(Caixa(p, "edDocumento")->text(), QStringLiteral("111.444.777-35"));
    Digitar(p, "edDocumento", QStringLiteral("123456789012"));
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("Deverá ser digitado um CPF ou CNPJ."));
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
    ASSERT_EQ(s->FListaPagamentos.Count(), 2);
    EXPECT_EQ(s->FListaPagamentos.Item(0).DependenteOuAlimentando, QStringLiteral("Ana"));
    EXPECT_EQ(s->FListaPagamentos.Item(0).CpfDependente, QStringLiteral("111.444.777-35"));
    EXPECT_EQ(s->FListaPagamentos.Item(1).IdDependente, QStringLiteral("02"));
    EXPECT_EQ(s->FDeducoes.FDespesasInstrucao, Valor::DeCentavos(556150));

    // A dependant's payment reopens with its document.
    {
        TfrmRelacaoPagtoEfetuados p(*s, 1);
        Mostrar(p);
        EXPECT_EQ(Caixa(p, "edDocumento")->text(), QStringLiteral("12.345.678/0001-95"));
        EXPECT_TRUE(Filho<QRadioButton>(p, "rdbDependente")->isChecked());
        EXPECT_TRUE(Filho<QComboBox>(p, "cbDependente")->currentText().startsWith(u"02-"));
        EXPECT_EQ(Caixa(p, "edValor")->text(), QStringLiteral("2.000,00"));
        // "&Cancelar" closes without saving.
        Caixa(p, "edValor")->setText(QStringLiteral("1,00"));
        Clicar(Filho<TMOFlatButton>(p, "btnCancelar"));
        EXPECT_EQ(s->FListaPagamentos.Item(1).ValorPago, QStringLiteral("2.000,00"));
    }

    Pagamento(*s, "99", QStringLiteral("10,00"));
    TfrmRelacaoPagamentos lista(*s);
    Mostrar(lista);
    EXPECT_EQ(Filho<QLabel>(lista, "lblCabecalho")->text().trimmed(),
              QStringLiteral("Pagamentos (3)"));
    EXPECT_EQ(Filho<QTableView>(lista, "grdPagamentos")->model()->rowCount(), 3);
}

TEST_F(TelasItensSimulacaoTest, Dependentes)
{
    auto s = ComDependentes();
    s->FListaDependentes.AddDependente(QStringLiteral("22"), QString(), QStringLiteral("Caio"),
                                       QStringLiteral("01/02/2005"), QString(), false);
    TItemPagamento& p = s->FListaPagamentos.Add();
    p.Codigo = QStringLiteral("01");
    p.IdDependente = QStringLiteral("01");
    TfrmRelacaoDependentes d(s->FListaDependentes, &s->FListaPagamentos);
    Mostrar(d);
    auto* grade = Filho<QTableView>(d, "grdDependentes");
    EXPECT_EQ(Filho<QLabel>(d, "lblCabecalho")->text(), QStringLiteral("Dependentes (3)"));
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
    dialogos.Responder(RespostaDialogo::Sim);
    Clicar(Filho<TMOFlatButton>(d, "btnExcluir"));
    EXPECT_EQ(s->FListaDependentes.Count(), 2);
    EXPECT_EQ(Filho<QLabel>(d, "lblCabecalho")->text(), QStringLiteral("Dependentes (2)"));

    // A new entry: a future birth date warns; ten digits in the CPF are refused.
    Clicar(Filho<TMOFlatButton>(d, "btnInserir"));
    auto* data = Filho<QDateEdit>(d, "dtNascimento");
    data->setFocus(Qt::TabFocusReason);
    data->setDate(QDate(2026, 1, 1));
    Caixa(d, "edNome")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("A data de nascimento deve ser menor ou igual à data de hoje."));
    data->setDate(QDate(2000, 5, 6));
    Digitar(d, "edCpf", QStringLiteral("1234567890"));
    EXPECT_EQ(dialogos.Textos().last(),
              QStringLiteral("Número de CPF incorreto. Favor informar um número válido de CPF."));
    EXPECT_EQ(Caixa(d, "edCpf")->text(), QString());
    Digitar(d, "edCpf", QStringLiteral("52998224725"));
    EXPECT_EQ(Caixa(d, "edCpf")->text(), QStringLiteral("529.982.247-25"));

    // An alimony beneficiary is saved without a type.
    Filho<QCheckBox>(d, "chkAlimentando")->setChecked(true);
    Digitar(d, "edNome", QStringLiteral("Dora"));
    Clicar(Filho<TMOFlatButton>(d, "btnSalvar"));
    ASSERT_EQ(s->FListaDependentes.Count(), 3);
    const TDependente& dora = s->FListaDependentes.Item(2);
    EXPECT_EQ(dora.Nome, QStringLiteral("Dora"));
    EXPECT_TRUE(dora.Codigo.isEmpty());
    EXPECT_TRUE(dora.Alimentado);
    EXPECT_EQ(dora.Cpf, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(dora.DataNascimento, QStringLiteral("06/05/2000"));
    EXPECT_EQ(Filho<QLabel>(d, "lblCabecalho")->text(), QStringLiteral("Dependentes (3)"));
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
    EXPECT_EQ(dialogos.TitulosJanelas(), (QStringList{QStringLiteral("Relação de Pagamentos"),
                                                      QStringLiteral("Relação de Dependentes"),
                                                      QStringLiteral("Relação de Dependentes"),
                                                      QStringLiteral("Relação de Pagamentos")}));
}

}   // namespace
