// The annual fee of a taxpayer end to end: his declaration in a fake tax program, the price
// table attached to him, the fee record created and rewritten, the questions answered by script.

#include "BaseFaturamento.h"

#include <billing/calculo/AvisoFaturamentoCalculado.h>
#include <billing/calculo/TFaturamentoAnual.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QDir>
#include <QSqlRecord>

namespace {

using G = TGradeFaturamento;
const QString CPF = QStringLiteral("11144477735");

// Answers the questions of the fee computation from two flags and keeps each text, so a case can
// check both what was asked and how often. Both flags start as No, and the offer to attach a price
// table is always declined. A case may change a flag between two refreshes, since the fee objects
// ask this same object.
class TDecisoesRoteiro final : public IDecisoesFaturamento
{
public:
    bool CancelarBaixa(const QString& p) override
    {
        perguntas << p;
        return cancelar;
    }
    bool LimparVencimento(const QString& p) override
    {
        perguntas << p;
        return limpar;
    }
    bool AtrelarTabela(const QString& aviso, const QString& cpf) override
    {
        // Notice and CPF are joined with a bar so that one comparison checks both.
        perguntas << aviso + QLatin1Char('|') + cpf;
        return false;
    }
    void Avisar(const QString& t) override { avisos << t; }

    bool cancelar = false;
    bool limpar = false;
    QStringList perguntas;
    QStringList avisos;
};

// Reports no simulation and no unification, so the fee depends on the declaration and the prices
// alone.
class TSemSimulacao final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return false; }
};

// Gives each case a taxpayer with a sample declaration and price table 4. The sample comes to
// 89,00 of services; with the minimum of 150,00 added that makes the 239,00 most cases start from,
// and an hour costs 50,00.
class TFaturamentoAnualTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        // The base comes first, since the helpers below write into the folders and the database it
        // sets up.
        BaseFaturamento::SetUp();
        ProgramaComExemplo(CPF);
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
        // The last argument attaches the taxpayer to table 4, created just above.
        // SemTabelaNadaSeGrava takes this link away again.
        id = Contribuinte(CPF, QStringLiteral("Ana"), 4);
    }
    void TearDown() override
    {
        // Paths remembered during the case are dropped before the base takes its folders away.
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    // Each call makes a new object over the same database, so a second one knows only what the
    // first one stored.
    std::unique_ptr<TFaturamentoAnual> Novo()
    {
        return std::make_unique<TFaturamentoAnual>(ex, CPF, QStringLiteral("2025"), decisoes,
                                                   std::make_shared<TSemSimulacao>());
    }
    void Editar(TFaturamentoAnual& f, int linha, int coluna, const QString& texto)
    {
        // Edits go through the model, as from the grid, and so run its checks, the new computation
        // and the storing. A true result doesn't mean that the value was kept: a discount that is
        // too high also returns true and is then taken back. A failed assertion here ends this
        // helper, not the case that called it.
        ASSERT_TRUE(
            f.Modelo().setData(TModeloFaturamento::Indice(f.Modelo(), linha, coluna), texto));
    }
    // Joins all columns of all fee records into one text, so that comparing it before and after
    // shows a change in any of them. A NULL appears as an empty field.
    QString Linha()
    {
        QSqlQuery q(Adm());
        q.exec(QStringLiteral("SELECT * FROM Honorario"));
        QString s;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + QLatin1Char('|');
        return s;
    }
    QVariant Coluna(const QString& c)
    {
        // The column name is put into the SQL text, since a name can't be bound as a parameter.
        // The cases using it have a single fee record.
        return Ler(QStringLiteral("SELECT %1 FROM Honorario").arg(c));
    }

    TDecisoesRoteiro decisoes;
    int id = 0;
};

