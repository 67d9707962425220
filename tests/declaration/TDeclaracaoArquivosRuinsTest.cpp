// Files that a load must refuse, naming where they are damaged, rather than load in part or load
// values the save cannot write back; and files that must load and save whole.

#include <declaration/TDeclaracao.h>
#include <declaration/TEscritorXml.h>
#include <declaration/cadastro/TEspolio.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QByteArray LerFixture(const char* relativo)
{
    QFile f(QStringLiteral(FISCOR_TEST_DATA "/") + QString::fromLatin1(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Documento(const QByteArray& corpo)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<classe xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
                      "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" "
                      "dataHoraSalvamento=\"01/02/2026 10:00:00\">")
           + corpo + "</classe>";
}

// The full fixture with the first occurrence of `de` replaced by `para`.
QByteArray CompletoCom(const char* de, const char* para)
{
    QByteArray b = LerFixture("ida-e-volta/canonical-full/entrada.xml");
    const qsizetype i = b.indexOf(de);
    EXPECT_GE(i, 0) << de;
    if (i >= 0)
        b.replace(i, qsizetype(std::strlen(de)), para);
    return b;
}

struct CasoRuim
{
    const char* nome;
    QByteArray bytes;
    // Texts the message must hold (the element, the attribute, the position).
    std::vector<const char*> mensagem;
};

// Each case fails to load with 10 and a message naming the place; nothing can be saved from it.
void ConfereRecusados(const std::vector<CasoRuim>& casos)
{
    TRaizTemporaria raiz;
    for (const CasoRuim& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = raiz.CriarArquivo(QStringLiteral("d.xml"), c.bytes);
        TDeclaracao d;
        EXPECT_EQ(d.CarregarXml(arquivo), 10);
        for (const char* m : c.mensagem)
            EXPECT_TRUE(d.ErroCarga().contains(QString::fromUtf8(m)))
                << m << " | " << d.ErroCarga().toStdString();
        const QString saida = raiz.Em(QStringLiteral("s.xml"));
        EXPECT_FALSE(d.SalvarXML(saida).Ok());
        EXPECT_FALSE(QFile::exists(saida));
    }
}

// Loads, saves, loads the save again: the same text both times.
QByteArray IdaEVolta(const QByteArray& bytes)
{
    TRaizTemporaria raiz;
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("d.xml"), bytes);
    TDeclaracao d;
    EXPECT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
    const QString saida = raiz.Em(QStringLiteral("s.xml"));
    const ResultadoSimples s = d.SalvarXML(saida);
    EXPECT_TRUE(s.Ok()) << s.Erro().toStdString();
    TDeclaracao relida;
    EXPECT_EQ(relida.CarregarXml(saida), 0) << relida.ErroCarga().toStdString();
    const QByteArray texto = d.GerarXml().ValorOu(QByteArray());
    EXPECT_EQ(relida.GerarXml().ValorOu(QByteArray()), texto);
    return texto;
}

}   // namespace

// A damaged sale or operation used to end the reading of its list quietly, and the next save
// wrote the list cut short.
TEST(TDeclaracaoArquivosRuins, ItemDanificadoFalhaACargaNomeandoOElemento)
{
    ConfereRecusados({
        {"venda de imóvel",
         CompletoCom("AlienacaoBemImovel\"><item ", "AlienacaoBemImovel\"><item x=\"1\" x=\"2\" "),
         {"bensImoveis/item", "\"x\""}},
        {"operação em reais da moeda estrangeira",
         CompletoCom("ItemDadosRendReais\"><item>", "ItemDadosRendReais\"><item a=\"1\" a=\"1\">"),
         {"rendAuferidosReais/item", "\"a\""}},
    });
}

// Inside "gcap" any error used to stop the reading of the rest of the statement.
TEST(TDeclaracaoArquivosRuins, ErroNoGanhoDeCapitalFalhaACarga)
{
    ConfereRecusados({
        {"total do ganho de capital repetido",
         CompletoCom("<gcap ", "<gcap totalImpostoPagoSobreGanhosCapital=\"1,00\" "),
         {"gcap", "totalImpostoPagoSobreGanhosCapital"}},
        {"segunda lista de bens móveis com atributo repetido",
         CompletoCom("</bensMoveis>",
                     "</bensMoveis><bensMoveis><item b=\"1\" b=\"2\"/></bensMoveis>"),
         {"gcap/bensMoveis/item", "\"b\""}},
        {"participação societária danificada",
         CompletoCom("AlienacaoParticipacaoSocietaria\"", "AlienacaoParticipacaoSocietaria\" "
                                                          "y=\"1\" y=\"1\""),
         {"gcap/pSocietarias", "\"y\""}},
    });
}

