// Foreign-currency gains statement: canonical round trip, copies, shuffled form, defaults and
// empty forms.

#include <declaration/TDeclaracao.h>
#include <declaration/moedaestrangeira/TMoedaEstrangeira.h>

#include "ImpressaoQt.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString DADOS = QStringLiteral(FISCOR_TEST_DATA);

// A file that cannot be opened gives an empty array, the same as an empty file, so the canonical
// test checks for content before it parses.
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
    // The document is shared so that the context can hold it past this function, whose own
    // reference ends on return.
    auto doc = std::make_shared<pugi::xml_document>();
    // A failed ASSERT leaves only this helper, not the test that called it: the test goes on with
    // the object as it was before the call.
    ASSERT_TRUE(doc->load_buffer(xml.constData(), static_cast<std::size_t>(xml.size()),
                                 TDeclaracao::OPCOES_XML, pugi::encoding_utf8));
    // The context also receives the original bytes, so xml must stay alive through CarregarDados.
    // A temporary passed as the argument does, because it lasts until the end of the calling
    // statement.
    TContextoCarga contexto(doc, xml.constData(), static_cast<std::size_t>(xml.size()));
    objeto.CarregarDados(doc->document_element(), contexto);
}

// The text is compared character by character, so the form of each empty collection matters: the
// first four close themselves, while colecaoDadoConsolidadoGeral is written with separate opening
// and closing tags.
const char* const VAZIO =
    "<moedaEstrangeira totalImpostoDevidoSobreGanhosCapital=\"0,00\""
    " totalImpostoPagoSobreGanhosCapital=\"0,00\">"
    "<rendAuferidosReais"
    " tipoItens=\"serpro.ppgd.irpf.moedaestrangeira.rendreais.ItemDadosRendReais\"/>"
    "<rendAuferidosMoedaEstrangeira"
    " tipoItens=\"serpro.ppgd.irpf.moedaestrangeira.rendme.ItemDadosRendME\"/>"
    "<rendAuferidosReaisMoedaEstrangeira"
    " tipoItens=\"serpro.ppgd.irpf.moedaestrangeira.rendreaisme.ItemDadosRendReaisME\"/>"
    "<especie tipoItens=\"serpro.ppgd.irpf.moedaestrangeira.especie.ItemDadosEspecie\"/>"
    "<colecaoDadoConsolidadoGeral"
    " tipoItens=\"serpro.ppgd.irpf.moedaestrangeira.DadoConsolidadoGeral\">"
    "</colecaoDadoConsolidadoGeral></moedaEstrangeira>";

}   // namespace

TEST(TMoedaEstrangeira, NovaGravaAsFormasVazias)
{
    TMoedaEstrangeira m;
    EXPECT_EQ(m.RetornarXml("moedaEstrangeira"), QString::fromUtf8(VAZIO));
    Carregar(m, Ler(DADOS + QStringLiteral("/gcap/moeda-canonico.xml")));
    // Clearing an object loaded with real content must lead back to the same text as a new one,
    // with no item, amount or class name left behind.
    m.LimparDados();
    EXPECT_EQ(m.RetornarXml("moedaEstrangeira"), QString::fromUtf8(VAZIO));
}

