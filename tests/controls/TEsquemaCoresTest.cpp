// Colour scheme files: creation with the default scheme, the round trip keeping foreign content,
// the file a scheme writes to, and the failures.

#include <controls/TEsquemaCores.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// The same message is expected when a file cannot be parsed and when a scheme cannot be saved.
const QString ERRO = QStringLiteral("Não foi possível ler os dados do esquema de cores.");

// Gives an empty array when the file cannot be opened, so a missing file shows up as a difference
// in the comparisons.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Attributes of the document element (the namespace declaration left out), in file order.
QList<QPair<QString, QString>> Atributos(const QString& caminho)
{
    // When parsing fails there is no document element and the list comes back empty, which the
    // size check in the first test would catch.
    pugi::xml_document doc;
    const QByteArray b = Ler(caminho);
    doc.load_buffer(b.constData(), size_t(b.size()));
    QList<QPair<QString, QString>> r;
    for (const pugi::xml_attribute a : doc.document_element().attributes()) {
        if (QString::fromUtf8(a.name()) != u"xmlns")
            r.append({QString::fromUtf8(a.name()), QString::fromUtf8(a.value())});
    }
    return r;
}

TEST(TEsquemaCores, ArquivoAusenteCriaEsquemaPadrao)
{
    TRaizTemporaria raiz;
    const QString caminho = raiz.Em(QStringLiteral("Esquemas/Verde.xml"));
    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(QStringLiteral("Verde"), caminho);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const auto atributos = Atributos(caminho);
    ASSERT_EQ(atributos.size(), 32);
    QStringList nomes;
    for (const auto& a : atributos)
        nomes << a.first;
    // Compares the order as well as the names, so moving an attribute in the written file fails
    // here.
    EXPECT_EQ(nomes, TEsquemaCores::Atributos());
    EXPECT_EQ(nomes.first(), QStringLiteral("Arquivo"));
    EXPECT_EQ(nomes.last(), QStringLiteral("HighLightBotaoFundo"));
    // The scheme stores its own path in the first attribute and the name given to Abrir in the
    // second.
    EXPECT_EQ(atributos[0].second, caminho);
    EXPECT_EQ(atributos[1].second, QStringLiteral("Verde"));
    // The file calls this attribute CabecalhoCorFundo, while the getter and the key given to Cor
    // say CabecCorFundo. Both spellings have to be kept.
    EXPECT_EQ(atributos[3],
              qMakePair(QStringLiteral("CabecalhoCorFundo"), QStringLiteral("$0043C17A")));
    const TEsquemaCores& e = r.Valor();
    EXPECT_EQ(e.Arquivo(), caminho);
    EXPECT_EQ(e.TituloEsquema(), QStringLiteral("Verde"));
    EXPECT_EQ(e.CabecCorFonte(), QStringLiteral("clWhite"));
    EXPECT_EQ(e.CabecCorFundo(), QStringLiteral("$0043C17A"));
    EXPECT_EQ(e.MenuCabecFundo(), QStringLiteral("clBtnShadow"));
    EXPECT_EQ(e.MenuItensFundo(), QStringLiteral("$00E5E5E5"));
    EXPECT_EQ(e.HighLightBotaoFundo(), QStringLiteral("clBlack"));

    // Read back equal.
    Resultado<TEsquemaCores> de_novo = TEsquemaCores::Abrir(QStringLiteral("Outro"), caminho);
    ASSERT_TRUE(de_novo.Ok());
    // "Outro" is ignored: the name given to Abrir serves as title only when the file is created,
    // and an existing file keeps its own.
    EXPECT_EQ(de_novo.Valor().TituloEsquema(), QStringLiteral("Verde"));
    for (const QString& a : {QStringLiteral("CabecCorFundo"), QStringLiteral("EdicaoFundo")}) {
        QString x, y;
        // Cor returns whether the key is known and hands the colour over through its second
        // argument.
        EXPECT_TRUE(e.Cor(a, x));
        EXPECT_TRUE(de_novo.Valor().Cor(a, y));
        EXPECT_EQ(x, y);
    }
}

