// Capital-gains statement: canonical round trip, copies, older and shuffled forms, defaults,
// empty forms and the share sale's "colCPGC".

#include <declaration/TDeclaracao.h>
#include <declaration/ganhocapital/TGanhoCapital.h>

#include "ImpressaoQt.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// FISCOR_TEST_DATA must be defined by the build as a string literal, the root folder of the test
// files; QStringLiteral does not accept a variable.
const QString DADOS = QStringLiteral(FISCOR_TEST_DATA);

// A file that cannot be opened gives an empty array, the same as an empty file. Callers that need
// the content check for this themselves, or fail when the empty text is parsed.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Parses the text as a load does and hands its element to the object.
template <class T>
void Carregar(T& objeto, const QByteArray& xml)
{
    // The document is held by a shared_ptr because the context receives it as an owner, next to
    // the raw bytes it was parsed from. The bytes are passed only by pointer and belong to the
    // caller; a temporary argument lives until the Carregar call ends, which covers the whole
    // read.
    auto doc = std::make_shared<pugi::xml_document>();
    // A failed ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded and the caller goes on with an object that was not loaded.
    ASSERT_TRUE(doc->load_buffer(xml.constData(), static_cast<std::size_t>(xml.size()),
                                 TDeclaracao::OPCOES_XML, pugi::encoding_utf8));
    TContextoCarga contexto(doc, xml.constData(), static_cast<std::size_t>(xml.size()));
    objeto.CarregarDados(doc->document_element(), contexto);
}

QString Texto(const QByteArray& b)
{
    return QString::fromUtf8(b);
}

// The totals of a fresh list of share sales are empty texts, not "0,00" like those of the
// statement itself. Reading an element that lacks them gives "0,00" instead, so "never read" and
// "read without totals" are written differently.
const char* const PSOC_VAZIO =
    "<pSocietarias tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.AlienacaoParticipacaoSocietaria\""
    " totalImpostoDevidoAnoAtual=\"\" totalImpostoDiferidoAnosAnteriores=\"\""
    " totalImpostoDiferidoAnosPosteriores=\"\" totalImpostoPago=\"\""
    " totalImpostoReferenteAlienacaoAnoAtual=\"\" totalImpostoTotal=\"\""
    " totalRendIsentosNaoTributaveis=\"\" totalRendSujeitosTributacao=\"\" totalValorIRF=\"\">"
    "</pSocietarias>";

// This is the block written for a sale that had no dadosApuracao at all. The date mask keeps the
// width of a full date, two, two and four spaces around the slashes, so trimming the spaces would
// break the comparison.
const char* const DADOS_APURACAO_LIMPO =
    "<dadosApuracao alienacao=\"0,00\" codNatureza=\"\" cpf=\" . . - \" custoPermuta=\"0,00\""
    " dataAlienacao=\"  /  /    \" dataAquisicao=\"  /  /    \" impostoPago=\"0,00\""
    " numeroItem=\"\" valorAplicado=\"0,00\"/>";

const char* const ADQUIRENTES_VAZIO =
    "<adquirentes tipoItens=\"serpro.ppgd.irpf.gcap.adquirente.Adquirente\"></adquirentes>";

// The cleared percentage is "0,0", with one decimal, while the amounts have two. An element that
// is read without the percentage gives "0,00", so the two must not be made the same.
const char* const CPGC_LIMPO =
    "<colecaoParcelaAlienacao percentualDiferimento=\"0,0\""
    " tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.ParcelaAlienacao\" totalGanhoCapital=\"0,00\""
    " totalImpostoAposComp=\"0,00\" totalImpostoDevido=\"0,00\" totalImpostoPago=\"0,00\""
    " totalImpostoRendaFonte=\"0,00\" totalValorRecebido=\"0,00\"></colecaoParcelaAlienacao>";

// Shared by all three kinds of sale, which write the same cleared consolidation as the last of
// their known children.
const char* const CONSOLIDACAO_LIMPA =
    "<consolidacao impPagarDevidoRefExercicio=\"0,00\" impPagarDifAnosAnteriores=\"0,00\""
    " impPagarDifAnosPosteriores=\"0,00\" impPagarRefExercicio=\"0,00\" impPagarTotal=\"0,00\""
    " impPagoTotal=\"0,00\" impRetidoFonte=\"0,00\" rendIsentosTotal=\"0,00\""
    " rendTribExclusivaTotal=\"0,00\"/>";

}   // namespace

