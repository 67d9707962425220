// Rural-activity statement: both country blocks, the one asset list, the values read but not
// written by the tax program, the derived totals and the empty forms.

#include <declaration/atividaderural/TAtividadeRural.h>

#include "CargaSecaoTeste.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Feeds small XML fragments to TAtividadeRural through CarregarSecao, then checks the getters and
// the text that RetornarXml writes back. Together the tests fix which defaults a read applies,
// which attributes go out because they were read, and which totals are derived and kept out of the
// output. FORMA_LIMPA is the exact text of an empty statement. It is compared whole, so attribute
// order matters, and so does the difference between paired tags for the lists and a self-closed
// tag for "apuracaoResultado".
const QString FORMA_LIMPA = QStringLiteral(
    "<atividadeRural ultimoIndiceGerado=\"\"><brasil><identificacaoImovel "
    "tipoItens=\"serpro.ppgd.irpf.atividaderural.brasil.ImovelARBrasil\" "
    "ultimoIndiceGerado=\"\"></identificacaoImovel><receitasDespesas totalDespesas=\"0,00\" "
    "totalReceita=\"0,00\"></receitasDespesas><apuracaoResultado "
    "compensacaoPrejuizoExerciciosAnteriores=\"0,00\" despesaCusteio=\"0,00\" "
    "limiteVintePorCentoReceitaBruta=\"0,00\" opcaoFormaApuracao=\"0,00\" "
    "prejuizoCompensar=\"0,00\" prejuizoExercicioAnterior=\"0,00\" receitaBrutaTotal=\"0,00\" "
    "receitaRecebidaContaVenda=\"0,00\" resultadoI=\"0,00\" resultadoNaoTributavel=\"0,00\" "
    "resultadoTributavel=\"0,00\" valorAdiantamento=\"0,00\"/><movimentacaoRebanho>"
    "</movimentacaoRebanho><dividas tipoItens=\"serpro.ppgd.irpf.atividaderural.DividaAR\">"
    "</dividas></brasil><exterior><identificacaoImovel "
    "tipoItens=\"serpro.ppgd.irpf.atividaderural.brasil.ImovelAR\" ultimoIndiceGerado=\"\">"
    "</identificacaoImovel><receitasDespesas "
    "tipoItens=\"serpro.ppgd.irpf.atividaderural.exterior.ReceitaDespesa\" totais=\"0,00\">"
    "</receitasDespesas><apuracaoResultado compensacaoPrejuizoExerciciosAnteriores=\"0,00\" "
    "limiteVintePorCentoReceitaBruta=\"0,00\" opcaoFormaApuracao=\"0,00\" "
    "prejuizoCompensar=\"0,00\" prejuizoExercicioAnterior=\"0,00\" "
    "receitaRecebidaContaVenda=\"0,00\" resultadoI_EmDolar=\"0,00\" resultadoI_EmReais=\"0,00\" "
    "resultadoNaoTributavel=\"0,00\" resultadoTributavel=\"0,00\" valorAdiantamento=\"0,00\"/>"
    "<movimentacaoRebanho></movimentacaoRebanho><dividas "
    "tipoItens=\"serpro.ppgd.irpf.atividaderural.DividaAR\"></dividas></exterior><bens "
    "tipoItens=\"serpro.ppgd.irpf.atividaderural.BemAR\" ultimoIndiceGerado=\"\" "
    "totalAnterior=\"0,00\" totalAtual=\"0,00\"></bens></atividadeRural>");

}   // namespace

TEST(TAtividadeRural, FormaLimpa)
{
    TAtividadeRural ar;
    // A new object is already in the clean form, without a call to LimparDados.
    EXPECT_EQ(ar.RetornarXml(), FORMA_LIMPA);
    // One index and one debt without attributes are enough to change the text, which shows that
    // the clearing below has something to undo.
    CarregarSecao(ar, "<atividadeRural ultimoIndiceGerado=\"4\"><brasil><dividas><item/></dividas>"
                      "</brasil></atividadeRural>");
    EXPECT_NE(ar.RetornarXml(), FORMA_LIMPA);
    ar.LimparDados();
    EXPECT_EQ(ar.RetornarXml(), FORMA_LIMPA);
    // The derived total of an empty list is "0,00", not an empty string.
    EXPECT_EQ(ar.Brasil().Dividas().TotalContraidaAteExercicioAtual(), QStringLiteral("0,00"));
}

