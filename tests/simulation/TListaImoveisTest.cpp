// The property register in the yearly database, and the asset and simulated-property lists.
#include "../registry/BaseRegistro.h"

#include <simulation/doacoes/TListaDoacao.h>
#include <simulation/imoveis/TListaImoveis.h>

#include <pugixml.hpp>

using namespace simulacao;

namespace {

// The taxpayer that SetUp registers. Tests of an unregistered taxpayer pass a different number.
const QString CPF = QStringLiteral("52998224725");

// Builds a declared asset from its code, its values in the current and the previous year, in that
// order, and its description. The two values matter separately: a current value of zero keeps an
// asset out of the import.
TItemBem Bem(const char* codigo, const char* atual, const char* anterior, const QString& texto)
{
    TItemBem b;
    b.Codigo = QString::fromLatin1(codigo);
    b.ValorExercicioAtual = QString::fromLatin1(atual);
    b.ValorExercicioAnterior = QString::fromLatin1(anterior);
    b.Discriminacao = texto;
    b.Uf = QStringLiteral("SP");
    return b;
}

// Gives each test an upgraded yearly database with one registered taxpayer and no properties.
// Tests add rows directly or through the list, then compare the list in memory with what the table
// holds.
class TListaImoveisTest : public BaseRegistro
{
protected:
    // The exercise of the base's yearly database.
    TExercicio exercicio{2025, &tdm};

    // The base must be set up first, because the upgrades and the seeding work on the database it
    // opens. A failed ASSERT here ends SetUp and keeps the test body from running on a half-built
    // structure.
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // The yearly database as the program's start leaves it: every upgrade applied.
        ASSERT_TRUE(AtualizaEstrutura(tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm).Ok());
        id = Semear(CPF);
    }

    // Opens the list with import of the given assets and hands over its ownership. A failure is
    // recorded with its message and gives a null pointer, so callers assert the pointer before
    // using it.
    std::unique_ptr<TListaImoveis> Criar(const TListaBens& bens)
    {
        auto r = TListaImoveis::Criar(exercicio, CPF, bens);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        return r.Ok() ? std::move(r.Valor()) : nullptr;
    }

    // The condition "1" holds for every row, so this counts the whole table, whoever the taxpayer
    // is.
    int Linhas() { return Contar(EConexao::cn, QStringLiteral("Imovel"), QStringLiteral("1")); }

    // Key of the seeded taxpayer, which rows inserted by hand need as ContribuinteId to show up in
    // the list.
    qint64 id = 0;
};

}   // namespace

