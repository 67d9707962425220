// The fee record: inserted only for a registered taxpayer, rewritten only in the current base
// year, the stored forms of dates and of the amount paid, the search that needs the table's
// price record, the prices of the attached table and the payment kinds.

#include "BaseFaturamento.h"

#include <billing/honorarios/PegaTipo.h>
#include <billing/honorarios/THonorario.h>
#include <billing/honorarios/TPreco.h>
#include <billing/precos/AtribuirTabelaPreco.h>

namespace {

const QString CPF = QStringLiteral("11144477735");

class THonorarioTest : public BaseFaturamento
{
protected:
    // Table 3 is created before the taxpayer who is attached to it. The two strings pair up by
    // position: ValorDeclaracaoBens 8, ValorMinimo 150, ValorHora 50.
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        CriarTabelaA(3, QStringLiteral("ValorDeclaracaoBens, ValorMinimo, ValorHora"),
                     QStringLiteral("8, 150, 50"));
        id = Contribuinte(CPF, QStringLiteral("Ana"), 3);
    }
    // Builds a record in memory only. HonorarioId and ContribuinteId are left unset, because
    // Incluir fills them in. Base year 2024 is the current one here, which Alterar requires.
    THonorario Novo()
    {
        THonorario h;
        h.Cpf = CPF;
        h.Nome = QStringLiteral("Ana");
        h.Data = QDate(2025, 6, 10);
        h.Hora = QTime(9, 30, 5);
        h.ValorHonorario = Valor::Fixo("339");
        h.PrecogrupoContribId = 3;
        h.AnoBase = QStringLiteral("2024");
        h.QtdeHoras = 2;
        return h;
    }
    int id = 0;
};

TEST_F(THonorarioTest, CpfSemCadastroNaoGrava)
{
    THonorario h = Novo();
    // This CPF has no taxpayer in the fixture, so Incluir must refuse before writing: the id stays
    // 0 and the table stays empty.
    h.Cpf = QStringLiteral("52998224725");
    const ResultadoSimples r = h.Incluir(ex);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), THonorario::MENSAGEM_NAO_CADASTRADO);
    EXPECT_EQ(h.HonorarioId, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 0);
}

TEST_F(THonorarioTest, IncluiEComoFicaGuardado)
{
    THonorario h = Novo();
    ASSERT_TRUE(h.Incluir(ex).Ok());
    EXPECT_GT(h.HonorarioId, 0);
    // The taxpayer's id was found through the CPF, as Novo does not set it.
    EXPECT_EQ(h.ContribuinteId, id);
    // A date is stored with midnight as its time, and a time is stored on the day 1899-12-30. Both
    // columns therefore hold a full date and time as text.
    EXPECT_EQ(Ler(QStringLiteral("SELECT Data FROM Honorario")).toString(),
              QStringLiteral("2025-06-10 00:00:00"));
    EXPECT_EQ(Ler(QStringLiteral("SELECT Hora FROM Honorario")).toString(),
              QStringLiteral("1899-12-30 09:30:05"));
    EXPECT_EQ(Ler(QStringLiteral("SELECT Valor FROM Honorario")).toDouble(), 339.0);
    EXPECT_EQ(Ler(QStringLiteral("SELECT QtdeHoras FROM Honorario")).toInt(), 2);
    EXPECT_EQ(Ler(QStringLiteral("SELECT _Situacao FROM Honorario")).toInt(), 0);
    EXPECT_EQ(Ler(QStringLiteral("SELECT AnoBase FROM Honorario")).toString(),
              QStringLiteral("2024"));
    // An unpaid record stores NULL for the payment date and the payment type, not a zero date or a
    // 0.
    EXPECT_TRUE(Ler(QStringLiteral("SELECT DataPagamento FROM Honorario")).isNull());
    EXPECT_TRUE(Ler(QStringLiteral("SELECT TipoPagto FROM Honorario")).isNull());
}

