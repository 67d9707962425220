// The fee evolution of a taxpayer over five base years: the worked example priced and counted
// again, factor and fixed value in the two newest years, the same base year in the
// administration database and an older yearly one, and the years before any fee record.

#include "BaseFaturamento.h"

#include <billing/calculo/TEvolucaoFaturamento.h>
#include <billing/honorarios/THonorario.h>
#include <billing/precos/TPrecos.h>
#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>

#include <QFile>
#include <QSqlDatabase>
#include <QUuid>

namespace {

using E = TEvolucaoFaturamento;
const QString CPF = QStringLiteral("11144477735");

// Without unifications the simulation row adds neither value nor items, which keeps the totals
// below to what the declaration and the fee record supply.
class TSemSimulacao final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return false; }
};

class TEvolucaoFaturamentoTest : public BaseFaturamento
{
protected:
    // Ana has the sample declaration and table 4, whose columns and values are two lists in the
    // same order. No fee record is created here, so each test decides which years have data.
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        ProgramaComExemplo(CPF);
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
        Contribuinte(CPF, QStringLiteral("Ana"), 4);
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }

    // Ana's fee record of `anoBase` in the administration database.
    void Registro(const QString& anoBase, int horas, const QString& valor,
                  const QString& fator = QStringLiteral("0"),
                  const QString& fixo = QStringLiteral("0"),
                  const QString& desconto = QStringLiteral("0"))
    {
        // The amounts must be valid Brazilian number texts, such as "250" or "1.000,00", because
        // the parsed values are used directly.
        THonorario h;
        h.Cpf = CPF;
        h.Nome = QStringLiteral("Ana");
        // The date is the same for each base year, so it is AnoBase that decides the column of the
        // record.
        h.Data = QDate(2025, 6, 1);
        h.AnoBase = anoBase;
        h.PrecogrupoContribId = 4;
        h.QtdeHoras = horas;
        h.ValorHonorario = *Valor::DeTextoBR(valor);
        h.ValorFatorSVM = *Valor::DeTextoBR(fator);
        h.ValorFixo = *Valor::DeTextoBR(fixo);
        h.ValorDesconto = *Valor::DeTextoBR(desconto);
        const ResultadoSimples r = h.Incluir(ex);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    // A yearly database of the old layout at `arquivo`: Ana attached to table `tabela`, price
    // rows of (base year, hourly rate) and fee records of (base year, hours, value). Without
    // `comHonorario` the fee table is missing.
    static void BancoAnual(const QString& arquivo, int tabela,
                           const QList<std::pair<int, int>>& precos,
                           const QList<std::tuple<int, int, int>>& registros,
                           bool comHonorario = true)
    {
        // A random connection name keeps this database apart from the connections that the data
        // module holds open and from other calls of this helper.
        const QString nome = QUuid::createUuid().toString();
        {
            // The connection and its query live in the inner block because Qt requires them to be
            // gone before removeDatabase; otherwise the connection counts as still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(arquivo);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // As the data module leaves the yearly databases.
            EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
            QString colunas;
            // The price columns come from TPrecos itself, so the table follows that list when it
            // changes. Those that the inserts below leave out stay null.
            for (const QString& c : TPrecos::Colunas())
                colunas += QStringLiteral(", ") + c + QStringLiteral(" REAL");
            // Ana has id 7 in this file whatever her id in the administration database. The CPF is
            // what identifies her in both.
            QStringList sql{
                QStringLiteral("CREATE TABLE Contribuinte (ContribuinteId INTEGER PRIMARY KEY, "
                               "Cpf TEXT, Nome TEXT, IdTABELAPRECO INTEGER)"),
                QStringLiteral("CREATE TABLE Preco (PrecoId INTEGER PRIMARY KEY, "
                               "PrecoGrupoContribId INTEGER, ANOBASE INTEGER")
                    + colunas + QLatin1Char(')'),
                QStringLiteral("INSERT INTO Contribuinte VALUES (7, '11144477735', 'Ana', %1)")
                    .arg(tabela)};
            if (comHonorario)
                sql << QStringLiteral(
                    "CREATE TABLE Honorario (HonorarioId INTEGER PRIMARY KEY, ContribuinteId "
                    "INTEGER, Valor REAL, QtdeHoras INTEGER, ValorFatorSVM REAL, ValorFixo REAL, "
                    "PorcentagemDesconto REAL, ValorDesconto REAL, AnoBase TEXT)");
            // The minimum is 0 in these rows, so a yearly column shows the hours alone and the
            // minimum counts neither as value nor as an item.
            for (const auto& [ano, hora] : precos)
                sql << QStringLiteral("INSERT INTO Preco (PrecoGrupoContribId, ANOBASE, "
                                      "ValorHora, ValorMinimo) VALUES (%1, %2, %3, 0)")
                           .arg(tabela)
                           .arg(ano)
                           .arg(hora);
            for (const auto& [ano, horas, valor] : registros)
                sql << QStringLiteral("INSERT INTO Honorario (ContribuinteId, Valor, QtdeHoras, "
                                      "AnoBase) VALUES (7, %1, %2, '%3')")
                           .arg(valor)
                           .arg(horas)
                           .arg(ano);
            for (const QString& s : std::as_const(sql))
                EXPECT_TRUE(q.exec(s)) << s.toStdString() << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(nome);
    }

    // The path function is replaced before Montar runs, so the yearly databases are looked for in
    // the test's folder. It keeps its own copy of the folder name because it is called after this
    // helper has returned.
    std::unique_ptr<E> Evolucao(const QString& exercicio = QStringLiteral("2025"))
    {
        auto e = std::make_unique<E>(TExercicio(exercicio.toInt(), &tdm), CPF,
                                     std::make_shared<TSemSimulacao>());
        const QString pasta = raiz.CriarPasta(QStringLiteral("anuais"));
        e->CaminhoBancoAnual = [pasta](const QString& ano) {
            return pasta + QStringLiteral("/Fiscor") + ano + QStringLiteral(".adb");
        };
        return e;
    }
    // Must build the same name as the function set in Evolucao: a difference would not fail here
    // but make the database count as missing.
    QString Anual(const QString& exercicio)
    {
        return raiz.CriarPasta(QStringLiteral("anuais")) + QStringLiteral("/Fiscor") + exercicio
               + QStringLiteral(".adb");
    }
    static QStringList Coluna(const E& e, int coluna)
    {
        QStringList t;
        // Rows count from 1 and the list from 0, which is why the tests read it with the row
        // constant minus 1.
        for (int l = 1; l <= E::LINHAS; ++l)
            t << e.Texto(l, coluna);
        return t;
    }
};

TEST_F(TEvolucaoFaturamentoTest, ExemploContadoDeNovoComESemMinimo)
{
    // The stored value of 250 matches none of the totals expected below, so they can only come
    // from counting and pricing again.
    Registro(QStringLiteral("2024"), 2, QStringLiteral("250"));
    auto e = Evolucao();
    // The columns run from the oldest to the newest year: exercise 2025 ends in base year 2024 and
    // starts four years earlier.
    EXPECT_EQ(e->Ano(1), 2020);
    EXPECT_EQ(e->Ano(5), 2024);
    ASSERT_TRUE(e->Montar(false).Ok());
    const QStringList c = Coluna(*e, 5);
    // Traced with the prices of SetUp: 2 hours at 50, 3 sources of the holder at 10, 2 of the
    // dependants at 8, 5 payments at 5 and 6 assets at 3.
    EXPECT_EQ(c.mid(0, 5), (QStringList{QStringLiteral("100,00"), QStringLiteral("30,00"),
                                        QStringLiteral("16,00"), QStringLiteral("25,00"),
                                        QStringLiteral("18,00")}));
    EXPECT_EQ(c.at(E::Minimo - 1), QStringLiteral("150,00"));
    // The items are the 16 counted in the declaration, the 2 hours and 1 for the minimum.
    EXPECT_EQ(c.at(E::Itens - 1), QStringLiteral("19"));
    // 100 + 30 + 16 + 25 + 18 + 150, with the minimum added to the rest.
    EXPECT_EQ(c.at(E::ValorRecibo - 1), QStringLiteral("339,00"));
    EXPECT_EQ(e->TituloGrafico(), QStringLiteral("Evolução do faturamento (2020 a 2024)"));

    // With the minimum as a floor it is no longer added.
    ASSERT_TRUE(e->Montar(true).Ok());
    // The priced rows come to 189, above the floor of 150, so the floor changes nothing. Its row
    // still shows 150,00.
    EXPECT_EQ(e->Texto(E::ValorRecibo, 5), QStringLiteral("189,00"));
    EXPECT_EQ(e->Texto(E::Minimo, 5), QStringLiteral("150,00"));

    // The years without a record stay at zero.
    for (int coluna = 1; coluna <= 4; ++coluna) {
        const QStringList z = Coluna(*e, coluna);
        // The row of items is a count and prints as 0; the others are amounts and print as 0,00.
        for (int l = 1; l <= E::LINHAS; ++l)
            EXPECT_EQ(z.at(l - 1), l == E::Itens ? QStringLiteral("0") : QStringLiteral("0,00"))
                << coluna << "/" << l;
    }
}

TEST_F(TEvolucaoFaturamentoTest, FatorEValorFixoNosDoisAnosMaisNovos)
{
    struct Caso
    {
        const char* fator;
        const char* fixo;
        const char* desconto;
        const char* fatorTexto;   // row 16
        const char* recibo;       // row 20
        int zerosAte;             // rows 1 to this one are "0,00"
        const char* itens;
    };
    // The factor multiplies the minimum: 2 x 300 = 600, less the discount of 50 in the first case.
    // A fixed value of 500 stands by itself. In each case the item rows are blanked and the whole
    // charge counts as one item.
    const Caso casos[] = {
        {"2", "0", "50", "600,00", "550,00", E::Minimo, "1"},
        {"0", "500", "0", "0,00", "500,00", E::Fator, "1"},
        {"2", "500", "0", "600,00", "600,00", E::Minimo, "1"},   // the factor wins
    };
    Executar(QStringLiteral("UPDATE Preco SET ValorMinimo = 300"));
    for (const Caso& k : casos) {
        // The old record goes first, so that each case is the only one of 2024.
        Executar(QStringLiteral("DELETE FROM Honorario"));
        Registro(QStringLiteral("2024"), 2, QStringLiteral("1"), QString::fromLatin1(k.fator),
                 QString::fromLatin1(k.fixo), QString::fromLatin1(k.desconto));
        auto e = Evolucao();
        ASSERT_TRUE(e->Montar(false).Ok());
        SCOPED_TRACE(std::string(k.fator) + "/" + k.fixo);
        // The zero range ends at the minimum when the factor is used, because the factor row then
        // holds the amount; with a fixed value it includes the factor row.
        for (int l = 1; l <= k.zerosAte; ++l)
            EXPECT_EQ(e->Texto(l, 5), QStringLiteral("0,00")) << l;
        EXPECT_EQ(e->Texto(E::Fator, 5), QString::fromLatin1(k.fatorTexto));
        EXPECT_EQ(e->Texto(E::ValorRecibo, 5), QString::fromLatin1(k.recibo));
        EXPECT_EQ(e->Texto(E::Itens, 5), QString::fromLatin1(k.itens));
    }
}

// Row 9 prices the holder's income from individuals and abroad (12 monthly entries: 1) and not
// the dependants' two entries, which count as items only; row 20 follows row 9.
TEST_F(TEvolucaoFaturamentoTest, RendimentosPessoaFisicaSoDoTitularNoValor)
{
    // This is the file that the sample program already holds for Ana, so the changes are saved
    // where the evolution will read them.
    const QString arquivo = raiz.Em(QStringLiteral("IRPF2025/aplicacao/Dados/") + CPF + u'/' + CPF
                                    + QStringLiteral("-0000000000.xml"));
    {
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(arquivo), 0);
        TRendPF& pf = d.RendimentosPF();
        // One entry for each month: together they count as a single item, priced once at 20 and
        // not twelve times.
        for (int i = 0; i < 12; ++i)
            pf.Add();
        pf.FTotalPessoaFisica = QStringLiteral("1.000,00");
        d.RendPFDep().Add();
        d.RendPFDep().Add();
        ASSERT_TRUE(d.SalvarXML(arquivo).Ok());
    }
    Executar(QStringLiteral("UPDATE Preco SET ValorRendPessoaFisicaExterior = 20"));
    Registro(QStringLiteral("2024"), 2, QStringLiteral("250"));
    auto e = Evolucao();
    ASSERT_TRUE(e->Montar(false).Ok());
    EXPECT_EQ(e->Texto(E::RendPFExterior, 5), QStringLiteral("20,00"));
    // The 19 items of the plain example, 1 for the holder's income and 2 for the dependants.
    EXPECT_EQ(e->Texto(E::Itens, 5), QStringLiteral("22"));
    // The plain total of 339,00 plus 20,00. Pricing the dependants' entries as well would give
    // 399,00.
    EXPECT_EQ(e->Texto(E::ValorRecibo, 5), QStringLiteral("359,00"));
}

