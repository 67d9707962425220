// Tax paid, estate, comparison and departure: cleared values, reading defaults, the estate's
// public deed kept as read, and a comparison or departure lacking an attribute.

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TEspolio.h>
#include <declaration/cadastro/TSaida.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/resumo/TComparativo.h>

#include "CargaSecao.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// These expected texts are compared whole, so they fix the attribute order (alphabetical by name)
// and the self-closing form as well as the values. A change in the writer's order fails here even
// if every value is right.
const QByteArray IMPOSTO_PAGO_LIMPO =
    "<impostoPago carneLeaoDependentes=\"0,00\" carneLeaoTitular=\"0,00\" "
    "impostoComplementar=\"0,00\" impostoDevidoComRendExterior=\"0,00\" "
    "impostoDevidoSemRendExterior=\"0,00\" impostoPagoExterior=\"0,00\" "
    "impostoRetidoFonte=\"0,00\" impostoRetidoFonteDependentes=\"0,00\" "
    "impostoRetidoFonteTitular=\"0,00\" limiteImpPagoExterior=\"0,00\"/>";

// The deed has two cleared forms: its date is the mask " / / ", while cnpjCartorio is plainly
// empty, unlike the estate's CPF fields. It must stay above ESPOLIO_LIMPO, which joins it at
// start-up: objects of one source file are initialised in the order of their definitions, so
// swapping them would read a QByteArray not yet constructed.
const QByteArray ESCRITURACAO_VAZIA =
    "<escrituracaoPublica cnpjCartorio=\"\" dataLavratura=\" / / \" folhas=\"\" livro=\"\" "
    "municipio=\"\" nome=\"\" uf=\"\"/>";

// Two CPF fields and two dates clear to masks and the other attributes to empty text. The deed is
// written as a child even when nothing in it is filled, so a cleared estate has separate opening
// and closing tags.
const QByteArray ESPOLIO_LIMPO =
    "<espolio anoObito=\"\" conjugeMeeiro=\"\" comarca=\"\" cpfConjugeCompanheiro=\" . . - \" "
    "cpfInventariante=\" . . - \" dtDecisaoJud=\" / / \" dtTransito=\" / / \" "
    "endInventariante=\"\" idVaraCivil=\"\" inventarioConjunto=\"\" morteAmbosConjuges=\"\" "
    "nomeConjugeCompanheiro=\"\" nomeInventariante=\"\" numProcessoJudicial=\"\" "
    "tipoJudicial=\"\" uf=\"\">"
    + ESCRITURACAO_VAZIA + "</espolio>";

const QByteArray COMPARATIVO_LIMPO =
    "<comparativo baseCalcCompleta=\"0,00\" baseCalcSimplificada=\"0,00\" "
    "impRestituirCompleta=\"0,00\" impRestituirSimplificada=\"0,00\" "
    "saldoPagarCompleta=\"0,00\" saldoPagarSimplificada=\"0,00\" "
    "totalRendTribCompleta=\"0,00\" totalRendTribSimplificada=\"0,00\"/>";

// The procurator's CPF and both residence dates clear to masks; the name and the address clear to
// empty text.
const QByteArray SAIDA_LIMPA = "<saida cpfProcurador=\" . . - \" dtCondicaoNaoResidente=\" / / \" "
                               "dtCondicaoResidente=\" / / \" endProcurador=\"\" "
                               "nomeProcurador=\"\"/>";

}   // namespace

// A file without these elements leaves the cleared values, written back with the masks.
TEST(TEspolio, ArquivoSemAsSecoesGravaOsValoresLimpos)
{
    TDeclaracao d;
    // A result of 0 means the load succeeded. ASSERT stops the test here on failure, since the
    // checks below would otherwise describe a declaration that was not loaded.
    ASSERT_EQ(CarregarFilhos(d, ""), 0);
    EXPECT_EQ(d.ImpostoPago().ImpostoRetidoFonte(), QStringLiteral("0,00"));
    EXPECT_EQ(d.ImpostoPago().CarneLeaoDependentes(), QStringLiteral("0,00"));
    EXPECT_EQ(TextoDe(d.ImpostoPago(), "impostoPago"), IMPOSTO_PAGO_LIMPO);
    EXPECT_EQ(TextoDe(d.Espolio(), "espolio"), ESPOLIO_LIMPO);
    EXPECT_EQ(TextoDe(d.Comparativo(), "comparativo"), COMPARATIVO_LIMPO);
    EXPECT_EQ(d.Saida().CpfProcurador(), QStringLiteral(" . . - "));
    EXPECT_EQ(d.Saida().DtCondicaoResidente(), QStringLiteral(" / / "));
    EXPECT_EQ(TextoDe(d.Saida(), "saida"), SAIDA_LIMPA);
}

