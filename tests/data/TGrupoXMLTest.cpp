// The legacy group store: new file form, numbers never reissued, look-ups, import, list fillers
// and malformed files left untouched.

#include <data/legado/TGrupoXML.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Exercises the group store on a real file in a temporary folder, comparing return values, loaded
// fields and the bytes on disk. The fixture's Incluir fills the object's fields and adds a group,
// giving back the issued number, and most tests build their data through it. Tests of unusual
// content write the file first and then open the store on it. Reads and searches load one group
// into the object, which a later change writes back, so the order of calls matters.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TGrupoXMLTest : public ::testing::Test
{
protected:
    QString Arquivo() const { return FRaiz.Em(QStringLiteral("Dados/grupo.xml")); }
    // The folder must be there first: the store does not create it, and without it no file is
    // written.
    void SetUp() override { FRaiz.CriarPasta(QStringLiteral("Dados")); }

    // A failed addition gives an empty text, so comparing with the expected number also checks for
    // success. The representative is built from the description: "Empresa" gives "Rep Empresa".
    QString Incluir(TGrupoXML& g, const QString& descricao, const QString& reprId = {})
    {
        g.DefinirDescricao(descricao);
        g.DefinirRepresentante(QStringLiteral("Rep ") + descricao);
        g.DefinirReprId(reprId);
        g.DefinirEmail(QStringLiteral("grupo@exemplo.com.br"));
        return g.Incluir().ValorOu(QString());
    }

    TRaizTemporaria FRaiz;
};

TEST_F(TGrupoXMLTest, NovoArquivoTemAFormaExataEPrimeiroNumeroE1)
{
    // Constructing the store is enough to create the empty file.
    TGrupoXML g(Arquivo());
    EXPECT_EQ(Ler(Arquivo()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<Relacao xmlns=\"http://www.tarvel.com.br/fiscor\">\r\n"
                                         "  <Grupos TotalGrupos=\"0\"/>\r\n"
                                         "</Relacao>\r\n"));
    EXPECT_EQ(Incluir(g, QStringLiteral("Família")), QStringLiteral("1"));
    // The counter goes from 0 to 1 and the group takes the raised value; a field left empty, such
    // as reprid, is still written.
    EXPECT_EQ(Ler(Arquivo()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<Relacao xmlns=\"http://www.tarvel.com.br/fiscor\">\r\n"
                         "  <Grupos TotalGrupos=\"1\">\r\n"
                         "    <Grupo id=\"1\" descricao=\"Família\" representante=\"Rep Família\""
                         " reprid=\"\" email=\"grupo@exemplo.com.br\"/>\r\n"
                         "  </Grupos>\r\n"
                         "</Relacao>\r\n"));
}

TEST_F(TGrupoXMLTest, NumerosNuncaSaoReemitidos)
{
    TGrupoXML g(Arquivo());
    Incluir(g, QStringLiteral("A"));
    Incluir(g, QStringLiteral("B"));
    Incluir(g, QStringLiteral("C"));
    // The counter stays at 3 after this removal, so the next group gets 4. After group 2 goes too,
    // groups 1 and 4 remain: a total of 2, with the counter still at 4.
    EXPECT_TRUE(g.Excluir(3));
    EXPECT_EQ(Incluir(g, QStringLiteral("D")), QStringLiteral("4"));
    EXPECT_TRUE(g.Excluir(2));
    EXPECT_EQ(g.TotalGrupos(), 2);
    EXPECT_TRUE(Ler(Arquivo()).contains("TotalGrupos=\"4\""));
}