// Of three assets only the first is imported. The second repeats its code 11 and previous value of
// 250.000,00, although the current value differs, and the third is worth zero in the current year.
TEST_F(TListaImoveisTest, ImportaOsImoveisDaDeclaracaoUmaVez)
{
    const QString longo = QStringLiteral("Apartamento na Rua das Flores, 100, ap. 12, São Paulo, "
                                         "matrícula 12345 do 4º cartório");
    TListaBens bens;
    bens.Add() = Bem("11", "250.000,00", "250.000,00", longo);
    bens.Add() = Bem("11", "300.000,00", "250.000,00", QStringLiteral("Repetido"));
    bens.Add() = Bem("13", "0,00", "10,00", QStringLiteral("Terreno vendido"));
    auto l = Criar(bens);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->Count(), 1);
    EXPECT_EQ(Linhas(), 1);
    // The assets carry no acquisition date: none is stored (today would be a wrong one).
    EXPECT_EQ(
        Um(EConexao::cn, QStringLiteral("SELECT TipoBemId || '|' || ContribuinteId || "
                                        "'|' || ImportadoBensDeclaracao || '|' || "
                                        "ContribuintePossuiOutroImovel || '|' || "
                                        "COALESCE(DataAquisicaoImovel, 'nula') FROM Imovel")),
        QStringLiteral("11|%1|1|0|nula").arg(id));
    // The short description is cut to 60 characters; the full text goes to DescricaoLonga, so
    // nothing is lost.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Discriminacao FROM Imovel")),
              longo.left(60));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT DescricaoLonga FROM Imovel")), longo);

    // Consultar takes no assets and only reads what is stored, which makes it an independent check
    // of the import.
    auto lido = TListaImoveis::Consultar(exercicio, CPF);
    ASSERT_TRUE(lido.Ok());
    const TImovel& i = lido.Valor()->Item(0);
    EXPECT_EQ(i.TipoDoImovel, QStringLiteral("11"));
    // The table keeps these answers as 0 and 1, and reading turns them into "N" and "S".
    EXPECT_EQ(i.ContribuintePossuiOutroImovel, QStringLiteral("N"));
    EXPECT_EQ(i.ImportadoBensDeclaracao, QStringLiteral("S"));
    EXPECT_EQ(i.ValorAquisicaoImovel, Valor::Fixo("250000"));
    EXPECT_EQ(i.DataAquisicaoImovel, QDate(1899, 12, 30));   // the zero date: shown empty
    // The search key joins the type 11 and the value 250000 without punctuation or cents; blanks
    // around it are ignored.
    EXPECT_TRUE(lido.Valor()->PesquisarImovel(QStringLiteral(" 11250000 ")));

    // A second construction imports nothing and writes nothing, even when updates fail.
    Executar(EConexao::cn, QStringLiteral("CREATE TRIGGER sem_update BEFORE UPDATE ON Imovel "
                                          "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    // A new asset that would qualify for import shows that the first import is final: the count
    // stays at one. The trigger aborts any UPDATE, so a list that opens without error has issued
    // none.
    bens.Add() = Bem("12", "90.000,00", "0,00", QStringLiteral("Casa nova"));
    auto outra = Criar(bens);
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->Count(), 1);
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(TListaImoveisTest, ContribuinteNaoCadastradoNaoGrava)
{
    TListaBens bens;
    bens.Add() = Bem("11", "250.000,00", "0,00", QStringLiteral("Apto"));
    // Importing needs the taxpayer's key, so opening with assets fails before any row is written.
    auto r = TListaImoveis::Criar(exercicio, QStringLiteral("11144477735"), bens);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), TListaImoveis::NAO_CADASTRADO);
    EXPECT_EQ(Linhas(), 0);

    // Reading for an unregistered taxpayer is not an error; it gives an empty list that accepts
    // insertions in memory. The missing registration is reported only when Salvar needs the key.
    auto vazio = TListaImoveis::Consultar(exercicio, QStringLiteral("11144477735"));
    ASSERT_TRUE(vazio.Ok());
    vazio.Valor()->Inserir(QStringLiteral("12"), QStringLiteral("Casa"), QDate(2020, 1, 1),
                           Valor::Fixo("1000"), QString());
    const ResultadoSimples s = vazio.Valor()->Salvar();
    EXPECT_EQ(s.Erro(), TListaImoveis::NAO_CADASTRADO);
    EXPECT_EQ(Linhas(), 0);
}

