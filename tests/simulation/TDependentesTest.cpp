// The dependants of a simulation: ids, searches, the stored element and the combo texts.
#include <simulation/dependentes/TDependentes.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace simulacao;

namespace {

// The node returned is only a handle into doc, so the caller owns the document and must keep it
// alive while reading the node. The text itself is copied by load_string and may be a temporary.
pugi::xml_node Ler(pugi::xml_document& doc, const QString& xml)
{
    EXPECT_TRUE(doc.load_string(xml.toUtf8().constData()));
    return doc.first_child();
}

}   // namespace

TEST(TDependentes, IdsSeguemOMaiorDaLista)
{
    TDependentes d;
    // An empty list starts at 1, which leaves 0 free to mean "not found" in the searches by id.
    EXPECT_EQ(d.ObterId(), 1);
    d.AddDependente(QStringLiteral("21"), QString(), QStringLiteral("Ana"), {}, {}, false);
    d.AddDependente(QStringLiteral("21"), QString(), QStringLiteral("Bia"), {}, {}, false);
    d.Add().Id = 5;
    // The list now holds 1, 2 and 5, and the next id is the largest plus one, without filling the
    // gap at 3.
    EXPECT_EQ(d.ObterId(), 6);
    d.Excluir(5);
    // Nothing remembers the ids already given: once 5 is gone the largest is 2, so 3 comes next.
    // Excluding an id that is not in the list changes nothing.
    EXPECT_EQ(d.ObterId(), 3);
    d.Excluir(99);
    EXPECT_EQ(d.Count(), 2);
}

TEST(TDependentes, PesquisasPorNomeIgnoramCaixaPorCpfSaoExatas)
{
    TDependentes d;
    d.AddDependente(QStringLiteral("21"), QStringLiteral("529.982.247-25"),
                    QStringLiteral("MARIA SILVA"), QStringLiteral("01/02/2010"), QString(), false);
    EXPECT_EQ(d.PesquisarIDDependentePorNome(QStringLiteral("maria silva")), 1);
    EXPECT_NE(d.PesquisarDependentePorNome(QStringLiteral("Maria Silva")), nullptr);
    // The CPF is compared as stored, punctuation included, so the bare digits do not find it.
    // Callers must use the form kept in the list.
    EXPECT_EQ(d.PesquisarDependentePorCpf(QStringLiteral("52998224725")), nullptr);
    EXPECT_NE(d.PesquisarDependentePorCpf(QStringLiteral("529.982.247-25")), nullptr);
    EXPECT_EQ(d.PesquisarIDDependentePorCPF(QStringLiteral("000")), 0);
    EXPECT_EQ(d.PesquisarNomeDependentePorCPF(QStringLiteral("529.982.247-25")),
              QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(d.Ler(7), nullptr);
}

TEST(TDependentes, ElementoIdaEVolta)
{
    TDependentes d;
    // The name carries a quote, an ampersand and an angle bracket, which would break the element
    // if written without escaping. The second dependant covers the empty code and the flag set to
    // true.
    d.AddDependente(QStringLiteral("21"), QStringLiteral("529.982.247-25"),
                    QStringLiteral("Ana \"&<\" Souza"), QStringLiteral("01/02/2010"),
                    QStringLiteral("N"), false);
    d.AddDependente(QString(), QStringLiteral("111.444.777-35"), QStringLiteral("Caio"),
                    QStringLiteral("03/04/2012"), QString(), true);
    const QString xml = d.RetornarXml();
    ASSERT_FALSE(xml.isEmpty());
    pugi::xml_document doc;
    TDependentes lido;
    lido.CarregarDados(Ler(doc, xml));
    ASSERT_EQ(lido.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lido.Item(i).Id, d.Item(i).Id);
        EXPECT_EQ(lido.Item(i).Codigo, d.Item(i).Codigo);
        EXPECT_EQ(lido.Item(i).Cpf, d.Item(i).Cpf);
        EXPECT_EQ(lido.Item(i).Nome, d.Item(i).Nome);
        EXPECT_EQ(lido.Item(i).DataNascimento, d.Item(i).DataNascimento);
        EXPECT_EQ(lido.Item(i).SaidaPaisMesmaData, d.Item(i).SaidaPaisMesmaData);
        EXPECT_EQ(lido.Item(i).Alimentado, d.Item(i).Alimentado);
    }
}

TEST(TDependentes, LeituraComAtributosFaltandoOuRuins)
{
    pugi::xml_document doc;
    TDependentes d;
    d.CarregarDados(Ler(doc, QStringLiteral("<dependentes>"
                                            "<item nome=\"A\" alimentado=\"TRUE\"/>"
                                            "<item id=\"x\" alimentado=\"true\"/>"
                                            "</dependentes>")));
    ASSERT_EQ(d.Count(), 2);
    // A missing id and one that is not a number both give -1, and the item is still kept.
    EXPECT_EQ(d.Item(0).Id, -1);
    // Only the exact lower-case "true" counts; "TRUE" reads as false.
    EXPECT_FALSE(d.Item(0).Alimentado);
    EXPECT_EQ(d.Item(1).Id, -1);
    EXPECT_TRUE(d.Item(1).Alimentado);
    EXPECT_TRUE(d.Item(1).Nome.isEmpty());
}

TEST(TDependentes, TextosDoComboLevamOIdInteiro)
{
    TDependentes d;
    // The ids cover one and three digits: 7 is padded to "07", while 123 is written whole.
    d.Add() = TDependente{7, QStringLiteral("21"), {}, QStringLiteral("Ana"), {}, {}, false};
    d.Add() = TDependente{3, {}, {}, QStringLiteral("Bia"), {}, {}, true};
    d.Add() = TDependente{123, {}, {}, QStringLiteral("Caio"), {}, {}, false};
    const QStringList t = d.TextosCombo();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], QStringLiteral("07-Ana"));
    EXPECT_EQ(t[1], QStringLiteral("03-Bia (Alimentando)"));
    EXPECT_EQ(t[2], QStringLiteral("123-Caio"));
    // The id has to be read up to the hyphen: taking two characters would give 12 here.
    EXPECT_EQ(TDependentes::IdDoTextoCombo(t[2]), 123);
    EXPECT_EQ(TDependentes::IdDoTextoCombo(t[0]), 7);
    auto m = d.ModeloGrade();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->Texto(1, 5), QStringLiteral("Alimentando"));
    EXPECT_EQ(m->Texto(0, 5), QStringLiteral("Dependente"));
}

TEST(TConsolidadoDependentes, ElementoIdaEVolta)
{
    TConsolidadoDependentes c;
    c.AddValorDependente(QStringLiteral("529.982.247-25"), QStringLiteral("Ana"),
                         Valor::Fixo("2500.5"));
    // Here the name must match in case, unlike the search by name in TDependentes.
    EXPECT_EQ(c.PesquisarDependentePorNome(QStringLiteral("ana")), nullptr);
    pugi::xml_document doc;
    TConsolidadoDependentes lido;
    lido.CarregarDados(Ler(doc, c.RetornarXml()));
    ASSERT_EQ(lido.Count(), 1);
    EXPECT_EQ(lido.Item(0).Id, 1);
    // The amount must come back equal after passing through the element's text.
    EXPECT_EQ(lido.Item(0).ValorInstrucao, Valor::Fixo("2500.5"));
    EXPECT_EQ(lido.Item(0).Cpf, QStringLiteral("529.982.247-25"));
}