TEST(TEsquemaCores, SalvarMudaSoOAtributoAlteradoEGuardaOResto)
{
    TRaizTemporaria raiz;
    const QString caminho = raiz.Em(QStringLiteral("Esquemas/Azul.xml"));
    ASSERT_TRUE(TEsquemaCores::Abrir(QStringLiteral("Azul"), caminho).Ok());
    // Add a foreign attribute and a comment by hand.
    QByteArray conteudo = Ler(caminho);
    // Extra goes in front of the existing attributes, so the scheme no longer starts at position 0
    // and saving must find attributes by name.
    conteudo.replace("<EsquemaCores ", "<!-- feito a mao -->\n<EsquemaCores Extra=\"sim\" ");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    // Closing writes out the buffered bytes; Atributos opens the file again and must see them.
    f.close();
    const auto antes = Atributos(caminho);

    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(QStringLiteral("Azul"), caminho);
    ASSERT_TRUE(r.Ok());
    r.Valor().SetEdicaoFundo(QStringLiteral("$00FF0000"));
    ASSERT_TRUE(r.Valor().Salvar().Ok());

    const auto depois = Atributos(caminho);
    ASSERT_EQ(antes.size(), depois.size());
    int diferentes = 0;
    // Compared position by position, so a change in order fails as well as a change in value.
    for (int i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(antes[i].first, depois[i].first);
        if (antes[i].second != depois[i].second) {
            ++diferentes;
            // The setter says EdicaoFundo, but the attribute in the file is EdicaoCorFundo.
            EXPECT_EQ(depois[i].first, QStringLiteral("EdicaoCorFundo"));
            EXPECT_EQ(depois[i].second, QStringLiteral("$00FF0000"));
        }
    }
    EXPECT_EQ(diferentes, 1);
    EXPECT_TRUE(Ler(caminho).contains("<!-- feito a mao -->"));
    EXPECT_TRUE(Ler(caminho).contains("Extra=\"sim\""));
}

TEST(TEsquemaCores, CopiaQueApontaOutroArquivoGravaEmSiMesma)
{
    TRaizTemporaria raiz;
    const QString original = raiz.Em(QStringLiteral("Esquemas/Preto.xml"));
    ASSERT_TRUE(TEsquemaCores::Abrir(QStringLiteral("Preto"), original).Ok());
    const QByteArray bytesOriginal = Ler(original);
    const QString copia = raiz.Em(QStringLiteral("copia.xml"));
    // The copy's first attribute still holds the path of Preto.xml, which is the conflict this
    // test needs.
    ASSERT_TRUE(QFile::copy(original, copia));

    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(QStringLiteral("Preto"), copia);
    ASSERT_TRUE(r.Ok());
    // The path passed to Abrir wins over the one stored in the file.
    EXPECT_EQ(r.Valor().Arquivo(), copia);
    r.Valor().SetCabecCorFundo(QStringLiteral("clRed"));
    ASSERT_TRUE(r.Valor().Salvar().Ok());
    // If Salvar followed the stored path, the original would change here and the copy, read again
    // below, would still have the old colour.
    EXPECT_EQ(Ler(original), bytesOriginal);
    Resultado<TEsquemaCores> relida = TEsquemaCores::Abrir(QStringLiteral("Preto"), copia);
    ASSERT_TRUE(relida.Ok());
    EXPECT_EQ(relida.Valor().CabecCorFundo(), QStringLiteral("clRed"));
}

TEST(TEsquemaCores, AtributosAusentesLidosVazios)
{
    TRaizTemporaria raiz;
    // Only the title and one colour are present. The missing ones read as empty and are not filled
    // from the default scheme, which is used for a file that doesn't exist.
    const QString caminho =
        raiz.CriarArquivo(QStringLiteral("e.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EsquemaCores Titulo=\"T\" "
                          "CabecalhoCorFundo=\"clRed\"/>");
    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(QStringLiteral("T"), caminho);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().CabecCorFundo(), QStringLiteral("clRed"));
    EXPECT_TRUE(r.Valor().HighLightMenuFonte().isEmpty());
    EXPECT_TRUE(r.Valor().HighLightBotaoFundo().isEmpty());
}

TEST(TEsquemaCores, ArquivoQueNaoEhXmlFalha)
{
    TRaizTemporaria raiz;
    const QString caminho = raiz.CriarArquivo(QStringLiteral("e.xml"), "isto nao e xml <<");
    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(QStringLiteral("T"), caminho);
    // A file that exists but isn't XML gives an error, not a default scheme in its place.
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), ERRO);
}

TEST(TEsquemaCores, PastaSomenteLeituraFalhaEGuardaOArquivo)
{
    TRaizTemporaria raiz;
    const QString pasta = raiz.CriarPasta(QStringLiteral("Esquemas"));
    const QString caminho = pasta + QStringLiteral("/Verde.xml");
    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(QStringLiteral("Verde"), caminho);
    ASSERT_TRUE(r.Ok());
    const QByteArray antes = Ler(caminho);
    // Only the folder loses write permission; the file keeps its own. Salvar is still expected to
    // fail, so it depends on being able to write in the folder. The superuser bypasses such
    // permissions on Linux, so the test needs an ordinary account.
    ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadUser | QFileDevice::ExeUser));
    r.Valor().SetNavegFundo(QStringLiteral("clRed"));
    const ResultadoSimples s = r.Valor().Salvar();
    // Given back before the checks, because a failed ASSERT leaves the test at once and the
    // temporary folder could not be emptied.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    ASSERT_FALSE(s.Ok());
    EXPECT_EQ(s.Erro(), ERRO);
    // A failed save must leave the earlier file byte for byte as it was, not cut short or half
    // written.
    EXPECT_EQ(Ler(caminho), antes);
}

}   // namespace