// Covers an insert, an update and a refused insert in one Salvar, then the retry. A failure must
// leave the table as it was and the list with its pending edits, so that saving again completes
// the work.
TEST_F(TListaImoveisTest, IdsProvisoriosESalvarTudoOuNada)
{
    Inserir(EConexao::cn, QStringLiteral("Imovel"),
            {{QStringLiteral("ContribuinteId"), id}, {QStringLiteral("TipoBemId"), 11}});
    Inserir(EConexao::cn, QStringLiteral("Imovel"),
            {{QStringLiteral("ContribuinteId"), id}, {QStringLiteral("TipoBemId"), 12}});
    auto l = Criar(TListaBens());
    ASSERT_TRUE(l);
    ASSERT_EQ(l->Count(), 2);
    TImovel& novo = l->Inserir(QStringLiteral("13"), QStringLiteral("Terreno"), QDate(2020, 5, 1),
                               Valor::Fixo("1000"), QString());
    // The stored rows have ids 1 and 2, so a new property gets the next number, 3, before it
    // exists in the table.
    EXPECT_EQ(novo.ID, 3);
    l->Inserir(QStringLiteral("12"), QStringLiteral("falha"), QDate(2020, 5, 1),
               Valor::Fixo("2000"), QString());
    l->Alterar(0, QStringLiteral("11"), QStringLiteral("Apto alterado"), QDate(2001, 1, 1),
               Valor::Fixo("5"));
    // The trigger refuses only the second new property. The changed row and the first new one are
    // valid by themselves, so they show whether the save is undone as a whole.
    Executar(EConexao::cn, QStringLiteral("CREATE TRIGGER sem_falha BEFORE INSERT ON Imovel "
                                          "WHEN NEW.Discriminacao = 'falha' "
                                          "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    const ResultadoSimples r = l->Salvar();
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("recusado"))) << r.Erro().toStdString();
    EXPECT_EQ(Linhas(), 2);
    // Both original rows were inserted without a description. Finding it still null shows that the
    // update of the first row was rolled back along with the inserts.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT COUNT(*) FROM Imovel WHERE "
                                              "Discriminacao IS NULL")),
              QStringLiteral("2"));
    // The provisional ids also survive the failure; an id changed halfway would no longer fit the
    // unsaved rows.
    EXPECT_EQ(l->Item(2).ID, 3);
    EXPECT_EQ(l->Item(3).ID, 4);

    Executar(EConexao::cn, QStringLiteral("DROP TRIGGER sem_falha"));
    // No edit is repeated before this call: the list itself still knows what has to be inserted
    // and updated.
    ASSERT_TRUE(l->Salvar().Ok());
    EXPECT_EQ(Linhas(), 4);
    EXPECT_EQ(l->Item(3).ID, 4);
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Discriminacao FROM Imovel WHERE "
                                              "ImovelId = 1")),
              QStringLiteral("Apto alterado"));
    // Saving again updates the same rows.
    l->ParaAlterar(3).Discriminacao = QStringLiteral("Casa");
    ASSERT_TRUE(l->Salvar().Ok());
    EXPECT_EQ(Linhas(), 4);
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Discriminacao FROM Imovel WHERE "
                                              "ImovelId = 4")),
              QStringLiteral("Casa"));

    Executar(EConexao::cn, QStringLiteral("CREATE TRIGGER sem_delete BEFORE DELETE ON Imovel "
                                          "BEGIN SELECT RAISE(ABORT, 'preso'); END"));
    // The row goes first and the item only after it succeeds. If the item were dropped although
    // the table refused, the list would hide a property that is still stored.
    EXPECT_FALSE(l->Delete(0).Ok());
    EXPECT_EQ(l->Count(), 4);
    Executar(EConexao::cn, QStringLiteral("DROP TRIGGER sem_delete"));
    EXPECT_TRUE(l->Delete(0).Ok());
    EXPECT_EQ(l->Count(), 3);
    EXPECT_EQ(Linhas(), 3);
}