TEST(TGanhoCapital, NovoGravaAsFormasVazias)
{
    // The expected text fixes the order of the lists (real estate, movables, share sales,
    // declarants) and shows that an empty list is still written, with its item type and a separate
    // closing tag.
    const QString esperado =
        QStringLiteral("<gcap totalImpostoDevidoSobreGanhosCapital=\"0,00\""
                       " totalImpostoDiferidoAnosPosteriores=\"0,00\""
                       " totalImpostoPagoSobreGanhosCapital=\"0,00\""
                       " totalImpostoRetidoFonteSobreGanhosCapital=\"0,00\">"
                       "<bensImoveis tipoItens=\"serpro.ppgd.irpf.gcap.alienacao."
                       "AlienacaoBemImovel\"></bensImoveis>"
                       "<bensMoveis tipoItens=\"serpro.ppgd.irpf.gcap.alienacao."
                       "AlienacaoBemMovel\"></bensMoveis>")
        + QString::fromUtf8(PSOC_VAZIO)
        + QStringLiteral("<declarantes tipoItens=\"serpro.ppgd.irpf.ganhosdecapital."
                         "IdentificacaoDeclaranteGCAP\"></declarantes></gcap>");
    TGanhoCapital g;
    EXPECT_EQ(g.RetornarXml("gcap"), esperado);

    // A loaded and then cleared statement is a fresh one again.
    Carregar(g, Ler(DADOS + QStringLiteral("/gcap/gcap-canonico.xml")));
    // Clearing has to undo more than the items: the totals of the share sales must go back to
    // empty text, and unknown content kept from a load must go too, which TemExtras confirms.
    g.LimparDados();
    EXPECT_EQ(g.RetornarXml("gcap"), esperado);
    EXPECT_FALSE(g.TemExtras());
}

TEST(TGanhoCapital, CanonicoVoltaIgualECopiaEscreveOMesmoTexto)
{
    const QByteArray canonico = Ler(DADOS + QStringLiteral("/gcap/gcap-canonico.xml"));
    // Without this check a missing data file would show up only as a confusing parse failure
    // further on.
    ASSERT_FALSE(canonico.isEmpty());
    TGanhoCapital g;
    Carregar(g, canonico);
    EXPECT_EQ(g.RetornarXml("gcap"), Texto(canonico));

    // The counts are asserted before the items are indexed, so a list that came out short stops
    // the test instead of being read past its end.
    ASSERT_EQ(g.BensImoveis().Count(), 1);
    ASSERT_EQ(g.BensMoveis().Count(), 1);
    ASSERT_EQ(g.ParticipacoesSocietarias().Count(), 2);
    ASSERT_EQ(g.Declarantes().Count(), 1);
    // The reference points into g's list, so it is used only before g is cleared further down.
    const TBemImovel& imovel = g.BensImoveis().Items(0);
    // Both entities and angle brackets are decoded in memory; since the written text equals the
    // file, the writer must escape them again.
    EXPECT_EQ(imovel.descricao(), QStringLiteral("CASA & QUINTAL \"A\" <B>"));
    EXPECT_EQ(imovel.Adquirentes().Items(0).Nome(), QStringLiteral("JOAO & MARIA"));
    EXPECT_EQ(imovel.ColCPGC().Count(), 1);
    EXPECT_EQ(imovel.CustosAquisicoes().Count(), 1);
    // The two share sales differ on purpose: the first has no "colCPGC" and the second has one.
    // TemColCPGC tells an absent block from an empty one, which decides whether it is written.
    EXPECT_FALSE(g.ParticipacoesSocietarias().Items(0).TemColCPGC());
    EXPECT_TRUE(g.ParticipacoesSocietarias().Items(1).TemColCPGC());
    EXPECT_EQ(g.ParticipacoesSocietarias().Items(1).ColCPGC().Count(), 1);

    TGanhoCapital copia;
    // The original is cleared before the copy is written, so a copy that shared its lists with g
    // would come out empty or changed here.
    copia.Assign(g);
    g.LimparDados();   // the copy owns what it holds
    EXPECT_EQ(copia.RetornarXml("gcap"), Texto(canonico));
}

