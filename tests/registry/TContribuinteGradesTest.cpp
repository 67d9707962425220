// The taxpayer grids of the selection screens: layout, filters, displayed values, check boxes,
// icons and hidden data.

#include "BaseRegistro.h"

#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

#include <functional>

namespace {

// Checks what TContribuinte's loaders put into a TModeloGradeContribuintes. A test seeds
// taxpayers, sets their columns through Atualizar, calls a loader and reads the model by row and
// column. The loaders return the row count, except CarregarAdvStringGrid, which reports only
// success; the count is asserted before cells are read. Several loads in a test share one model,
// so each must also clear away the rows and columns of the load before it.
const QString ANA = QStringLiteral("52998224725");
const QString BRUNO = QStringLiteral("11144477735");
const QString CARLA = QStringLiteral("12345678909");

// GoogleTest builds a new fixture object for each test, so the grid content in m and the list kept
// in c do not pass from one test to the next.
class TContribuinteGradesTest : public BaseRegistro
{
protected:
    // The assignments are pasted into the SQL text while the values are bound. There must be one
    // value for each "?" in atribuicoes, in the same order; the CPF is appended last for the WHERE
    // clause. "AnoDeclaracao = ?, NomeArquivoXML = ?" with two values thus makes three bindings.
    void Atualizar(const QString& cpf, const QString& atribuicoes, const QVariantList& valores)
    {
        QVariantList todos = valores;
        todos << cpf;
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET %1 WHERE Cpf = ?").arg(atribuicoes),
                 todos);
    }

    // Row of the CPF in the model, -1 when absent.
    static int Linha(const TModeloGradeContribuintes& m, const QString& cpf)
    {
        for (int i = 0; i < m.Quantidade(); ++i)
            if (m.Cpf(i) == cpf)
                return i;
        return -1;
    }

    // Keeps the grid's order, so comparing with a list checks the count, the members and the
    // sorting together.
    static QStringList Cpfs(const TModeloGradeContribuintes& m)
    {
        QStringList l;
        for (int i = 0; i < m.Quantidade(); ++i)
            l << m.Cpf(i);
        return l;
    }

    // A column without a caption gives an empty string, so the length of the list is also the
    // number of columns.
    static QStringList Titulos(const TModeloGradeContribuintes& m)
    {
        QStringList l;
        for (int c = 0; c < m.columnCount(); ++c)
            l << m.headerData(c, Qt::Horizontal).toString();
        return l;
    }

    TContribuinte c{ex};
    TModeloGradeContribuintes m;
};