// Assets inside "brasil" and "exterior" join the one list written after "exterior", with all
// they carried; the total value covers every asset read and is not written.
TEST(TAtividadeRural, BensDentroDosBlocosVaoParaAListaUnica)
{
    TAtividadeRural ar;
    // The three lists are read in document order, so codes 01, 02 and 03 land at positions 0, 1
    // and 2. The "apuracaoResultado" that follows the first list checks that reading of "brasil"
    // goes on after its assets are moved out.
    CarregarSecao(ar,
                  "<atividadeRural><brasil><bens ultimoIndiceGerado=\"2\" totalAnterior=\"7,00\">"
                  "<item codigo=\"01\" valor=\"1.000,00\" extra=\"a\"/></bens>"
                  "<apuracaoResultado resultadoTributavel=\"5,00\"/></brasil>"
                  "<exterior><bens><item codigo=\"02\" valorExercicioAtual=\"250,50\"/></bens>"
                  "</exterior><bens totalAtual=\"9,00\"><item codigo=\"03\"/></bens>"
                  "</atividadeRural>");
    const TARBens& bens = ar.Bens();
    ASSERT_EQ(bens.Count(), 3);
    EXPECT_EQ(bens.GetItem(0).Codigo(), QStringLiteral("01"));
    // An asset without "valor" takes it from "valorExercicioAtual", here 250,50. With neither
    // attribute it falls back to "0,00", while the current-year value itself stays empty, as the
    // third asset shows.
    EXPECT_EQ(bens.GetItem(1).Valor(), QStringLiteral("250,50"));
    EXPECT_EQ(bens.GetItem(1).ValorExercicioAtual(), QStringLiteral("250,50"));
    EXPECT_EQ(bens.GetItem(2).Valor(), QStringLiteral("0,00"));
    EXPECT_EQ(bens.GetItem(2).ValorExercicioAtual(), QString());
    // 1.000,00 + 250,50 + 0,00. The totals stated in the file, 7,00 and 9,00, take no part in this
    // sum.
    EXPECT_EQ(bens.TotalBensRurais(), QStringLiteral("1.250,50"));
    // Attributes of the list that a later list lacks keep the value read first.
    EXPECT_EQ(bens.UltimoIndiceGerado(), QStringLiteral("2"));
    EXPECT_EQ(bens.TotalAnterior(), QStringLiteral("7,00"));
    EXPECT_EQ(bens.TotalAtual(), QStringLiteral("9,00"));
    EXPECT_EQ(ar.Brasil().Apuracao().ResultadoTributavel(), QStringLiteral("5,00"));

    const QString texto = ar.RetornarXml();
    EXPECT_EQ(texto.count(QStringLiteral("<bens ")), 1);
    // The unknown "extra" goes out right after "valor", the attribute it followed in the input,
    // and not at the end. The second asset is written with the "valor" it took from the
    // current-year value, although the file had none.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "</exterior><bens tipoItens=\"serpro.ppgd.irpf.atividaderural.BemAR\" "
        "ultimoIndiceGerado=\"2\" totalAnterior=\"7,00\" totalAtual=\"9,00\">"
        "<item codigo=\"01\" discriminacao=\"\" indice=\"\" nomePais=\"\" pais=\"\" "
        "valor=\"1.000,00\" extra=\"a\" valorExercicioAnterior=\"\" valorExercicioAtual=\"\"/>"
        "<item codigo=\"02\" discriminacao=\"\" indice=\"\" nomePais=\"\" pais=\"\" "
        "valor=\"250,50\" valorExercicioAnterior=\"\" valorExercicioAtual=\"250,50\"/>")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("</bens></atividadeRural>")));
    // The derived sum must not leak into the output under another attribute either, so the whole
    // text is searched for it.
    EXPECT_FALSE(texto.contains(QStringLiteral("1.250,50")));
}