TEST(TGanhoCapital, FilhosForaDeOrdemENomeAntigoDaoAFormaCanonica)
{
    // Attributes and children reversed at every level, items named "registro", the instalments
    // of real estate and movables under "colCPGC"; a share sale's "colCPGC" stands right after
    // its "consolidacao", as in the canonical file.
    TGanhoCapital g;
    Carregar(g, Ler(DADOS + QStringLiteral("/gcap/gcap-desordenado.xml")));
    EXPECT_EQ(g.RetornarXml("gcap"),
              Texto(Ler(DADOS + QStringLiteral("/gcap/gcap-canonico.xml"))));
}

TEST(TGanhoCapital, VendaSemFilhosGravaOsBlocosLimpos)
{
    TGanhoCapital g;
    // Each sale is a bare item, so all the children in the output come from cleared objects and
    // none from the input.
    Carregar(g, QByteArray("<gcap><bensImoveis><item/></bensImoveis><bensMoveis><item/>"
                           "</bensMoveis><pSocietarias><item/></pSocietarias></gcap>"));
    const QString texto = g.RetornarXml("gcap");
    // The fragment runs from the first known child to the closing tag of the list, so it checks
    // the children, their order and that nothing follows the consolidation. The item's own
    // attributes come before it and are not compared.
    const QString imovel =
        QStringLiteral("<colCustoAquisicao tipoItens=\"serpro.ppgd.irpf.ganhosdecapital."
                       "ItemDadosReforma\"></colCustoAquisicao>")
        + QString::fromUtf8(DADOS_APURACAO_LIMPO) + QString::fromUtf8(ADQUIRENTES_VAZIO)
        + QString::fromUtf8(CPGC_LIMPO) + QString::fromUtf8(CONSOLIDACAO_LIMPA)
        + QStringLiteral("</item></bensImoveis>");
    EXPECT_TRUE(texto.contains(imovel)) << texto.toStdString();
    const QString movel = QString::fromUtf8(DADOS_APURACAO_LIMPO)
                          + QString::fromUtf8(ADQUIRENTES_VAZIO) + QString::fromUtf8(CPGC_LIMPO)
                          + QString::fromUtf8(CONSOLIDACAO_LIMPA)
                          + QStringLiteral("</item></bensMoveis>");
    EXPECT_TRUE(texto.contains(movel)) << texto.toStdString();
    // Share sale: quotas, buyers, instalments, consolidation; no "colCPGC" when none was read.
    const QString societaria =
        QStringLiteral("<colGCapQuota tipoItens=\"serpro.ppgd.irpf.ganhosdecapital."
                       "ItemDadosGCapQuota\"></colGCapQuota>")
        + QString::fromUtf8(ADQUIRENTES_VAZIO)
        + QStringLiteral("<colecaoParcelaAlienacao custoAquisicaoProporcionalTotal=\"0,00\""
                         " custoCorretagemTotal=\"0,00\" ganhoProporcionalTotal=\"0,00\""
                         " impostoDevido2Total=\"0,00\" impostoDevidoTotal=\"0,00\""
                         " impostoPagoTotal=\"0,00\" irrfLei110332004Total=\"0,00\""
                         " tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.ParcelaAlienacao\""
                         " valorLiquidoAlienacaoTotal=\"0,00\" valorRecebidoTotal=\"0,00\">"
                         "</colecaoParcelaAlienacao>")
        + QString::fromUtf8(CONSOLIDACAO_LIMPA) + QStringLiteral("</item></pSocietarias>");
    EXPECT_TRUE(texto.contains(societaria)) << texto.toStdString();
    // The list's totals read from an element without them are "0,00".
    EXPECT_EQ(g.ParticipacoesSocietarias().totalImpostoPago(), QStringLiteral("0,00"));
}