TEST(TMoedaEstrangeira, CanonicoVoltaIgualECopiaEscreveOMesmoTexto)
{
    // One operation of each kind (the mixed one with its seven parts), a cash item with two
    // disposals and one consolidation record.
    const QByteArray canonico = Ler(DADOS + QStringLiteral("/gcap/moeda-canonico.xml"));
    ASSERT_FALSE(canonico.isEmpty());
    TMoedaEstrangeira m;
    Carregar(m, canonico);
    EXPECT_EQ(m.RetornarXml("moedaEstrangeira"), QString::fromUtf8(canonico));
    ASSERT_EQ(m.RendAuferidasReaisME().Count(), 1);
    const TRendAuferidaReaisME& misto = m.RendAuferidasReaisME().Items(0);
    EXPECT_EQ(misto.ParcelasReais().Count(), 1);
    EXPECT_EQ(misto.ParcelasME().Count(), 1);
    EXPECT_EQ(misto.ColecaoDadosConsolidados().Count(), 1);
    // A value other than the default shows that the consolidated part was really read from the
    // element, not just created with its cleared amounts.
    EXPECT_NE(misto.DadosConsolidados().imposto1(), QStringLiteral("0,00"));
    ASSERT_EQ(m.Especies().Count(), 1);
    EXPECT_EQ(m.Especies().Items(0).ParcelasEspecie().Count(), 2);

    TMoedaEstrangeira copia;
    copia.Assign(m);
    // The source is cleared before the copy is written, so a copy that shared items with it would
    // come out empty here.
    m.LimparDados();
    EXPECT_EQ(copia.RetornarXml("moedaEstrangeira"), QString::fromUtf8(canonico));
}

TEST(TMoedaEstrangeira, PartesForaDeOrdemDaoAFormaCanonica)
{
    TMoedaEstrangeira m;
    Carregar(m, Ler(DADOS + QStringLiteral("/gcap/moeda-desordenado.xml")));
    // Known parts are written in the object's own order, whatever order they were read in, so the
    // shuffled input must give exactly the canonical text.
    EXPECT_EQ(m.RetornarXml("moedaEstrangeira"),
              QString::fromUtf8(Ler(DADOS + QStringLiteral("/gcap/moeda-canonico.xml"))));
}

TEST(TMoedaEstrangeira, ValoresLimposEDeAusencia)
{
    TMoedaEstrangeira m;
    // The first operation has its parts but without attributes, and the second has no parts at
    // all. The two lead to different defaults, which the table below tells apart.
    Carregar(m, QByteArray("<moedaEstrangeira><rendAuferidosReais><item><identificacao/>"
                           "<dadoReais/></item><item/></rendAuferidosReais>"
                           "<especie><item><colecaoParcelaEspecie><item/></colecaoParcelaEspecie>"
                           "</item></especie><colecaoDadoConsolidadoGeral><item/>"
                           "</colecaoDadoConsolidadoGeral></moedaEstrangeira>"));
    ASSERT_EQ(m.RendAuferidasReais().Count(), 2);
    const TRendAuferidaReais& lida = m.RendAuferidasReais().Items(0);
    const TRendAuferidaReais& semPartes = m.RendAuferidasReais().Items(1);
    TParcelasEspecie novas;
    // This item comes from Add() and is not loaded from XML, so it shows the starting values of a
    // new disposal. It belongs to novas, which must outlive the reference.
    const TParcelaEspecie& nova = novas.Add();
    struct Caso
    {
        const char* nome;
        QString valor;
        const char* esperado;
    };
    // The same field has different defaults by origin. In dadoReais, alienacao is empty when the
    // part was read without it but "0,00" when the whole part was absent. In a cash disposal,
    // quantidadeAlienada is "0" when read and "0,00" when new.
    const Caso casos[] = {
        {"identificacao sem atributos: texto", lida.Identificacao().descricaoBem(), ""},
        {"identificacao sem atributos: imposto", lida.Identificacao().valorImpostoPagoExterior(),
         "0,00"},
        {"dadoReais sem alienacao", lida.DadosReais().alienacao(), ""},
        {"dadoReais sem indUltimaParcela", lida.DadosReais().indUltimaParcela(), ""},
        {"dadoReais ausente: alienacao", semPartes.DadosReais().alienacao(), "0,00"},
        {"dadoReais ausente: indUltimaParcela", semPartes.DadosReais().indUltimaParcela(), "0,00"},
        {"alienação em espécie lida: alienacao",
         m.Especies().Items(0).ParcelasEspecie().Items(0).alienacao(), "0,00"},
        {"alienação em espécie lida: quantidadeAlienada",
         m.Especies().Items(0).ParcelasEspecie().Items(0).quantidadeAlienada(), "0"},
        {"alienação em espécie nova: alienacao", nova.alienacao(), ""},
        {"alienação em espécie nova: quantidadeAlienada", nova.quantidadeAlienada(), "0,00"},
        {"consolidação sem atributos: cpf", m.DadosConsolidadoGeral().Items(0).cpf(), ""},
        {"consolidação sem atributos: valor", m.DadosConsolidadoGeral().Items(0).isentoBens(),
         "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.valor, QString::fromUtf8(c.esperado));
    }
    // An operation read without parts writes them at their cleared values.
    const QString texto = m.RetornarXml("moedaEstrangeira");
    // The closing tags of the item and of its collection are part of the match, which ties it to
    // the last operation, the one read as a bare item element.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<colecaoParcelaApuracaoReais"
        " tipoItens=\"serpro.ppgd.irpf.moedaestrangeira.rendreais.ParcelaApuracaoReais\">"
        "</colecaoParcelaApuracaoReais></item></rendAuferidosReais>")))
        << texto.toStdString();
}

