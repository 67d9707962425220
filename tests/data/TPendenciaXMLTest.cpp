// The legacy pending-item store: open, late and today's items counted against a fixed day,
// numbers never reissued, exact matching of the taxpayer.

#include <data/legado/TPendenciaXML.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs TPendenciaXML on a pendencia.xml in a temporary folder. A test either lets the constructor
// create the file or writes a small fixture first, then calls the store and compares its answers,
// or the file's bytes as read by this helper, with fixed expectations. Fields are set on the
// object before Incluir or Alterar writes them out. Tests of late items set the current day by
// DefinirDataAtual, so they do not depend on the clock. The helper gives an empty array when the
// file cannot be opened.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixtures repeat these digits literally, so a change here must be made there too or the
// counts will find no item.
const QString CPF = QStringLiteral("11144477735");

// The fixture's day is 15/03/2024.
const QDate HOJE(2024, 3, 15);

// The stored total of 9 deliberately disagrees with the number of items, so a correct count has to
// come from the items themselves.
QByteArray Fixture(const QByteArray& itens)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<Relacao><Pendencias TotalPendencias=\"9\">"
           + itens + "</Pendencias></Relacao>";
}

// An open item has an entrega attribute that is present and empty. Leaving the attribute out is a
// different case, which ArquivoDefeituosoDaValorDeFalhaEFicaIntacto covers.
QByteArray Item(int codigo, const char* contribuinte, const char* alvo, const char* entrega)
{
    return QByteArray("<Pendencia codigo=\"") + QByteArray::number(codigo)
           + "\" descricao=\"Informe\" contribuinte=\"" + contribuinte + "\" dataAlvo=\"" + alvo
           + "\" entrega=\"" + entrega + "\" observacoes=\"\"/>";
}

class TPendenciaXMLTest : public ::testing::Test
{
protected:
    // Creates only the folder. The file is left to the test or to the store's constructor.
    void SetUp() override { FRaiz.CriarPasta(QStringLiteral("Dados")); }
    QString Arquivo() const { return FRaiz.Em(QStringLiteral("Dados/pendencia.xml")); }
    TRaizTemporaria FRaiz;
};

TEST_F(TPendenciaXMLTest, NovoArquivoTemAFormaExata)
{
    // The constructor alone writes the empty file; no other call is needed before the comparison
    // below.
    TPendenciaXML p(Arquivo());
    EXPECT_EQ(Ler(Arquivo()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<Relacao xmlns=\"http://www.tarvel.com.br/fiscor\">\r\n"
                                         "  <Pendencias TotalPendencias=\"0\"/>\r\n"
                                         "</Relacao>\r\n"));
    p.DefinirContribuinte(CPF);
    p.DefinirDescricao(QStringLiteral("Recibo do aluguel"));
    p.DefinirDataAlvo(QStringLiteral("20/03/2024"));
    EXPECT_EQ(p.Incluir().ValorOu(QString()), QStringLiteral("1"));
    // Entrega and observations were not set, yet both attributes are written empty. Counting open
    // items needs entrega to be there.
    EXPECT_TRUE(Ler(Arquivo()).contains(
        "<Pendencia codigo=\"1\" descricao=\"Recibo do aluguel\" contribuinte=\"11144477735\""
        " dataAlvo=\"20/03/2024\" entrega=\"\" observacoes=\"\"/>"));
}

TEST_F(TPendenciaXMLTest, ContagensDeAbertasAtrasadasEDeHoje)
{
    FRaiz.CriarArquivo(QStringLiteral("Dados/pendencia.xml"),
                       Fixture(Item(1, "11144477735", "01/03/2024", "10/03/2024")   // delivered
                               + Item(2, "11144477735", "14/03/2024", "")           // yesterday
                               + Item(3, "11144477735", "15/03/2024", "")           // today
                               + Item(4, "52998224725", "01/01/2024", "")));        // other
    TPendenciaXML p(Arquivo());
    p.DefinirDataAtual(HOJE);
    // Items 1, 2 and 3 belong to CPF, which gives 3. Item 1 is delivered, so 2 stay open. Of these
    // only the one for 14/03 lies before 15/03; an item due today is not late yet.
    EXPECT_EQ(p.TotalPendencias(CPF), 3);
    EXPECT_EQ(p.TotalPendenciasAbertas(CPF), 2);
    EXPECT_EQ(p.TotalPendenciasAtrasadas(CPF), 1);
    // Other punctuation is another taxpayer.
    EXPECT_EQ(p.TotalPendencias(QStringLiteral("111.444.777-35")), 0);
}

TEST_F(TPendenciaXMLTest, EntregaEmBrancoContaComoEntregue)
{
    FRaiz.CriarArquivo(QStringLiteral("Dados/pendencia.xml"),
                       Fixture(Item(1, "11144477735", "01/03/2024", "   ")));
    TPendenciaXML p(Arquivo());
    p.DefinirDataAtual(HOJE);
    // Only an exactly empty entrega means open. The three spaces are not trimmed, so the item
    // counts as delivered and is neither open nor late.
    EXPECT_EQ(p.TotalPendenciasAbertas(CPF), 0);
    EXPECT_EQ(p.TotalPendenciasAtrasadas(CPF), 0);
}

