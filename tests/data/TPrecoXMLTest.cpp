// The legacy price store: a missing file is created with zero prices in the file's attribute
// order; values are trimmed and otherwise kept.

#include <data/legado/TPrecoXML.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs TPrecoXML on price files in a temporary folder: one that is missing, one with uneven
// values, and ones that cannot be read or created. The constructor takes the path and may create
// the file; Ler then loads the prices, which the getters return as text. This helper reads the raw
// bytes for the exact comparison and gives an empty array when the file cannot be opened.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TPrecoXMLTest, ArquivoAusenteECriadoComZerosNaOrdemDoArquivo)
{
    TRaizTemporaria raiz;
    raiz.CriarPasta(QStringLiteral("Dados"));
    const QString arquivo = raiz.Em(QStringLiteral("Dados/Preco.xml"));
    TPrecoXML p(arquivo);
    // Compares whole bytes, so attribute order, indentation and CRLF line ends all count.
    EXPECT_EQ(Ler(arquivo),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<Fiscor xmlns=\"http://www.tarvel.com.br/fiscor\">\r\n"
                         "  <Precos valorFontePagadoraTitular=\"0,00\""
                         " valorFontePagadoraDependente=\"0,00\" valorDoacaoPagamento=\"0,00\""
                         " valorDeclaracaoBens=\"0,00\" valorGanhoCapital=\"0,00\""
                         " valorRendaVariavel=\"0,00\" valorImovelRural=\"0,00\""
                         " valorRendPessoaFisicaExterior=\"0,00\""
                         " valorRendPJExigSuspTitular=\"0,00\""
                         " valorRendPJExigSuspDependente=\"0,00\""
                         " valorSimulacaoUnificacao=\"0,00\" valorRelatoriosAnalise=\"0,00\""
                         " valorEvolucaoPatrimonial=\"0,00\" valorMinimo=\"0,00\"/>\r\n"
                         "</Fiscor>\r\n"));
    // The object already exists, so this shows that Ler too creates a missing file, not only the
    // constructor.
    QFile::remove(arquivo);
    ASSERT_TRUE(p.Ler());   // creates it again
    EXPECT_EQ(p.VlrFontePagadoraTit(), QStringLiteral("0,00"));
    EXPECT_EQ(p.VlrMinino(), QStringLiteral("0,00"));
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST(TPrecoXMLTest, ValoresAparadosBrancosEAusentesViramZero)
{
    TRaizTemporaria raiz;
    // The file is in lower case and its namespace differs from the one the store writes; it must
    // still be found and read.
    const QString arquivo = raiz.CriarArquivo(
        QStringLiteral("Dados/preco.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Fiscor xmlns=\"http://exemplo\"><Precos valorFontePagadoraTitular=\"  1.250,00 \""
        " valorDeclaracaoBens=\"   \" valorMinimo=\"80,5\"/></Fiscor>");
    TPrecoXML p(raiz.Em(QStringLiteral("Dados/Preco.xml")));   // name matched ignoring case
    ASSERT_TRUE(p.Ler());
    // Only the outer spaces go: the thousands dot stays, and "80,5" below is not padded to
    // "80,50".
    EXPECT_EQ(p.VlrFontePagadoraTit(), QStringLiteral("1.250,00"));
    // A blank value and an absent attribute, checked on the next line, both read as "0,00".
    EXPECT_EQ(p.VlrDeclBens(), QStringLiteral("0,00"));
    EXPECT_EQ(p.VlrFontePagadoraDep(), QStringLiteral("0,00"));
    EXPECT_EQ(p.VlrMinino(), QStringLiteral("80,5"));
    // No second file may appear under the requested spelling.
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("Dados/Preco.xml"))));
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST(TPrecoXMLTest, FalhasDaoFalso)
{
    TRaizTemporaria raiz;
    {
        SCOPED_TRACE("pasta ausente");
        // The store does not create the folder, so the file cannot be made and Ler returns false.
        TPrecoXML p(raiz.Em(QStringLiteral("SemPasta/Preco.xml")));
        EXPECT_FALSE(p.Ler());
    }
    {
        SCOPED_TRACE("xml malformado");
        raiz.CriarArquivo(QStringLiteral("Dados/Preco.xml"), "<Fiscor><Precos");
        TPrecoXML p(raiz.Em(QStringLiteral("Dados/Preco.xml")));
        // A file that exists but is malformed gives false; zero prices are for a missing file.
        EXPECT_FALSE(p.Ler());
    }
}

}   // namespace