TEST_F(THonorarioTest, PagamentoEmCentavosEDatas)
{
    THonorario h = Novo();
    ASSERT_TRUE(h.Incluir(ex).Ok());
    h.Pagto_data = QDate(2025, 3, 10);
    h.Pagto_valor = Valor::Fixo("1500");
    h.TipoPagto = 3;
    const Resultado<int> n = h.Alterar(ex, h.HonorarioId);
    ASSERT_TRUE(n.Ok()) << n.Erro().toStdString();
    // Alterar returns the number of rows it rewrote, so Ok alone does not mean that the record
    // changed.
    EXPECT_EQ(n.Valor(), 1);
    // The payment is kept in cents: 1500 becomes 150000, and the reading below turns it back into
    // 1500.
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorPagamento FROM Honorario")).toLongLong(), 150000);
    THonorario l;
    ASSERT_TRUE(l.Ler(ex, h.HonorarioId));
    EXPECT_EQ(l.Pagto_valor, Valor::Fixo("1500"));
    EXPECT_EQ(l.Pagto_data, QDate(2025, 3, 10));
    EXPECT_TRUE(l.Baixada());
    EXPECT_EQ(l.TipoPagto, 3);
    EXPECT_EQ(l.Cpf, CPF);
    EXPECT_EQ(l.QtdeHoras, 2);
    // The day 1899-12-30 stands for no date, so a record that carries it as payment date counts as
    // unpaid.
    Executar(QStringLiteral("UPDATE Honorario SET DataPagamento = '1899-12-30 00:00:00', "
                            "DataVencimento = NULL"));
    // Reads into the same object that was marked as paid a moment ago, so the reading must also
    // clear old values and not just set new ones.
    ASSERT_TRUE(l.Ler(ex, h.HonorarioId));
    EXPECT_FALSE(l.Baixada());
    EXPECT_FALSE(l.DataVencimento.isValid());
}

TEST_F(THonorarioTest, OutroAnoBaseNaoMuda)
{
    THonorario h = Novo();
    h.AnoBase = QStringLiteral("2023");
    // Incluir accepts another base year. The restriction to the current one applies to Alterar
    // alone.
    ASSERT_TRUE(h.Incluir(ex).Ok());
    h.ValorHonorario = Valor::Fixo("1");
    const Resultado<int> n = h.Alterar(ex, h.HonorarioId);
    ASSERT_TRUE(n.Ok());
    // Nothing rewritten is still a success, with 0 rows. An unknown id gives the same answer
    // below, so callers have to look at the count.
    EXPECT_EQ(n.Valor(), 0);
    EXPECT_EQ(Ler(QStringLiteral("SELECT Valor FROM Honorario")).toDouble(), 339.0);
    EXPECT_EQ(h.Alterar(ex, 9999).ValorOu(-1), 0);
}