// The four auxiliary columns hold M1, FR1, M2 and FR2, in that order. Factors inserted as
// floating-point numbers must come back as exact units, and 8.2, which has no exact binary form,
// as exactly 8,20.
TEST_F(TListaImoveisTest, LinhaMigradaLeFatoresEMeses)
{
    Inserir(EConexao::cn, QStringLiteral("Imovel"),
            {{QStringLiteral("ContribuinteId"), id},
             {QStringLiteral("TipoBemId"), 1},
             {QStringLiteral("ValorAuxiliar1"), 69},
             {QStringLiteral("ValorAuxiliar2"), 0.66181915},
             {QStringLiteral("ValorAuxiliar3"), 223},
             {QStringLiteral("ValorAuxiliar4"), 0.45880165},
             {QStringLiteral("ValorAquisicaoImovel"), 8.2},
             {QStringLiteral("DataAquisicaoImovel"), QStringLiteral("2010-03-15")}});
    auto l = TListaImoveis::Consultar(exercicio, CPF);
    ASSERT_TRUE(l.Ok()) << l.Erro().toStdString();
    const TImovel& i = l.Valor()->Item(0);
    // The numeric type 1 is read as the two-digit code "01", the form the grid's description
    // starts with.
    EXPECT_EQ(i.TipoDoImovel, QStringLiteral("01"));
    EXPECT_EQ(i.M1, 69);
    EXPECT_EQ(i.FR1, TFator::DeUnidades(66181915));
    EXPECT_EQ(i.M2, 223);
    EXPECT_EQ(i.FR2, TFator::DeUnidades(45880165));
    EXPECT_EQ(i.ValorAquisicaoImovel, Valor::Fixo("8.2"));
    EXPECT_EQ(i.DataAquisicaoImovel, QDate(2010, 3, 15));
    // A missing sale date reads as the zero date, 30 December 1899, not as an invalid one.
    EXPECT_EQ(i.DataAlienacaoImovel, QDate(1899, 12, 30));
    auto grade = l.Valor()->ModeloGrade(TListaImoveisSimulados(), TListaDoacao());
    EXPECT_EQ(grade->Texto(0, 2), QStringLiteral("01-Prédio residencial."));
    EXPECT_EQ(grade->Texto(0, 4), QStringLiteral("           8,20"));
}

// Two lists hold the same row: one edits its identification, the other saves a simulation
// afterwards. Undoing the edit in the first must bring back the imported description without
// overwriting the newer results with its own old copy.
TEST_F(TListaImoveisTest, ResultadoGravadoPorOutroObjetoSobreviveAoDesfazer)
{
    TListaBens bens;
    bens.Add() = Bem("11", "250.000,00", "0,00", QStringLiteral("Apartamento completo"));
    auto editor = Criar(bens);
    ASSERT_TRUE(editor);
    editor->Alterar(0, QStringLiteral("11"), QStringLiteral("Apto"), QDate(2000, 3, 15),
                    Valor::Fixo("200000"));
    ASSERT_TRUE(editor->Salvar().Ok());

    auto outro = TListaImoveis::Consultar(exercicio, CPF);
    ASSERT_TRUE(outro.Ok());
    TImovel& i = outro.Valor()->ParaAlterar(0);
    i.DataAlienacaoImovel = QDate(2024, 6, 10);
    i.ValorAlienacaoImovel = Valor::Fixo("500000");
    i.CustoAquisicao = Valor::Fixo("200000");
    i.ContribuintePossuiOutroImovel = QStringLiteral("S");
    // The list runs the simulation on its item in memory; the results reach the table only with
    // the Salvar that follows.
    outro.Valor()->Simular(0);
    ASSERT_TRUE(outro.Valor()->Salvar().Ok());

    ASSERT_TRUE(editor->DesfazerIdentificacaoImovel().Ok());
    EXPECT_EQ(editor->Item(0).Discriminacao, QStringLiteral("Apartamento completo"));
    // No Salvar comes between the undo and this query, so the undo itself has to write to the
    // table.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Discriminacao FROM Imovel")),
              QStringLiteral("Apartamento completo"));
    EXPECT_EQ(editor->Item(0).ValorImpostoPagar, outro.Valor()->Item(0).ValorImpostoPagar);
    // Without this check the comparison above would also pass if both taxes were zero.
    EXPECT_FALSE(editor->Item(0).ValorImpostoPagar.EhZero());
}

