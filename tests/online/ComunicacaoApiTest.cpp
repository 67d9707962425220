// The integration API client: the environment's addresses, the token exchange with the sync
// program's cached refresh token, the three resources, and the status query's records.

#include "BaseOnline.h"

#include <common/ArquivoConfiguracao.h>
#include <online/TComunicacaoApi.h>
#include <online/TControleCpfApi.h>

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Runs the API client against the fixture's server, with a SQLite cache from which the client
// takes its refresh token. A test sets the server's answers by path, calls the client, then reads
// back the requests the server recorded. The token exchange precedes a resource call, and its
// access token travels in that call's Bearer header, so SetUp prepares both a readable cache and a
// good token answer. Tests then replace just the answer or setting they study.
class ComunicacaoApiTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        // The folder, settings and server used below are inherited from the base, so its setup
        // goes first.
        BaseOnline::SetUp();
        // The sync program's cache: login "ana@escritorio", its refresh token.
        cache = raiz.Em(QStringLiteral("sync/cache.db"));
        // SQLite creates a missing database file but not its folder, so the open below would fail
        // without this.
        raiz.CriarPasta(QStringLiteral("sync"));
        {
            // The inner block destroys db and q before removeDatabase runs; Qt warns and breaks
            // open queries when a connection is removed while still in use.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cache"));
            db.setDatabaseName(cache);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // The refresh token is found in two steps: the 'login' row gives ana@escritorio, and
            // that name plus "_rtoken" is the key of rt-123. The 'outro_rtoken' row is there to
            // show that another login's token is not picked.
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE CacheNew (key TEXT, value TEXT)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CacheNew VALUES ('login', "
                                              "'ana@escritorio'), ('ana@escritorio_rtoken', "
                                              "'rt-123'), ('outro_rtoken', 'rt-x')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cache"));
        Online(QStringLiteral("CacheSincronizador"), cache);
        // This default answer lets the exchange succeed; at-9 is the value expected later in the
        // Bearer header.
        servidor.Responder(Token(), Json(200, "{\"access_token\":\"at-9\",\"expires_in\":300}"));
    }

    QString cache;
};

TEST_F(ComunicacaoApiTest, AmbienteEscolheOsEnderecos)
{
    Online(QStringLiteral("IntegracaoQA"), QStringLiteral("https://qa.exemplo"));
    Online(QStringLiteral("IntegracaoDEV"), QStringLiteral("https://dev.exemplo"));
    // The name is matched without regard to case ("QA" and "qa" give the same address), and an
    // unknown or empty one falls back to the default address, here the fixture's server.
    const std::pair<const char*, QString> casos[] = {
        {"qa", QStringLiteral("https://qa.exemplo")},
        {"QA", QStringLiteral("https://qa.exemplo")},
        {"Dev", QStringLiteral("https://dev.exemplo")},
        {"x", servidor.Endereco()},
        {"", servidor.Endereco()},
    };
    for (const auto& [ambiente, base] : casos) {
        SCOPED_TRACE(ambiente);
        ASSERT_TRUE(GravarConfiguracao(QStringLiteral("Config"), QStringLiteral("Ambiente"),
                                       QString::fromLatin1(ambiente)));
        // A new client is built for each case, after the setting is written, so no case depends on
        // a client made under the previous environment.
        EXPECT_EQ(TComunicacaoApi().GetUrl(QStringLiteral("CONTR")),
                  base + QStringLiteral("/api/Contribuinte"));
    }
    // An unknown resource name gives an empty address, not the bare base address.
    EXPECT_EQ(TComunicacaoApi().GetUrl(QStringLiteral("outro")), QString());
}