TEST_F(TEvolucaoFaturamentoTest, BancoAnualMaisAntigoPrevaleceEOsQueFaltamNadaAcrescentam)
{
    // 2023: 1 hour in the administration database, 3 in the 2024 yearly one; hour 50,00 in
    // both. 2022: only in the 2023 yearly database, priced with table 1 (before 2024).
    QString colunas;
    // Each name is followed by a comma because the list is joined to the two key columns in the
    // statement below. That copies the 2024 prices to 2023, so the administration database could
    // price that year too.
    for (const QString& c : TPrecos::Colunas())
        colunas += c + QStringLiteral(", ");
    Executar(QStringLiteral("INSERT INTO Preco (") + colunas
             + QStringLiteral("PrecoGrupoContribId, ANOBASE) SELECT ") + colunas
             + QStringLiteral("4, 2023 FROM Preco WHERE ANOBASE = 2024"));
    Registro(QStringLiteral("2023"), 1, QStringLiteral("50"));
    // A yearly database named for an exercise holds the base year before it. Both sources have
    // 2023, with different hours, so the result tells which one was used: 3 x 50 = 150,00 and not
    // 50,00.
    BancoAnual(Anual(QStringLiteral("2024")), 4, {{2023, 50}}, {{2023, 3, 150}});
    // 2 hours at 40 make 80,00 for 2022. The record of 2019 lies before the first column, 2020,
    // and must not slip into a neighbouring one.
    BancoAnual(Anual(QStringLiteral("2023")), 1, {{2022, 40}}, {{2022, 2, 80}, {2019, 9, 9}});
    // 2022's database has no fee table; 2021's is missing.
    BancoAnual(Anual(QStringLiteral("2022")), 1, {}, {}, false);
    const auto bytes = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Taken once the helper has closed the database and before Montar opens it, so a difference
    // can only come from the reading.
    const QByteArray antes = bytes(Anual(QStringLiteral("2024")));
    auto e = Evolucao();
    ASSERT_TRUE(e->Montar(false).Ok());
    // Read only: the older database is left as it was.
    EXPECT_EQ(bytes(Anual(QStringLiteral("2024"))), antes);
    EXPECT_EQ(e->Texto(E::Hora, 4), QStringLiteral("150,00"));
    // The 3 hours replace the 1 hour of the administration database; adding them up would give 4.
    EXPECT_EQ(e->Texto(E::Itens, 4), QStringLiteral("3"));
    EXPECT_EQ(e->Texto(E::Hora, 3), QStringLiteral("80,00"));
    EXPECT_EQ(e->Texto(E::ValorRecibo, 3), QStringLiteral("80,00"));
    // A record of a base year outside the five columns changes nothing.
    EXPECT_EQ(Coluna(*e, 1), Coluna(*e, 2));
    // Base year 2021 belongs to the database without a fee table: its column stays at zero and the
    // other years are still filled.
    EXPECT_EQ(e->Texto(E::Hora, 2), QStringLiteral("0,00"));
    // The unreadable database is told, not silent.
    ASSERT_EQ(e->Falhas().size(), 1);
    // The missing 2021 file is not reported: an absent yearly database is normal, one that exists
    // but cannot be read is a failure.
    EXPECT_TRUE(e->Falhas().first().contains(QStringLiteral("Fiscor2022.adb")));
}