TEST(TMoedaEstrangeira, ConteudoDesconhecidoFicaNoLugar)
{
    TMoedaEstrangeira m;
    Carregar(m, QByteArray("<moedaEstrangeira><rendAuferidosMoedaEstrangeira><item>"
                           "<identificacao cpf=\"1\" outro=\"x\"/><Identificacao/>"
                           "</item></rendAuferidosMoedaEstrangeira><extra/></moedaEstrangeira>"));
    // Unknown content is expected right after the known content it followed. The known names
    // around it need not be in the input: dataAlienacao, dadoME and
    // rendAuferidosReaisMoedaEstrangeira are absent there and are filled in on writing.
    const QString texto = m.RetornarXml("moedaEstrangeira");
    // A name that differs only in letter case is not a part: it stays where it stood.
    EXPECT_TRUE(texto.contains(QStringLiteral(" cpf=\"1\" outro=\"x\" dataAlienacao=\"\"")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("valorImpostoPagoExterior=\"0,00\"/><Identificacao/>"
                                              "<dadoME ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("</rendAuferidosMoedaEstrangeira><extra/>"
                                              "<rendAuferidosReaisMoedaEstrangeira ")))
        << texto.toStdString();
}

TEST(TMoedaEstrangeira, DeclaracaoCompletaLevaAMoedaEstrangeiraIntacta)
{
    const QString arquivo = DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml");
    const QByteArray bytes = Ler(arquivo);
    // The space after the name limits the match to an opening tag that carries attributes.
    const qsizetype ini = bytes.indexOf("<moedaEstrangeira ");
    const qsizetype fim = bytes.indexOf("</moedaEstrangeira>");
    // indexOf gives -1 when nothing is found, and a negative start or length would make mid()
    // return the wrong bytes.
    ASSERT_GE(ini, 0);
    ASSERT_GT(fim, ini);
    // The closing tag has 19 characters and must be included. With ini 100 and fim 500 the length
    // is 419, which covers bytes 100 to 518.
    const QByteArray trecho = bytes.mid(ini, fim + 19 - ini);
    EXPECT_EQ(trecho, Ler(DADOS + QStringLiteral("/gcap/moeda-canonico.xml")));

    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
    const Resultado<QByteArray> r = d.GerarXml();
    ASSERT_TRUE(r.Ok());
    // The whole statement must appear as one unbroken run of bytes, so a change of order, spacing
    // or encoding inside it fails the test.
    EXPECT_TRUE(r.Valor().contains(trecho));
    TDeclaracao copia;
    copia.Assign(d);
    EXPECT_EQ(copia.MoedaEstrangeira().RetornarXml("moedaEstrangeira"), QString::fromUtf8(trecho));
}
