// The registry screen's portal service as the program installs it: the real online clients
// behind it, answered by the tests' HTTP server on 127.0.0.1 (portal user API, identity server,
// integration API), the tokens in the user's vault and the batch's file in Windows-1252.

#include "../online/BaseOnline.h"

#include <common/ModeloAno.h>
#include <online/TIntegracaoQUBERA.h>
#include <platform/Cp1252.h>
#include <registry/TContribuinte.h>
#include <shell/telas/TPortalCadastro.h>

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The last two digits are valid CPF check digits: the weighted sums are 162 and 204, whose
// remainders by 11 are 8 and 6, which gives 3 and 5. A replacement number has to pass the same
// sums if any screen or service checks them.
const QString CPF = QStringLiteral("11144477735");
const QString USUARIOS = QStringLiteral("/Mop.Portal.WebApi/Api/v1/UsuarioImportacaoFiscor");

// Joins the service under test to a local server and a seeded taxpayer. The service gets its
// exercise through a callback, so it follows the fixture's value and not the year model of the
// process.
class TPortalCadastroTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        BaseOnline::SetUp();
        // The sync program's cache gives the integration API its refresh token.
        const QString cache = raiz.Em(QStringLiteral("sync/cache.db"));
        raiz.CriarPasta(QStringLiteral("sync"));
        {
            // The database and query objects live in this inner block because Qt requires both to
            // be gone before removeDatabase; otherwise it warns that the connection is still in
            // use.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cache"));
            db.setDatabaseName(cache);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // The lookup takes two steps: the row 'login' names the account, and the row named
            // after that account plus "_rtoken" holds its refresh token. Both rows are needed to
            // reach 'rt-123'.
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE CacheNew (key TEXT, value TEXT)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CacheNew VALUES ('login', "
                                              "'ana@escritorio'), ('ana@escritorio_rtoken', "
                                              "'rt-123')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cache"));
        Online(QStringLiteral("CacheSincronizador"), cache);
        // Answers the token exchange for every test of the fixture, so calls to the integration
        // API can get an access token.
        servidor.Responder(Token(), Json(200, "{\"access_token\":\"at-9\",\"expires_in\":300}"));
        Semear(CPF, QStringLiteral("João Souza"));
    }
    // The portal of the test's exercise, as the program's is of the open main window's.
    TPortalCadastro portal{[this] { return exercicio; }};
};