TEST(TEspolio, ImpostoPagoAusenteLeZero)
{
    TDeclaracao d;
    // Two cases in one element: impostoPagoExterior is present but empty, and
    // limiteImpPagoExterior is absent. The present one keeps its empty text; only the absent one
    // falls back to "0,00".
    ASSERT_EQ(CarregarFilhos(d, "<impostoPago impostoRetidoFonteTitular=\"8.000,00\" "
                                "impostoPagoExterior=\"\"/>"),
              0);
    EXPECT_EQ(d.ImpostoPago().ImpostoRetidoFonteTitular(), QStringLiteral("8.000,00"));
    EXPECT_EQ(d.ImpostoPago().ImpostoPagoExterior(), QString());
    EXPECT_EQ(d.ImpostoPago().LimiteImpPagoExterior(), QStringLiteral("0,00"));
}

// Without "cpfConjugeCompanheiro" the estate holds it empty and writes it empty, not as the mask.
TEST(TEspolio, CpfAusenteLidoVazioEPresenteVoltaIgual)
{
    TDeclaracao d;
    // The element is present here, which is what changes the result: with no "espolio" at all the
    // absent CPF and dates keep their masks, but once the element is read, each absent one becomes
    // empty.
    ASSERT_EQ(CarregarFilhos(d, "<espolio cpfInventariante=\"111.444.777-35\" uf=\"DF\"/>"), 0);
    EXPECT_EQ(d.Espolio().CpfInventariante(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(d.Espolio().CpfConjugeCompanheiro(), QString());
    EXPECT_EQ(d.Espolio().DtTransito(), QString());
    // The deed was absent too, yet it is written with its date mask " / / ", because a missing
    // child element is not read and keeps its cleared state. The estate's own dates, absent from
    // an element that was read, come out empty.
    EXPECT_EQ(TextoDe(d.Espolio(), "espolio"),
              QByteArray("<espolio anoObito=\"\" conjugeMeeiro=\"\" comarca=\"\" "
                         "cpfConjugeCompanheiro=\"\" cpfInventariante=\"111.444.777-35\" "
                         "dtDecisaoJud=\"\" dtTransito=\"\" endInventariante=\"\" "
                         "idVaraCivil=\"\" inventarioConjunto=\"\" morteAmbosConjuges=\"\" "
                         "nomeConjugeCompanheiro=\"\" nomeInventariante=\"\" "
                         "numProcessoJudicial=\"\" tipoJudicial=\"\" uf=\"DF\">"
                         + ESCRITURACAO_VAZIA + "</espolio>"));
}

// An estate with a filled public deed keeps its values through a load and a save.
TEST(TEspolio, EscrituracaoPublicaPreenchidaVoltaIgual)
{
    // The attributes already stand in the writer's order, so the same text serves as input and as
    // expected output. The &amp; and &quot; entities make the round trip cover escaping too.
    const QByteArray espolio =
        "<espolio anoObito=\"2024\" conjugeMeeiro=\"S\" comarca=\"BRASILIA\" "
        "cpfConjugeCompanheiro=\"529.982.247-25\" cpfInventariante=\"111.444.777-35\" "
        "dtDecisaoJud=\"10/03/2025\" dtTransito=\"20/03/2025\" endInventariante=\"SQS 102\" "
        "idVaraCivil=\"2\" inventarioConjunto=\"N\" morteAmbosConjuges=\"N\" "
        "nomeConjugeCompanheiro=\"ANA\" nomeInventariante=\"JOSE &amp; FILHOS\" "
        "numProcessoJudicial=\"0001234-56.2024.8.07.0001\" tipoJudicial=\"2\" uf=\"DF\">"
        "<escrituracaoPublica cnpjCartorio=\"11.222.333/0001-81\" dataLavratura=\"15/02/2025\" "
        "folhas=\"12\" livro=\"34\" municipio=\"9701\" nome=\"CARTORIO &quot;1&quot;\" "
        "uf=\"DF\"/></espolio>";
    TDeclaracao d;
    ASSERT_EQ(CarregarFilhos(d, espolio), 0);
    // This reference points into d, so its checks must come before d.Espolio() is cleared at the
    // end of the test.
    const TEscrituracaoPublica& e = d.Espolio().EscrituracaoPublica();
    EXPECT_EQ(e.CnpjCartorio(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(e.DataLavratura(), QStringLiteral("15/02/2025"));
    // In memory the value holds real quotation marks; the entities exist only in the file, and the
    // writer puts them back for the comparison below.
    EXPECT_EQ(e.Nome(), QStringLiteral("CARTORIO \"1\""));
    EXPECT_EQ(TextoDe(d.Espolio(), "espolio"), espolio);

    // Assign has to carry the nested deed as well as the estate's own attributes; a copy that left
    // it out would write the empty deed and differ from the input.
    TEspolio copia;
    copia.Assign(d.Espolio());
    EXPECT_EQ(TextoDe(copia, "espolio"), espolio);

    // Clearing after a load must bring the masks back, in the deed too, and not merely empty the
    // texts.
    d.Espolio().LimparDados();
    EXPECT_EQ(TextoDe(d.Espolio(), "espolio"), ESPOLIO_LIMPO);
}

// A comparison or departure lacking one attribute loads: that attribute takes its cleared value
// and the others hold the file's values (the tax program's reader failed the whole load here).
TEST(TEspolio, ComparativoOuSaidaSemUmAtributoCarrega)
{
    TDeclaracao d;
    // The comparison lacks saldoPagarCompleta and the departure lacks dtCondicaoNaoResidente. The
    // attributes are also given in reverse order, so the checks below show that values are found
    // by name and written back in the fixed order.
    ASSERT_EQ(CarregarFilhos(d, "<comparativo totalRendTribSimplificada=\"80.000,00\" "
                                "totalRendTribCompleta=\"80.000,00\" "
                                "saldoPagarSimplificada=\"510,04\" "
                                "impRestituirSimplificada=\"0,00\" "
                                "impRestituirCompleta=\"1.432,32\" "
                                "baseCalcSimplificada=\"64.000,00\" "
                                "baseCalcCompleta=\"60.000,00\"/>"
                                "<saida cpfProcurador=\"987.654.321-00\" "
                                "nomeProcurador=\"PROCURADOR\" endProcurador=\"RUA B\" "
                                "dtCondicaoResidente=\"31/08/2024\"/>"),
              0);
    const TComparativo& c = d.Comparativo();
    EXPECT_EQ(c.SaldoPagarCompleta(), QStringLiteral("0,00"));
    EXPECT_EQ(c.TotalRendTribSimplificada(), QStringLiteral("80.000,00"));
    EXPECT_EQ(c.TotalRendTribCompleta(), QStringLiteral("80.000,00"));
    EXPECT_EQ(c.SaldoPagarSimplificada(), QStringLiteral("510,04"));
    EXPECT_EQ(c.BaseCalcCompleta(), QStringLiteral("60.000,00"));
    EXPECT_EQ(TextoDe(c, "comparativo"),
              QByteArray("<comparativo baseCalcCompleta=\"60.000,00\" "
                         "baseCalcSimplificada=\"64.000,00\" impRestituirCompleta=\"1.432,32\" "
                         "impRestituirSimplificada=\"0,00\" saldoPagarCompleta=\"0,00\" "
                         "saldoPagarSimplificada=\"510,04\" totalRendTribCompleta=\"80.000,00\" "
                         "totalRendTribSimplificada=\"80.000,00\"/>"));
    // An absent date takes the mask here, whereas the estate reads an absent date as empty. The
    // two rules differ by section, so a shared default for dates would break one of these tests.
    EXPECT_EQ(d.Saida().DtCondicaoNaoResidente(), QStringLiteral(" / / "));
    EXPECT_EQ(TextoDe(d.Saida(), "saida"),
              QByteArray("<saida cpfProcurador=\"987.654.321-00\" "
                         "dtCondicaoNaoResidente=\" / / \" dtCondicaoResidente=\"31/08/2024\" "
                         "endProcurador=\"RUA B\" nomeProcurador=\"PROCURADOR\"/>"));
    // The missing attributes do not lower the state of the load: it still counts as complete.
    EXPECT_EQ(d.EstadoCarga(), EEstadoCarga::Completo);
}