TEST_F(TContribuinteGradesTest, RegistroVazioDaSoOsTitulosOuNada)
{
    struct Caso
    {
        const char* nome;
        // The loaders take different arguments; wrapping each in a lambda lets one loop run them
        // all.
        std::function<int()> carregar;
        QStringList titulos;   // empty: the grid stays without columns
    };
    // Starts as 33 empty strings, one for each column; only the captioned ones are filled in, and
    // the blank ones are compared too.
    QStringList cadastro(33);
    cadastro[3] = QStringLiteral("CPF");
    cadastro[4] = QStringLiteral("Contribuinte");
    cadastro[5] = QStringLiteral("E-mail");
    cadastro[6] = QStringLiteral("Grupo");
    cadastro[29] = QStringLiteral("Tabela de Preços");
    // The order adds to the test: "preparacao", "darf" and "lista" run after "cadastro" has left
    // 33 columns in the shared model, so an empty list of titles proves that they remove them.
    const Caso casos[] = {
        {"base",
         [&] { return c.CarregaGridContribuinteBase(m, false, true, true).Valor(); },
         {QStringLiteral("CPF"), QStringLiteral("Contribuinte"), QStringLiteral("E-mail"),
          QStringLiteral("Grupo")}},
        {"selecao",
         [&] { return c.CarregaGridContribuinte(m, false, true, false, false).Valor(); },
         {QString(), QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
          QStringLiteral("E-mail"), QStringLiteral("Grupo"), QString(), QString(),
          QStringLiteral("Status"), QStringLiteral("No. Dependentes")}},
        {"cadastro", [&] { return c.CarregaGridCadastroContribuinte(m, false).Valor(); },
         cadastro},
        {"preparacao",
         [&] { return c.CarregaGridContribuinteBaseChkSep(m, false, true).Valor(); },
         {}},
        {"darf",
         [&] { return c.CarregaGridContribuinteBaseChkSepTelaDarf(m, {}, false, true).Valor(); },
         {}},
        {"lista",
         [&] {
             // This loader returns no count, so the number of rows is taken from the model.
             EXPECT_TRUE(c.CarregarAdvStringGrid(m).Ok());
             return m.Quantidade();
         },
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The load must run first; the two checks below look at the model it leaves.
        EXPECT_EQ(caso.carregar(), 0);
        EXPECT_EQ(m.rowCount(), 0);
        EXPECT_EQ(Titulos(m), caso.titulos);
    }
}

TEST_F(TContribuinteGradesTest, CadastroComDeclaracaoSegueOAnoDoModo)
{
    // The content does not matter to the expectations; what counts is that the file exists.
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("decl/ana.xml"), "<DECLARACAO/>");
    Semear(ANA, QStringLiteral("Ana"));
    Semear(BRUNO, QStringLiteral("Bruno"));
    Semear(CARLA, QStringLiteral("Carla"));
    Atualizar(ANA, QStringLiteral("AnoDeclaracao = ?, NomeArquivoXML = ?"),
              {QStringLiteral("2025"), arquivo});
    Atualizar(BRUNO, QStringLiteral("AnoDeclaracao = ?, NomeArquivoXML = ?"),
              {QStringLiteral("2024"), arquivo});
    // The year is right but the path points to no file, so Carla must be missing from every grid
    // in the loop.
    Atualizar(CARLA, QStringLiteral("AnoDeclaracao = ?, NomeArquivoXML = ?"),
              {QStringLiteral("2025"), arquivo + QStringLiteral(".sumiu")});
    for (const bool preparacao : {false, true}) {
        SCOPED_TRACE(preparacao);
        // The process-wide model in the other mode: the exercise's own mode holds.
        DefinirModoExibir(!preparacao);
        TContribuinte doModo(ex.ComPreparacao(preparacao));
        ASSERT_EQ(doModo.CarregaGridCadastroContribuinte(m, true).Valor(), 1);
        // Normal mode takes the declarations of 2025 and finds Ana; preparation mode takes those
        // of 2024 and finds Bruno.
        EXPECT_EQ(Cpfs(m), QStringList{preparacao ? BRUNO : ANA});
        // The status grid always takes the exercise year.
        ASSERT_EQ(doModo.CarregaGridContribuinteStatus(m, true, true, false, false).Valor(), 1);
        EXPECT_EQ(Cpfs(m), QStringList{ANA});
    }
    DefinirModoExibir(false);
}

