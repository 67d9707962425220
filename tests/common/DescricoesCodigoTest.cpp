// Descriptions of dependant relations, of the year's code lists and the deduction per dependant.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/DescricoesCodigo.h>
#include <common/Valor.h>
#include <platform/Cp1252.h>

#include <gtest/gtest.h>

namespace {

// A code outside the list gives an empty description and no error. "2a" shows that a valid first
// digit is not enough.
TEST(DescricoesCodigoTest, DescricaoDoCodigoDeDependente)
{
    struct Caso
    {
        const char* codigo;
        const char16_t* esperado;
    };
    const Caso casos[] = {
        {"11", u"Companheiro"},
        {"21", u"Filho até 21 anos"},
        {"25", u"Irmão, neto ou bisneto estudante, até 24 anos"},
        {"31", u"Pais, avós e bisavós com rendimento inferior ao mínimo exigido para a entrega "
               u"da declaração"},
        {"51", u"Pessoa absolutamente incapaz"},
        {"12", u""},
        {"", u""},
        {"2a", u""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(getDescCodigoDependente(QString::fromLatin1(c.codigo)),
                  QString::fromUtf16(c.esperado));
    }
}

// The newest amount is open-ended, so 2030 gets the same 2275.08 as 2016. Years before 2011 and
// texts that are not years give zero.
TEST(DescricoesCodigoTest, DeducaoPorDependenteDoAno)
{
    struct Caso
    {
        const char* ano;
        Valor esperado;
    };
    const Caso casos[] = {
        {"2030", Valor::Fixo("2275.08")},
        {"2016", Valor::Fixo("2275.08")},
        {"2015", Valor::Fixo("2156.52")},
        {"2014", Valor::Fixo("2063.64")},
        {"2013", Valor::Fixo("1974.72")},
        {"2012", Valor::Fixo("1889.64")},
        {"2011", Valor::Fixo("1808.28")},
        {"2010", Valor()},
        {"abc", Valor()},
        {"", Valor()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        EXPECT_EQ(RetornarSalarioFamilia(QString::fromLatin1(c.ano)), c.esperado);
    }
}

// Writes small code lists into the folder of the exercise and reads them back through the
// description functions, which get that folder and a code.
class ListasDoAnoTest : public ::testing::Test
{
protected:
    // A list line: two-character code, then the description padded to 110 characters.
    static QString Linha(const QString& codigo, const QString& descricao)
    {
        // leftJustified pads but does not cut. With the code, a line has 2 + 110 = 112 characters
        // before its break.
        return codigo + descricao.leftJustified(110, QLatin1Char(' ')) + QStringLiteral("\r\n");
    }

    TRaizTemporaria raiz;
    // Initialised from raiz, so it must stay declared after it: members are built in declaration
    // order.
    const QString pasta = raiz.Em(QStringLiteral("2025"));   // the exercise's data folder
};

TEST_F(ListasDoAnoTest, LeADescricaoDaPrimeiraLinhaDoCodigo)
{
    // Code 10 appears twice, and the first line must win.
    const QString texto = Linha(QStringLiteral("01"), QStringLiteral("Instrução no Brasil"))
                          + Linha(QStringLiteral("10"), QStringLiteral("Médicos no Brasil"))
                          + Linha(QStringLiteral("10"), QStringLiteral("Repetido"));
    // This list is stored in Windows-1252 and the next one in UTF-8. Both hold accented letters,
    // so reading either with the wrong encoding would spoil the expected texts.
    raiz.CriarArquivo(QStringLiteral("2025/TabelasBase/TipoPagamentoEfetuado.txt"),
                      CodificarCp1252(texto));
    raiz.CriarArquivo(QStringLiteral("2025/TabelasBase/TipoDoacao.txt"), texto.toUtf8());

    EXPECT_EQ(LerDescricaoPagamento(pasta, QStringLiteral("10")),
              QStringLiteral("Médicos no Brasil"));
    EXPECT_EQ(LerDescricaoPagamento(pasta, QStringLiteral("01")),
              QStringLiteral("Instrução no Brasil"));
    EXPECT_EQ(LerDescricaoDoacao(pasta, QStringLiteral("01")),
              QStringLiteral("Instrução no Brasil"));
    // The code must match in full: "1" finds neither "01" nor "10", and an empty code does not
    // match the first line.
    EXPECT_EQ(LerDescricaoPagamento(pasta, QStringLiteral("1")), QString());
    EXPECT_EQ(LerDescricaoPagamento(pasta, QStringLiteral("99")), QString());
    EXPECT_EQ(LerDescricaoPagamento(pasta, QString()), QString());
    EXPECT_EQ(LerDescricaoDivida(pasta, QStringLiteral("01")), QString());   // list missing
}

TEST_F(ListasDoAnoTest, DescricaoParaNoCaractere112)
{
    // The code takes 2 characters and the x's 110, so "SOBRA" starts at character 113 and must be
    // cut off. The line ends in a bare line feed, unlike the CR LF lines of the other lists.
    const QString longa = QString(110, QLatin1Char('x')) + QStringLiteral("SOBRA");
    raiz.CriarArquivo(QStringLiteral("2025/TabelasBase/TipoDividaOnus.txt"),
                      (QStringLiteral("11") + longa + QStringLiteral("\n")).toLatin1());
    EXPECT_EQ(LerDescricaoDivida(pasta, QStringLiteral("11")), QString(110, QLatin1Char('x')));
}

}   // namespace