TEST_F(ComunicacaoApiTest, ConsultaDaSituacaoComTokenDoCache)
{
    const QString caminho = QStringLiteral("/api/Declaracao/GetDeclaracaoStatusByListaCpf");
    // The trailing 7 is a list element that is not an object; it must be skipped without failing
    // the whole answer, which is why one record is expected. The year arrives as a number and is
    // kept as text.
    servidor.Responder(
        caminho, Json(200, "[{\"nome\":\"Ana\",\"cpf\":\"11144477735\",\"anoExercicio\":2025,"
                           "\"statusEcac\":\"Processada\",\"statusCadastroEcac\":\"Ok\"}, 7]"));
    const auto r =
        TControleCpfApi().SitucaoRFBCpfs({QStringLiteral("11144477735")}, QStringLiteral("2025"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    ASSERT_EQ(r.Valor().size(), 1u);
    EXPECT_EQ(r.Valor()[0].CPF, QStringLiteral("11144477735"));
    EXPECT_EQ(r.Valor()[0].AnoExercicio, QStringLiteral("2025"));
    EXPECT_EQ(r.Valor()[0].StatusEcac, QStringLiteral("Processada"));
    // The answer carries no reason for this record, and the field then reads "N/A" instead of
    // staying empty.
    EXPECT_EQ(r.Valor()[0].Motivo, QStringLiteral("N/A"));

    const auto token = PedidosEm(Token());
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].cabecalhos.value(QStringLiteral("authorization")),
              QStringLiteral("Basic ")
                  + QString::fromLatin1(
                      QByteArray("Mob.FiscorVesta.Sync:0f8a3c52-6d1e-4b7a-9c20-5e4f3a2b1c0d")
                          .toBase64()));
    // rt-123 proves that the token was chosen through the 'login' row; rt-x would mean that the
    // wrong row was read.
    EXPECT_EQ(token[0].corpo, QByteArray("grant_type=refresh_token&refresh_token=rt-123"));
    const auto status = PedidosEm(caminho);
    ASSERT_EQ(status.size(), 1);
    // The year is passed in as text but sent as a JSON number. The comparison is byte for byte, so
    // the order of the fields counts too.
    EXPECT_EQ(status[0].corpo,
              QByteArray("{\"AnoExercicio\":2025,\"ListaCpf\":[\"11144477735\"]}"));
    EXPECT_EQ(status[0].cabecalhos.value(QStringLiteral("authorization")),
              QStringLiteral("Bearer at-9"));
}

