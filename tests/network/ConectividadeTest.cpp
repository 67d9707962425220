// The connectivity check: the order of its levels and the page level against a local server.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TRespondedorHttp.h"

#include <network/Conectividade.h>
#include <network/RequisicaoHttp.h>
#include <platform/ConfiguracoesMaquina.h>

#include <gtest/gtest.h>

#include <array>

namespace {

// Answers each level from a table and counts the calls.
class TTestesContados final : public ITestesConectividade
{
public:
    explicit TTestesContados(std::array<bool, 3> respostas) : FRespostas(respostas) {}
    bool Nivel1() override { return Contar(0); }
    bool Nivel2() override { return Contar(1); }
    bool Nivel3() override { return Contar(2); }
    // Calls per level, at index level minus one. Public so that a test can compare the whole array
    // after the check has run.
    std::array<int, 3> chamadas{};

private:
    // Counts the call before answering, so a level that says no is counted as well. The index must
    // be 0 to 2, as the three levels pass it.
    bool Contar(int i)
    {
        ++chamadas[static_cast<size_t>(i)];
        return FRespostas[static_cast<size_t>(i)];
    }
    std::array<bool, 3> FRespostas;
};

// One row of the table: the answers the stub gives, the result expected from the whole check, and
// how many times each level should have been called.
struct CasoNiveis
{
    const char* nome;
    std::array<bool, 3> respostas;
    bool esperado;
    std::array<int, 3> chamadas;
};

TEST(ConectividadeTest, NiveisEmOrdemParandoNoPrimeiroSim)
{
    // In the first two rows the later levels would also say yes, so a check that went on too far
    // would still return true; only the counts reveal it. For no, yes, yes the result is true with
    // counts 1, 1, 0: level 3 is not reached.
    const CasoNiveis casos[] = {
        {"nível 1 sim", {true, true, true}, true, {1, 0, 0}},
        {"não, sim", {false, true, true}, true, {1, 1, 0}},
        {"não, não, sim", {false, false, true}, true, {1, 1, 1}},
        {"tudo não", {false, false, false}, false, {1, 1, 1}},
    };
    for (const CasoNiveis& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new stub for each case starts the counts from zero again.
        TTestesContados t(c.respostas);
        EXPECT_EQ(TestarAcessoInternet(t), c.esperado);
        EXPECT_EQ(t.chamadas, c.chamadas);
    }
}

TEST(ConectividadeTest, PaginaDeTesteRespondendo200)
{
    TRespondedorHttp servidor;
    servidor.Responder(QStringLiteral("/ok"), {200, "ok", {}, false});
    servidor.Responder(QStringLiteral("/volta"), {302, {}, {{"Location", "/ok"}}, false});
    servidor.Responder(QStringLiteral("/erro"), {500, "falhou", {}, false});
    // The last field, true only here, makes the responder take the request and stay silent, so the
    // call can end only by its time limit.
    servidor.Responder(QStringLiteral("/mudo"), {200, {}, {}, true});

    EXPECT_TRUE(TesteNivel3(servidor.Endereco(QStringLiteral("/ok")), 5000));
    EXPECT_TRUE(TesteNivel3(servidor.Endereco(QStringLiteral("/volta")), 5000));
    EXPECT_FALSE(TesteNivel3(servidor.Endereco(QStringLiteral("/erro")), 5000));
    // The limit is shorter here because this call has to wait it out in full.
    EXPECT_FALSE(TesteNivel3(servidor.Endereco(QStringLiteral("/mudo")), 1000));
    EXPECT_FALSE(TesteNivel3(
        QStringLiteral("http://127.0.0.1:%1/ok").arg(TRespondedorHttp::PortaFechada()), 5000));

    const QList<TRespondedorHttp::Pedido> pedidos = servidor.Pedidos();
    // The five are /ok, /volta, /ok again, /erro and /mudo; the closed port never reaches the
    // responder and adds none.
    ASSERT_EQ(pedidos.size(), 5);   // the redirect was followed to /ok
    EXPECT_EQ(pedidos.at(1).caminho, QStringLiteral("/volta"));
    EXPECT_EQ(pedidos.at(2).caminho, QStringLiteral("/ok"));
    for (const auto& p : pedidos)
        EXPECT_EQ(p.metodo, QStringLiteral("GET"));
}

TEST(ConectividadeTest, PaginaEPingVemDaConfiguracao)
{
    TRaizTemporaria raiz;
    TRespondedorHttp servidor;
    servidor.Responder(QStringLiteral("/pagina"), {200, {}, {}, false});
    ConfiguracoesMaquina().Gravar(ChaveConectividade(), QStringLiteral("PaginaTeste"),
                                  servidor.Endereco(QStringLiteral("/pagina")));
    ConfiguracoesMaquina().Gravar(ChaveConectividade(), QStringLiteral("EnderecoPing"),
                                  QStringLiteral("127.0.0.1"));
    EXPECT_EQ(PaginaTeste(), servidor.Endereco(QStringLiteral("/pagina")));
    EXPECT_EQ(EnderecoPing(), QStringLiteral("127.0.0.1"));
    // Called without arguments, the test takes its page from the settings; the single request seen
    // by the responder proves that the configured page was used.
    EXPECT_TRUE(TesteNivel3());
    EXPECT_EQ(servidor.Pedidos().size(), 1);
}

TEST(ConectividadeTest, EnderecoDePingNuncaViraOpcao)
{
    // An address that starts with a hyphen could be read by a ping command as an option, so level
    // 2 must answer no for it, and for an empty address too.
    EXPECT_FALSE(TesteNivel2(QStringLiteral("-f")));
    EXPECT_FALSE(TesteNivel2(QString()));
}

}   // namespace

// Which redirects a request follows: never to plain http away from this machine, and with a
// secret only to the same host and port.
TEST(RedirecionamentoTest, DestinosAceitosPorModo)
{
    // The two flags are the answers expected in the Https and MesmoServidor modes. From https to
    // port 8443 of the same host gives true and false, because the port is part of the server's
    // identity in the stricter mode. A step up from http to https is accepted by the first mode
    // but not the second when the host changes.
    struct Caso
    {
        const char* de;
        const char* para;
        bool https;
        bool mesmoServidor;
    } casos[] = {
        {"https://a.example/x", "https://a.example/y", true, true},
        {"https://a.example/x", "https://a.example:8443/y", true, false},
        {"https://a.example/x", "https://b.example/y", true, false},
        {"https://a.example/x", "http://a.example/y", false, false},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/y", true, true},
        {"http://127.0.0.1:8080/x", "http://127.0.0.2:8080/y", false, false},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:9090/y", true, false},
        {"http://127.0.0.1:8080/x", "https://outro.example/y", true, false},
        {"https://a.example/x", "ftp://a.example/y", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " -> " + c.para);
        const QUrl de(QString::fromLatin1(c.de));
        const QUrl para(QString::fromLatin1(c.para));
        // This mode refuses each pair, even one that stays on the same host and port.
        EXPECT_FALSE(RedirecionamentoAceito(de, para, Redirecionamentos::Nenhum));
        EXPECT_EQ(RedirecionamentoAceito(de, para, Redirecionamentos::Https), c.https);
        EXPECT_EQ(RedirecionamentoAceito(de, para, Redirecionamentos::MesmoServidor),
                  c.mesmoServidor);
    }
}
