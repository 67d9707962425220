// The data worksheet workbook, read back sheet by sheet.

#include "AmbientePreparacao.h"
#include "LeitorXlsx.h"
#include "TDialogosRoteirizados.h"

#include <preparation/TExportaPlanilhaDados.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

// Generates the data worksheet workbook of a client from a declaration written into the test
// installation, then opens the saved file and compares cells, formats, borders and sheet names.
// The workbook tests write a declaration, adjust the request built by Pedido() and pass it to
// GerarPlanilhaDados, whose result carries either the path or an error text. TLeitorXlsx then
// reads one sheet per instance from that path. The declaration has to be on disk before the call,
// because a request without one fails. The last test needs no declaration and edits the list of
// sheets directly.
const QByteArray DECLARACAO =
    "<copiaIdentificador cpf=\"111.444.777-35\" nome=\"ANA SOUZA\"/>"
    "<identificador cpf=\"111.444.777-35\" nome=\"ANA SOUZA\" exercicio=\"2025\"/>"
    "<contribuinte tipoLogradouro=\"RUA\" logradouro=\"DAS FLORES\" numero=\"10\" bairro=\"CENTRO\" "
    "cep=\"01001000\" municipio=\"7107\" uf=\"SP\" pais=\"\" ddd=\"11\" telefone=\"33334444\" "
    "dataNascimento=\"01/02/1980\" tituloEleitor=\"012345678901\" naturezaOcupacao=\"11\" "
    "ocupacaoPrincipal=\"999\" email=\"ana@exemplo.com.br\"/>"
    "<dependentes><item codigo=\"21\" cpfDependente=\"529.982.247-25\" nome=\"FILHA\" "
    "dataNascimento=\"01/02/2010\"/><item codigo=\"11\" cpfDependente=\"390.533.447-05\" "
    "nome=\"MARIDO\" dataNascimento=\"03/04/1979\"/></dependentes>"
    "<rendPJ><colecaoRendPJDependente><item NIFontePagadora=\"44.555.666/0001-99\" "
    "cpfDependente=\"529.982.247-25\" nomeDependente=\"FILHA\" nomeFontePagadora=\"B SERVICOS\" "
    "rendRecebidoPJ=\"5.000,00\"/></colecaoRendPJDependente></rendPJ>"
    "<bens><item codigo=\"11\" grupo=\"01\" discriminacao=\"APARTAMENTO\" registroBem=\"0012345\" "
    "nomePais=\"BRASIL\" pais=\"105\" valorExercicioAnterior=\"200.000,00\" "
    "valorExercicioAtual=\"210.000,50\"/><item codigo=\"01\" grupo=\"02\" "
    "discriminacao=\"CARRO\" registroBem=\"00998877665\" valorExercicioAtual=\"50.000,00\"/>"
    "<item codigo=\"02\" grupo=\"02\" discriminacao=\"MOTO\" registroBem=\"111\"/></bens>"
    "<pagamentos><item codigo=\"01\" tipo=\"D\" dependenteOuAlimentando=\"FILHA\" "
    "nomeBeneficiario=\"ESCOLA\" niBeneficiario=\"33.000.167/0001-01\" valorPago=\"5.000,00\" "
    "parcelaNaoDedutivel=\"0,00\"/></pagamentos>";

// The registry name inserted here, ANA MARIA DE SOUZA, differs on purpose from the ANA SOUZA of
// the declaration and the request, so a cell shows which source filled it.
class PlanilhaDadosTest : public AmbientePreparacao
{
protected:
    // The base set-up has to run first, because the insertion needs its database. The scripted
    // dialogs are one shared instance, so they are cleared or an earlier test's opened files would
    // still be listed.
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        InserirContribuinte(CPF_A, QStringLiteral("ANA MARIA DE SOUZA"));
        TDialogosRoteirizados::Padrao().Limpar();
    }

    // Returns a new request by value on every call, so a test can change its own copy without
    // affecting a later call. Abrir is left alone here, and the test that wants the workbook
    // opened sets it.
    TPedidoPlanilhaDados Pedido() const
    {
        TPedidoPlanilhaDados p;
        p.Cpf = CPF_A;
        p.Nome = QStringLiteral("ANA SOUZA");
        p.ExercicioArquivo = QStringLiteral("2025");
        p.ExercicioCabecalho = QStringLiteral("2025");
        p.AnoBaseCabecalho = QStringLiteral("2024");
        p.Outras.Quotas = 3;
        // The amount is given with a decimal point, unlike the declaration's "5.000,00" style, and
        // comes back from cell O8 as the number 1234.5.
        p.Outras.ValorPago = Valor::Fixo("1234.5");
        p.Outras.Observacao = QStringLiteral("Trazer recibos");
        return p;
    }
};

