// Assets and debts: reading defaults and trimming, the inventory shares of each asset kept as
// read, escaping, copies.

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TEspolio.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TImpostoPago.h>

#include "CargaSecao.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Loads XML into a TDeclaracao, or fills the lists by hand, and compares the getters with the text
// that TextoDe writes for a section. The canonical constants are already in the form the writer
// produces, so loading and writing them must give the same bytes. PARTICIPACOES_VAZIA is what an
// asset without inventory shares writes in their place. The last test loads a complete file twice,
// in full and in part, and also looks at donations, tax paid and the estate.
const QByteArray PARTICIPACOES_VAZIA =
    "<participacoesInventario "
    "tipoItens=\"serpro.ppgd.irpf.bens.ItemPercentualParticipacaoInventario\" "
    "totalPercentual=\"0,00\"/>";

// An asset in canonical form with every attribute, "&" in the description, a registration and
// an attribute the model does not know, and inventory shares.
const QByteArray BEM_CANONICO =
    "<item areaTotal=\"120,5\" bairro=\"Asa Sul\" cep=\"70200-000\" cidade=\"\" codigo=\"11\" "
    "complemento=\"BLOCO A\" discriminacao=\"APARTAMENTO DE JOAO &amp; MARIA &lt;SQS&gt;\" "
    "grupo=\"01\" indice=\"1\" logradouro=\"SQS 102\" matricula=\"12345\" municipio=\"9701\" "
    "nomeCartorio=\"1 OFICIO\" nomeMunicipio=\"BRASILIA\" nomePais=\"BRASIL\" numero=\"10\" "
    "pais=\"105\" registrado=\"S\" registro=\"R-1\" registroBem=\"MATRICULA 99\" "
    "novoCampo=\"z\" uf=\"DF\" unidade=\"\" valorExercicioAnterior=\"200.000,00\" "
    "valorExercicioAtual=\"210.000,00\"><participacoesInventario "
    "tipoItens=\"serpro.ppgd.irpf.bens.ItemPercentualParticipacaoInventario\" "
    "totalPercentual=\"100,00\"><item cpf=\"529.982.247-25\" percentual=\"60,00\"/>"
    "<item cpf=\"111.444.777-35\" percentual=\"40,00\"/></participacoesInventario></item>";

// Must stay below BEM_CANONICO: objects at namespace scope in one file are initialised in the
// order they are defined, and this one copies the other's text.
const QByteArray BENS_CANONICO = "<bens tipoItens=\"serpro.ppgd.irpf.bens.Bem\" "
                                 "totalExercicioAnterior=\"200.000,00\" "
                                 "totalExercicioAtual=\"210.000,00\" ultimoIndiceGerado=\"1\">"
                                 + BEM_CANONICO + "</bens>";

}   // namespace

TEST(TBens, CriadosTemOsValoresLimpos)
{
    TDeclaracao d;
    // An empty list is written as an opening and a closing tag, not self-closed, with its totals
    // at "0,00" and an empty last index.
    EXPECT_EQ(TextoDe(d.Bens(), "bens"),
              QByteArray("<bens tipoItens=\"serpro.ppgd.irpf.bens.Bem\" "
                         "totalExercicioAnterior=\"0,00\" totalExercicioAtual=\"0,00\" "
                         "ultimoIndiceGerado=\"\"></bens>"));
    EXPECT_EQ(TextoDe(d.Dividas(), "dividas"),
              QByteArray("<dividas tipoItens=\"serpro.ppgd.irpf.dividas.Divida\" "
                         "totalExercicioAnterior=\"0,00\" totalExercicioAtual=\"0,00\" "
                         "totalPgtoAnual=\"0,00\" ultimoIndiceGerado=\"\"></dividas>"));
    // An asset added by hand starts with the clean values, which differ from those of an asset
    // read without the attributes: the area is "0,0" here but empty after a read. The area has one
    // decimal, the amounts two.
    TBem& b = d.Bens().Add();
    EXPECT_EQ(b.AreaTotal(), QStringLiteral("0,0"));
    EXPECT_EQ(b.ValorExercicioAtual(), QStringLiteral("0,00"));
    EXPECT_EQ(b.ValorExercicioAnterior(), QStringLiteral("0,00"));
    EXPECT_EQ(b.Discriminacao(), QString());
    const TDivida& dv = d.Dividas().Add();
    EXPECT_EQ(dv.ValorPgtoAnual(), QStringLiteral("0,00"));
    EXPECT_EQ(dv.Codigo(), QString());
}

