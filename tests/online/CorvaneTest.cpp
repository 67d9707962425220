// The maker framework: version texts and comparisons, the logger's levels, the service locator
// and the default controller.

#include "ImpressaoQt.h"
#include "TServicosTeste.h"

#include <online/corvane/TCorvaneCoreController.h>
#include <online/corvane/TCorvaneCoreServiceLocator.h>
#include <online/corvane/TCorvaneLogger.h>
#include <online/corvane/TCorvaneVersion.h>

#include <gtest/gtest.h>

namespace {

// Exercises four independent parts: version texts, the logger, the service locator and the default
// controller. The logger is observed through a recording provider that keeps each line it
// receives. The tests that reach the logger or the REST client factory through static calls create
// a TServicosTeste first, because those calls find their target in the installed services.
TEST(CorvaneVersion, FromStringLeOsTextos)
{
    // Missing parts become zero and a fifth part is dropped. A four-digit second part holds two
    // parts: "25.1105" splits into 11 and 05, giving 25.11.5.0. Surrounding space is ignored.
    struct Caso
    {
        const char* texto;
        const char* versao;
    } casos[] = {
        {"2024", "2024.0.0.0"},   {"25.11", "25.11.0.0"},      {"25.1105", "25.11.5.0"},
        {"1.2.3.4.5", "1.2.3.4"}, {" 25.11.0.1", "25.11.0.1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = TCorvaneVersionFactory::FromString(QString::fromUtf8(c.texto));
        ASSERT_TRUE(v.Ok()) << v.Erro().toStdString();
        EXPECT_EQ(v.Valor().ToString(), QString::fromUtf8(c.versao));
    }
    const auto vazia = TCorvaneVersionFactory::FromString(QString());
    ASSERT_FALSE(vazia.Ok());
    // The message quotes the rejected text, so an empty input shows as a pair of quotes.
    EXPECT_EQ(vazia.Erro(), QStringLiteral("Versão \"\" inválida"));
    EXPECT_FALSE(TCorvaneVersionFactory::FromString(QStringLiteral("25.x")).Ok());
}

TEST(CorvaneVersion, Comparacoes)
{
    const TCorvaneVersion v2511(25, 11, 0, 0);
    // The first part that differs decides: 11 beats 10, and the nines after it do not count.
    EXPECT_TRUE(v2511.GreaterThan(TCorvaneVersion(25, 10, 9, 9)));
    // With three equal parts the fourth decides, although ToSemanticVersionString leaves it out.
    EXPECT_TRUE(TCorvaneVersion(25, 11, 0, 1).GreaterThan(v2511));
    const TCorvaneVersion igual(25, 11, 0, 0);
    EXPECT_TRUE(v2511.Equals(igual));
    EXPECT_FALSE(v2511.GreaterThan(igual));
    EXPECT_FALSE(v2511.LessThan(igual));
    EXPECT_TRUE(v2511.LessThanOrEqual(igual));
    EXPECT_TRUE(v2511.GreaterThanOrEqual(igual));
    EXPECT_EQ(v2511.ToSemanticVersionString(), QStringLiteral("25.11.0"));
}

// Stores each message with a letter for the method that received it, so one list shows the levels
// that passed and their order.
class TProvedorGravado final : public ICorvaneLoggerProvider
{
public:
    void Debug(const QString& m) override { Linhas << QStringLiteral("D ") + m; }
    void Info(const QString& m) override { Linhas << QStringLiteral("I ") + m; }
    void Warn(const QString& m) override { Linhas << QStringLiteral("W ") + m; }
    void Error(const QString& m) override { Linhas << QStringLiteral("E ") + m; }
    void Fatal(const QString& m) override { Linhas << QStringLiteral("F ") + m; }
    QStringList Linhas;
};

// Writes one message per level from lowest to highest; the expected lists rely on this order.
void EscreverTodos(TCorvaneLogger& log)
{
    log.Debug(QStringLiteral("d"));
    log.Info(QStringLiteral("i"));
    log.Warn(QStringLiteral("w"));
    log.Error(QStringLiteral("e"));
    log.Fatal(QStringLiteral("f"));
}

TEST(CorvaneLogger, NivelWarnEscreveWarnErrorFatal)
{
    TCorvaneLogger log;
    EscreverTodos(log);   // no provider: nothing, and no failure
    // The test keeps its own shared pointer, so it can still read Linhas after handing the
    // provider to the logger.
    auto provedor = std::make_shared<TProvedorGravado>();
    log.SetProvider(provedor);
    log.SetWarningLevel(QStringLiteral("warn"));
    EXPECT_EQ(log.GetWarningLevel(), TCorvaneLoggerLevel::levelWARN);
    EscreverTodos(log);
    EXPECT_EQ(provedor->Linhas,
              (QStringList{QStringLiteral("W w"), QStringLiteral("E e"), QStringLiteral("F f")}));

    provedor->Linhas.clear();
    // This level silences everything, Fatal included.
    log.SetWarningLevel(QStringLiteral("nenhum"));
    EscreverTodos(log);
    EXPECT_TRUE(provedor->Linhas.isEmpty());

    log.SetWarningLevel(TCorvaneLoggerLevel::levelDEBUG);
    // Changing the level announces itself as an Info line, filtered by the new level and not the
    // old one. That is why the changes to "warn" and "nenhum" left no line, while the change to
    // levelDEBUG does.
    EXPECT_EQ(provedor->Linhas, QStringList{QStringLiteral("I Warning level = levelDEBUG")});
}

TEST(CorvaneLogger, CategoriaNoLoggerDoPrograma)
{
    TServicosTeste servicos;
    auto log = std::make_shared<TCorvaneLogger>();
    auto provedor = std::make_shared<TProvedorGravado>();
    log->SetProvider(provedor);
    // Makes this logger the one that the static TCorvaneLoggerContext calls reach. No level is set
    // here, and the Debug line still passes, so a new logger starts out letting everything tested
    // here through.
    servicos.Instalar(log);
    TCorvaneLoggerContext::Debug(QStringLiteral("gpt"), QStringLiteral("Pergunta: Oi"));
    TCorvaneLoggerContext::Error(QStringLiteral("gpt"), QStringLiteral("falhou"));
    EXPECT_EQ(provedor->Linhas, (QStringList{QStringLiteral("D [gpt] Pergunta: Oi"),
                                             QStringLiteral("E [gpt] falhou")}));
}

TEST(CorvaneServiceLocator, SemRegistroNomeiaAInterface)
{
    TServicosTeste servicos;
    const auto nenhum = TCorvaneCoreRestClientFactory::New();
    ASSERT_FALSE(nenhum.Ok());
    EXPECT_EQ(nenhum.Erro(),
              QStringLiteral("Implementação para a interface \"ICorvaneCoreRestClient\" não "
                             "encontrada"));
    // A registered factory that returns null is a different failure from no registration: the
    // error then names the implementation text given here as well as the interface.
    TCorvaneCoreServiceLocator::Registrar<ICorvaneCoreRestClient>(
        servicos, [] { return std::unique_ptr<ICorvaneCoreRestClient>(); },
        QStringLiteral("TVazio"));
    const auto vazio = TCorvaneCoreRestClientFactory::New();
    ASSERT_FALSE(vazio.Ok());
    EXPECT_EQ(vazio.Erro(), QStringLiteral("Interface \"ICorvaneCoreRestClient\" não suportada "
                                           "para a implementação \"TVazio\""));
    // Registering the same interface again replaces the earlier entry, so the null factory no
    // longer answers.
    TCorvaneCoreServiceLocator::Registrar<ICorvaneCoreRestClient>(
        servicos, [] { return CriarClienteRestCorvane(5); }, QStringLiteral("TClienteRestHttp"));
    EXPECT_TRUE(TCorvaneCoreRestClientFactory::New().Ok());
}

TEST(CorvaneController, AdaptadorPadrao)
{
    TCorvaneCoreController controlador;
    const auto a = controlador.Adapter();
    EXPECT_EQ(a->Usuario().GetId(), 0);
    a->Usuario().SetLogin(QStringLiteral("ana"));
    // The login set through the first pointer is visible through a second Adapter() call, so the
    // controller keeps one user and does not build a fresh one each time.
    EXPECT_EQ(controlador.Adapter()->Usuario().GetLogin(), QStringLiteral("ana"));
    EXPECT_EQ(a->Conexao().GetPorta(), 0);
    EXPECT_TRUE(a->Aplicativo().GetNome().isEmpty());
    // The version comes as a result that may fail, and it is good even when the application has no
    // name yet.
    EXPECT_TRUE(a->Aplicativo().GetVersao().Ok());
}

}   // namespace