TEST_F(TFaturamentoAnualTest, DuasHorasGravamORegistro)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("239,00"));
    EXPECT_EQ(f->TextoItens(), QStringLiteral("17"));
    EXPECT_EQ(f->NomeTabela(), QStringLiteral("Tabela A"));
    EXPECT_EQ(f->TextoExercicio(), QStringLiteral("Ano Exercicio: 2025"));
    // An old date is set by hand, because the refresh may have written its own within the same
    // second and the edit's change couldn't be told from it.
    Executar(QStringLiteral("UPDATE HistLog SET data_atualizacao = '2000-01-01 00:00:00'"));
    Editar(*f, G::Hora, G::Qtde, QStringLiteral("2"));
    // Two hours at 50,00 raise 239,00 to 339,00, and they count as items too, from 17 to 19.
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("339,00"));
    EXPECT_EQ(f->TextoItens(), QStringLiteral("19"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("Valor")).toDouble(), 339.0);
    EXPECT_EQ(Coluna(QStringLiteral("QtdeHoras")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("_Situacao")).toInt(), 0);
    // The base year is the year before the exercise: 2024 for 2025.
    EXPECT_EQ(Coluna(QStringLiteral("AnoBase")).toString(), QStringLiteral("2024"));
    EXPECT_EQ(Coluna(QStringLiteral("PrecoGrupoContribId")).toInt(), 4);
    EXPECT_EQ(Coluna(QStringLiteral("ContribuinteId")).toInt(), id);
    EXPECT_TRUE(Coluna(QStringLiteral("DataPagamento")).isNull());
    EXPECT_NE(Ler(QStringLiteral("SELECT data_atualizacao FROM HistLog WHERE id = 1")).toString(),
              QStringLiteral("2000-01-01 00:00:00"));
    // A second refresh reads the hours back.
    auto g = Novo();
    ASSERT_TRUE(g->Recarregar().Ok());
    EXPECT_EQ(g->TextoValorRecibo(), QStringLiteral("339,00"));
}

// The refresh of a batch writes the record a refresh of the taxpayer alone writes, in one
// transaction for the batch.
TEST_F(TFaturamentoAnualTest, LoteGravaOMesmoRegistroQueUmAUm)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    const QVariant valor = Coluna(QStringLiteral("Valor"));
    // Without the record the batch has to create it, rather than find the one the single refresh
    // left behind.
    Executar(QStringLiteral("DELETE FROM Honorario"));
    const auto r =
        TFaturamentoAnual::RecarregarLote(ex, {CPF}, QStringLiteral("2025"), decisoes, 1);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor().Atualizados, 1);
    EXPECT_TRUE(r.Valor().Falhas.isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("Valor")), valor);
    EXPECT_EQ(Coluna(QStringLiteral("PrecoGrupoContribId")).toInt(), 4);
    EXPECT_EQ(Coluna(QStringLiteral("ContribuinteId")).toInt(), id);
}

// The office charging at least the minimum, in a refresh that also computes and stores the
// year's cash analysis of the taxpayer's declaration.
TEST_F(TFaturamentoAnualTest, MinimoControladoComAAnaliseDoAno)
{
    // The cash analysis needs a declaration of its own under the tax program's data folder, named
    // by CPF and number.
    SalvarDeclaracaoExemplo(raiz.Em(QStringLiteral("IRPF2025/aplicacao/Dados/") + CPF + u'/' + CPF
                                    + QStringLiteral("-0000000000.xml")),
                            CPF);
    // The parameters are loaded before one of them is changed and saved, so the others keep their
    // values. This comes before the fee object is made, so that its refresh finds the minimum
    // controlled.
    TParametros p(ex);
    ASSERT_TRUE(p.Carregar(QString()).Ok());
    p.FEscritorio.FControlarMinimo = QStringLiteral("Sim");
    ASSERT_TRUE(p.Salvar().Ok());
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    // Services of 89,00 fall short of the minimum, so 150,00 is charged in their place, not on top
    // of them as in the other cases.
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("150,00"));
    EXPECT_TRUE(f->MinimoVisivel());
    EXPECT_EQ(f->TextoMinimo(), QStringLiteral("Total de serviços inferior ao valor mínimo."));
    Editar(*f, G::Hora, G::Qtde, QStringLiteral("2"));
    // Hours stand outside the comparison with the minimum: 150,00 plus 2 × 50,00.
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("250,00"));
    EXPECT_EQ(Coluna(QStringLiteral("Valor")).toDouble(), 250.0);
    // One row after a refresh and an edit: computing again doesn't pile up analyses of the same
    // year.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM AnaliseCaixa WHERE ContribuinteId = %1 "
                                    "AND AnoBase = '2024'")
                         .arg(id)),
              1);
}