TEST(TGanhoCapital, ValoresDeAusenciaDeCadaTabela)
{
    TGanhoCapital g;
    // The depth of the elements matters: an item or block that is present gets the defaults of
    // reading, while one left out keeps its cleared values. The movable sale is left bare to show
    // the second case, and the real-estate one has an empty dadosApuracao and one empty
    // instalment.
    Carregar(g, QByteArray(
                    "<gcap><declarantes><item/></declarantes>"
                    "<bensImoveis><item><colecaoParcelaAlienacao><item/></colecaoParcelaAlienacao>"
                    "<dadosApuracao/></item></bensImoveis>"
                    "<bensMoveis><item/></bensMoveis>"
                    "<pSocietarias><item><colGCapQuota><item/></colGCapQuota>"
                    "<colecaoParcelaAlienacao><item/></colecaoParcelaAlienacao></item>"
                    "</pSocietarias></gcap>"));
    struct Caso
    {
        const char* nome;
        QString lido;
        const char* esperado;
    };
    // These references stay valid because g is not changed after this point.
    const TBemImovel& imovel = g.BensImoveis().Items(0);
    const TBemMovel& movel = g.BensMoveis().Items(0);
    const TParticipacaoSocietaria& soc = g.ParticipacoesSocietarias().Items(0);
    const TDeclarante& decl = g.Declarantes().Items(0);
    // The default depends on the type as well as on the name: impostoDevido is "0,00" in real
    // estate but empty in movables. The percentage shows the other split, "0,00" when the block is
    // read without it and "0,0" when the block is absent. A quantity defaults to "0", with no
    // decimals.
    const Caso casos[] = {
        {"imóvel sem impostoDevido", imovel.impostoDevido(), "0,00"},
        {"bem móvel sem impostoDevido", movel.impostoDevido(), ""},
        {"bem móvel sem aliquota", movel.aliquota(), "0,00"},
        {"dadosApuracao sem cpf", imovel.DadosApuracao().Cpf(), ""},
        {"dadosApuracao sem data", imovel.DadosApuracao().DataAlienacao(), ""},
        {"colecaoParcelaAlienacao sem percentualDiferimento",
         imovel.ColCPGC().PercentualDiferimento(), "0,00"},
        {"parcela recebida sem numeroItem", imovel.ColCPGC().Items(0).NumeroItem(), ""},
        {"parcela recebida sem valorRecebido", imovel.ColCPGC().Items(0).ValorRecebido(), "0,00"},
        {"bem móvel sem colecaoParcelaAlienacao", movel.ColCPGC().PercentualDiferimento(), "0,0"},
        {"quota sem quantidadeAlienada", soc.GCapQuota().Items(0).quantidadeAlienada(), "0"},
        {"parcela sem aliquotaMedia", soc.ColecaoParcelaAlienacao().Items(0).AliquotaMedia(), ""},
        {"parcela sem ultimaParcela", soc.ColecaoParcelaAlienacao().Items(0).UltimaParcela(),
         "0,00"},
        {"sócio sem custoCorretagem", soc.custoCorretagem(), "0,00"},
        {"sócio sem corretagemAnosAnteriores", soc.corretagemAnosAnteriores(), ""},
        {"declarante sem valorPequeno", decl.valorPequeno(), "0,00"},
        {"declarante sem paisDeclarante", decl.paisDeclarante(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.lido, QString::fromUtf8(c.esperado));
    }
}

TEST(TGanhoCapital, ColCPGCDaParticipacaoVoltaOndeEstava)
{
    struct Caso
    {
        const char* nome;
        const char* filhos;   // children of the share sale, as read and as written
    };
    const char* quota = "<colGCapQuota tipoItens=\"serpro.ppgd.irpf.ganhosdecapital."
                        "ItemDadosGCapQuota\"></colGCapQuota>";
    // The percentage is 5,00 so that it cannot be taken for a default: finding it after the load
    // proves that the block was read and not merely created.
    const char* cpgc = "<colCPGC percentualDiferimento=\"5,00\""
                       " tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.ParcelaAlienacao\""
                       " totalGanhoCapital=\"0,00\" totalImpostoAposComp=\"0,00\""
                       " totalImpostoDevido=\"0,00\" totalImpostoPago=\"0,00\""
                       " totalImpostoRendaFonte=\"0,00\" totalValorRecebido=\"0,00\"></colCPGC>";
    const QString q = QString::fromUtf8(quota);
    const QString c = QString::fromUtf8(cpgc);
    const QString a = QString::fromUtf8(ADQUIRENTES_VAZIO);
    // The pieces are spelled exactly as the writer gives them, with every attribute in place, so
    // that one string can be both the input and the expected output.
    const QString p =
        QStringLiteral("<colecaoParcelaAlienacao custoAquisicaoProporcionalTotal=\"0,00\""
                       " custoCorretagemTotal=\"0,00\" ganhoProporcionalTotal=\"0,00\""
                       " impostoDevido2Total=\"0,00\" impostoDevidoTotal=\"0,00\""
                       " impostoPagoTotal=\"0,00\" irrfLei110332004Total=\"0,00\""
                       " tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.ParcelaAlienacao\""
                       " valorLiquidoAlienacaoTotal=\"0,00\" valorRecebidoTotal=\"0,00\">"
                       "</colecaoParcelaAlienacao>");
    const QString k = QString::fromUtf8(CONSOLIDACAO_LIMPA);
    const QString casos[] = {
        c + q + a + p + k,   // first of all
        q + a + c + p + k,   // between buyers and instalments
        q + a + p + k + c,   // last
    };
    // The position of the block is part of what a load must remember: all three orders hold the
    // same five children, and only the place of "colCPGC" changes.
    for (const QString& filhos : casos) {
        SCOPED_TRACE(filhos.toStdString());
        TGanhoCapital g;
        const QString entrada = QStringLiteral("<gcap><pSocietarias><item>") + filhos
                                + QStringLiteral("</item></pSocietarias></gcap>");
        Carregar(g, entrada.toUtf8());
        const TParticipacaoSocietaria& s = g.ParticipacoesSocietarias().Items(0);
        EXPECT_EQ(s.ColCPGC().PercentualDiferimento(), QStringLiteral("5,00"));
        const QString texto = g.RetornarXml("gcap");
        // The leading ">" is the end of the item's opening tag, and the closing tag follows the
        // last child. Together they show that nothing was added before, between or after the
        // children, while leaving the item's attributes out of the comparison.
        EXPECT_TRUE(texto.contains(QStringLiteral(">") + filhos + QStringLiteral("</item>")))
            << texto.toStdString();
        // The remembered position must pass to the copy too, or the block would move when a copied
        // declaration is saved.
        TGanhoCapital copia;
        copia.Assign(g);
        EXPECT_EQ(copia.RetornarXml("gcap"), texto);
    }
}

TEST(TGanhoCapital, ConteudoDesconhecidoFicaNoLugar)
{
    // Unknown content stands at both ends: an attribute before the known ones, a child before the
    // first list and another after the last. The known parts are in the written form already, so
    // the whole text can be compared, including the &amp; inside the unknown child.
    const QByteArray entrada(
        "<gcap novo=\"1\" totalImpostoDevidoSobreGanhosCapital=\"1,00\""
        " totalImpostoDiferidoAnosPosteriores=\"0,00\" totalImpostoPagoSobreGanhosCapital=\"0,00\""
        " totalImpostoRetidoFonteSobreGanhosCapital=\"0,00\"><extraGcap a=\"&amp;\"/>"
        "<bensImoveis tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.AlienacaoBemImovel\">"
        "</bensImoveis>"
        "<bensMoveis tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.AlienacaoBemMovel\">"
        "</bensMoveis>"
        "<pSocietarias"
        " tipoItens=\"serpro.ppgd.irpf.gcap.alienacao.AlienacaoParticipacaoSocietaria\""
        " totalImpostoDevidoAnoAtual=\"\" totalImpostoDiferidoAnosAnteriores=\"\""
        " totalImpostoDiferidoAnosPosteriores=\"\" totalImpostoPago=\"\""
        " totalImpostoReferenteAlienacaoAnoAtual=\"\" totalImpostoTotal=\"\""
        " totalRendIsentosNaoTributaveis=\"\" totalRendSujeitosTributacao=\"\" totalValorIRF=\"\">"
        "</pSocietarias>"
        "<declarantes tipoItens=\"serpro.ppgd.irpf.ganhosdecapital.IdentificacaoDeclaranteGCAP\">"
        "</declarantes><depois/></gcap>");
    TGanhoCapital g;
    Carregar(g, entrada);
    EXPECT_EQ(g.RetornarXml("gcap"), Texto(entrada));

    // Inside a sale: an unknown attribute, an unknown child, and one after the older "colCPGC".
    TGanhoCapital v;
    // The item leaves out most known attributes and uses the older name "colCPGC", so the unknown
    // parts must keep their place while the known content around them is filled in, renamed and
    // reordered.
    Carregar(v, QByteArray("<gcap><bensMoveis><item cpf=\"1\" zeta=\"z\"><colCPGC/><novo/>"
                           "<dadosApuracao/></item></bensMoveis></gcap>"));
    const QString texto = v.RetornarXml("gcap");
    // The unknown attribute stays right after cpf, the one it followed in the input, and the
    // missing known attributes continue after it with their defaults.
    EXPECT_TRUE(texto.contains(QStringLiteral(" cpf=\"1\" zeta=\"z\" custoAquisicao=\"0,00\"")))
        << texto.toStdString();
    // The unknown child is tied to the sibling read before it, not to a numeric position: it
    // follows the instalments under their new name, although dadosApuracao, read after it, is
    // written before both.
    EXPECT_TRUE(texto.contains(QStringLiteral("</colecaoParcelaAlienacao><novo/><consolidacao")))
        << texto.toStdString();
}

TEST(TGanhoCapital, ListasAcumulamOQueLeem)
{
    TGanhoCapital g;
    // Repeated lists come at two levels: two adquirentes blocks within one sale and two bensMoveis
    // blocks within the statement.
    Carregar(g, QByteArray("<gcap><bensMoveis><item><adquirentes><item nome=\"A\"/></adquirentes>"
                           "<adquirentes><item nome=\"B\"/></adquirentes></item></bensMoveis>"
                           "<bensMoveis><item/></bensMoveis></gcap>"));
    // A second list element adds its items to those of the first, in reading order, instead of
    // replacing them. A reader that cleared the list at the start of each element would lose the
    // first sale and buyer A.
    ASSERT_EQ(g.BensMoveis().Count(), 2);
    const TAdquirentes& adq = g.BensMoveis().Items(0).Adquirentes();
    ASSERT_EQ(adq.Count(), 2);
    EXPECT_EQ(adq.Items(0).Nome(), QStringLiteral("A"));
    EXPECT_EQ(adq.Items(1).Nome(), QStringLiteral("B"));
}

TEST(TGanhoCapital, DeclaracaoCompletaLevaOGanhoDeCapitalIntacto)
{
    const QString arquivo = DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml");
    const QByteArray bytes = Ler(arquivo);
    // The space after "<gcap" means the tag is matched only when attributes follow it. indexOf
    // gives -1 when nothing is found, also for a file that could not be read, so the assertions
    // below must come before the slice is cut.
    const qsizetype ini = bytes.indexOf("<gcap ");
    const qsizetype fim = bytes.indexOf("</gcap>");
    ASSERT_GE(ini, 0);
    ASSERT_GT(fim, ini);
    // The closing tag has 7 characters and mid takes a length, not an end. With ini = 100 and fim
    // = 500 it takes 407 bytes, up to and including "</gcap>".
    const QByteArray trecho = bytes.mid(ini, fim + 7 - ini);
    // This ties the two data files together: if the canonical statement is edited, the full
    // declaration must be edited with it.
    EXPECT_EQ(trecho, Ler(DADOS + QStringLiteral("/gcap/gcap-canonico.xml")));

    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
    // What fee pricing counts.
    EXPECT_EQ(d.GanhoCapital().BensImoveis().Count(), 1);
    EXPECT_EQ(d.GanhoCapital().BensMoveis().Count(), 1);
    EXPECT_EQ(d.GanhoCapital().ParticipacoesSocietarias().Count(), 2);
    const Resultado<QByteArray> r = d.GerarXml();
    // The result is tested before its value is taken, since a failed generation has no text to
    // search.
    ASSERT_TRUE(r.Ok());
    // The search is for the exact bytes cut from the input, so the statement must come through a
    // full load and save with no change in order, spacing or escaping.
    EXPECT_TRUE(r.Valor().contains(trecho));

    TDeclaracao copia;
    // Copying the whole declaration must bring the capital-gains statement along, down to the same
    // text.
    copia.Assign(d);
    EXPECT_EQ(copia.GanhoCapital().RetornarXml("gcap"), Texto(trecho));
}