TEST_F(TEvolucaoFaturamentoTest, Exercicio2020OcultaAnosEIgnoraBancosAte2017)
{
    // The three files hold the same kind of record, one hour at 50, so what separates them is the
    // year of the database. Only the one of 2019 may reach a column, the fourth (2018).
    BancoAnual(Anual(QStringLiteral("2019")), 1, {{2018, 50}}, {{2018, 1, 50}});
    BancoAnual(Anual(QStringLiteral("2017")), 1, {{2016, 50}}, {{2016, 1, 50}});
    BancoAnual(Anual(QStringLiteral("2016")), 1, {{2015, 50}}, {{2015, 1, 50}});
    auto e = Evolucao(QStringLiteral("2020"));
    ASSERT_TRUE(e->Montar(false).Ok());
    // Exercise 2020 covers 2015 to 2019, and the first two columns are hidden.
    EXPECT_TRUE(e->Oculta(1));
    EXPECT_TRUE(e->Oculta(2));
    EXPECT_FALSE(e->Oculta(3));
    // A hidden column keeps its year, so the numbering of the others does not shift.
    EXPECT_EQ(e->Ano(1), 2015);
    EXPECT_EQ(e->Texto(E::Hora, 4), QStringLiteral("50,00"));
    // Files exist for both hidden years, so these zeros show that the databases of 2016 and 2017
    // were ignored and not merely absent.
    EXPECT_EQ(e->Texto(E::Hora, 1), QStringLiteral("0,00"));
    EXPECT_EQ(e->Texto(E::Hora, 2), QStringLiteral("0,00"));
    EXPECT_EQ(e->Texto(E::Itens, 2), QStringLiteral("0"));
}

}   // namespace