// What the fee refresh keeps of a record it rewrote instead of reading it again: exactly what a
// reading of the row gives, for values the stored forms change (a time with milliseconds, an
// amount beyond the cent, a payment in fractions of a cent, none as payment type) and for
// values they keep.
TEST_F(THonorarioTest, ComoRelidoIgualALeituraDaLinha)
{
    THonorario h = Novo();
    ASSERT_TRUE(h.Incluir(ex).Ok());
    // Amounts are kept as Brazilian text, with a comma before the decimals, so that each case
    // states its exact digits.
    struct TCaso
    {
        QTime Hora;
        const char* Valor;
        const char* Pago;
        QDate Vencimento;
        int Tipo;
    };
    // The first case holds values that storage changes, such as 731 milliseconds, 339,1234 and
    // 10,005. The second has an invalid time and no payment. The third has a large amount and the
    // day 1899-12-30 as due date.
    for (const TCaso& c :
         {TCaso{QTime(9, 30, 5, 731), "339,1234", "10,005", QDate(), 0},
          TCaso{QTime(), "0,10", "0,00", QDate(2025, 4, 30), 3},
          TCaso{QTime(23, 59, 59), "1234567,89", "1500,00", QDate(1899, 12, 30), 2}}) {
        // Each round starts from the inserted record and keeps its id, so all three cases rewrite
        // the same row.
        THonorario g = h;
        g.Hora = c.Hora;
        g.ValorHonorario = *Valor::DeTextoBR(QString::fromLatin1(c.Valor));
        g.Pagto_valor = *Valor::DeTextoBR(QString::fromLatin1(c.Pago));
        // A zero payment goes with no payment date, so the second case, with 0,00, stays unpaid.
        g.Pagto_data = g.Pagto_valor.EhZero() ? QDate() : QDate(2025, 3, 10);
        g.DataVencimento = c.Vencimento;
        g.TipoPagto = c.Tipo;
        g.ValorFatorSVM = *Valor::DeTextoBR(QStringLiteral("1,333333"));
        g.PorcentagemDesconto = *Valor::DeTextoBR(QStringLiteral("12,5"));
        // Taken before Alterar, so the expected values come from the object in memory and cannot
        // have been read from the rewritten row.
        const THonorario esperado = g.ComoRelido();
        ASSERT_EQ(g.Alterar(ex, g.HonorarioId).ValorOu(-1), 1);
        // A new object for each case, so a field that the reading skipped cannot match through a
        // value left from the round before.
        THonorario lido;
        ASSERT_EQ(lido.PesquisaCpfAnoBase(ex, CPF, QStringLiteral("2024")), h.HonorarioId);
        EXPECT_EQ(lido.Data, esperado.Data);
        EXPECT_EQ(lido.Hora, esperado.Hora);
        EXPECT_EQ(lido.Status, esperado.Status);
        EXPECT_EQ(lido.Nome, esperado.Nome);
        EXPECT_EQ(lido.ValorHonorario, esperado.ValorHonorario);
        EXPECT_EQ(lido.Pagto_data, esperado.Pagto_data);
        EXPECT_EQ(lido.Pagto_valor, esperado.Pagto_valor);
        EXPECT_EQ(lido.DataVencimento, esperado.DataVencimento);
        EXPECT_EQ(lido.TipoPagto, esperado.TipoPagto);
        EXPECT_EQ(lido.QtdeHoras, esperado.QtdeHoras);
        EXPECT_EQ(lido.ValorFatorSVM, esperado.ValorFatorSVM);
        EXPECT_EQ(lido.ValorFixo, esperado.ValorFixo);
        EXPECT_EQ(lido.PorcentagemDesconto, esperado.PorcentagemDesconto);
        EXPECT_EQ(lido.ValorDesconto, esperado.ValorDesconto);
    }
}

TEST_F(THonorarioTest, PesquisaPrecisaDoPrecoDoAno)
{
    THonorario h = Novo();
    ASSERT_TRUE(h.Incluir(ex).Ok());
    THonorario p;
    EXPECT_EQ(p.PesquisaCpfAnoBase(ex, CPF, QStringLiteral("2024")), h.HonorarioId);
    EXPECT_EQ(p.ValorHonorario, Valor::Fixo("339"));
    EXPECT_EQ(p.PrecogrupoContribId, 3);
    EXPECT_EQ(THonorario::getPrecoGrupoContribId(ex, CPF, QStringLiteral("2024")), 3);
    // There is no price record for 2023, and the answer is 0 rather than an error.
    EXPECT_EQ(THonorario::getPrecoGrupoContribId(ex, CPF, QStringLiteral("2023")), 0);
    // The fee record itself stays in its table. Removing the price alone is enough for the search
    // to find nothing and leave the object's id at 0.
    Executar(QStringLiteral("DELETE FROM Preco"));
    THonorario q;
    EXPECT_EQ(q.PesquisaCpfAnoBase(ex, CPF, QStringLiteral("2024")), 0);
    EXPECT_EQ(q.HonorarioId, 0);
}