// The first refresh of an earlier exercise makes the record and fills it with what that
// exercise's yearly database kept; records of an earlier base year are not rewritten here.
TEST_F(TFaturamentoAnualTest, ExercicioAnteriorTrazORegistroDoBancoDoAno)
{
    CriarBancoAnualAntigo();
    // Exercise 2024 is priced from base year 2023, so table 4 needs prices for that year besides
    // those from SetUp.
    Executar(QStringLiteral("INSERT INTO Preco (ValorMinimo, ValorHora, ValorDeclaracaoBens, "
                            "PrecoGrupoContribId, ANOBASE) VALUES (150, 50, 3, 4, 2023)"));
    TFaturamentoAnual f(ex, CPF, QStringLiteral("2024"), decisoes,
                        std::make_shared<TSemSimulacao>());
    ASSERT_TRUE(f.Recarregar().Ok());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
    // In SQL a NULL in any part makes the whole joined text NULL, so this also proves that every
    // column was filled. The value stays the 450 that was kept, although a fixed 500 and three
    // hours at 50 would come to 650 if computed anew.
    EXPECT_EQ(Ler(QStringLiteral("SELECT Valor || '|' || DataPagamento || '|' || ValorPagamento "
                                 "|| '|' || QtdeHoras || '|' || ValorFixo || '|' || AnoBase "
                                 "FROM Honorario"))
                  .toString(),
              QStringLiteral("450.0|2024-03-20 00:00:00|45000.0|3|500.0|2023"));
    // The payment is stored in hundredths, 45000, and the record in memory holds it as 450.
    EXPECT_EQ(f.Honorario().Pagto_valor, Valor::Fixo("450"));
    EXPECT_TRUE(f.Modelo().SomenteLeitura());
}

// With a factor the service rows are blanked and the total no longer builds on them. Updating
// again must give the same 300,00, so the factor can't be applied to a result that already
// contains it.
TEST_F(TFaturamentoAnualTest, FatorComHorasDuasVezes)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    Editar(*f, G::Hora, G::Qtde, QStringLiteral("2"));
    Editar(*f, G::Fator, G::Qtde, QStringLiteral("2"));
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("300,00"));
    EXPECT_TRUE(f->Grade()(G::FontesTitular, G::Qtde).isEmpty());
    f->Atualizar();
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("300,00"));
    EXPECT_EQ(Coluna(QStringLiteral("QtdeHoras")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("Valor")).toDouble(), 300.0);
}

// A fixed price takes the place of the service rows and blanks them. Setting it to zero has to
// count them again from the declaration, hence the check that the 3 paying sources are back as
// well as the total.
TEST_F(TFaturamentoAnualTest, FixoEDepoisZeroVoltaAsLinhas)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    Editar(*f, G::Fixo, G::Unitario, QStringLiteral("500,00"));
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("500,00"));
    EXPECT_TRUE(f->Grade()(G::FontesTitular, G::Qtde).isEmpty());
    Editar(*f, G::Fixo, G::Unitario, QStringLiteral("0"));
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("239,00"));
    EXPECT_EQ(f->Grade()(G::FontesTitular, G::Qtde), QStringLiteral("3"));
    EXPECT_EQ(Coluna(QStringLiteral("Valor")).toDouble(), 239.0);
}

// Every computation tells the fee-evolution page of the taxpayer and exercise once, the rebuild
// of the service rows included.
TEST_F(TFaturamentoAnualTest, CalculoAvisaAEvolucaoDoFaturamento)
{
    QStringList avisos;
    // Installed before the first refresh, so that its notice is counted as well.
    servicos.Instalar(std::make_shared<TAvisoFaturamentoCalculado>(
        TAvisoFaturamentoCalculado{[&avisos](const QString& cpf, const QString& exercicio) {
            avisos << cpf + u'/' + exercicio;
        }}));
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    const QString aviso = CPF + QStringLiteral("/2025");
    EXPECT_EQ(avisos, QStringList{aviso});
    Editar(*f, G::Fixo, G::Unitario, QStringLiteral("500,00"));
    EXPECT_EQ(avisos.size(), 2);
    Editar(*f, G::Fixo, G::Unitario, QStringLiteral("0"));
    EXPECT_EQ(f->Grade()(G::FontesTitular, G::Qtde), QStringLiteral("3"));
    // Three computations, three notices: the refresh, the fixed price and its removal. Going back
    // to zero also rebuilds the rows, which must not add a fourth.
    EXPECT_EQ(avisos, (QStringList{aviso, aviso, aviso}));
}

