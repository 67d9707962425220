// Tests of path resolution whatever the letter case on disk, and of wildcard listing.

#include <platform/CaminhoArquivo.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <gtest/gtest.h>

// Each case asks for a path in one spelling and expects the one on disk. The expected paths are
// complete, so every level has to be corrected, not just the file name.
TEST(CaminhoArquivo, ResolveQualquerCaixaDeLetras)
{
    TRaizTemporaria raiz;
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/idDeclaracoes.xml"), "x");
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/11144477735/RECIBO.PDF"), "x");
    raiz.CriarArquivo(QStringLiteral("Saida/relatorio.pdf"), "x");
    const QString r = raiz.Caminho();

    struct Caso
    {
        const char* nome;
        QString pedido;
        QString esperado;
    };
    // In the last case "irpf2025" and "Dados" are corrected to what exists, and from "Novo", which
    // does not, the rest stays as asked. That lets a caller resolve the path of a file it is about
    // to create.
    const Caso casos[] = {
        {"exato", r + QStringLiteral("/IRPF2025/aplicacao/dados/idDeclaracoes.xml"),
         r + QStringLiteral("/IRPF2025/aplicacao/dados/idDeclaracoes.xml")},
        {"Dados e nome em minusculas",
         r + QStringLiteral("/irpf2025/Aplicacao/Dados/iddeclaracoes.xml"),
         r + QStringLiteral("/IRPF2025/aplicacao/dados/idDeclaracoes.xml")},
        {"extensao .pdf pedida para .PDF",
         r + QStringLiteral("/IRPF2025/aplicacao/dados/11144477735/recibo.pdf"),
         r + QStringLiteral("/IRPF2025/aplicacao/dados/11144477735/RECIBO.PDF")},
        {"extensao .PDF pedida para .pdf", r + QStringLiteral("/SAIDA/Relatorio.PDF"),
         r + QStringLiteral("/Saida/relatorio.pdf")},
        {"pasta", r + QStringLiteral("/irpf2025/APLICACAO"),
         r + QStringLiteral("/IRPF2025/aplicacao")},
        {"parte ausente segue como pedida",
         r + QStringLiteral("/irpf2025/aplicacao/Dados/Novo/Arq.txt"),
         r + QStringLiteral("/IRPF2025/aplicacao/dados/Novo/Arq.txt")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ResolverCaminho(c.pedido), c.esperado);
    }
    // CaminhoExiste follows the same rule on letter case, so an existing file is found although
    // the spelling differs.
    EXPECT_TRUE(CaminhoExiste(r + QStringLiteral("/IRPF2025/APLICACAO/DADOS/IDDECLARACOES.XML")));
    EXPECT_FALSE(CaminhoExiste(r + QStringLiteral("/IRPF2025/aplicacao/dados/falta.xml")));
}

TEST(CaminhoArquivo, NomeExatoVenceOutroQueSoDifereNaCaixa)
{
    TRaizTemporaria raiz;
    // The two folders differ only in case, so this test needs a file system that tells them apart.
    raiz.CriarArquivo(QStringLiteral("Dados/a.txt"), "1");
    raiz.CriarArquivo(QStringLiteral("dados/b.txt"), "2");
    // The folder matches exactly and the file only without regard to case. Going into "Dados"
    // instead would not find b.txt at all.
    EXPECT_EQ(ResolverCaminho(raiz.Em(QStringLiteral("dados/B.TXT"))),
              raiz.Em(QStringLiteral("dados/b.txt")));
    EXPECT_EQ(ResolverCaminho(raiz.Em(QStringLiteral("Dados/A.txt"))),
              raiz.Em(QStringLiteral("Dados/a.txt")));
}

TEST(CaminhoArquivo, JuntarCaminho)
{
    // Slashes at the joints and doubled ones inside a part become one, and the empty part adds
    // nothing.
    EXPECT_EQ(JuntarCaminho({QStringLiteral("/raiz/"), QStringLiteral("/2025"), QString(),
                             QStringLiteral("Dados//x.xml")}),
              u"/raiz/2025/Dados/x.xml");
    EXPECT_EQ(JuntarCaminho({QStringLiteral("C:/Tarvel.win"), QStringLiteral("TvFiscor")}),
              u"C:/Tarvel.win/TvFiscor");
    // The leading "//" of a network path is the exception: reducing it to one slash would turn the
    // server name into a local folder.
    EXPECT_EQ(JuntarCaminho({QStringLiteral("//servidor/pasta"), QStringLiteral("a")}),
              u"//servidor/pasta/a");
}

TEST(CaminhoArquivo, ListarComCuringaIgnoraCaixa)
{
    TRaizTemporaria raiz;
    for (const char* n : {"2024", "2025", "Dados", "abc.XML", "def.xml", "ghi.xmlx", "x.txt"})
        raiz.CriarArquivo(QStringLiteral("anos/") + QString::fromLatin1(n), "x");
    // Created as "anos" and asked for as "ANOS": the folder itself is also resolved whatever its
    // case.
    const QString pasta = raiz.Em(QStringLiteral("ANOS"));

    struct Caso
    {
        const char* curinga;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"????", {QStringLiteral("2024"), QStringLiteral("2025")}},
        {"*.xml", {QStringLiteral("abc.XML"), QStringLiteral("def.xml")}},
        {"202?", {QStringLiteral("2024"), QStringLiteral("2025")}},
        {"DADOS", {QStringLiteral("Dados")}},
        {"*.*",
         {QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("abc.XML"),
          QStringLiteral("Dados"), QStringLiteral("def.xml"), QStringLiteral("ghi.xmlx"),
          QStringLiteral("x.txt")}},
        {"[a].txt", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.curinga);
        EXPECT_EQ(ListarComCuringa(pasta, QString::fromLatin1(c.curinga)), c.esperado);
    }
    // A missing folder gives an empty list, the same answer as a folder with no match.
    EXPECT_TRUE(ListarComCuringa(raiz.Em(QStringLiteral("falta")), QStringLiteral("*")).isEmpty());
}

TEST(CaminhoArquivo, DirectoryIsEmptySoParaPastaSemNada)
{
    TRaizTemporaria raiz;
    const QString vazia = raiz.CriarPasta(QStringLiteral("vazia"));
    EXPECT_TRUE(DirectoryIsEmpty(vazia));
    raiz.CriarArquivo(QStringLiteral("um/a.txt"), "x");
    EXPECT_FALSE(DirectoryIsEmpty(raiz.Em(QStringLiteral("um"))));
    // Hidden files and subfolders count as content, so a folder that only looks empty in a plain
    // listing is not reported as empty.
    raiz.CriarArquivo(QStringLiteral("oculto/.a"), "x");
    EXPECT_FALSE(DirectoryIsEmpty(raiz.Em(QStringLiteral("oculto"))));
    raiz.CriarPasta(QStringLiteral("com-pasta/dentro"));
    EXPECT_FALSE(DirectoryIsEmpty(raiz.Em(QStringLiteral("com-pasta"))));
    // False does not mean "has content": a missing folder and a path to a file give it too.
    EXPECT_FALSE(DirectoryIsEmpty(raiz.Em(QStringLiteral("falta"))));
    EXPECT_FALSE(DirectoryIsEmpty(raiz.Em(QStringLiteral("um/a.txt"))));
}