TEST_F(THonorarioTest, BancoTravadoNaoGravaNada)
{
    QSqlDatabase outro =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trava"));
    {
        outro.setDatabaseName(Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(outro.open());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so
        // Incluir cannot write through its own connection.
        QSqlQuery(outro).exec(QStringLiteral("BEGIN IMMEDIATE"));
        // A short wait keeps the test quick. The open connections are then closed, so that Incluir
        // works on a newly opened one.
        tdm.DefinirTempoEspera(100);
        tdm.FecharTodas();
        THonorario h = Novo();
        const ResultadoSimples r = h.Incluir(ex);
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.Erro().isEmpty());
        // The lock has to be released before the count at the end, which shows that the refused
        // insert left no row.
        QSqlQuery(outro).exec(QStringLiteral("ROLLBACK"));
        outro.close();
    }
    // Qt wants no handle left on a connection when it is removed, so the variable is emptied
    // first. The queries were temporaries and are already gone.
    outro = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("trava"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 0);
}

TEST_F(THonorarioTest, PrecoDaTabelaDoContribuinte)
{
    TPreco p(ex);
    ASSERT_TRUE(p.LerContribuinte(QStringLiteral("2024"), id));
    EXPECT_EQ(p.PrecoGrupoContribId(), 3);
    EXPECT_EQ(p.Titulo(), QStringLiteral("Tabela A"));
    EXPECT_EQ(p.Item(TPrecos::Minimo), Valor::Fixo("150"));
    EXPECT_EQ(p.Item(TPrecos::Hora), Valor::Fixo("50"));
    EXPECT_EQ(p.GetAnoBase(), 2024);
    // A failed reading keeps the prices loaded before, as the next check shows. Callers must
    // therefore look at the result and not at the prices.
    EXPECT_FALSE(p.LerContribuinte(QStringLiteral("2023"), id));
    EXPECT_EQ(p.Item(TPrecos::Minimo), Valor::Fixo("150"));   // kept
    // This taxpayer is created without a table number, so there is no price to find even in the
    // right year.
    const int semTabela = Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Bia"));
    EXPECT_FALSE(p.LerContribuinte(QStringLiteral("2024"), semTabela));
    TPreco padrao(ex);
    EXPECT_TRUE(padrao.LerPadrao(QStringLiteral("2024")));
}

TEST(PegaTipoTest, NomesDosTipos)
{
    // The position is the type's number. The empty names at 0 and 8 are the values just outside
    // the range 1 to 7.
    const char* nomes[] = {"",
                           "Pix",
                           "Boleto",
                           "Cartão de Débito",
                           "Cartão de Crédito",
                           "Dinheiro",
                           "Transferência Bancária",
                           "Outros",
                           ""};
    for (int i = 0; i <= 8; ++i) {
        // Adds the number to a failure's output, since the comparison alone would not say which
        // type was wrong.
        SCOPED_TRACE(i);
        EXPECT_EQ(PegaTipo(i), QString::fromUtf8(nomes[i]));
    }
}

}   // namespace

namespace {

class AtribuirTabelaTest : public BaseFaturamento
{};

TEST_F(AtribuirTabelaTest, SoOsCadastradosRecebemATabela)
{
    Contribuinte(QStringLiteral("11144477735"), QStringLiteral("Ana"));
    // Bia already has table 2, so the test also shows that an earlier table is replaced.
    Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Bia"), 2);
    // Four items are split at the semicolons: two registered CPFs, one unknown and one empty. Only
    // the registered ones count, hence 2.
    EXPECT_EQ(AtribuirTabelaPreco(ex, QStringLiteral("11144477735;00000000191;;52998224725"), 7),
              2);
    // The inner query puts the rows in CPF order before they are joined, so the text has one entry
    // per taxpayer in a known order.
    EXPECT_EQ(Ler(QStringLiteral("SELECT group_concat(IdTABELAPRECO, ',') FROM "
                                 "(SELECT IdTABELAPRECO FROM Contribuinte ORDER BY Cpf)"))
                  .toString(),
              QStringLiteral("7,7"));
    // A list with no registered CPF changes nothing and returns 0.
    EXPECT_EQ(AtribuirTabelaPreco(ex, QStringLiteral("00000000191"), 3), 0);
}

}   // namespace