TEST_F(TFaturamentoAnualTest, HorasEFixo)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    Editar(*f, G::Hora, G::Qtde, QStringLiteral("2"));
    Editar(*f, G::Fixo, G::Unitario, QStringLiteral("500,00"));
    // Hours are charged on top of a fixed price: 500,00 plus 2 × 50,00. Updating again must not
    // add them a second time.
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("600,00"));
    f->Atualizar();
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("600,00"));
}

// A discount of 500,00 on a fee of 239,00 is refused with the field named: the cell goes back
// to the record's discount and nothing is stored.
TEST_F(TFaturamentoAnualTest, DescontoAcimaDoTotalNaoGrava)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    // Taken after the refresh, so the comparisons below see only what the refused discounts might
    // have written.
    const QString antes = Linha();
    Editar(*f, G::Desconto, G::Unitario, QStringLiteral("500,00"));
    EXPECT_EQ(decisoes.avisos,
              QStringList{QStringLiteral("Desconto (R$): o valor de 500,00 é maior que o total "
                                         "do honorário, 239,00.")});
    EXPECT_EQ(f->Grade()(G::Desconto, G::Unitario), QStringLiteral("0,00"));
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("239,00"));
    EXPECT_EQ(Linha(), antes);
    // The discount can also be entered in the quantity column; 150 there is refused in the same
    // way and the cell returns to 0.
    Editar(*f, G::Desconto, G::Qtde, QStringLiteral("150"));
    EXPECT_EQ(decisoes.avisos.size(), 2);
    EXPECT_EQ(f->Grade()(G::Desconto, G::Qtde), QStringLiteral("0"));
    EXPECT_EQ(Linha(), antes);
    // Within the total it is stored.
    Editar(*f, G::Desconto, G::Unitario, QStringLiteral("39,00"));
    EXPECT_EQ(decisoes.avisos.size(), 2);
    // 239,00 less 39,00. The number of notices stays at 2, so an accepted discount says nothing.
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("200,00"));
    EXPECT_EQ(Coluna(QStringLiteral("Valor")).toDouble(), 200.0);
    EXPECT_EQ(Coluna(QStringLiteral("ValorDesconto")).toDouble(), 39.0);
}

// Two kinds of refusal: 1000 hours reach the model, which warns and puts the cell back to 0, while
// a text that is no number and a cell that can't be edited are turned down at once with false and
// no change.
TEST_F(TFaturamentoAnualTest, HorasAcimaDe999)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    Editar(*f, G::Hora, G::Qtde, QStringLiteral("1000"));
    EXPECT_EQ(decisoes.avisos, QStringList{TModeloFaturamento::AVISO_HORAS});
    EXPECT_EQ(f->Grade()(G::Hora, G::Qtde), QStringLiteral("0"));
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("239,00"));
    EXPECT_FALSE(f->Modelo().setData(TModeloFaturamento::Indice(f->Modelo(), G::Hora, G::Qtde),
                                     QStringLiteral("2a")));
    EXPECT_FALSE(f->Modelo().setData(TModeloFaturamento::Indice(f->Modelo(), G::Bens, G::Qtde),
                                     QStringLiteral("9")));
}

TEST_F(TFaturamentoAnualTest, RegistroPago)
{
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    // The payment is kept in hundredths, so 150000 is the R$ 1.500,00 of the question below.
    Executar(QStringLiteral("UPDATE Honorario SET DataPagamento = '2025-03-10 00:00:00', "
                            "ValorPagamento = 150000, TipoPagto = 3"));
    const QString antes = Linha();
    // Answering No leaves the paid record untouched to the last column and makes the grid
    // read-only.
    decisoes.cancelar = false;
    auto g = Novo();
    ASSERT_TRUE(g->Recarregar().Ok());
    ASSERT_FALSE(decisoes.perguntas.isEmpty());
    EXPECT_EQ(decisoes.perguntas.first(),
              QStringLiteral("Honorário já pago em 10/03/2025 com valor de R$ 1.500,00. Deseja "
                             "atualizar os dados do recibo e cancelar a baixa de pagamento?"));
    EXPECT_EQ(Linha(), antes);
    EXPECT_TRUE(g->Modelo().SomenteLeitura());
    // Answering Yes clears the payment date and amount, so the fee counts as open again; the kind
    // of payment stays at 3.
    decisoes.cancelar = true;
    auto h = Novo();
    ASSERT_TRUE(h->Recarregar().Ok());
    EXPECT_TRUE(Coluna(QStringLiteral("DataPagamento")).isNull());
    EXPECT_EQ(Coluna(QStringLiteral("ValorPagamento")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("TipoPagto")).toInt(), 3);
}