// The three rows differ in what counts for the year: an imported property with a sale, one that
// was not imported, and an imported one without a sale.
TEST_F(TListaImoveisTest, ImoveisSimuladosComprasEVendas)
{
    Inserir(EConexao::cn, QStringLiteral("Imovel"),
            {{QStringLiteral("ContribuinteId"), id},
             {QStringLiteral("TipoBemId"), 11},
             {QStringLiteral("ImportadoBensDeclaracao"), 1},
             {QStringLiteral("ValorAquisicaoImovel"), 100000},
             {QStringLiteral("ValorAlienacaoImovel"), 150000}});
    Inserir(EConexao::cn, QStringLiteral("Imovel"),
            {{QStringLiteral("ContribuinteId"), id},
             {QStringLiteral("TipoBemId"), 12},
             {QStringLiteral("ValorAquisicaoImovel"), 70000}});
    Inserir(EConexao::cn, QStringLiteral("Imovel"),
            {{QStringLiteral("ContribuinteId"), id},
             {QStringLiteral("TipoBemId"), 13},
             {QStringLiteral("ImportadoBensDeclaracao"), 1},
             {QStringLiteral("ValorAquisicaoImovel"), 5000}});
    auto l = TListaImoveis::Consultar(exercicio, CPF);
    ASSERT_TRUE(l.Ok());
    TListaImoveisSimulados simulados;
    l.Valor()->GerarRegistroNaAnaliseCaixa(0, simulados);
    // The second call for the same property must not add another record, or its sale would count
    // twice.
    l.Valor()->GerarRegistroNaAnaliseCaixa(0, simulados);
    ASSERT_EQ(simulados.Count(), 1);
    EXPECT_EQ(simulados.Item(0).OrigemDoRegistro, QStringLiteral("Declaração"));
    // Id 99 matches no property in the register, so its sale of 1 must stay out of the totals.
    TImovelSimulado& orfao = simulados.Add();
    orfao.Imovel.ID = 99;
    orfao.Imovel.ValorAlienacaoImovel = Valor::Fixo("1");

    // Sales are the 150.000 of the first property. Purchases are 100.000 + 70.000 = 170.000; the
    // 5.000 of the third, imported and not simulated, is left out. The call also marks simulated
    // records whose property is gone, so it must run before the marks are checked.
    const TComprasVendasImoveis cv = simulados.ComprasVendasDoAno(*l.Valor());
    EXPECT_EQ(cv.Vendas, Valor::Fixo("150000"));
    EXPECT_EQ(cv.Compras, Valor::Fixo("170000"));
    EXPECT_EQ(simulados.Item(1).ExcluidoTabelaImoveis, QStringLiteral("S"));
    EXPECT_NE(simulados.Item(0).ExcluidoTabelaImoveis, QStringLiteral("S"));

    auto grade = l.Valor()->ModeloGrade(simulados, TListaDoacao());
    EXPECT_EQ(grade->Texto(0, 7), QStringLiteral("Sim-Venda"));
    EXPECT_EQ(grade->Texto(1, 7), QStringLiteral("Não"));
    l.Valor()->ApagarRegistroNaAnaliseCaixa(0, simulados);
    // Removal goes by property, so the record that remains is the orphan.
    EXPECT_EQ(simulados.Count(), 1);
}

TEST(ListasDeBens, IdaEVolta)
{
    TListaBens bens;
    bens.TotalExercicioAtual = QStringLiteral("1.000,00");
    TItemBem& b = bens.Add();
    b.Codigo = QStringLiteral("11");
    // Quotes, ampersand and angle brackets must be escaped on writing, or the load below fails.
    b.Discriminacao = QStringLiteral("Casa \"da praia\" & <fundos>");
    b.IDTabelaImovel = 7;
    b.OrigemDoRegistro = QStringLiteral("S");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(bens.RetornarXml().toUtf8().constData()));
    TListaBens lida;
    lida.CarregarDados(doc.first_child());
    ASSERT_EQ(lida.Count(), 1);
    EXPECT_EQ(lida.Item(0).Discriminacao, b.Discriminacao);
    EXPECT_EQ(lida.Item(0).IDTabelaImovel, 7);
    EXPECT_EQ(lida.Item(0).OrigemDoRegistro, QStringLiteral("S"));
    EXPECT_EQ(lida.TotalExercicioAtual, QStringLiteral("1.000,00"));
    // Comparing the whole text also covers the fields that are not checked one by one.
    EXPECT_EQ(lida.RetornarXml(), bens.RetornarXml());

    pugi::xml_document ruim;
    // Neither an unreadable number nor a missing attribute stops the load: the id becomes 0, the
    // origin "D" and the amount "0,00".
    ASSERT_TRUE(ruim.load_string("<bens><item idTabelaImovel=\"abc\"/></bens>"));
    TListaBens padrao;
    padrao.CarregarDados(ruim.first_child());
    EXPECT_EQ(padrao.Item(0).IDTabelaImovel, 0);
    EXPECT_EQ(padrao.Item(0).OrigemDoRegistro, QStringLiteral("D"));
    EXPECT_EQ(padrao.Item(0).ValorExercicioAtual, QStringLiteral("0,00"));
}

