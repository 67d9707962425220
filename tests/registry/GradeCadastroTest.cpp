// The registry screen's grid, its grouping by taxpayer group and the export model built from it.

#include "BaseRegistro.h"

#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TContribuinte.h>
#include <registry/TExportacaoCadastro.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

// Checks the chain from the taxpayer table to the export. Rows seeded in the database are loaded
// into the grid model, which the grouping model shows as a tree of headings and the export builder
// reads through a sorting proxy. Some tests fill the grid model by hand instead, to control group
// names and ids exactly. The grid model is the shared state: ticks are kept there, and the
// grouping must follow each new fill of it. Column numbers are part of what is checked, and the
// grouping shifts them by one.
class GradeCadastroTest : public BaseRegistro
{
protected:
    // Ana: every value shown, with a group, a price table and a declaration of 2025 on disk;
    // Bruno: values that are not shown, a group id that names no group; Carla: a declaration of
    // 2025 whose file is gone.
    void Semear3()
    {
        // Group 3 and price table 5 are the ones Ana's row refers to. Bruno's ids 99 and 77 match
        // nothing, so his row must fall back to the "Sem ... definido" texts instead of dropping
        // out of the load.
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (3, 'Sócios')"));
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, "
                                "Tipo, TipoId) VALUES (5, 'Tabela A', '1', 0)"));
        // Ana and Bruno share this one existing file. Bruno's year is 2024, so the file's presence
        // alone must not be enough for him to count as having a declaration.
        const QString arquivo = raiz.CriarArquivo(QStringLiteral("decl/ana.xml"), "<x/>");
        const QString sql = QStringLiteral(
            "INSERT INTO Contribuinte (Cpf, Nome, Email, Telefone, Celular, DataNascimento, "
            "GrupoId, IdTABELAPRECO, Integrado, INTEGRACAO_RETORNO, AnoDeclaracao, "
            "NomeArquivoXML, ModeloDeclaracao, TipoDeclaracao, Fechado, NumRecibo, "
            "StatusReceita, Observacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)");
        Executar(EConexao::fdcFiscorCfg, sql,
                 {QStringLiteral("52998224725"), QStringLiteral("Ana"),
                  QStringLiteral("ana@x.com"), QStringLiteral("(11) 12345678"),
                  QStringLiteral("(11) 912345678"), QStringLiteral("1980-05-04 00:00:00"), 3, 5,
                  QStringLiteral("S"), QString(), QStringLiteral("2025"), arquivo, 1, 1, 1,
                  QStringLiteral("1234567890"), QStringLiteral("Transmitida"),
                  QStringLiteral("obs")});
        // The phones are one digit shorter than Ana's and the e-mail ends in a one-letter domain;
        // all three must come out as empty text. Not integrated but with a return text, the row
        // also covers the refused icon.
        Executar(EConexao::fdcFiscorCfg, sql,
                 {QStringLiteral("11144477735"), QStringLiteral("bruno"), QStringLiteral("b@x.c"),
                  QStringLiteral("(11) 1234567"), QStringLiteral("(11) 91234567"), QVariant(), 99,
                  77, QStringLiteral("N"), QStringLiteral("recusado"), QStringLiteral("2024"),
                  arquivo, 0, 0, 0, QString(), QString(), QString()});
        // Not integrated and without a return text, so no portal icon is due. The path lies in the
        // test folder but the file is never created there.
        Executar(EConexao::fdcFiscorCfg, sql,
                 {QStringLiteral("12345678909"), QStringLiteral("Carla"),
                  QStringLiteral("c@x.com.br"), QString(), QString(), QVariant(), QVariant(),
                  QVariant(), QStringLiteral("N"), QString(), QStringLiteral("2025"),
                  raiz.Em(QStringLiteral("decl/sumiu.xml")), 0, 0, 0, QString(), QString(),
                  QString()});
    }
    // Finds a row by the unformatted CPF in column 3, so the tests need not depend on the order in
    // which the load returns the rows. Gives -1 when there is no match, which is not a usable row
    // number.
    int Linha(const TModeloGradeContribuintes& m, const QString& cpf)
    {
        for (int i = 0; i < m.Quantidade(); ++i)
            if (m.Texto(i, 3) == cpf)
                return i;
        return -1;
    }
};

