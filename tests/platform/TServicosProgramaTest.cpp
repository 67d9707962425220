// The program's services object, its scope and the failed checks that reach the log through it.

#include <platform/Afirmacao.h>
#include <platform/Resultado.h>
#include <platform/TServicosPrograma.h>

#include "ImpressaoQt.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class ISaudacao
{
public:
    virtual ~ISaudacao() = default;
    virtual QString Ola() const = 0;
};

// No test installs a service of this type, so it stays missing wherever it is required.
class IDespedida
{
public:
    virtual ~IDespedida() = default;
};

class TSaudacao final : public ISaudacao
{
public:
    explicit TSaudacao(QString texto) : FTexto(std::move(texto)) {}
    QString Ola() const override { return FTexto; }

private:
    QString FTexto;
};

// Keeps each record as origin|step|detail, so a test can check the three parts by the start,
// middle and end of one line.
class TOcorrencias final : public IRegistroOcorrencias
{
public:
    void Registrar(const QString& origem, const QString& passo, const QString& detalhe) override
    {
        linhas.append(origem + u'|' + passo + u'|' + detalhe);
    }
    QStringList linhas;
};

int ComVerificacao(int indice)
{
    // When the condition fails, the second argument runs in this function: 4 gives 8, while -3 is
    // reported and returns -1, never reaching the multiplication that would give -6.
    FISCOR_ASSERT(indice >= 0, return -1);
    return indice * 2;
}

}   // namespace

TEST(TServicosPrograma, CadaServicoPorSuaInterfaceTrocadoERemovido)
{
    TServicosPrograma servicos;
    // A service that was not installed is a null pointer, so callers must check before using it.
    EXPECT_EQ(servicos.Obter<ISaudacao>(), nullptr);
    servicos.Instalar<ISaudacao>(std::make_shared<TSaudacao>(QStringLiteral("bom dia")));
    ASSERT_NE(servicos.Obter<ISaudacao>(), nullptr);
    EXPECT_EQ(servicos.Obter<ISaudacao>()->Ola(), u"bom dia");

    // The copy in use keeps the replaced service alive.
    const auto emUso = servicos.Obter<ISaudacao>();
    servicos.Instalar<ISaudacao>(std::make_shared<TSaudacao>(QStringLiteral("boa tarde")));
    EXPECT_EQ(emUso->Ola(), u"bom dia");
    EXPECT_EQ(servicos.Obter<ISaudacao>()->Ola(), u"boa tarde");

    TSaudacao externa(QStringLiteral("boa noite"));
    // The services object does not own this one: it lives on the test's stack, and the pointer
    // comparison below shows it is used in place, not copied. It must outlive its installation.
    // Installing null afterwards empties the slot before `externa` is destroyed, which happens
    // before `servicos` is.
    servicos.InstalarExterno<ISaudacao>(&externa);
    EXPECT_EQ(servicos.Obter<ISaudacao>().get(), &externa);
    servicos.Instalar<ISaudacao>(nullptr);
    EXPECT_EQ(servicos.Obter<ISaudacao>(), nullptr);
}

TEST(TServicosPrograma, ExigidosVaziosListadosNaOrdemDeclarada)
{
    TServicosPrograma servicos;
    // Requiring a service only records the interface and its label; nothing is installed, so both
    // are listed as missing.
    servicos.Exigir<IDespedida>(QStringLiteral("Despedida"));
    servicos.Exigir<ISaudacao>(QStringLiteral("Saudação"));
    EXPECT_EQ(servicos.Faltantes(),
              (QStringList{QStringLiteral("Despedida"), QStringLiteral("Saudação")}));
    // An empty greeting still counts as installed: only the presence of the object matters. The
    // list of required services does not shrink, only the list of missing ones does.
    servicos.Instalar<ISaudacao>(std::make_shared<TSaudacao>(QString()));
    EXPECT_EQ(servicos.Faltantes(), QStringList{QStringLiteral("Despedida")});
    EXPECT_EQ(servicos.Exigidos(),
              (QStringList{QStringLiteral("Despedida"), QStringLiteral("Saudação")}));
}

TEST(TServicosPrograma, EscoposAninhadosDevolvemOAnterior)
{
    EXPECT_EQ(ServicosPrograma().Obter<ISaudacao>(), nullptr);
    TServicosPrograma programa;
    programa.Instalar<ISaudacao>(std::make_shared<TSaudacao>(QStringLiteral("programa")));
    {
        // Each services object is declared before the scope that uses it, so it is destroyed after
        // the scope has put the previous one back.
        TEscopoServicos escopo(programa);
        EXPECT_EQ(ServicosPrograma().Obter<ISaudacao>()->Ola(), u"programa");
        TServicosPrograma teste;
        {
            TEscopoServicos interno(teste);
            // The inner object is empty and the result is null: a lookup does not fall through to
            // the outer scope.
            EXPECT_EQ(ServicosPrograma().Obter<ISaudacao>(), nullptr);
        }
        EXPECT_EQ(ServicosPrograma().Obter<ISaudacao>()->Ola(), u"programa");
    }
    EXPECT_EQ(ServicosPrograma().Obter<ISaudacao>(), nullptr);
}

TEST(Afirmacao, FalhaVaiAoRegistroComArquivoELinhaESegueOCaminhoDado)
{
    TServicosPrograma servicos;
    // The test keeps its own pointer to read the lines, while the services hold the same object
    // through its interface.
    auto ocorrencias = std::make_shared<TOcorrencias>();
    servicos.Instalar<IRegistroOcorrencias>(ocorrencias);
    TEscopoServicos escopo(servicos);

    EXPECT_EQ(ComVerificacao(4), 8);
    EXPECT_TRUE(ocorrencias->linhas.isEmpty());
    EXPECT_EQ(ComVerificacao(-3), -1);
    // The check that passed added nothing. The failed one added a single line: the origin, then
    // file and line number, then the text of the condition as written in the source.
    ASSERT_EQ(ocorrencias->linhas.size(), 1);
    EXPECT_TRUE(ocorrencias->linhas[0].startsWith(u"Afirmação|"));
    EXPECT_TRUE(ocorrencias->linhas[0].contains(u"TServicosProgramaTest.cpp:"));
    EXPECT_TRUE(ocorrencias->linhas[0].endsWith(u"|Falhou: indice >= 0"));

    // The value of a failure is asked: reported, and an empty value instead of undefined
    // behaviour.
    const Resultado<QString> falha = Resultado<QString>::Falha(QStringLiteral("sem arquivo"));
    EXPECT_EQ(falha.Valor(), QString());
    Resultado<int> falhaInteira = Resultado<int>::Falha(QStringLiteral("x"));
    EXPECT_EQ(falhaInteira.Valor(), 0);
    // One line from the failed check and one from each Valor() asked of a failure: 1 + 2 = 3.
    EXPECT_EQ(ocorrencias->linhas.size(), 3);
}