TEST(TAtividadeRural, NirfDeImovelNoExteriorLidoEGuardado)
{
    TAtividadeRural ar;
    // Three properties cover the cases: A in Brazil without "nirf", B abroad with it, and C abroad
    // without it.
    CarregarSecao(ar, "<atividadeRural><brasil><identificacaoImovel><item nome=\"A\"/>"
                      "</identificacaoImovel></brasil><exterior><identificacaoImovel "
                      "ultimoIndiceGerado=\"2\"><item nome=\"B\" nirf=\"123\" area=\"5\"/>"
                      "<item nome=\"C\"/></identificacaoImovel></exterior></atividadeRural>");
    EXPECT_EQ(ar.Exterior().Imoveis().GetItem(0).Nirf(), QStringLiteral("123"));
    const QString texto = ar.RetornarXml();
    // Brazil always writes "nirf"; abroad only the property that was read with it.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<item area=\"\" codigo=\"\" condicaoExploracao=\"\" indice=\"\" localizacao=\"\" "
        "nirf=\"\" nome=\"A\" participacao=\"\"/>")));
    // The closing quote after "ImovelAR" ties the match to the list abroad, because the type name
    // in Brazil goes on as "ImovelARBrasil". B and C sit side by side, so the attribute is decided
    // per property and not per list.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "ImovelAR\" ultimoIndiceGerado=\"2\"><item area=\"5\" codigo=\"\" "
        "condicaoExploracao=\"\" indice=\"\" localizacao=\"\" nirf=\"123\" nome=\"B\" "
        "participacao=\"\"/><item area=\"\" codigo=\"\" condicaoExploracao=\"\" indice=\"\" "
        "localizacao=\"\" nome=\"C\" participacao=\"\"/></identificacaoImovel>")));

    // The copy must carry the fact that "nirf" was read as well as its value; otherwise B would
    // lose the attribute or C would gain an empty one.
    TAtividadeRural copia;
    copia.Assign(ar);
    EXPECT_EQ(copia.RetornarXml(), texto);
    // A property added abroad does not write "nirf".
    copia.FExterior.FImoveis.Add().FNome = QStringLiteral("D");
    // "localizacao" followed directly by "nome" proves the absence, since "nirf" would stand
    // between them.
    EXPECT_TRUE(copia.RetornarXml().contains(
        QStringLiteral("localizacao=\"\" nome=\"D\" participacao=\"\"/>")));
}

TEST(TAtividadeRural, ValoresPadraoNaLeitura)
{
    TAtividadeRural ar;
    // Each block carries very little, so nearly every value checked below is a default. Reading
    // defaults are not the clean form: a missing "opcaoFormaApuracao" reads as empty, while
    // FORMA_LIMPA has "0,00" for it.
    CarregarSecao(ar, "<atividadeRural><brasil><apuracaoResultado despesaCusteio=\"1,00\"/>"
                      "<receitasDespesas><janeiro receitaBrutaMensal=\"10,00\"/><fevereiro/>"
                      "</receitasDespesas><movimentacaoRebanho><bovinos vendas=\"2\"/>"
                      "</movimentacaoRebanho></brasil><exterior><apuracaoResultado/>"
                      "<receitasDespesas totais=\"5,00\"><item pais=\"845\"/></receitasDespesas>"
                      "<receitasDespesas><item/></receitasDespesas><movimentacaoRebanho><ovinos/>"
                      "</movimentacaoRebanho></exterior></atividadeRural>");
    const TApuracaoResultado& ap = ar.Brasil().Apuracao();
    EXPECT_EQ(ap.DespesaCusteio(), QStringLiteral("1,00"));
    // In Brazil a missing result reads as "0,00", but the loss compensation, the option and the
    // twenty-percent limit read as empty.
    EXPECT_EQ(ap.ResultadoI(), QStringLiteral("0,00"));
    EXPECT_EQ(ap.CompensacaoPrejuizoExerciciosAnteriores(), QString());
    EXPECT_EQ(ap.OpcaoFormaApuracao(), QString());
    EXPECT_EQ(ap.LimiteVintePorCentoReceitaBruta(), QString());
    const TApuracaoResultadoExt& apExt = ar.Exterior().Apuracao();
    // Abroad the missing loss compensation reads as "0,00", unlike in Brazil; the option is empty
    // in both. The two blocks therefore cannot share one table of defaults.
    EXPECT_EQ(apExt.CompensacaoPrejuizoExerciciosAnteriores(), QStringLiteral("0,00"));
    EXPECT_EQ(apExt.OpcaoFormaApuracao(), QString());

    const TReceitasDespesas& rd = ar.Brasil().ReceitasDespesas();
    ASSERT_EQ(rd.Count(), 2);
    // The month comes from the element's name. The list holds the months present in the file, two
    // here, and is not filled up to twelve.
    EXPECT_EQ(rd.GetItem(0).Mes(), QStringLiteral("janeiro"));
    EXPECT_EQ(rd.GetItem(0).Receita(), QStringLiteral("10,00"));
    EXPECT_EQ(rd.GetItem(1).Despesa(), QStringLiteral("0,00"));
    // This total is the one read from the file, not a sum: January has 10,00, but the element
    // carried no "totalReceita".
    EXPECT_EQ(rd.TotalReceita(), QStringLiteral("0,00"));

    // A second list abroad without "totais" keeps the total read before; items add up.
    const TReceitasDespesasExt& rde = ar.Exterior().ReceitasDespesas();
    ASSERT_EQ(rde.Count(), 2);
    EXPECT_EQ(rde.Totais(), QStringLiteral("5,00"));
    // Missing gross income abroad stays empty, whereas a missing amount in a Brazilian month
    // becomes "0,00".
    EXPECT_EQ(rde.GetItem(1).ReceitaBruta(), QString());

    const TMovimentacaoRebanho& reb = ar.Brasil().MovimentacaoRebanho();
    // Herd movements work like the months: the element's name gives the kind, and kinds absent
    // from the file get no entry.
    ASSERT_EQ(reb.Count(), 1);
    EXPECT_EQ(reb.GetItem(0).Tipo(), QStringLiteral("bovinos"));
    // Births are the exception among the herd values: empty when missing, where consumption gives
    // "0,00".
    EXPECT_EQ(reb.GetItem(0).NascidosAno(), QString());
    EXPECT_EQ(reb.GetItem(0).Consumo(), QStringLiteral("0,00"));

    const QString texto = ar.RetornarXml();
    // Defaults applied on reading are written out, so "fevereiro", read without attributes, comes
    // back with both amounts.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<receitasDespesas totalDespesas=\"0,00\" totalReceita=\"0,00\"><janeiro "
        "despesaCusteioInvestimento=\"0,00\" receitaBrutaMensal=\"10,00\"/><fevereiro "
        "despesaCusteioInvestimento=\"0,00\" receitaBrutaMensal=\"0,00\"/></receitasDespesas>")));
    // "vendas" keeps the text it was read with, "2", and is not reformatted to two decimals.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<movimentacaoRebanho><bovinos aquisicoesAno=\"0,00\" consumo=\"0,00\" "
        "estoqueFinal=\"0,00\" estoqueInicial=\"0,00\" nascidosAno=\"\" vendas=\"2\"/>"
        "</movimentacaoRebanho>")));
    // The block in Brazil starts with "bovinos", so this match can come only from the one abroad.
    // The space after "ovinos" shows that it is written with attributes although it was read with
    // none.
    EXPECT_TRUE(texto.contains(QStringLiteral("<movimentacaoRebanho><ovinos ")));
}

