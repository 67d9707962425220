// Donations: ordinary, children's and adolescents' funds, electoral; reading defaults, the
// electoral "doacoes" of older files, write-back.

#include <declaration/TDeclaracao.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesECA.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>

#include "CargaSecao.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// The exact text of a cleared collection that has read no element. The empty ultimoIndiceGerado
// matters: a loaded element without that attribute gets "0,00" instead, so finding this text in a
// written declaration also shows that the ordinary collection took nothing from the file.
const QByteArray DOACOES_VAZIA = "<doacoes tipoItens=\"serpro.ppgd.irpf.doacoes.Doacao\" "
                                 "totalDeducaoIncentivo=\"0,0000\" ultimoIndiceGerado=\"\">"
                                 "</doacoes>";

}   // namespace

// Compares the whole text, so a change to an attribute's name, order or cleared value fails here.
TEST(TDoacoes, CriadaELimpaTemOsValoresLimpos)
{
    TDeclaracao d;
    EXPECT_EQ(TextoDe(d.Doacoes(), "doacoes"), DOACOES_VAZIA);
    EXPECT_EQ(TextoDe(d.DoacoesECA(), "colecaoEstatutoCriancaAdolescente"),
              QByteArray("<colecaoEstatutoCriancaAdolescente "
                         "tipoItens=\"serpro.ppgd.irpf.eca.EstatutoCriancaAdolescente\" "
                         "totalDeducaoIncentivoBruto=\"0,00\" "
                         "totalDeducaoIncentivoLiquido=\"0,00\">"
                         "</colecaoEstatutoCriancaAdolescente>"));
    EXPECT_EQ(TextoDe(d.DoacoesEleitorais(), "doacoesEleitorais"),
              QByteArray("<doacoesEleitorais "
                         "tipoItens=\"serpro.ppgd.irpf.eleicoes.DoacaoEleitoral\" "
                         "totalDoacoes=\"0,00\"></doacoesEleitorais>"));
    // An item made by Add() starts at "0,00", while an item read from a file without these
    // attributes keeps them empty, as the next test checks.
    const TDoacao& novo = d.Doacoes().Add();
    EXPECT_EQ(novo.ValorPago(), QStringLiteral("0,00"));
    EXPECT_EQ(novo.ParcelaNaoDedutivel(), QStringLiteral("0,00"));
    EXPECT_EQ(d.DoacoesECA().Add().Valor(), QStringLiteral("0,00"));
}

// Missing attributes take the values kept when absent, which differ from the cleared ones.
TEST(TDoacoes, AtributosAusentesTomamOsValoresDeAusencia)
{
    TDeclaracao d;
    // Each element leaves out nearly all its attributes, and the last two leave out tipoItens as
    // well. The "&amp;" must be decoded on reading and escaped again on writing.
    ASSERT_EQ(CarregarFilhos(d, "<doacoes tipoItens=\"serpro.ppgd.irpf.doacoes.Doacao\">"
                                "<item codigo=\"80\" nomeBeneficiario=\"A &amp; B\"/></doacoes>"
                                "<colecaoEstatutoCriancaAdolescente><item cnpjFundo=\"1\"/>"
                                "</colecaoEstatutoCriancaAdolescente>"
                                "<doacoesEleitorais><item cnpj=\"2\"/></doacoesEleitorais>"),
              0);
    // Here absence gives "0,00" where clearing gives an empty text; for valorPago below it is the
    // other way round. The two sets of defaults can't be merged into one.
    EXPECT_EQ(d.Doacoes().UltimoIndiceGerado(), QStringLiteral("0,00"));
    EXPECT_EQ(d.Doacoes().TotalDeducaoIncentivo(), QStringLiteral("0,0000"));
    ASSERT_EQ(d.Doacoes().Count(), 1);
    EXPECT_EQ(d.Doacoes().Items(0).ValorPago(), QString());
    EXPECT_EQ(d.Doacoes().Items(0).NomeBeneficiario(), QStringLiteral("A & B"));
    // Absence itself is not kept: an attribute missing from the file is written back with the
    // value it took on reading, so the item gains indice, niBeneficiario and the rest as empty
    // texts.
    EXPECT_EQ(TextoDe(d.Doacoes(), "doacoes"),
              QByteArray("<doacoes tipoItens=\"serpro.ppgd.irpf.doacoes.Doacao\" "
                         "totalDeducaoIncentivo=\"0,0000\" ultimoIndiceGerado=\"0,00\">"
                         "<item codigo=\"80\" indice=\"\" niBeneficiario=\"\" "
                         "nomeBeneficiario=\"A &amp; B\" parcelaNaoDedutivel=\"\" valorPago=\"\"/>"
                         "</doacoes>"));

    // Both totals are "0,00" when cleared but empty when absent.
    EXPECT_EQ(d.DoacoesECA().TotalDeducaoIncentivoBruto(), QString());
    EXPECT_EQ(d.DoacoesECA().TotalDeducaoIncentivoLiquido(), QString());
    EXPECT_EQ(d.DoacoesECA().Items(0).Valor(), QString());
    EXPECT_EQ(TextoDe(d.DoacoesECA(), "colecaoEstatutoCriancaAdolescente"),
              QByteArray("<colecaoEstatutoCriancaAdolescente "
                         "tipoItens=\"serpro.ppgd.irpf.eca.EstatutoCriancaAdolescente\" "
                         "totalDeducaoIncentivoBruto=\"\" totalDeducaoIncentivoLiquido=\"\">"
                         "<item cnpjFundo=\"1\" dvNumeroReferencia=\"\" municipio=\"\" "
                         "nomeMunicipio=\"\" tipoFundo=\"\" uf=\"\" valor=\"\"/>"
                         "</colecaoEstatutoCriancaAdolescente>"));

    // Unlike the other two collections, an absent amount reads as "0,00" here, in the total and in
    // the item.
    EXPECT_EQ(d.DoacoesEleitorais().TotalDoacoes(), QStringLiteral("0,00"));
    EXPECT_EQ(d.DoacoesEleitorais().Items(0).Valor(), QStringLiteral("0,00"));
}