TEST_F(TContribuinteGradesTest, SelecaoDaSeparacaoSoTemCompletasAbertasComDependentes)
{
    // Ana meets every condition of the separation and each of the other three fails exactly one,
    // so a dropped condition would raise the count above 1.
    for (const QString& cpf : {ANA, BRUNO, CARLA, QStringLiteral("39053344705")})
        Semear(cpf);
    const QString sets = QStringLiteral("ModeloDeclaracao = ?, Fechado = ?, NumDependentes = ?, "
                                        "SaldoNegativo = ?");
    // In the order of sets: model 1, not closed, two dependants, negative balance.
    Atualizar(ANA, sets, {1, 0, 2, 1});
    Atualizar(BRUNO, sets, {0, 0, 2, 0});                           // simplified
    Atualizar(CARLA, sets, {1, 1, 2, 0});                           // closed
    Atualizar(QStringLiteral("39053344705"), sets, {1, 0, 0, 0});   // no dependants

    ASSERT_EQ(c.CarregaGridContribuinte(m, false, true, false, true).Valor(), 1);
    EXPECT_EQ(Cpfs(m), QStringList{ANA});
    // -1 means that the grid has no check box column.
    EXPECT_EQ(m.ColunaMarca(), -1);
    EXPECT_EQ(QList<int>({m.Icone(0, 5), m.Icone(0, 6)}), QList<int>({8, 11}));
    EXPECT_EQ(QStringList({m.Texto(0, 7), m.Texto(0, 8)}),
              QStringList({QStringLiteral("Em Andamento"), QStringLiteral("2")}));
    // The layout without separation calls this column "No. Dependentes", as the empty registry
    // test shows.
    EXPECT_EQ(m.headerData(8, Qt::Horizontal).toString(), QStringLiteral("Dependentes"));
    // Width 0 hides the column, yet its text stays readable through the model.
    EXPECT_EQ(m.Largura(8), 0);

    // Without the separation every taxpayer is listed and the extra columns stay empty.
    ASSERT_EQ(c.CarregaGridContribuinte(m, false, true, true, false).Valor(), 4);
    EXPECT_EQ(m.ColunaMarca(), 0);
    // Ana has two dependants in the registry, so the empty cell shows that the column is not
    // filled here, rather than that there was nothing to show.
    EXPECT_EQ(m.Texto(Linha(m, ANA), 8), QString());
    EXPECT_EQ(m.Icone(Linha(m, ANA), 5), -1);
}