TEST(ListasDeBens, ImoveisSimuladosIdaEVolta)
{
    TImovel i;
    i.ID = 3;
    i.Discriminacao = QStringLiteral("Sala \"&<\" comercial");
    i.DataAquisicaoImovel = QDate(2000, 3, 15);
    i.DataAlienacaoImovel = QDate(2024, 6, 10);
    i.ValorAlienacaoImovel = Valor::Fixo("500000");
    i.CustoCorretagem = Valor::Fixo("20000");
    i.CustoAquisicao = Valor::Fixo("200000");
    i.ContribuintePossuiOutroImovel = QStringLiteral("S");
    // Simulated first, so that the factors and results stored below are real figures and not
    // defaults.
    i.Simular();
    TListaImoveisSimulados s;
    s.Add().Imovel = i;
    s.Item(0).OrigemDoRegistro = QStringLiteral("Digitado");
    const QString xml = s.RetornarXml();
    EXPECT_NE(xml.indexOf(QStringLiteral("fR1=\"0,66181915\"")), -1);
    // Result 3 is written with its third decimal. Cutting it to the cent would give 185309,36, and
    // the list read back would no longer match.
    EXPECT_NE(xml.indexOf(QStringLiteral("ganhoCapital_Resultado3=\"185309,362\"")), -1);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.toUtf8().constData()));
    TListaImoveisSimulados lida;
    lida.CarregarDados(doc.first_child());
    ASSERT_EQ(lida.Count(), 1);
    const TImovel& r = lida.Item(0).Imovel;
    EXPECT_EQ(r.Discriminacao, i.Discriminacao);
    EXPECT_EQ(r.FR1, i.FR1);
    EXPECT_EQ(r.FR2, i.FR2);
    EXPECT_EQ(r.M2, 223);
    EXPECT_EQ(r.GanhoCapital_Resultado3, i.GanhoCapital_Resultado3);
    EXPECT_EQ(r.RendSujeitosTribExcl, i.RendSujeitosTribExcl);
    EXPECT_EQ(r.DataAlienacaoImovel, QDate(2024, 6, 10));
    EXPECT_EQ(lida.RetornarXml(), xml);

    pugi::xml_document semId;
    // With no id and an unreadable date the item is still loaded, with defaults for the rest.
    ASSERT_TRUE(semId.load_string("<imoveis><item dataAlienacaoImovel=\"x\"/></imoveis>"));
    TListaImoveisSimulados padrao;
    padrao.CarregarDados(semId.first_child());
    EXPECT_EQ(padrao.Item(0).Imovel.ID, 0);
    EXPECT_EQ(padrao.Item(0).ExcluidoTabelaImoveis, QStringLiteral("N"));
    EXPECT_EQ(padrao.Item(0).OrigemDoRegistro, QStringLiteral("Digitado"));
    // The missing answer becomes a blank, not "N", because two "N" answers would exempt a sale of
    // up to 440.000,00.
    EXPECT_EQ(padrao.Item(0).Imovel.ContribuintePossuiOutroImovel, QStringLiteral(" "));
}