// Unknown content nested very deep overflowed the stack when it was written back.
TEST(TDeclaracaoArquivosRuins, AninhamentoProfundoRecusadoComMensagem)
{
    auto aninhado = [](int niveis) {
        QByteArray b;
        for (int i = 0; i < niveis; ++i)
            b += "<n>";
        for (int i = 0; i < niveis; ++i)
            b += "</n>";
        return b;
    };
    ConfereRecusados({
        {"cem mil níveis na raiz", Documento(aninhado(100000)), {"níveis"}},
        {"cem níveis dentro de uma seção",
         Documento("<espolio>" + aninhado(100) + "</espolio>"),
         {"espolio", "níveis"}},
    });
    // The nesting of real files, and a good deal more, loads and comes back whole.
    const QByteArray texto = IdaEVolta(Documento("<extra>" + aninhado(40) + "</extra>"));
    EXPECT_TRUE(texto.contains(aninhado(40)));
}

// A section twice in one file is read from its last copy, and the reading says so; the two
// elements the electoral donations may come in are one section, not a repetition.
TEST(TDeclaracaoArquivosRuins, SecaoRepetidaAvisaNaLeitura)
{
    const struct
    {
        const char* nome;
        QByteArray corpo;
        bool avisa;
    } casos[] = {
        {"seção duas vezes", "<espolio uf=\"SP\"/><espolio uf=\"RJ\"/>", true},
        {"doações eleitorais nos dois elementos",
         "<doacoesEleitorais><item cnpj=\"1\"/></doacoesEleitorais>"
         "<doacoes tipoItens=\"serpro.ppgd.irpf.eleicoes.Doacao\"><item cnpj=\"2\"/></doacoes>",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRaizTemporaria raiz;
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(raiz.CriarArquivo(QStringLiteral("d.xml"), Documento(c.corpo))),
                  0);
        const QString avisos = d.AvisosCarga().join(QLatin1Char('\n'));
        EXPECT_EQ(avisos.contains(QStringLiteral("repetida: só a última cópia foi lida")), c.avisa)
            << avisos.toStdString();
    }
}

// A section (or a sub-element) that appears twice with an attribute the model does not know used
// to keep both copies and write the attribute twice: a file no parser accepts.
TEST(TDeclaracaoArquivosRuins, AtributoDesconhecidoDeElementoRepetidoGravaUmaVez)
{
    const struct
    {
        const char* nome;
        QByteArray corpo;
        const char* atributo;
        const char* esperado;
    } casos[] = {
        {"seção duas vezes", "<espolio novo=\"1\" uf=\"SP\"/><espolio novo=\"2\"/>",
         " novo=", " novo=\"2\""},
        {"subelemento duas vezes",
         "<resumo><calculoImposto z=\"a\"/><calculoImposto z=\"b\"/></resumo>", " z=", " z=\"b\""},
        {"só a primeira traz o atributo", "<espolio velho=\"1\"/><espolio uf=\"SP\"/>",
         " velho=", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray texto = IdaEVolta(Documento(c.corpo));
        EXPECT_EQ(texto.count(c.atributo), c.esperado ? 1 : 0) << texto.toStdString();
        if (c.esperado) {
            EXPECT_TRUE(texto.contains(c.esperado));
        }
    }
}

// References to no character were decoded into broken UTF-8 and written back raw; the next load
// then read the whole file as Windows-1252.
TEST(TDeclaracaoArquivosRuins, ReferenciaANenhumCaractereRecusadaComAPosicao)
{
    std::vector<CasoRuim> casos;
    for (const char* ref : {"&#xD800;", "&#xDFFF;", "&#x110000;", "&#99999999999;", "&#1;",
                            "&#xFFFE;", "&#65535;", "&#x;", "&#12"}) {
        casos.push_back(
            {ref, Documento(QByteArray("<espolio comarca=\"A") + ref + "B\"/>"), {"posição"}});
    }
    ConfereRecusados(casos);
    // References to real characters read as those characters and go back as such.
    TRaizTemporaria raiz;
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(raiz.CriarArquivo(
                  QStringLiteral("d.xml"),
                  Documento("<espolio comarca=\"&#xE9;&#233;&#x1F600;&#9;\"/>"))),
              0);
    EXPECT_EQ(d.Espolio().Comarca(), QStringLiteral(u"éé\U0001F600\t"));
}

// Characters the save refuses were accepted at load: the declaration could not be saved until
// someone found the field.
TEST(TDeclaracaoArquivosRuins, CaractereQueAGravacaoRecusaRecusadoNaCarga)
{
    ConfereRecusados({
        {"U+FFFE num atributo",
         Documento("<espolio comarca=\"A\xEF\xBF\xBE\"/>"),
         {"espolio", "comarca", "posição"}},
        {"U+FFFF num atributo desconhecido",
         Documento("<espolio novo=\"\xEF\xBF\xBF\"/>"),
         {"espolio", "novo"}},
        {"caractere de controle num atributo",
         Documento("<espolio uf=\"D\x01\"/>"),
         {"espolio", "\"uf\""}},
        {"caractere de controle num texto guardado",
         Documento("<extra><x>a\x02</x></extra>"),
         {"extra/x", "texto"}},
    });
}