TEST_F(PlanilhaDadosTest, AbasCabecalhosEDados)
{
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A, DECLARACAO);
    const Resultado<QString> r = GerarPlanilhaDados(ex, Pedido());
    // A fatal check, since the readers below have no workbook to open when the generation failed.
    // The error text goes into the failure message.
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().endsWith(QStringLiteral("/XLS/PD11144477735.xlsx")));

    // Without a sheet name the reader gives the first sheet, Contribuinte. The other sheets are
    // opened by name further down.
    const TLeitorXlsx contribuinte(r.Valor());
    ASSERT_TRUE(contribuinte.Ok()) << contribuinte.Erro().toStdString();
    EXPECT_EQ(contribuinte.Planilhas(),
              QStringList({QStringLiteral("Contribuinte"), QStringLiteral("Endereço"),
                           QStringLiteral("Cônjuge"), QStringLiteral("Dependentes"),
                           QStringLiteral("Alimentados"), QStringLiteral("Rendimentos PJ"),
                           QStringLiteral("Bens"), QStringLiteral("Pagamentos Efetuados"),
                           QStringLiteral("Doações"), QStringLiteral("Dívidas e Ônus")}));
    EXPECT_EQ(contribuinte.AbaAtiva(), 0);
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("B2")).valor,
              QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO"));
    EXPECT_TRUE(contribuinte.Mesclas().contains(QStringLiteral("B2:Q2")));
    // Two opposite corners and one inner cell of the heading block B2:Q4 stand for the whole
    // block, which should share one fill and font.
    for (const char* ref : {"B2", "Q4", "H3"}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(contribuinte.Celula(QString::fromLatin1(ref)).preenchimento,
                  QStringLiteral("C0C0C0"));
        EXPECT_TRUE(contribuinte.Celula(QString::fromLatin1(ref)).negrito);
        EXPECT_EQ(contribuinte.Celula(QString::fromLatin1(ref)).fonte, QStringLiteral("Tahoma"));
    }
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("Q3")).valor,
              QStringLiteral("EXERCÍCIO 2025 - ANO BASE 2024"));
    // The heading shows the bare digits of the CPF, while the cells copied from the declaration,
    // such as B7 of Cônjuge, keep its punctuation.
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("Q4")).valor, QStringLiteral("CPF: 11144477735"));
    // Frames: medium on the block's edges, thin inside the data row.
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("B2")).bordaTopo, QStringLiteral("medium"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("B3")).bordaEsquerda, QStringLiteral("medium"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("Q4")).bordaBase, QStringLiteral("medium"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("D8")).bordaEsquerda, QStringLiteral("thin"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("D8")).bordaBase, QStringLiteral("medium"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("C7")).preenchimento, QStringLiteral("C0DCC0"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("B8")).valor, QStringLiteral("IRPF2025"));
    // The name comes from the registry row and not from the declaration, which says ANA SOUZA.
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("D8")).valor,
              QStringLiteral("ANA MARIA DE SOUZA"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("E8")).formato, QStringLiteral("dd/mm/yyyy"));
    // A cell without a type attribute is numeric in the workbook format. The date is therefore a
    // serial number, and the dd/mm/yyyy format of the line above is what makes it readable.
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("E8")).tipo, QString());   // a date number
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("K8")).valor, QStringLiteral("012345678901"));
    // Type "s" is a shared string. Stored as a number, 012345678901 would lose its leading zero.
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("K8")).tipo, QStringLiteral("s"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("O8")).valor, QStringLiteral("1234.5"));
    // The stored value stays 1234.5 and the format adds the thousands separator and the second
    // decimal on display.
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("O8")).formato, QStringLiteral("#,##0.00"));
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("P8")).valor, QStringLiteral("3"));
    // 0.7109375 is 91/128, which a double holds exactly, so the sum can be compared without a
    // wider tolerance.
    EXPECT_DOUBLE_EQ(contribuinte.Largura(QStringLiteral("D")), 39 + 0.7109375);

    const TLeitorXlsx endereco(r.Valor(), QStringLiteral("Endereço"));
    ASSERT_TRUE(endereco.Ok());
    // The declaration has an empty pais, which counts as abroad. The next test gives 105 and gets
    // BRASIL.
    EXPECT_EQ(endereco.Celula(QStringLiteral("B7")).valor, QStringLiteral("EXTERIOR"));
    EXPECT_EQ(endereco.Celula(QStringLiteral("D7")).valor, QStringLiteral("DAS FLORES"));

    const TLeitorXlsx conjuge(r.Valor(), QStringLiteral("Cônjuge"));
    // The spouse is taken from the dependants: the item with codigo 11 is picked although it comes
    // second in the declaration.
    EXPECT_EQ(conjuge.Celula(QStringLiteral("B7")).valor, QStringLiteral("390.533.447-05"));
    EXPECT_EQ(conjuge.Celula(QStringLiteral("C7")).valor, QStringLiteral("MARIDO"));
    EXPECT_EQ(conjuge.Celula(QStringLiteral("D7")).valor, QStringLiteral("SIM"));

    const TLeitorXlsx dependentes(r.Valor(), QStringLiteral("Dependentes"));
    // The code is followed by the separator even when no description comes after it.
    EXPECT_EQ(dependentes.Celula(QStringLiteral("C7")).valor, QStringLiteral("21 - "));
    EXPECT_EQ(dependentes.Celula(QStringLiteral("G6")).valor, QStringLiteral("IRPF 2025"));
    // Two dependants fill rows 7 and 8, so the closing medium border belongs to row 8.
    EXPECT_EQ(dependentes.Celula(QStringLiteral("G8")).bordaBase, QStringLiteral("medium"));

    const TLeitorXlsx fontes(r.Valor(), QStringLiteral("Rendimentos PJ"));
    EXPECT_EQ(fontes.Celula(QStringLiteral("B5")).valor, QStringLiteral("Fontes Pagadoras"));
    // This income was received by a dependant, so the row carries the daughter's CPF and not the
    // taxpayer's.
    EXPECT_EQ(fontes.Celula(QStringLiteral("C7")).valor, QStringLiteral("529.982.247-25"));
    // The text "5.000,00" is converted to a number: the point separates thousands and the comma
    // decimals.
    EXPECT_EQ(fontes.Celula(QStringLiteral("G7")).valor, QStringLiteral("5000"));

    const TLeitorXlsx bens(r.Valor(), QStringLiteral("Bens"));
    // The first value column is dated one year before the base year: 2024 gives 31/12/2023.
    EXPECT_EQ(bens.Celula(QStringLiteral("F6")).valor,
              QStringLiteral("Situação em 31/12/2023(R$)"));
    EXPECT_EQ(bens.Celula(QStringLiteral("G7")).valor, QStringLiteral("210000.5"));
    // Registration numbers are kept as text for their leading zeros, and their column depends on
    // the kind of asset. The flat's goes to J in row 7 and the car's to AB in row 8.
    EXPECT_EQ(bens.Celula(QStringLiteral("J7")).valor, QStringLiteral("0012345"));
    EXPECT_EQ(bens.Celula(QStringLiteral("J7")).tipo, QStringLiteral("s"));
    EXPECT_EQ(bens.Celula(QStringLiteral("AB8")).valor, QStringLiteral("00998877665"));
    // The motorcycle, grupo 02 with codigo 02, does have a registration, "111", but it must not
    // appear in the column that holds the car's.
    EXPECT_EQ(bens.Celula(QStringLiteral("AB9")).valor, QString());
    // This sheet is wider than Contribuinte, so the same heading text ends at column Z instead of
    // Q.
    EXPECT_EQ(bens.Celula(QStringLiteral("Z3")).valor,
              QStringLiteral("EXERCÍCIO 2025 - ANO BASE 2024"));

    const TLeitorXlsx pagamentos(r.Valor(), QStringLiteral("Pagamentos Efetuados"));
    // The tipo letter D is written out as a word, and the next column names the dependant.
    EXPECT_EQ(pagamentos.Celula(QStringLiteral("E7")).valor, QStringLiteral("DEPENDENTE"));
    EXPECT_EQ(pagamentos.Celula(QStringLiteral("F7")).valor, QStringLiteral("FILHA"));

    // The request did not ask for the workbook to be opened, so nothing may have reached the
    // dialog service.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Abertos().isEmpty());
}