TEST_F(TPortalCadastroTest, TokensNoCofreEEnvioAoPortal)
{
    // The tokens are the given exercise's, whatever year the process model says.
    const QString anoDoProcesso = ATUAL_EXERCICIO();
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2024")).Ok());
    EXPECT_TRUE(portal.Disponivel());
    ASSERT_TRUE(
        portal.GravaTokenLogin(QStringLiteral("acesso-1"), QStringLiteral("renova-1")).Ok());
    EXPECT_EQ(portal.AccessToken().Valor(), QStringLiteral("acesso-1"));
    EXPECT_EQ(portal.RefreshToken().Valor(), QStringLiteral("renova-1"));
    EXPECT_EQ(TIntegracaoQUBERA(exercicio).GetAccessToken().Valor(), QStringLiteral("acesso-1"));
    // The same vault holds nothing for 2024, so tokens are kept apart by exercise. ValorOu({})
    // also turns a failed read into an empty text, so this line checks that no token comes back,
    // not why.
    EXPECT_TRUE(TIntegracaoQUBERA(TExercicio(2024, &tdm)).GetAccessToken().ValorOu({}).isEmpty());
    ASSERT_TRUE(AtualizaPlataformaRefs(anoDoProcesso).Ok());

    const QString json = QStringLiteral("{\"Cpf\":\"11144477735\"}");
    // First of three answers to the same request: a 401 is reported as a refused token, inside a
    // successful result, and the taxpayer stays unmarked.
    servidor.Responder(USUARIOS, Json(401, "{}"));
    auto r = portal.EnviaContribuinte(json, CPF, QStringLiteral("acesso-1"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EEnvioPortalCadastro::TokenRecusado);
    EXPECT_FALSE(portal.IntegradoPortal(CPF));

    // The same bytes serve as the server's answer and as the input of ErroMessage, which maps
    // PropertyName to Campo and Message to Mensagem.
    const QByteArray recusa =
        "{\"PropertyName\":\"Email\",\"Message\":\"Inválido\",\"CustomState\":null}";
    servidor.Responder(USUARIOS, Json(400, recusa));
    r = portal.EnviaContribuinte(json, CPF, QStringLiteral("acesso-1"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), EEnvioPortalCadastro::NaoIntegrado);
    const TErroPortalCadastro erro = portal.ErroMessage(recusa);
    EXPECT_EQ(erro.Campo, QStringLiteral("Email"));
    EXPECT_EQ(erro.Mensagem, QStringLiteral("Inválido"));

    servidor.Responder(USUARIOS,
                       Json(200, "{\"$id\":\"1\",\"UsuarioId\":77,\"Login\":\"joao.souza\"}"));
    // Only this third answer, a 200 with a user id, marks the taxpayer as integrated.
    r = portal.EnviaContribuinte(json, CPF, QStringLiteral("acesso-1"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), EEnvioPortalCadastro::Integrado);
    EXPECT_TRUE(portal.IntegradoPortal(CPF));
    EXPECT_EQ(PedidosEm(USUARIOS).last().corpo, json.toUtf8());
    EXPECT_FALSE(Log().contains(QStringLiteral("acesso-1")));
}

TEST_F(TPortalCadastroTest, ServicoDeIntegracaoEArquivoDoLote)
{
    servidor.Responder(QStringLiteral("/api/Contribuinte/GetByCpf"),
                       Json(200, "{\"contribuinteId\":42}"));
    // The service sends the id as a JSON number, and the method hands it back as text.
    EXPECT_EQ(portal.ConsultaCpfContribuinte(CPF), QStringLiteral("42"));

    servidor.Responder(QStringLiteral("/api/Contribuinte"),
                       Json(200,
                            "{\"success\":true,\"data\":{\"value\":{\"contribuinteId\":7,"
                            "\"contribuinteGuid\":\"g\",\"cpf\":\"11144477735\",\"nome\":\"Jo\","
                            "\"dataNascimento\":\"1980-01-02T00:00:00-03:00\",\"status\":1,"
                            "\"agrupadorId\":3,\"codigo\":\"C7\"}}}"));
    TRegistroIntegracao d;
    d.Nome = QStringLiteral("João Souza");
    d.Cpf = CPF;
    d.DataNascimento = QStringLiteral("02/01/1980");
    d.AnoExercicio = QStringLiteral("2025");
    // The returned text is the body of the reply, not of the request: the next line reads id 7
    // from data.value.contribuinteId in it.
    const QString corpo = portal.EnviarRequisicaoContribuinte(d);
    EXPECT_EQ(portal.LerRetornoContribuinte(corpo.toUtf8()), 7) << corpo.toStdString();
    EXPECT_TRUE(PedidosEm(QStringLiteral("/api/Contribuinte"))
                    .last()
                    .corpo.contains(QStringLiteral("\"nome\":\"João Souza\"").toUtf8()));

    const QString pasta = raiz.CriarPasta(QStringLiteral("lote"));
    // Of the three name lists only the first is filled, so the text checked below comes from the
    // integrated taxpayers.
    const auto arquivo =
        portal.GeraListaIntegradosTXT(pasta, {QStringLiteral("João Souza")}, {}, {});
    ASSERT_TRUE(arquivo.Ok()) << arquivo.Erro().toStdString();
    QFile f(arquivo.Valor());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // In Windows-1252 "ã" is the single byte E3, while UTF-8 would write C3 A3 and fail here. The
    // escape ends before "o" because "o" is not a hexadecimal digit.
    EXPECT_TRUE(bytes.contains("Jo\xe3o Souza"));
    EXPECT_TRUE(DecodificarCp1252(bytes).contains(
        QStringLiteral("Lista de contribuintes integrados\r\nJoão Souza")));
}

}   // namespace