// The repeated-attribute checks were quadratic: an element with tens of thousands of attributes
// took seconds. Such an element still loads and comes back whole, and a repetition among them is
// still found.
TEST(TDeclaracaoArquivosRuins, MilharesDeAtributosVoltamIguaisERepeticaoEncontrada)
{
    QByteArray muitos;
    for (int i = 0; i < 50000; ++i)
        muitos += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    const QByteArray texto = IdaEVolta(Documento("<espolio" + muitos + "/><x" + muitos + "/>"));
    EXPECT_TRUE(texto.contains(" a0=\"0\"") && texto.contains(" a49999=\"49999\""));
    ConfereRecusados({
        {"desconhecido repetido no fim",
         Documento("<espolio" + muitos + " a7=\"x\"/>"),
         {"espolio", "\"a7\""}},
        {"repetido num elemento guardado",
         Documento("<x" + muitos + " a3=\"x\"/>"),
         {"classe/x", "\"a3\""}},
    });
}

// No declaration holds amounts of a trillion reais; sums of a few such values left the range
// amounts are computed in.
TEST(TDeclaracaoArquivosRuins, ValorAlemDoLimiteRecusadoNomeandoOCampo)
{
    std::vector<CasoRuim> casos;
    for (const char* v :
         {"1.000.000.000.000,00", "-1000000000000", "10.000.000.000.000,00", "99999999999999,99",
          "9.223.372.036.854.775,80", "-9223372036854775808"}) {
        casos.push_back({v,
                         Documento(QByteArray("<conjuge resultado=\"") + v + "\"/>"),
                         {"conjuge", "\"resultado\"", v}});
    }
    casos.push_back({"num item de uma lista",
                     CompletoCom("<bens tipoItens=\"serpro.ppgd.irpf.bens.Bem\"",
                                 "<bens tipoItens=\"serpro.ppgd.irpf.bens.Bem\" "
                                 "totalExercicioAtual=\"1234567890123,00\""),
                     {"bens", "totalExercicioAtual"}});
    ConfereRecusados(casos);
    // The largest amount allowed, and long digit texts that are not amounts, load.
    IdaEVolta(Documento("<conjuge resultado=\"999.999.999.999,99\" "
                        "cpfConjuge=\"99999999999999\"/>"
                        "<espolio comarca=\"123456789012345678901234567890\"/>"));
}

// Surrogates written as references name their place like the other characters the save refuses.
TEST(TDeclaracaoArquivosRuins, SurrogateSemParRecusadoNomeandoElementoEAtributo)
{
    ConfereRecusados({
        {"alto", Documento("<espolio comarca=\"A&#xD800;\"/>"), {"espolio", "comarca", "posição"}},
        {"baixo num texto",
         Documento("<extra><y>&#56320;</y></extra>"),
         {"extra/y", "texto", "posição"}},
    });
}

// What is kept as read goes out only as valid UTF-8 holding characters XML allows, however deep
// it nests (the writer walks it without recursion).
TEST(TEscritorXml, ConteudoGuardadoSoSaiValidoEEmQualquerProfundidade)
{
    const struct
    {
        const char* nome;
        QByteArray valor;
        bool ok;
    } casos[] = {
        {"acentos", "S\xC3\x83O JOS\xC3\x89", true},
        {"quatro bytes", "\xF0\x9F\x98\x80", true},
        {"surrogate", "\xED\xA0\x80", false},
        {"U+FFFE", "\xEF\xBF\xBE", false},
        {"sequência cortada", "a\xC3", false},
        {"além de U+10FFFF", "\xF4\x90\x80\x80", false},
        {"forma longa", "\xC0\xAF", false},
        {"controle", "a\x01", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        pugi::xml_document doc;
        const QByteArray xml = "<x a=\"" + c.valor + "\">" + c.valor + "</x>";
        ASSERT_TRUE(doc.load_buffer(xml.constData(), std::size_t(xml.size()), pugi::parse_minimal,
                                    pugi::encoding_utf8));
        TEscritorXml saida;
        saida.NoLido(doc.document_element());
        EXPECT_EQ(saida.Ok(), c.ok) << saida.Erro().toStdString();
        if (c.ok) {
            EXPECT_EQ(QByteArray::fromStdString(saida.Texto()), xml);
        }
    }

    constexpr int NIVEIS = 200000;
    QByteArray fundo;
    for (int i = 0; i < NIVEIS; ++i)
        fundo += "<n>";
    fundo += "fim";
    for (int i = 0; i < NIVEIS; ++i)
        fundo += "</n>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(fundo.constData(), std::size_t(fundo.size()), pugi::parse_minimal,
                                pugi::encoding_utf8));
    TEscritorXml saida;
    saida.NoLido(doc.document_element());
    ASSERT_TRUE(saida.Ok());
    EXPECT_EQ(QByteArray::fromStdString(saida.Texto()), fundo);
}