// A declaration with one asset and no dependants, sources or payments shows what the empty sheets
// look like and how the years and values move for the next exercise.
TEST_F(PlanilhaDadosTest, SemItensModoPreparacaoEProximoExercicio)
{
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<copiaIdentificador cpf=\"111.444.777-35\"/>"
                       "<contribuinte pais=\"105\"/>"
                       "<bens><item codigo=\"11\" valorExercicioAnterior=\"1,00\" "
                       "valorExercicioAtual=\"2,00\"/></bens>");
    // The exercise given is in preparation mode; the process-wide model is not.
    TPedidoPlanilhaDados pedido = Pedido();
    // The request still says 2025 and 2024. This flag alone makes the heading read 2026 and 2025.
    pedido.ProximoExercicio = true;
    const Resultado<QString> r = GerarPlanilhaDados(ex.ComPreparacao(true), pedido);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();

    const TLeitorXlsx contribuinte(r.Valor());
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("Q3")).valor,
              QStringLiteral("EXERCÍCIO 2026 - ANO BASE 2025"));
    const TLeitorXlsx endereco(r.Valor(), QStringLiteral("Endereço"));
    EXPECT_EQ(endereco.Celula(QStringLiteral("B7")).valor, QStringLiteral("BRASIL"));
    const TLeitorXlsx conjuge(r.Valor(), QStringLiteral("Cônjuge"));
    EXPECT_EQ(conjuge.Celula(QStringLiteral("B7")).valor, QString());
    // With no spouse the row has no values but still gets its frame.
    EXPECT_EQ(conjuge.Celula(QStringLiteral("B7")).bordaTopo, QStringLiteral("medium"));
    // No dependants: the closing frame goes around B7:G6, rows 6 and 7.
    const TLeitorXlsx dependentes(r.Valor(), QStringLiteral("Dependentes"));
    // Existe tells an absent cell from a blank one. Comparing the value would not do, because a
    // framed empty cell also reads as an empty string.
    EXPECT_FALSE(dependentes.Existe(QStringLiteral("B8")));
    EXPECT_EQ(dependentes.Celula(QStringLiteral("B6")).bordaTopo, QStringLiteral("medium"));
    EXPECT_EQ(dependentes.Celula(QStringLiteral("B7")).bordaBase, QStringLiteral("medium"));
    // Next exercise: the current value moves to the first column and the second is left blank.
    const TLeitorXlsx bens(r.Valor(), QStringLiteral("Bens"));
    EXPECT_EQ(bens.Celula(QStringLiteral("F6")).valor,
              QStringLiteral("Situação em 31/12/2024(R$)"));
    // With 1,00 as the previous value and 2,00 as the current one, F receives 2 and the 1,00 is
    // dropped.
    EXPECT_EQ(bens.Celula(QStringLiteral("F7")).valor, QStringLiteral("2"));
    EXPECT_EQ(bens.Celula(QStringLiteral("G7")).valor, QString());
}

