// The table-driven binding: defaults, empty values, items of any name, unknown content kept.

#include <declaration/cadastro/TDadosConjuge.h>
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