// An asset with "&", a registration and an unknown attribute comes back unchanged,
// and so do its inventory shares.
TEST(TBens, BemCanonicoVoltaIgual)
{
    TDeclaracao d;
    // Zero means the load succeeded; the checks below make no sense otherwise, so the test stops
    // here on failure.
    ASSERT_EQ(CarregarFilhos(d, BENS_CANONICO), 0);
    ASSERT_EQ(d.Bens().Count(), 1);
    const TBem& b = d.Bens().Items(0);
    // The getter gives the decoded text; the escapes come back only on writing, as the comparison
    // of the whole section shows.
    EXPECT_EQ(b.Discriminacao(), QStringLiteral("APARTAMENTO DE JOAO & MARIA <SQS>"));
    EXPECT_EQ(b.RegistroBem(), QStringLiteral("MATRICULA 99"));
    EXPECT_EQ(b.ParticipacoesInventario().TotalPercentual(), QStringLiteral("100,00"));
    EXPECT_EQ(b.ParticipacoesInventario().Count(), 2);
    // Comparing the bytes also fixes the place of the unknown "novoCampo", between "registroBem"
    // and "uf", where it was read.
    EXPECT_EQ(TextoDe(d.Bens(), "bens"), BENS_CANONICO);

    // The copy must also carry what no getter exposes, such as the unknown attribute, so it is
    // compared as text.
    TBens copia;
    copia.Assign(d.Bens());
    EXPECT_EQ(TextoDe(copia, "bens"), BENS_CANONICO);
}

TEST(TBens, AtributosAusentesEAparados)
{
    TDeclaracao d;
    // The spaces around the values show which fields are trimmed, and the omitted attributes show
    // the reading defaults. The asset comes in a "bem" element instead of "item".
    ASSERT_EQ(CarregarFilhos(d, "<bens ultimoIndiceGerado=\" 7 \"><bem codigo=\"01\" "
                                "discriminacao=\" CASA &amp; TERRENO \"/></bens>"
                                "<dividas totalPgtoAnual=\" 1.000,00 \" "
                                "ultimoIndiceGerado=\" 2 \"><item codigo=\"11\"/></dividas>"),
              0);
    // Asset totals missing read as empty; debt totals as "0,00"; totals are trimmed.
    EXPECT_EQ(d.Bens().TotalExercicioAtual(), QString());
    EXPECT_EQ(d.Bens().TotalExercicioAnterior(), QString());
    // Unlike the totals, the last index keeps its spaces.
    EXPECT_EQ(d.Bens().UltimoIndiceGerado(), QStringLiteral(" 7 "));
    EXPECT_EQ(d.Dividas().TotalExercicioAtual(), QStringLiteral("0,00"));
    EXPECT_EQ(d.Dividas().TotalExercicioAnterior(), QStringLiteral("0,00"));
    EXPECT_EQ(d.Dividas().TotalPgtoAnual(), QStringLiteral("1.000,00"));
    EXPECT_EQ(d.Dividas().UltimoIndiceGerado(), QStringLiteral(" 2 "));

    // A child of "bens" under another name is an asset; item values are not trimmed, the
    // area reads as empty and the two values as "0,00".
    ASSERT_EQ(d.Bens().Count(), 1);
    const TBem& b = d.Bens().Items(0);
    EXPECT_EQ(b.Discriminacao(), QStringLiteral(" CASA & TERRENO "));
    EXPECT_EQ(b.AreaTotal(), QString());
    EXPECT_EQ(b.ValorExercicioAtual(), QStringLiteral("0,00"));
    EXPECT_EQ(b.ValorExercicioAnterior(), QStringLiteral("0,00"));
    // Totals that were missing go out empty, not as the "0,00" of the clean form. The asset is
    // written as "item" whatever element it was read from, and with an empty share list although
    // the input had none.
    EXPECT_EQ(TextoDe(d.Bens(), "bens"),
              QByteArray("<bens tipoItens=\"serpro.ppgd.irpf.bens.Bem\" "
                         "totalExercicioAnterior=\"\" totalExercicioAtual=\"\" "
                         "ultimoIndiceGerado=\" 7 \"><item areaTotal=\"\" bairro=\"\" cep=\"\" "
                         "cidade=\"\" codigo=\"01\" complemento=\"\" "
                         "discriminacao=\" CASA &amp; TERRENO \" grupo=\"\" indice=\"\" "
                         "logradouro=\"\" matricula=\"\" municipio=\"\" nomeCartorio=\"\" "
                         "nomeMunicipio=\"\" nomePais=\"\" numero=\"\" pais=\"\" registrado=\"\" "
                         "registro=\"\" registroBem=\"\" uf=\"\" unidade=\"\" "
                         "valorExercicioAnterior=\"0,00\" valorExercicioAtual=\"0,00\">"
                         + PARTICIPACOES_VAZIA + "</item></bens>"));
    // Trimming belongs to the getter: TotalPgtoAnual returned "1.000,00", but the text written
    // back still has the spaces it was read with.
    EXPECT_EQ(TextoDe(d.Dividas(), "dividas"),
              QByteArray("<dividas tipoItens=\"serpro.ppgd.irpf.dividas.Divida\" "
                         "totalExercicioAnterior=\"0,00\" totalExercicioAtual=\"0,00\" "
                         "totalPgtoAnual=\" 1.000,00 \" ultimoIndiceGerado=\" 2 \">"
                         "<item codigo=\"11\" discriminacao=\"\" indice=\"\" "
                         "valorExercicioAnterior=\"0,00\" valorExercicioAtual=\"0,00\" "
                         "valorPgtoAnual=\"0,00\"/></dividas>"));
}