TEST_F(PlanilhaDadosTest, ArquivoAntigoPresoEAbertura)
{
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A, DECLARACAO);
    // An old "file" that cannot be deleted (a folder with something inside).
    const QString pasta = ex.PastaXLS(CPF_A).Valor();
    // This has to be the exact path the generator writes to, the same name the first test checks,
    // or the obstacle would not be in its way.
    const QString alvo = pasta + QStringLiteral("/PD11144477735.xlsx");
    // CriarArquivo takes a path relative to the test root, so the absolute target is converted
    // first. Creating "dentro" beneath it turns the target itself into a folder.
    raiz.CriarArquivo(QDir(raiz.Caminho()).relativeFilePath(alvo) + QStringLiteral("/dentro"),
                      "x");
    const Resultado<QString> preso = GerarPlanilhaDados(ex, Pedido());
    ASSERT_FALSE(preso.Ok());
    EXPECT_TRUE(preso.Erro().contains(QStringLiteral("não pôde ser excluído")));
    // The refusal must leave the old content as it was.
    EXPECT_TRUE(QFile::exists(alvo + QStringLiteral("/dentro")));
    // With the obstacle gone, the same target can be generated by the next call.
    QDir(alvo).removeRecursively();

    TPedidoPlanilhaDados pedido = Pedido();
    pedido.Abrir = true;
    const Resultado<QString> r = GerarPlanilhaDados(ex, pedido);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // With Abrir set, the path handed over for opening is the one the call returns, and it is
    // handed over once.
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Abertos(), QStringList{r.Valor()});

    // No declaration.
    pedido.Cpf = CPF_C;
    // A client with no declaration on disk yields an error result instead of an empty workbook.
    EXPECT_FALSE(GerarPlanilhaDados(ex, pedido).Ok());
}

// Uses the class without the fixture, because adding and removing sheets needs neither a database
// nor a declaration.
TEST(ExportaPlanilhaTest, OperacoesDaPlanilha)
{
    TExportaPlanilhaDados p{TExercicio(2025)};
    p.AdicionaPlanilha(QStringLiteral("Um"), true);
    p.AdicionaPlanilha(QStringLiteral("Dois"), false);
    EXPECT_EQ(p.QuantidadePlanilhas(), 2);
    // A number beyond the last sheet is ignored, so a caller may remove sheets without counting
    // them first.
    p.RemovePlanilha(11);   // none such
    EXPECT_EQ(p.QuantidadePlanilhas(), 2);
    // Two still names a sheet when there are two of them, so the numbering starts at one and not
    // at zero.
    p.RemovePlanilha(2);
    EXPECT_EQ(p.QuantidadePlanilhas(), 1);
}

}   // namespace