TEST_F(ComunicacaoApiTest, RespostasDaSituacaoQueNaoSaoLista)
{
    const QString caminho = QStringLiteral("/api/Declaracao/GetDeclaracaoStatusByListaCpf");
    // A 200 is not enough: the body "401" is valid JSON but a bare number, so it is an error. In
    // the other direction, a 500 fails even though its body is a well-formed empty list.
    struct Caso
    {
        const char* nome;
        int status;
        QByteArray corpo;
        bool ok;
    } casos[] = {
        {"lista vazia", 200, "[]", true},
        {"codigo de status", 200, "401", false},
        {"nao JSON", 200, "<html>erro</html>", false},
        {"erro HTTP", 500, "[]", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.Responder(caminho, Json(c.status, c.corpo));
        const auto r = TControleCpfApi().SitucaoRFBCpfs({QStringLiteral("11144477735")},
                                                        QStringLiteral("2025"));
        EXPECT_EQ(r.Ok(), c.ok);
        if (r.Ok()) {
            // An empty list is a successful query with no records, which callers can tell apart
            // from a failure.
            EXPECT_TRUE(r.Valor().empty());
        }
    }
}

TEST_F(ComunicacaoApiTest, TokenRecusadoNaoChegaAApi)
{
    servidor.Responder(Token(), Json(400, "{\"error\":\"invalid_grant\"}"));
    TComunicacaoApi api;
    const auto r = api.GetApiResponse(QStringLiteral("CONS"), QStringLiteral("11144477735"), {});
    EXPECT_FALSE(r.Ok());
    // The code kept is that of the refused token exchange, since the resource itself was never
    // requested.
    EXPECT_EQ(api.ErrCodHtp, 400);
    // This method returns plain text with no error beside it, so a failure shows up only as an
    // empty string.
    EXPECT_EQ(api.ConsultaCpfContribuinte(QStringLiteral("11144477735")), QString());
    EXPECT_FALSE(TControleCpfApi()
                     .SitucaoRFBCpfs({QStringLiteral("11144477735")}, QStringLiteral("2025"))
                     .Ok());
    // Covers all three calls above: each recorded request went to the token path and none reached
    // a resource.
    for (const auto& p : servidor.Pedidos())
        EXPECT_EQ(p.caminho, Token());
}

TEST_F(ComunicacaoApiTest, ContribuintePorCpf)
{
    const QString caminho = QStringLiteral("/api/Contribuinte/GetByCpf");
    servidor.Responder(caminho, Json(404, "{}"));
    EXPECT_EQ(TComunicacaoApi().ConsultaCpfContribuinte(QStringLiteral("11144477735")), QString());
    servidor.Responder(caminho, Json(200, "{\"contribuinteId\":42}"));
    // The space and the ampersand test the encoding: unencoded, "&777" would end the cpf parameter
    // early. The numeric id 42 comes back as text.
    EXPECT_EQ(TComunicacaoApi().ConsultaCpfContribuinte(QStringLiteral("111 444&777")),
              QStringLiteral("42"));
    EXPECT_EQ(PedidosEm(caminho).last().consulta, QStringLiteral("cpf=111%20444%26777"));
}

TEST_F(ComunicacaoApiTest, CriacaoDoContribuinteERetorno)
{
    servidor.Responder(QStringLiteral("/api/Contribuinte"), Json(200, "{\"success\":true}"));
    const QString corpo = TComunicacaoApi().EnviarRequisicaoContribuinte(
        QStringLiteral("Ana"), QStringLiteral("Aninha"), QStringLiteral("ana@x"),
        QStringLiteral("11144477735"), QStringLiteral("1980-01-02"), QStringLiteral("11"),
        QStringLiteral("999"), QStringLiteral("2025"));
    EXPECT_EQ(corpo, QStringLiteral("{\"success\":true}"));
    // Here the year is sent as text, unlike the status query, which sends a number.
    EXPECT_EQ(PedidosEm(QStringLiteral("/api/Contribuinte")).last().corpo,
              QByteArray("{\"nome\":\"Ana\",\"apelido\":\"Aninha\",\"email\":\"ana@x\",\"cpf\":"
                         "\"11144477735\",\"dataNascimento\":\"1980-01-02\",\"ddd\":\"11\","
                         "\"celular\":\"999\",\"anoExercicio\":\"2025\"}"));
    const auto lido = TComunicacaoApi::LerRetornoContribuinte(
        "{\"success\":true,\"data\":{\"value\":{\"contribuinteId\":7,\"contribuinteGuid\":\"g\","
        "\"cpf\":\"11144477735\",\"nome\":\"Ana\",\"dataNascimento\":\"1980-01-02T00:00:00-03:00\","
        "\"status\":1,\"agrupadorId\":3,\"codigo\":\"C7\"}}}");
    ASSERT_TRUE(lido.Ok());
    EXPECT_EQ(lido.Valor().ContribuinteId, 7);
    // Midnight at offset -03:00 is 03:00 UTC on the same day, so the offset in the text is
    // honoured and not dropped.
    EXPECT_EQ(lido.Valor().DataNascimento, QDateTime(QDate(1980, 1, 2), QTime(3, 0), Qt::UTC));
    // A refusal by the service still reads as Ok, with id 0; callers must look at the id as well
    // as at Ok. Only a body that is not an object, such as a list, is a reading error.
    EXPECT_EQ(
        TComunicacaoApi::LerRetornoContribuinte("{\"success\":false}").Valor().ContribuinteId, 0);
    EXPECT_FALSE(TComunicacaoApi::LerRetornoContribuinte("[]").Ok());
}

TEST_F(ComunicacaoApiTest, SemConfiguracaoNadaSai)
{
    Online(QStringLiteral("SegredoSincronizador"), QString());
    const auto r =
        TControleCpfApi().SitucaoRFBCpfs({QStringLiteral("11144477735")}, QStringLiteral("2025"));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), MensagemOnlineNaoConfigurado());
    Online(QStringLiteral("SegredoSincronizador"), QStringLiteral("s"));
    // The secret is filled in again just above, so the address is the only thing left that can
    // make this call fail.
    Online(QStringLiteral("Identidade"), QStringLiteral("http://exemplo.com"));   // not https
    EXPECT_FALSE(TControleCpfApi()
                     .SitucaoRFBCpfs({QStringLiteral("11144477735")}, QStringLiteral("2025"))
                     .Ok());
    // Both refusals happen before anything is sent, not even the token request.
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

}   // namespace