TEST_F(TGrupoXMLTest, LeituraPesquisaEAlteracao)
{
    TGrupoXML g(Arquivo());
    Incluir(g, QStringLiteral("Família"), QStringLiteral("7"));
    Incluir(g, QStringLiteral("Empresa"), QStringLiteral("7"));

    // The search goes by reprid, returns the group's number and loads its fields.
    EXPECT_EQ(g.Pesquisar(QStringLiteral("7")), QStringLiteral("1"));   // the first of two
    EXPECT_EQ(g.Descricao(), QStringLiteral("Família"));

    EXPECT_FALSE(g.Ler(9));
    // The failed read cleared the fields that the search above had loaded.
    EXPECT_TRUE(g.Codigo().isEmpty());
    EXPECT_TRUE(g.Descricao().isEmpty());
    EXPECT_TRUE(g.Email().isEmpty());

    // Loading group 2 first gives the object that group's other fields, so the change below alters
    // just the description.
    ASSERT_TRUE(g.Ler(2));
    g.DefinirDescricao(QStringLiteral("Empresa & Cia <filial>"));
    EXPECT_TRUE(g.Alterar(2));
    // Read again from the file, which shows that "&", "<" and ">" were escaped on writing and
    // restored on reading.
    ASSERT_TRUE(g.Ler(2));
    EXPECT_EQ(g.Descricao(), QStringLiteral("Empresa & Cia <filial>"));
    EXPECT_EQ(g.Codigo(), QStringLiteral("2"));

    const QByteArray antes = Ler(Arquivo());
    EXPECT_TRUE(g.Excluir(42));   // no such group: rewritten unchanged
    EXPECT_EQ(Ler(Arquivo()), antes);
}

TEST_F(TGrupoXMLTest, ZerarContadorReemiteUmELeituraPegaOUltimo)
{
    TGrupoXML g(Arquivo());
    Incluir(g, QStringLiteral("Primeiro"));
    // The counter returns to 0 while group 1 is still in the file, so the next addition gives 1
    // again and two groups share it. Reading takes the last of them.
    g.ZerarIdGrupo();
    EXPECT_EQ(Incluir(g, QStringLiteral("Segundo")), QStringLiteral("1"));
    ASSERT_TRUE(g.Ler(1));
    EXPECT_EQ(g.Descricao(), QStringLiteral("Segundo"));
}

TEST_F(TGrupoXMLTest, ContadorVazioEmiteUm)
{
    // An empty counter counts as 0, so the first number is 1; a counter with text that is not a
    // number makes the addition fail instead.
    FRaiz.CriarArquivo(QStringLiteral("Dados/grupo.xml"),
                       "<?xml version=\"1.0\"?><Relacao><Grupos TotalGrupos=\"\"/></Relacao>");
    TGrupoXML g(Arquivo());
    EXPECT_EQ(Incluir(g, QStringLiteral("A")), QStringLiteral("1"));
}

TEST_F(TGrupoXMLTest, ImportarAtualizaExistenteEAcrescentaNovo)
{
    TGrupoXML g(Arquivo());
    // Seven groups bring the counter to 7, so imported group 7 meets an existing one and is
    // updated, while group 8 has no match and is added with the next number, 7 + 1 = 8.
    for (int i = 1; i <= 7; ++i)
        Incluir(g, QStringLiteral("G%1").arg(i));
    const QString outro = FRaiz.CriarArquivo(
        QStringLiteral("outro.xml"),
        "<Relacao><Grupos TotalGrupos=\"8\">"
        "<Grupo id=\"7\" descricao=\"Sete\" representante=\"R7\" reprid=\"70\" email=\"s@e.br\"/>"
        "<Grupo id=\"8\" descricao=\"Oito\" representante=\"R8\" reprid=\"80\" email=\"o@e.br\"/>"
        "</Grupos></Relacao>");
    EXPECT_TRUE(g.Importar(outro));
    ASSERT_TRUE(g.Ler(7));
    EXPECT_EQ(g.Descricao(), QStringLiteral("Sete"));
    EXPECT_EQ(g.Representante(), QStringLiteral("R7"));
    EXPECT_EQ(g.ReprId(), QStringLiteral("70"));
    EXPECT_EQ(g.Email(), QStringLiteral("s@e.br"));
    ASSERT_TRUE(g.Ler(8));   // the next free number of this file
    EXPECT_EQ(g.Descricao(), QStringLiteral("Oito"));
}