// A copy holds exactly the source's items, whatever the target held before.
TEST(TBens, CopiaTemSoOsItensDaOrigem)
{
    TBens origem;
    origem.Add().FCodigo = QStringLiteral("01");
    origem.Add().FCodigo = QStringLiteral("02");
    TBens destino;
    // Three items against the source's two: a copy that overwrote by position would leave one "99"
    // behind, and one that appended would end with five.
    for (int i = 0; i < 3; ++i)
        destino.Add().FCodigo = QStringLiteral("99");
    destino.Assign(origem);
    ASSERT_EQ(destino.Count(), 2);
    EXPECT_EQ(destino.Items(0).Codigo(), QStringLiteral("01"));
    EXPECT_EQ(destino.Items(1).Codigo(), QStringLiteral("02"));
    // The copy is its own: changing it leaves the source alone.
    destino.Items(0).FParticipacoesInventario.Add();
    // The share was added to the copied asset, so a zero here shows that the nested share list was
    // copied too and is not held in common.
    EXPECT_EQ(origem.Items(0).ParticipacoesInventario().Count(), 0);
}

TEST(TBens, LimparApagaItensEParticipacoes)
{
    TDeclaracao d;
    // The input fills both the items and the inventory shares, so the clearing is tested on nested
    // data as well.
    ASSERT_EQ(CarregarFilhos(d, BENS_CANONICO + "<dividas><item codigo=\"11\"/></dividas>"), 0);
    d.Bens().LimparDados();
    d.Dividas().LimparDados();
    EXPECT_EQ(d.Bens().Count(), 0);
    // Clearing restores "0,00", the value of a new list, and not the empty text that a read
    // without the attribute leaves.
    EXPECT_EQ(d.Bens().TotalExercicioAtual(), QStringLiteral("0,00"));
    EXPECT_EQ(d.Bens().UltimoIndiceGerado(), QString());
    EXPECT_EQ(d.Dividas().Count(), 0);
    // An asset added after the clearing must start without shares; the two that were loaded must
    // not reappear in it.
    TBem& b = d.Bens().Add();
    EXPECT_EQ(TextoDe(b.ParticipacoesInventario(), "participacoesInventario"),
              PARTICIPACOES_VAZIA);
}

// The full fixture fills these sections on a full load and leaves them cleared on a partial one.
TEST(TBens, CargaCompletaEParcialDoArquivoCompleto)
{
    // FISCOR_TEST_DATA has to expand to a string literal, because QStringLiteral accepts nothing
    // else.
    const QString arquivo = QStringLiteral(FISCOR_TEST_DATA)
                            + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml");
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    ASSERT_EQ(d.Bens().Count(), 2);
    EXPECT_EQ(d.Bens().Items(0).Discriminacao(),
              QStringLiteral("APARTAMENTO COMPRADO DE JOAO & MARIA EM 2015"));
    EXPECT_EQ(d.Bens().Items(1).RegistroBem(), QStringLiteral("RENAVAM 00123456789"));
    // This total is written in the fixture file; TBens does not add up its assets on reading, as
    // the missing totals in an earlier test show.
    EXPECT_EQ(d.Bens().TotalExercicioAtual(), QStringLiteral("255.000,00"));
    EXPECT_EQ(d.Dividas().TotalPgtoAnual(), QStringLiteral("2.000,00"));
    EXPECT_EQ(d.DoacoesEleitorais().TotalDoacoes(), QStringLiteral("50,00"));
    EXPECT_EQ(d.Doacoes().Count(), 2);
    EXPECT_EQ(d.ImpostoPago().LimiteImpPagoExterior(), QStringLiteral("532,32"));
    EXPECT_EQ(d.Espolio().EscrituracaoPublica().Livro(), QStringLiteral("34"));

    // A separate object, so nothing from the full load above can remain in it. The second argument
    // of CarregarXml asks for the partial load, which also returns 0 although it leaves these
    // sections out.
    TDeclaracao parcial;
    ASSERT_EQ(parcial.CarregarXml(arquivo, true), 0);
    EXPECT_EQ(parcial.Bens().Count(), 0);
    EXPECT_EQ(parcial.Doacoes().Count(), 0);
    EXPECT_EQ(parcial.DoacoesEleitorais().Count(), 0);
    // A skipped section holds its clean values, so a caller cannot tell from them whether the file
    // had the section: the same fixture gave 532,32 above.
    EXPECT_EQ(parcial.ImpostoPago().LimiteImpPagoExterior(), QStringLiteral("0,00"));
    // The clean form of a date is the text " / / ", so testing this field for an empty string
    // would not detect a missing date.
    EXPECT_EQ(parcial.Espolio().EscrituracaoPublica().DataLavratura(), QStringLiteral(" / / "));
}