TEST(TAtividadeRural, TotaisDasDividasDerivadosENaoGravados)
{
    TAtividadeRural ar;
    // Three decimals tell one rounding from several: 1.000,005 + 0,005 is exactly 1.000,01, while
    // rounding each item half up first would give 1.000,01 + 0,01 = 1.000,02.
    CarregarSecao(ar, "<atividadeRural><brasil><dividas>"
                      "<item contraidasAteExercicioAtual=\"1.000,005\" "
                      "contraidasAteExercicioAnterior=\"2,00\" discriminacao=\"A &amp; B\"/>"
                      "<item contraidasAteExercicioAtual=\"0,005\"/></dividas></brasil>"
                      "</atividadeRural>");
    const TARDividas& div = ar.Brasil().Dividas();
    ASSERT_EQ(div.Count(), 2);
    // A sum held as a number rounds once: 1.000,01.
    EXPECT_EQ(div.TotalContraidaAteExercicioAtual(), QStringLiteral("1.000,01"));
    // The second debt has no previous-year amount and adds zero to this sum.
    EXPECT_EQ(div.TotalContraidaAteExercicioAnterior(), QStringLiteral("2,00"));
    // The items keep their three-decimal text, so the rounding above touches the derived total
    // alone. The missing previous-year amount goes out as "0,00", "&" is escaped again, and
    // neither total appears on the list element.
    EXPECT_EQ(div.RetornarXml(),
              QStringLiteral("<dividas tipoItens=\"serpro.ppgd.irpf.atividaderural.DividaAR\">"
                             "<item contraidasAteExercicioAnterior=\"2,00\" "
                             "contraidasAteExercicioAtual=\"1.000,005\" "
                             "discriminacao=\"A &amp; B\"/><item "
                             "contraidasAteExercicioAnterior=\"0,00\" "
                             "contraidasAteExercicioAtual=\"0,005\" discriminacao=\"\"/>"
                             "</dividas>"));
}