TEST_F(TGrupoXMLTest, Preenchedores)
{
    TGrupoXML g(Arquivo());
    Incluir(g, QStringLiteral("Família"));
    Incluir(g, QStringLiteral("Empresa"));
    // The combo box list starts with an item for no group, numbered 0; the list box has the real
    // groups only.
    EXPECT_EQ(g.CarregarCombobox(),
              (QStringList{QStringLiteral("0 - Sem grupo definido"), QStringLiteral("1 - Família"),
                           QStringLiteral("2 - Empresa")}));
    EXPECT_EQ(g.CarregarListbox(),
              (QStringList{QStringLiteral("1 - Família"), QStringLiteral("2 - Empresa")}));
    const QList<TGrupoListView> grupos = g.CarregarGroupListView();
    // The two groups plus the heading for no group at position 0, so here the position equals
    // GrupoId.
    ASSERT_EQ(grupos.size(), 3);
    EXPECT_EQ(grupos[0].Cabecalho, QStringLiteral("Sem grupo definido"));
    EXPECT_EQ(grupos[2].Cabecalho, QStringLiteral("Empresa"));
    EXPECT_EQ(grupos[2].GrupoId, 2);
    const QList<TLinhaListView> linhas = g.CarregarListView();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].Caption, QStringLiteral("2"));
    EXPECT_EQ(linhas[1].SubItens,
              (QStringList{QStringLiteral("Empresa"), QStringLiteral("Rep Empresa"),
                           QStringLiteral("grupo@exemplo.com.br")}));
}

TEST_F(TGrupoXMLTest, ArquivoDefeituosoDaValorDeFalhaEFicaIntacto)
{
    // Three kinds of fault: text that ends inside a tag, a counter that is not a number, and a
    // group without an id.
    const QByteArray malformado = "<Relacao><Grupos TotalGrupos=\"2\"><Grupo id=\"1\"";
    const QByteArray contador = "<Relacao><Grupos TotalGrupos=\"dois\"><Grupo id=\"1\" "
                                "descricao=\"a\" representante=\"\" reprid=\"\" email=\"\"/>"
                                "</Grupos></Relacao>";
    const QByteArray semId = "<Relacao><Grupos TotalGrupos=\"1\"><Grupo descricao=\"a\"/>"
                             "</Grupos></Relacao>";
    struct Caso
    {
        const char* nome;
        QByteArray conteudo;
        bool (*falha)(TGrupoXML&);   // true when the operation gave its failure value
    };
    const Caso casos[] = {
        {"malformado: Incluir", malformado, [](TGrupoXML& g) { return !g.Incluir().Ok(); }},
        {"malformado: Ler", malformado, [](TGrupoXML& g) { return !g.Ler(1); }},
        {"malformado: Excluir", malformado, [](TGrupoXML& g) { return !g.Excluir(1); }},
        {"malformado: Alterar", malformado, [](TGrupoXML& g) { return !g.Alterar(1); }},
        {"contador: Incluir", contador, [](TGrupoXML& g) { return !g.Incluir().Ok(); }},
        {"sem id: Ler", semId, [](TGrupoXML& g) { return !g.Ler(1); }},
        {"sem id: Excluir", semId, [](TGrupoXML& g) { return !g.Excluir(1); }},
        {"sem id: Alterar", semId, [](TGrupoXML& g) { return !g.Alterar(1); }},
        {"sem id: Importar", contador,
         [](TGrupoXML& g) { return !g.Importar(g.Arquivo() + QStringLiteral(".outro")); }},
    };
    // The import row reads this neighbour, whose group has no id. It is written once, as the loop
    // rewrites just grupo.xml.
    FRaiz.CriarArquivo(QStringLiteral("Dados/grupo.xml.outro"), semId);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = FRaiz.CriarArquivo(QStringLiteral("Dados/grupo.xml"), c.conteudo);
        TGrupoXML g(arquivo);
        g.DefinirDescricao(QStringLiteral("novo"));
        EXPECT_TRUE(c.falha(g));
        // A failed operation must leave every byte as it was, and so must opening the store on a
        // faulty file.
        EXPECT_EQ(Ler(arquivo), c.conteudo);
    }
}

TEST_F(TGrupoXMLTest, PastaAusenteFazTudoFalhar)
{
    // The path lies in a folder that is not created, so each operation gives its own failure
    // value: an error, false or 0.
    TGrupoXML g(FRaiz.Em(QStringLiteral("SemPasta/grupo.xml")));
    EXPECT_FALSE(g.Incluir().Ok());
    EXPECT_FALSE(g.Ler(1));
    EXPECT_EQ(g.TotalGrupos(), 0);
    EXPECT_FALSE(QFile::exists(FRaiz.Em(QStringLiteral("SemPasta/grupo.xml"))));
}

}   // namespace