TEST_F(TPendenciaXMLTest, DataAlvoIlegivelZeraAContagemDeAtrasadas)
{
    // One unreadable target date makes the whole late count 0, even though item 1 is late by
    // itself. The open count does not need the date and still gives 2.
    for (const char* alvo : {"", "32/01/2024", "amanhã"}) {
        SCOPED_TRACE(alvo);
        FRaiz.CriarArquivo(QStringLiteral("Dados/pendencia.xml"),
                           Fixture(Item(1, "11144477735", "01/03/2024", "")   // late
                                   + Item(2, "11144477735", alvo, "")));
        TPendenciaXML p(Arquivo());
        p.DefinirDataAtual(HOJE);
        EXPECT_EQ(p.TotalPendenciasAtrasadas(CPF), 0);
        EXPECT_EQ(p.TotalPendenciasAbertas(CPF), 2);
    }
}

TEST_F(TPendenciaXMLTest, NumerosNuncaSaoReemitidos)
{
    TPendenciaXML p(Arquivo());
    p.DefinirContribuinte(CPF);
    p.Incluir();
    p.Incluir();
    p.Incluir();
    // Removes the highest number on purpose. Taking the largest remaining code plus one would give
    // 3 again; the next item must get 4.
    EXPECT_TRUE(p.Excluir(3));
    EXPECT_EQ(p.Incluir().ValorOu(QString()), QStringLiteral("4"));
    const QByteArray antes = Ler(Arquivo());
    // Excluding a number that does not exist still returns true, and the file must keep the same
    // bytes.
    EXPECT_TRUE(p.Excluir(99));
    EXPECT_EQ(Ler(Arquivo()), antes);
}

TEST_F(TPendenciaXMLTest, LerPesquisarAlterarEListView)
{
    FRaiz.CriarArquivo(QStringLiteral("Dados/pendencia.xml"),
                       Fixture(Item(5, "11144477735", "01/03/2024", "")
                               + Item(6, "11144477735", "02/03/2024", "05/03/2024")));
    TPendenciaXML p(Arquivo());
    EXPECT_EQ(p.Pesquisar(CPF), QStringLiteral("5"));
    // Ler fills the object's fields from item 6 and Alterar writes them back, so clearing the
    // delivery in between changes that one value. The item still belongs to CPF afterwards, as the
    // list below shows.
    ASSERT_TRUE(p.Ler(6));
    EXPECT_EQ(p.Entrega(), QStringLiteral("05/03/2024"));
    p.DefinirEntrega(QString());
    EXPECT_TRUE(p.Alterar(6));
    p.DefinirDataAtual(HOJE);
    // With its delivery cleared, item 6 is open again, and 01/03 and 02/03 both lie before 15/03.
    EXPECT_EQ(p.TotalPendenciasAtrasadas(CPF), 2);

    const QList<TLinhaListView> linhas = p.CarregarListView(CPF);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Caption, QStringLiteral("01/03/2024"));
    // The row's caption is the target date; the sub-items are description, delivery and code, in
    // that order.
    EXPECT_EQ(linhas[0].SubItens,
              (QStringList{QStringLiteral("Informe"), QString(), QStringLiteral("5")}));
    EXPECT_TRUE(p.CarregarListView(QStringLiteral("52998224725")).isEmpty());
}

TEST_F(TPendenciaXMLTest, ArquivoDefeituosoDaValorDeFalhaEFicaIntacto)
{
    const QByteArray malformado = "<Relacao><Pendencias TotalPendencias=\"1\">";
    // The replace depends on the exact total written by Fixture. If that number changes there,
    // this text would stay valid and the case would test nothing.
    const QByteArray contador = Fixture(Item(1, "11144477735", "01/03/2024", ""))
                                    .replace("TotalPendencias=\"9\"", "TotalPendencias=\"x\"");
    const QByteArray semEntrega = Fixture("<Pendencia codigo=\"1\" descricao=\"\" "
                                          "contribuinte=\"11144477735\" dataAlvo=\"01/03/2024\""
                                          " observacoes=\"\"/>");
    struct Caso
    {
        const char* nome;
        QByteArray conteudo;
        // A plain function pointer, so the lambdas cannot capture; they reach CPF because it is at
        // namespace scope. True means that the call gave its failure value.
        bool (*falha)(TPendenciaXML&);
    };
    const Caso casos[] = {
        {"malformado: Incluir", malformado, [](TPendenciaXML& p) { return !p.Incluir().Ok(); }},
        {"malformado: abertas", malformado,
         [](TPendenciaXML& p) { return p.TotalPendenciasAbertas(CPF) == 0; }},
        {"malformado: Excluir", malformado, [](TPendenciaXML& p) { return !p.Excluir(1); }},
        {"contador: Incluir", contador, [](TPendenciaXML& p) { return !p.Incluir().Ok(); }},
        {"sem entrega: abertas", semEntrega,
         [](TPendenciaXML& p) { return p.TotalPendenciasAbertas(CPF) == 0; }},
        {"sem entrega: atrasadas", semEntrega,
         [](TPendenciaXML& p) { return p.TotalPendenciasAtrasadas(CPF) == 0; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo =
            FRaiz.CriarArquivo(QStringLiteral("Dados/pendencia.xml"), c.conteudo);
        TPendenciaXML p(arquivo);
        p.DefinirDataAtual(HOJE);
        p.DefinirContribuinte(CPF);
        EXPECT_TRUE(c.falha(p));
        // Covers the constructor as well as the call: neither may replace or repair a file that is
        // already there.
        EXPECT_EQ(Ler(arquivo), c.conteudo);
    }
    // Only the counter is bad: reading still counts the open, late item.
    FRaiz.CriarArquivo(QStringLiteral("Dados/pendencia.xml"), contador);
    TPendenciaXML p(Arquivo());
    p.DefinirDataAtual(HOJE);
    // The counter is needed to number a new item but not to count existing ones.
    EXPECT_EQ(p.TotalPendenciasAtrasadas(CPF), 1);
}

}   // namespace