TEST_F(GradeCadastroTest, ColunasDoCadastroEFiltroDaDeclaracao)
{
    Semear3();
    TModeloGradeContribuintes m;
    TContribuinte c(ex);
    const Resultado<int> n = c.CarregaGridCadastroContribuinte(m, false);
    // Stops the test on a failed load and prints the error text, since the row count and the cells
    // below mean nothing without a loaded model.
    ASSERT_TRUE(n) << n.Erro().toStdString();
    EXPECT_EQ(n.Valor(), 3);
    EXPECT_EQ(m.columnCount(), 33);
    EXPECT_EQ(m.ColunaCpf(), 3);
    EXPECT_EQ(m.ColunaMarca(), 1);
    // Shown: the tick, the portal icon, CPF to group and the price table; the rest hidden.
    for (int coluna = 0; coluna < 33; ++coluna)
        EXPECT_EQ(m.Largura(coluna) == 0, (coluna >= 7 && coluna <= 28) || coluna >= 30) << coluna;
    EXPECT_EQ(m.Largura(29), 170);
    // Hidden columns have headings too, such as 7, 14 and 28; column 30 is hidden and has none.
    const QList<std::pair<int, QString>> titulos = {{3, QStringLiteral("CPF")},
                                                    {4, QStringLiteral("Contribuinte")},
                                                    {7, QStringLiteral("Nascimento")},
                                                    {14, QStringLiteral("Situação RFB")},
                                                    {28, QStringLiteral("Observação")},
                                                    {29, QStringLiteral("Tabela de Preços")},
                                                    {30, QString()}};
    for (const auto& [coluna, titulo] : titulos)
        EXPECT_EQ(m.headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString(), titulo);

    const int ana = Linha(m, QStringLiteral("52998224725"));
    const int bruno = Linha(m, QStringLiteral("11144477735"));
    const int carla = Linha(m, QStringLiteral("12345678909"));
    ASSERT_GE(ana, 0);
    ASSERT_GE(bruno, 0);
    ASSERT_GE(carla, 0);
    // Columns 0 to 2 hold no text, as the tick and the portal icon are read through other calls.
    // The stored date 1980-05-04 turns into 04/05/1980, and the three flags stored as 1 give "C",
    // "R" and "Finalizada" in columns 10 to 12.
    const QStringList esperadoAna = {QString(),
                                     QString(),
                                     QString(),
                                     QStringLiteral("52998224725"),
                                     QStringLiteral("Ana"),
                                     QStringLiteral("ana@x.com"),
                                     QStringLiteral("Sócios"),
                                     QStringLiteral("04/05/1980"),
                                     QStringLiteral("(11) 12345678"),
                                     QStringLiteral("(11) 912345678"),
                                     QStringLiteral("C"),
                                     QStringLiteral("R"),
                                     QStringLiteral("Finalizada"),
                                     QStringLiteral("1234567890"),
                                     QStringLiteral("Transmitida")};
    for (int col = 0; col < esperadoAna.size(); ++col)
        EXPECT_EQ(m.Texto(ana, col), esperadoAna.at(col)) << col;
    EXPECT_EQ(m.Texto(ana, 28), QStringLiteral("obs"));
    EXPECT_EQ(m.Texto(ana, 29), QStringLiteral("Tabela A"));
    // The list starts at column 5, hence the col - 5 below: entry 1 is the group in column 6. The
    // rejected e-mail and phones and the null date are empty, and flags stored as 0 give "S", "O"
    // and "Em Andamento".
    const QStringList esperadoBruno = {QString(),           QStringLiteral("Sem grupo definido"),
                                       QString(),           QString(),
                                       QString(),           QStringLiteral("S"),
                                       QStringLiteral("O"), QStringLiteral("Em Andamento")};
    for (int col = 5; col < 13; ++col)
        EXPECT_EQ(m.Texto(bruno, col), esperadoBruno.at(col - 5)) << col;
    EXPECT_EQ(m.Texto(bruno, 29), QStringLiteral("Sem tabela definida"));
    // Portal icons: integrated, refused, none; the tick box sits in column 1.
    EXPECT_EQ(m.Icone(ana, 2), 8);
    EXPECT_EQ(m.Icone(bruno, 2), 9);
    EXPECT_EQ(m.Icone(carla, 2), -1);
    // Unticked is a valid state, while a column without a tick box must return an invalid value; a
    // plain 0 there would make a view draw a box.
    EXPECT_EQ(m.index(ana, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(m.index(ana, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_TRUE(m.ComDeclaracao(ana));
    EXPECT_FALSE(m.ComDeclaracao(bruno));
    EXPECT_FALSE(m.ComDeclaracao(carla));

    // Loads into the same model again, so the earlier three rows must be replaced and not added
    // to. Only Ana passes the declaration filter, which makes row 0 hers.
    const Resultado<int> soAno = c.CarregaGridCadastroContribuinte(m, true);
    ASSERT_TRUE(soAno);
    EXPECT_EQ(soAno.Valor(), 1);
    EXPECT_EQ(m.Texto(0, 3), QStringLiteral("52998224725"));
}

TEST_F(GradeCadastroTest, CadastroVazioMostraOsTitulosNasColunasDoLayout)
{
    TModeloGradeContribuintes m;
    TContribuinte c(ex);
    const Resultado<int> n = c.CarregaGridCadastroContribuinte(m, false);
    ASSERT_TRUE(n);
    EXPECT_EQ(n.Valor(), 0);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 33);
    // Collects "column=heading" for non-empty headings only, so a heading in the wrong column
    // fails as well as a missing one. With no rows, hidden columns have no headings: "Nascimento"
    // in column 7, present after a load with rows, is absent here.
    QStringList titulos;
    for (int c2 = 0; c2 < 33; ++c2)
        if (!m.headerData(c2, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
            titulos << QString::number(c2) + u'='
                           + m.headerData(c2, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, QStringList({QStringLiteral("3=CPF"), QStringLiteral("4=Contribuinte"),
                                    QStringLiteral("5=E-mail"), QStringLiteral("6=Grupo"),
                                    QStringLiteral("29=Tabela de Preços")}));
}

TEST_F(GradeCadastroTest, AgrupamentoPorGrupoIgnoraMaiusculasENaoContaCabecalhos)
{
    TModeloGradeContribuintes m;
    auto linha = [](const QString& cpf, const QString& grupo) {
        TLinhaListView l;
        // The caption is column 0, so SubItens[i] is column i + 1: index 2 is the CPF in column 3
        // and index 5 the group in column 6. The 32 entries and the caption make the 33 columns
        // passed to Preencher.
        l.SubItens = QStringList(32);
        l.SubItens[2] = cpf;
        l.SubItens[5] = grupo;
        return std::make_pair(l, false);
    };
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    linhas.push_back(linha(QStringLiteral("1"), QStringLiteral("beta")));
    linhas.push_back(linha(QStringLiteral("2"), QStringLiteral("Alfa")));
    linhas.push_back(linha(QStringLiteral("3"), QStringLiteral("Beta")));
    linhas.push_back(linha(QStringLiteral("4"), QStringLiteral("Sem grupo definido")));
    m.Preencher(std::move(linhas), 33);
    // Filled by hand, the model is told here which column carries the tick; the grouping shows it
    // as column 2.
    m.DefinirColunaMarca(1);
    TAgrupamentoContribuintes g;
    g.DefinirOrigem(&m, 6);
    // Four rows give three headings because "beta" and "Beta" are one group, and the extra leading
    // column makes 33 into 34.
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.columnCount(), 34);
    // Headings are sorted by name, so Alfa comes before beta although beta is first in the source.
    // A merged group takes the spelling of its first row, and the number in brackets counts its
    // taxpayers.
    EXPECT_EQ(g.index(0, 0).data().toString(), QStringLiteral("Alfa (1)"));
    EXPECT_EQ(g.index(1, 0).data().toString(), QStringLiteral("beta (2)"));
    EXPECT_EQ(g.index(2, 0).data().toString(), QStringLiteral("Sem grupo definido (1)"));
    const QModelIndex beta = g.index(1, 0);
    ASSERT_EQ(g.rowCount(beta), 2);
    // Taxpayers keep the source order; their CPF moves one column right.
    EXPECT_EQ(g.index(0, 4, beta).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(g.index(1, 4, beta).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(g.parent(g.index(1, 4, beta)), beta);
    // A heading row holds no CPF and no tick box.
    EXPECT_TRUE(TAgrupamentoContribuintes::EhCabecalho(beta));
    EXPECT_TRUE(g.index(1, 4).data().toString().isEmpty());
    // Column 2 is the tick column after the shift. Refusing it on the heading, in the flags and in
    // setData, keeps a click there from reaching a taxpayer.
    EXPECT_FALSE(g.flags(g.index(1, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.setData(g.index(1, 2), Qt::Checked, Qt::CheckStateRole));
    // Ticking through the grouping reaches the source row.
    EXPECT_TRUE(g.flags(g.index(1, 2, beta)) & Qt::ItemIsUserCheckable);
    // The second child of beta is CPF 3, which is source row 2, not row 1. The tick must land in
    // the source model, because that is where the export finds it.
    EXPECT_TRUE(g.setData(g.index(1, 2, beta), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.Linha(2).Marcado);
    // The way back: source row 2, column 3 becomes child 1, column 4 under beta.
    EXPECT_EQ(g.MapearDaOrigem(m.index(2, 3)), g.index(1, 4, beta));
    // A new load regroups.
    m.Preencher({}, 33);
    EXPECT_EQ(g.rowCount(), 0);
}

TEST(ExportacaoCadastro, SaldoDaDeclaracao)
{
    // Two input texts and the base, then the expected kind and amount. The base matters because
    // the same texts can give different results under each.
    struct Caso
    {
        const char* nome;
        QString restituir, pagar;
        bool anoBase;
        QString tipo, valor;
    };
    const QString ng = QStringLiteral("Não gerado");
    // Empty and "0,00" show the difference: the year base gives "Restituir" with an empty amount,
    // the other base "Não gerado" with "-". Outside the year base "0" and "abc" both count as
    // nothing to refund, so "abc" with "12,5" gives "Pagar". Amounts come back as the text given,
    // leading spaces and thousands point included.
    const QList<Caso> casos = {
        {"ano zeros", QStringLiteral("0,00"), QStringLiteral("0,00"), true, ng,
         QStringLiteral("-")},
        {"ano restituir", QStringLiteral("150,20"), QStringLiteral("0,00"), true,
         QStringLiteral("Restituir"), QStringLiteral("150,20")},
        {"ano pagar", QStringLiteral("0,00"), QStringLiteral("9,90"), true,
         QStringLiteral("Pagar"), QStringLiteral("9,90")},
        {"ano texto vazio", QString(), QStringLiteral("0,00"), true, QStringLiteral("Restituir"),
         QString()},
        {"todos vazio e zero", QString(), QStringLiteral("0,00"), false, ng, QStringLiteral("-")},
        {"todos restituir", QStringLiteral("150,20"), QStringLiteral("0"), false,
         QStringLiteral("Restituir"), QStringLiteral("150,20")},
        {"todos pagar com milhar", QStringLiteral("0"), QStringLiteral("1.432,32"), false,
         QStringLiteral("Pagar"), QStringLiteral("1.432,32")},
        {"todos restituir alinhado com milhar", QStringLiteral("       1.432,32"),
         QStringLiteral("0,00"), false, QStringLiteral("Restituir"),
         QStringLiteral("       1.432,32")},
        {"todos pagar", QStringLiteral("abc"), QStringLiteral("12,5"), false,
         QStringLiteral("Pagar"), QStringLiteral("12,5")},
    };
    for (const Caso& c : casos) {
        // Adds the case name to a failure, as all cases share the same two checks.
        SCOPED_TRACE(c.nome);
        const auto [tipo, valor] = TExportacaoCadastro::Saldo(c.restituir, c.pagar, c.anoBase);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(valor, c.valor);
    }
}

TEST_F(GradeCadastroTest, ModeloDeExportacaoPorTipoEBase)
{
    Semear3();
    TModeloGradeContribuintes m;
    TContribuinte c(ex);
    ASSERT_TRUE(c.CarregaGridCadastroContribuinte(m, false));
    // Ticks are set by source row, before the proxy sorts. The export gets only the proxy, so it
    // must read the ticks through it.
    m.Marcar(Linha(m, QStringLiteral("52998224725")), true);
    m.Marcar(Linha(m, QStringLiteral("12345678909")), true);
    QSortFilterProxyModel ordem;
    ordem.setSourceModel(&m);
    ordem.sort(4);
    // Stands in for reading a declaration. The CPF is put into the situation text so that the
    // checks can tell whether each row was given the data of its own taxpayer.
    auto dados = [](const QString& cpf) {
        TVariosRetornos r;
        r.ImpostoRestituir = QStringLiteral("0,00");
        r.SaldoImpostoPagar = QStringLiteral("0,00");
        r.Agencia = QStringLiteral("1234");
        r.DvAgencia = QStringLiteral("-");
        r.ContaCredito = QStringLiteral("99");
        r.DvContaCredito = QStringLiteral("7");
        r.Situacao = QStringLiteral("OK ") + cpf;
        return r;
    };
    // Detailed, year base: the ticked rows in grid order, CPF in column 1.
    auto t1 = TExportacaoCadastro::CarregaGrid(ordem, true, 1, dados);
    ASSERT_EQ(t1->rowCount(), 2);
    EXPECT_EQ(t1->columnCount(), 32);
    EXPECT_EQ(t1->index(0, 1).data().toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(t1->index(0, 2).data().toString(), QStringLiteral("Ana"));
    EXPECT_EQ(t1->index(0, 12).data().toString(), QStringLiteral("Transmitida"));
    EXPECT_EQ(t1->index(0, 13).data().toString(), QStringLiteral("OK 52998224725"));
    // Both amounts are "0,00", so the row gets the same pair as the "ano zeros" case of the
    // balance test.
    EXPECT_EQ(t1->index(0, 16).data().toString(), QStringLiteral("Não gerado"));
    EXPECT_EQ(t1->index(0, 17).data().toString(), QStringLiteral("-"));
    EXPECT_EQ(t1->index(0, 20).data().toString(), QStringLiteral("1234"));
    // Account 99 and digit 7 are joined without a separator. In column 20 the year base leaves out
    // an agency digit that is just "-", so 1234 stands alone.
    EXPECT_EQ(t1->index(0, 21).data().toString(), QStringLiteral("997"));
    // Bruno is not ticked, so Carla follows Ana directly.
    EXPECT_EQ(t1->index(1, 1).data().toString(), QStringLiteral("12345678909"));
    EXPECT_EQ(t1->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CPF"));
    // "Todos": every row, the agency with its digit as it stands.
    auto todos = TExportacaoCadastro::CarregaGrid(ordem, false, 1, dados);
    // Here the ticks are ignored and Bruno is included. This holds for kind 1; the CSV kind below
    // with the same false flag still takes just the two ticked rows.
    ASSERT_EQ(todos->rowCount(), 3);
    EXPECT_EQ(todos->index(0, 20).data().toString(), QStringLiteral("1234-"));
    // CSV: in the year base the grid's headings come first as a row.
    auto csvAno = TExportacaoCadastro::CarregaGrid(ordem, true, 2, dados);
    // One heading row and two ticked taxpayers, so the data start at row 1. The model's own header
    // is left empty, which keeps the headings from appearing twice. Columns keep their grid
    // numbers: 3 for the CPF, 4 for the name.
    ASSERT_EQ(csvAno->rowCount(), 3);
    EXPECT_EQ(csvAno->index(0, 3).data().toString(), QStringLiteral("CPF"));
    EXPECT_EQ(csvAno->index(1, 4).data().toString(), QStringLiteral("Ana"));
    EXPECT_TRUE(csvAno->headerData(3, Qt::Horizontal).toString().isEmpty());
    auto csvTodos = TExportacaoCadastro::CarregaGrid(ordem, false, 2, dados);
    // Without the year base the headings are in the model's header, so both rows are taxpayers.
    ASSERT_EQ(csvTodos->rowCount(), 2);
    EXPECT_EQ(csvTodos->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Celular"));
    // Short spreadsheet: CPF and name of the ticked rows.
    auto curta = TExportacaoCadastro::CarregaGrid(ordem, true, 3, dados);
    ASSERT_EQ(curta->rowCount(), 2);
    EXPECT_EQ(curta->columnCount(), 5);
    EXPECT_EQ(curta->index(1, 2).data().toString(), QStringLiteral("Carla"));
    EXPECT_EQ(curta->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Apelido"));
}

TEST_F(GradeCadastroTest, AgrupamentoPelosGruposDaListView)
{
    // The list-view groups in the register's order; a group without rows is not shown; a row
    // whose group id is none of them is grouped by its text after them.
    TModeloGradeContribuintes m;
    // Here the CPF is the caption, column 0, and the group text is the third sub-item, column 3,
    // which gives four columns. The group id travels separately from the text, so the two can
    // disagree.
    auto linha = [](const QString& cpf, qint64 grupoId, const QString& grupo) {
        TLinhaListView l;
        l.Caption = cpf;
        l.SubItens = QStringList{QString(), QString(), grupo};
        l.GrupoId = static_cast<int>(grupoId);
        return std::make_pair(l, false);
    };
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    linhas.push_back(linha(QStringLiteral("1"), 7, QStringLiteral("Zeta")));
    linhas.push_back(linha(QStringLiteral("2"), 0, QStringLiteral("Sem grupo definido")));
    linhas.push_back(linha(QStringLiteral("3"), 8, QStringLiteral("Órfão")));
    linhas.push_back(linha(QStringLiteral("4"), 7, QStringLiteral("Zeta")));
    m.Preencher(std::move(linhas), 4);
    TAgrupamentoContribuintes g;
    // The order is that of the list, not of the ids or names: 0, 9, 7. Group 9 has no rows and
    // gets no heading, and id 8 is not listed, so "Órfão" is placed after the listed groups by its
    // text.
    g.DefinirGruposListView({{0, QStringLiteral("Sem grupo definido")},
                             {9, QStringLiteral("Vazio")},
                             {7, QStringLiteral("Zeta")}});
    g.DefinirOrigem(&m, 3);
    QStringList cabecalhos;
    for (int i = 0; i < g.rowCount(); ++i)
        cabecalhos << g.index(i, 0).data().toString();
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("Sem grupo definido (1)"),
                                       QStringLiteral("Zeta (2)"), QStringLiteral("Órfão (1)")}));
    // The second Zeta row is source row 3; its caption moves from column 0 to column 1.
    EXPECT_EQ(g.index(1, 1, g.index(1, 0)).data().toString(), QStringLiteral("4"));
    // Given again, the groups are made again.
    g.DefinirGruposListView({});
    EXPECT_EQ(g.index(0, 0).data().toString(), QStringLiteral("Sem grupo definido (1)"));
    EXPECT_EQ(g.index(2, 0).data().toString(), QStringLiteral("Órfão (1)"));
}

}   // namespace
