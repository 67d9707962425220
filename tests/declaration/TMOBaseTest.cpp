// The table-driven binding: defaults, empty values, items of any name, unknown content kept.

#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDependente.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/resumo/TResumoCalculoImposto.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Parses a fragment and hands its element to the object, as a load does.
template <class T>
void Carregar(T& objeto, const char* xml)
{
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string(xml, pugi::parse_default));
    TContextoCarga contexto(doc);
    objeto.CarregarDados(doc->document_element(), contexto);
}

}   // namespace

TEST(TMOBase, ElementoSemAtributosTomaOsValoresDeAusencia)
{
    TDadosConjuge c;
    Carregar(c, "<conjuge/>");
    EXPECT_EQ(c.RetornarXml("conjuge"),
              QStringLiteral("<conjuge baseCalculoImposto=\"0,00\""
                             " carneComImpComplementar=\"0,00\""
                             " cpfConjuge=\"\" decEntregou=\"N\" impRetidoFonte=\"0,00\""
                             " rendIsentoNaoTributaveis=\"0,00\" rendPJExigibilidadeSuspensa="
                             "\"0,00\" rendSujeitosTribExcl=\"0,00\" resultado=\"0,00\"/>"));
}

TEST(TMOBase, AtributoVazioFicaVazio)
{
    TDadosConjuge c;
    Carregar(c, "<conjuge resultado=\"\" baseCalculoImposto=\"1,00\"/>");
    EXPECT_EQ(c.Resultado(), QString());
    EXPECT_EQ(c.BaseCalculoImposto(), QStringLiteral("1,00"));
    EXPECT_EQ(c.CarneComImpComplementar(), QStringLiteral("0,00"));
}

TEST(TMOBase, ColecaoLeQualquerFilhoComoItemEGravaVaziaAbertaEFechada)
{
    TDependentes d;
    Carregar(d, "<dependentes><registro nome=\"A\"/><item nome=\"B\"/><x nome=\"A\"/>"
                "</dependentes>");
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Items(2).Nome(), QStringLiteral("A"));
    d.LimparDados();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.RetornarXml("dependentes"),
              QStringLiteral("<dependentes tipoItens=\"serpro.ppgd.irpf.dependentes.Dependente\">"
                             "</dependentes>"));
}

TEST(TMOBase, ConteudoDesconhecidoFicaNoLugarELimparDadosODescarta)
{
    TDependentes d;
    Carregar(d, "<dependentes novo=\"1\" tipoItens=\"t\">"
                "<item z=\"&amp;\" nome=\"N\" codigo=\"1\">"
                "<filho/></item></dependentes>");
    // The item class name read ("t") goes back as read.
    const QString esperado =
        QStringLiteral("<dependentes novo=\"1\" tipoItens=\"t\">"
                       "<item z=\"&amp;\" codigo=\"1\" cpfDependente=\"\" dataNascimento=\"\" "
                       "indSaidaPaisMesmaData=\"\" nome=\"N\"><filho/></item></dependentes>");
    EXPECT_EQ(d.RetornarXml("dependentes"), esperado);
    // A copy keeps it too, after the original is gone.
    auto copia = std::make_unique<TDependentes>();
    copia->Assign(d);
    d.LimparDados();
    EXPECT_EQ(copia->RetornarXml("dependentes"), esperado);
    EXPECT_FALSE(d.TemExtras());
}

TEST(TMOBase, SomaTotaisDoCalculoImposto)
{
    TResumoCalculoImposto c;
    EXPECT_EQ(c.SomaTotais(), Valor());
    Carregar(c, "<calculoImposto contaCredito=\"123456\" banco=\"001\" agencia=\"1\" "
                "dvAgencia=\"2\" dvContaCredito=\"3\" baseCalculo=\"\" imposto=\"\" "
                "impostoDevido=\"\" impostoDevidoI=\"\" impostoDevidoII=\"\" "
                "impostoDevidoRRA=\"\" impostoDevidoLei14754=\"\"/>");
    // Every absent amount reads "0,00": only the account number counts.
    EXPECT_EQ(c.SomaTotais(), Valor::DeInteiro(123456));
}

// Attributes in any order, with unknown ones among them, are read into the same fields and
// written back in the table's order, the unknown ones after the known one they followed; an
// unknown name repeated stops the load.
TEST(TMOBase, AtributosEmOutraOrdemComDesconhecidosLeemOsMesmosValores)
{
    const struct
    {
        const char* xml;
        const char* esperado;
    } casos[] = {
        {"<item nome=\"N\" indSaidaPaisMesmaData=\"S\" dataNascimento=\"01/02/2010\" "
         "cpfDependente=\"529.982.247-25\" codigo=\"21\"/>",
         "<item codigo=\"21\" cpfDependente=\"529.982.247-25\" dataNascimento=\"01/02/2010\" "
         "indSaidaPaisMesmaData=\"S\" nome=\"N\"/>"},
        {"<item velho=\"1  \" nome=\"N\" outro=\"x\" codigo=\"21\" fim=\"\"/>",
         "<item velho=\"1  \" codigo=\"21\" fim=\"\" cpfDependente=\"\" dataNascimento=\"\" "
         "indSaidaPaisMesmaData=\"\" nome=\"N\" outro=\"x\"/>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.xml);
        TDependente d;
        Carregar(d, caso.xml);
        EXPECT_EQ(d.Nome(), QStringLiteral("N"));
        EXPECT_EQ(d.RetornarXml("item"), QString::fromUtf8(caso.esperado));
    }
    TDependente repetido;
    EXPECT_THROW(Carregar(repetido, "<item a=\"1\" nome=\"N\" b=\"2\" a=\"3\"/>"),
                 std::runtime_error);
}