// Which collection reads a "doacoes" element, by its "tipoItens".
TEST(TDoacoes, DoacoesEleitoraisDeArquivoAntigo)
{
    struct Caso
    {
        const char* nome;
        // Spliced in right after the element's name, so a non-empty value brings its own leading
        // space.
        QByteArray tipo;
        bool eleitoral;
    };
    // Only the exact class "eleicoes.Doacao" sends the element to the electoral donations. The
    // last class begins with that same text, so matching by prefix would break its case.
    const Caso casos[] = {
        {"classe eleitoral", " tipoItens=\"serpro.ppgd.irpf.eleicoes.Doacao\"", true},
        {"classe comum", " tipoItens=\"serpro.ppgd.irpf.doacoes.Doacao\"", false},
        {"sem tipoItens", "", false},
        {"outra classe", " tipoItens=\"serpro.ppgd.irpf.eleicoes.DoacaoEleitoral\"", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDeclaracao d;
        // The content is the same in each case, electoral attributes included, so tipoItens alone
        // decides who reads it.
        ASSERT_EQ(CarregarFilhos(d, "<doacoes" + c.tipo
                                        + " totalDoacoes=\"75,00\">"
                                          "<item cnpj=\"22.333.444/0001-55\" nome=\"CAMPANHA\" "
                                          "valor=\"75,00\"/></doacoes>"),
                  0);
        EXPECT_EQ(d.DoacoesEleitorais().Count(), c.eleitoral ? 1 : 0);
        EXPECT_EQ(d.Doacoes().Count(), c.eleitoral ? 0 : 1);
        const Resultado<QByteArray> r = d.GerarXml();
        // Checked before ValorOu, whose empty fallback would let the EXPECT_FALSE below pass on a
        // failed write.
        ASSERT_TRUE(r.Ok());
        const QByteArray texto = r.ValorOu(QByteArray());
        if (c.eleitoral) {
            // Written under its own name and class; the ordinary donations are written empty.
            EXPECT_TRUE(texto.contains(
                "<doacoesEleitorais tipoItens=\"serpro.ppgd.irpf.eleicoes.DoacaoEleitoral\" "
                "totalDoacoes=\"75,00\"><item cnpj=\"22.333.444/0001-55\" nome=\"CAMPANHA\" "
                "valor=\"75,00\"/></doacoesEleitorais>"));
            EXPECT_TRUE(texto.contains(DOACOES_VAZIA));
            // The closing quote is part of the search: without it the text would also match the
            // current class, "eleicoes.DoacaoEleitoral".
            EXPECT_FALSE(texto.contains("eleicoes.Doacao\""));
        } else {
            // The total stays "0,00", so the 75,00 of the element did not reach the electoral
            // collection either.
            EXPECT_TRUE(texto.contains("<doacoesEleitorais tipoItens=\"serpro.ppgd.irpf.eleicoes."
                                       "DoacaoEleitoral\" totalDoacoes=\"0,00\">"
                                       "</doacoesEleitorais>"));
        }
    }
}

// An older electoral "doacoes" and a "doacoesEleitorais" in one file: both lists are kept, in
// file order.
TEST(TDoacoes, EleitoraisDosDoisElementosSomam)
{
    TDeclaracao d;
    // The second element must add to the list the first one filled; clearing at the start of each
    // element would leave only cnpj "2".
    ASSERT_EQ(CarregarFilhos(d, "<doacoesEleitorais totalDoacoes=\"10,00\"><item cnpj=\"1\"/>"
                                "</doacoesEleitorais>"
                                "<doacoes tipoItens=\"serpro.ppgd.irpf.eleicoes.Doacao\">"
                                "<item cnpj=\"2\"/></doacoes>"),
              0);
    ASSERT_EQ(d.DoacoesEleitorais().Count(), 2);
    EXPECT_EQ(d.DoacoesEleitorais().Items(0).Cnpj(), QStringLiteral("1"));
    EXPECT_EQ(d.DoacoesEleitorais().Items(1).Cnpj(), QStringLiteral("2"));
}

TEST(TDoacoes, LimparECarregarDeNovoDaOsItensDoArquivo)
{
    const QByteArray filhos = "<doacoes><item codigo=\"80\"/><item codigo=\"81\"/></doacoes>"
                              "<colecaoEstatutoCriancaAdolescente><item uf=\"DF\"/>"
                              "</colecaoEstatutoCriancaAdolescente>";
    TDeclaracao d;
    ASSERT_EQ(CarregarFilhos(d, filhos), 0);
    // Makes three items before the second load. Two afterwards means that a load drops what was
    // there, added items included; appending would give five.
    d.Doacoes().Add();
    ASSERT_EQ(CarregarFilhos(d, filhos), 0);
    EXPECT_EQ(d.Doacoes().Count(), 2);
    EXPECT_EQ(d.DoacoesECA().Count(), 1);
    d.Doacoes().LimparDados();
    EXPECT_EQ(d.Doacoes().Count(), 0);
    // The collection's own attributes are cleared along with its items: the load left "0,00" here,
    // as the file has no such attribute.
    EXPECT_EQ(d.Doacoes().UltimoIndiceGerado(), QString());
}