TEST_F(TFaturamentoAnualTest, Vencimento)
{
    struct C
    {
        const char* texto;
        bool pergunta;
        bool guardado;
    };
    // Text that is no date and a date as old as 2017 are dropped without a question. The last two
    // rows tell a past due date from a coming one, so the day the test takes as today has to fall
    // between them. The past date is asked about and kept, because the scripted answer is No.
    const C casos[] = {{"31/12/2017", false, false},
                       {"abc", false, false},
                       {"01/06/2025", true, true},
                       {"30/06/2025", false, true}};
    for (const C& c : casos) {
        SCOPED_TRACE(c.texto);
        decisoes.perguntas.clear();
        // Clears what the case before stored; otherwise its date could pass for one kept by this
        // case.
        Executar(QStringLiteral("UPDATE Honorario SET DataVencimento = NULL"));
        auto f = Novo();
        f->DefinirVencimento(QString::fromUtf8(c.texto));
        ASSERT_TRUE(f->Recarregar().Ok());
        EXPECT_EQ(!decisoes.perguntas.isEmpty(), c.pergunta);
        EXPECT_EQ(!Coluna(QStringLiteral("DataVencimento")).isNull(), c.guardado);
    }
    EXPECT_EQ(Coluna(QStringLiteral("DataVencimento")).toString(),
              QStringLiteral("2025-06-30 00:00:00"));

    // A past due date kept (the user answered No): the same figures computed again, as each
    // change of tab does, ask nothing more; a changed figure asks again.
    decisoes.perguntas.clear();
    // The stored date and the one on the screen agree, so of the three refreshes only the first
    // has something to ask.
    Executar(QStringLiteral("UPDATE Honorario SET DataVencimento = '2025-06-01 00:00:00'"));
    auto f = Novo();
    f->DefinirVencimento(QStringLiteral("01/06/2025"));
    ASSERT_TRUE(f->Recarregar().Ok());
    ASSERT_TRUE(f->Recarregar().Ok());
    ASSERT_TRUE(f->Recarregar().Ok());
    EXPECT_EQ(decisoes.perguntas.size(), 1) << decisoes.perguntas.join(u'|').toStdString();
    Editar(*f, G::Hora, G::Qtde, QStringLiteral("3"));
    EXPECT_EQ(decisoes.perguntas.size(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("DataVencimento")).toString(),
              QStringLiteral("2025-06-01 00:00:00"));
}

// Declining to attach a table isn't an error: the refresh is still Ok, the question comes only
// once, and the grid shows zeros. Mostrar returns false, and no fee record is made, as there are
// no prices to base it on.
TEST_F(TFaturamentoAnualTest, SemTabelaNadaSeGrava)
{
    Executar(QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = NULL"));
    auto f = Novo();
    ASSERT_TRUE(f->Recarregar().Ok());
    EXPECT_EQ(decisoes.perguntas,
              QStringList{TFaturamentoAnual::AVISO_SEM_TABELA + QLatin1Char('|') + CPF});
    EXPECT_FALSE(f->Mostrar());
    EXPECT_EQ(f->NomeTabela(), QStringLiteral("Nenhuma tabela de preço foi encontrada!"));
    EXPECT_EQ(f->Grade()(G::Bens, G::Qtde), QStringLiteral("0"));
    EXPECT_EQ(f->Grade()(G::Bens, G::Subtotal), QStringLiteral("0,00"));
    EXPECT_EQ(f->TextoValorRecibo(), QStringLiteral("0,00"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 0);
}

}   // namespace