TEST_F(TContribuinteGradesTest, GradeDeStatusOcultaNaoTransmitidasEMarcaCartaEnviada)
{
    // The row id is kept because the grid carries it in column 10.
    const qint64 ana = Semear(ANA, QStringLiteral("Ana"));
    Semear(BRUNO, QStringLiteral("Bruno"));
    Semear(CARLA, QStringLiteral("Carla"));
    Atualizar(ANA,
              QStringLiteral("NumRecibo = ?, StatusEnvioCarta = ?, StatusRfbOrigem = ?, "
                             "StatusReceita = ?, DataNascimento = ?"),
              {QStringLiteral("123456789012"), QStringLiteral("Enviada"), 1,
               QStringLiteral("Processadas"), QStringLiteral("1990-01-31 00:00:00")});
    // Bruno gets a null receipt and Carla is never given one; both count as not transmitted.
    Atualizar(BRUNO, QStringLiteral("NumRecibo = ?"), {QString()});

    ASSERT_EQ(c.CarregaGridContribuinteStatus(m, false, true, true, true).Valor(), 1);
    // The stored "1990-01-31 00:00:00" must appear as 31/01/1990, without the time.
    EXPECT_EQ(QStringList({m.Texto(0, 0), m.Texto(0, 2), m.Texto(0, 5), m.Texto(0, 7),
                           m.Texto(0, 8), m.Texto(0, 10)}),
              QStringList({ANA, QStringLiteral("31/01/1990"), QStringLiteral("Processadas"),
                           QStringLiteral("Enviada"), QStringLiteral("123456789012"),
                           QString::number(ana)}));
    EXPECT_EQ(QList<int>({m.Icone(0, 4), m.Icone(0, 6)}), QList<int>({8, 20}));
    EXPECT_EQ(m.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // With the last two flags off, the two taxpayers without a receipt come back: 1 + 2 = 3 rows.
    EXPECT_EQ(c.CarregaGridContribuinteStatus(m, false, true, false, false).Valor(), 3);
}

TEST_F(TContribuinteGradesTest, GradeDoDarfRestringeAosCpfsDaSelecaoEGuardaOGrupo)
{
    // The id is set explicitly so that Bruno's GrupoId can refer to it below.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (5, 'Sócios')"));
    for (const QString& cpf : {ANA, BRUNO, CARLA})
        Semear(cpf);
    Atualizar(BRUNO, QStringLiteral("GrupoId = ?"), {5});

    // Each inner list is a selected grid row with the CPF in its first cell. Ana's extra "x" must
    // be ignored, and a row with nothing but the CPF is enough.
    const QList<QStringList> selecao = {{ANA, QStringLiteral("x")}, {BRUNO}};
    EXPECT_EQ(TContribuinte::GerarStringCpfsSelecionados(selecao), QStringList({ANA, BRUNO}));
    ASSERT_EQ(c.CarregaGridContribuinteBaseChkSepTelaDarf(m, selecao, false, true).Valor(), 2);
    EXPECT_EQ(m.columnCount(), 29);
    EXPECT_EQ(m.ColunaCpf(), 1);
    // The row is looked up by CPF, so this test does not depend on the sorting. Linha may return
    // -1, hence the ASSERT before the row is used.
    const int b = Linha(m, BRUNO);
    ASSERT_GE(b, 0);
    // The group's description is hidden data of the row, reachable through Dado and through the
    // model's own role alike.
    EXPECT_EQ(m.Dado(b).toString(), QStringLiteral("Sócios"));
    EXPECT_EQ(m.index(b, 0).data(TModeloGradeContribuintes::PapelDado).toString(),
              QStringLiteral("Sócios"));
    EXPECT_EQ(m.Texto(b, 5), QStringLiteral("Sem tabela definida"));
    // An empty selection means no restriction, not an empty grid: Carla is now listed as well.
    EXPECT_EQ(c.CarregaGridContribuinteBaseChkSepTelaDarf(m, {}, false, true).Valor(), 3);
}

TEST_F(TContribuinteGradesTest, GradeDaPreparacaoPorNomeEnchendoAListaDoRegistro)
{
    // Seeded first but named to sort last, so the expected order cannot come from the order of
    // insertion.
    Semear(ANA, QStringLiteral("Zélia"));
    Semear(BRUNO, QStringLiteral("Bruno"));
    ASSERT_EQ(c.CarregaGridContribuinteBaseChkSep(m, false, true).Valor(), 2);
    EXPECT_EQ(Cpfs(m), QStringList({BRUNO, ANA}));
    // The loader fills this list together with the grid, as "CPF - name" and in the same order.
    EXPECT_EQ(c.FListaContribuintes,
              QStringList({BRUNO + QStringLiteral(" - Bruno"), ANA + QStringLiteral(" - Zélia")}));
    EXPECT_EQ(m.Texto(0, 29), QStringLiteral("Sem grupo definido"));

    // No tax program of either year: nobody passes the declaration test.
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), QString());
    LimparPathsSalvos();
    // The search is pointed at an empty folder, so a tax program installed on the machine running
    // the test cannot be found. This has to be in place before the next load.
    servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
        TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("vazio"))}}));
    // The second argument is the one that changed from the load above; it turns the declaration
    // test on and takes the count from 2 to 0.
    EXPECT_EQ(c.CarregaGridContribuinteBaseChkSep(m, true, true).Valor(), 0);
    EXPECT_EQ(m.rowCount(), 0);
    // Taxpayers exist but were all filtered out, so the 30 columns stay. With an empty registry
    // the same loader leaves no columns at all.
    EXPECT_EQ(m.columnCount(), 30);
    // The two names from the first load must be gone, not merely left without additions.
    EXPECT_TRUE(c.FListaContribuintes.isEmpty());

    // This loader does not apply the declaration test, so both taxpayers return, and its 8 columns
    // replace the 30.
    ASSERT_TRUE(c.CarregarAdvStringGrid(m).Ok());
    EXPECT_EQ(Cpfs(m), QStringList({BRUNO, ANA}));
    EXPECT_EQ(m.columnCount(), 8);
    EXPECT_EQ(m.ColunaMarca(), -1);
    EXPECT_EQ(m.headerData(7, Qt::Horizontal).toString(), QStringLiteral("ID"));
}

}   // namespace
