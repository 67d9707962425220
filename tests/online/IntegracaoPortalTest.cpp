// The portal integration: tokens in the vault with their 14 minutes, pending items published
// and synchronised, taxpayers as portal users, the portal's addresses and the batch's file.

#include "BaseOnline.h"

#include <online/TIntegracaoQUBERA.h>
#include <platform/CofreSegredos.h>
#include <platform/Cp1252.h>
#include <registry/TContribuinte.h>
#include <registry/TPendencia.h>

namespace {

// Sends pending items and taxpayers to the fixture's server and checks what the integration writes
// back to the records. A test sets the answer for one of these paths, calls the integration, then
// reads the record again, since the outcome is stored in the database and not in objects already
// loaded. DefinirAgora fixes the clock where token age or a file name depends on it.
const QString PENDENCIAS = QStringLiteral("/Mop.Pendencia.WebApi/api/v1/PendenciaFiscor");
const QString CONCLUSAO =
    QStringLiteral("/Mop.Pendencia.WebApi/api/v1/PendenciaFiscor/ConclusaoData");
const QString USUARIOS = QStringLiteral("/Mop.Portal.WebApi/Api/v1/UsuarioImportacaoFiscor");

class IntegracaoPortalTest : public BaseOnline
{
protected:
    // Creates the taxpayer first and then a pending item tied to it by CPF, and returns the new
    // item's id. With integrada the item looks already published and carries uid u-1, the key that
    // synchronisation asks the portal about.
    qint64 NovaPendencia(bool integrada = false)
    {
        Semear(QStringLiteral("11144477735"), QStringLiteral("Ana Souza"));
        TPendencia p(exercicio);
        p.FDescricao = QStringLiteral("Informe de rendimentos");
        p.FContribuinte = QStringLiteral("11144477735");
        p.FDataAlvo = QStringLiteral("20/03/2026");
        p.FIntegrado = integrada;
        p.FIntegracaoGuidPendencia = integrada ? QStringLiteral("u-1") : QString();
        return p.Incluir().toLongLong();
    }
};

TEST_F(IntegracaoPortalTest, TokensNoCofreValemQuatorzeMinutos)
{
    // Fills the old columns so that the test can later see them emptied by the first save.
    Executar(EConexao::cn, QStringLiteral("UPDATE Parametro SET TokenAcessoQUBERA = 'antigo', "
                                          "REFRESH_TOKEN = 'antigo-r', DATA_ULT_TOKEN = 1"));
    TIntegracaoQUBERA q(exercicio);
    // Before anything is saved through GravaTokenLogin the token counts as expired, whatever the
    // old columns hold.
    EXPECT_TRUE(q.AccessTokenExpirado());
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 0, 0)));
    ASSERT_TRUE(
        q.GravaTokenLogin(QStringLiteral("acesso-secreto"), QStringLiteral("renova-secreto"))
            .Ok());
    EXPECT_EQ(q.GetAccessToken().Valor(), QStringLiteral("acesso-secreto"));
    EXPECT_EQ(q.RefreshTokenExiste().Valor(), QStringLiteral("renova-secreto"));
    // Age is judged in whole minutes: saved at 14:00:00, the token is still good at 14:14:59, when
    // 14 minutes have passed, and expired at 14:15:00, when 15 have.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 14, 59)));
    EXPECT_FALSE(q.AccessTokenExpirado());
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 15, 0)));
    EXPECT_TRUE(q.AccessTokenExpirado());
    // The old columns are emptied; the tokens are in neither database nor log.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT coalesce(TokenAcessoQUBERA, '') || "
                                              "coalesce(REFRESH_TOKEN, '') || "
                                              "coalesce(DATA_ULT_TOKEN, '') FROM Parametro")),
              QString());
    // Reads the raw file because a value that queries no longer return could still sit in its
    // pages. Both tokens contain "secreto", so one search covers the two.
    QFile banco(exercicio.CaminhoBanco());
    ASSERT_TRUE(banco.open(QIODevice::ReadOnly));
    EXPECT_FALSE(banco.readAll().contains("secreto"));
    EXPECT_FALSE(Log().contains(QStringLiteral("secreto")));
    // A reset forgets the access token and keeps the refresh token.
    ASSERT_TRUE(q.ResetTokenLogin().Ok());
    EXPECT_EQ(q.GetAccessToken().Valor(), QString());
    EXPECT_EQ(q.RefreshTokenExiste().Valor(), QStringLiteral("renova-secreto"));
}

TEST_F(IntegracaoPortalTest, PublicacaoDaPendencia)
{
    const qint64 id = NovaPendencia();
    // The quotes in the description are escaped and the term, given as the text "10", is written
    // as a number. The code 1001 is added by the method itself.
    const QString json = TIntegracaoPendencia::GeraJSON(
        {5, QStringLiteral("Informe \"bancário\""), QStringLiteral("10"), QStringLiteral("obs")});
    EXPECT_EQ(json, QStringLiteral("{\"UsuarioId\":5,\"CodigoMerrinOskand\":1001,\"PrazoDias\":10,"
                                   "\"Observacao\":\"obs\",\"DescricaoItem\":\"Informe "
                                   "\\\"bancário\\\"\"}"));

    TIntegracaoQUBERA q(exercicio);
    // Sets the token on this object directly, so publishing needs no login here.
    q.DefinirAccessToken(QStringLiteral("at-1"));
    servidor.Responder(PENDENCIAS, Json(401, "{}"));
    auto r = q.Pendencia().EnviaPendencias(json, id);
    ASSERT_TRUE(r.Ok());
    // A 401 is an Ok result with its own outcome: the call completed, but the token was refused.
    // The caller has to check the value, not only Ok.
    EXPECT_EQ(r.Valor(), EEnvioPortal::TokenRecusado);
    EXPECT_TRUE(q.TokenExpirado());
    TPendencia p(exercicio);
    ASSERT_TRUE(p.Ler(id));
    // A refused token says nothing about the item, so the record stays untouched and can be sent
    // again with a new token.
    EXPECT_FALSE(p.FIntegrado);
    EXPECT_TRUE(p.FIntegracaoRetorno.isEmpty());

    const QByteArray erro =
        "{\"PropertyName\":\"Cpf\",\"Message\":\"CPF inválido\",\"CustomState\":null}";
    servidor.Responder(PENDENCIAS, Json(400, erro));
    r = q.Pendencia().EnviaPendencias(json, id);
    EXPECT_EQ(r.Valor(), EEnvioPortal::NaoIntegrado);
    // Each check reads the record again, because EnviaPendencias updates the database and not this
    // object.
    ASSERT_TRUE(p.Ler(id));
    EXPECT_FALSE(p.FIntegrado);
    // The portal's answer is stored whole; ErroMessage picks the field name and message out of it
    // when needed.
    EXPECT_EQ(p.FIntegracaoRetorno, QString::fromUtf8(erro));
    const TErroMessage e = TIntegracaoPendencia::ErroMessage(erro);
    EXPECT_EQ(e.PropertyName, QStringLiteral("Cpf"));
    EXPECT_EQ(e.Mensagem, QStringLiteral("CPF inválido"));

    servidor.Responder(PENDENCIAS, Json(200, "{\"data\":{\"pendenciaUid\":\"u-1\"}}"));
    r = q.Pendencia().EnviaPendencias(json, id);
    EXPECT_EQ(r.Valor(), EEnvioPortal::Integrado);
    // The accepted request leaves the expired flag down, although the 401 had raised it on this
    // same object.
    EXPECT_FALSE(q.TokenExpirado());
    ASSERT_TRUE(p.Ler(id));
    EXPECT_TRUE(p.FIntegrado);
    EXPECT_EQ(p.FIntegracaoGuidPendencia, QStringLiteral("u-1"));
    EXPECT_EQ(PedidosEm(PENDENCIAS).last().cabecalhos.value(QStringLiteral("authorization")),
              QStringLiteral("Bearer at-1"));
    EXPECT_EQ(PedidosEm(PENDENCIAS).last().corpo, json.toUtf8());
}

TEST_F(IntegracaoPortalTest, SincronismoDaPendencia)
{
    const qint64 id = NovaPendencia(true);
    // Only a filled date concludes the item; an empty list or a null date is a successful call
    // that changes nothing. The concluding case comes last because all three share one record, and
    // the earlier ones need it still open.
    struct Caso
    {
        const char* nome;
        QByteArray corpo;
        bool finalizada;
    } casos[] = {
        {"lista vazia", "[]", false},
        {"data nula", "[{\"pendenciaUid\":\"u-1\",\"date\":null}]", false},
        {"concluida", "[{\"pendenciaUid\":\"u-1\",\"date\":\"20/12/2025 10:00:00\"}]", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.Responder(CONCLUSAO, Json(200, c.corpo));
        TIntegracaoQUBERA q(exercicio);
        const auto r = q.Pendencia().SincronizaPendencias(id);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor().Finalizada, c.finalizada);
        EXPECT_EQ(r.Valor().SincronizadoComSucesso, c.finalizada);
        TPendencia p(exercicio);
        ASSERT_TRUE(p.Ler(id));
        // Only the day is kept: "20/12/2025 10:00:00" becomes "20/12/2025".
        EXPECT_EQ(p.FEntrega, c.finalizada ? QStringLiteral("20/12/2025") : QString());
        EXPECT_EQ(p.FIntegracaoPendenciaFinalizada, c.finalizada);
    }
    // The portal is asked by uid, not by the local id passed to SincronizaPendencias.
    EXPECT_EQ(PedidosEm(CONCLUSAO).last().consulta, QStringLiteral("pendenciaUids=u-1"));
}

TEST_F(IntegracaoPortalTest, EnderecosDoPortalComAChaveCodificada)
{
    // The inner pair uid=abc is itself the value of abaquery, so its equals sign is encoded as
    // %3D.
    EXPECT_TRUE(
        TIntegracaoQUBERA::URLDetalhePortal(TURL_PORTAL::upPendenciaDetalhe, QStringLiteral("abc"))
            .endsWith(QStringLiteral("abaquery=uid%3Dabc")));
    // For a client the inner name is id. The ampersand must become %26, or it would end abaquery
    // after "a".
    EXPECT_TRUE(
        TIntegracaoQUBERA::URLDetalhePortal(TURL_PORTAL::upDetalheCliente, QStringLiteral("a&b"))
            .endsWith(QStringLiteral("abaquery=id%3Da%26b")));
    Online(QStringLiteral("PortalPaginas"), QString());
    // With no page address set the result is an empty string, which the caller must check before
    // opening it.
    EXPECT_EQ(TIntegracaoQUBERA::URLDetalhePortal(TURL_PORTAL::upPendenciaDetalhe,
                                                  QStringLiteral("abc")),
              QString());
}

TEST_F(IntegracaoPortalTest, ContribuinteComoUsuarioDoPortal)
{
    const qint64 id = Semear(QStringLiteral("11144477735"), QStringLiteral("Ana Souza"));
    // Gives the taxpayer an existing login, to show that a refusal does not erase it.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral(
                 "UPDATE Contribuinte SET LoginPortal = 'ana.antiga' WHERE ContribuinteId = ?"),
             {id});
    TIntegracaoQUBERA q(exercicio);
    const QByteArray erro = "{\"PropertyName\":\"Email\",\"Message\":\"E-mail já usado\"}";
    servidor.Responder(USUARIOS, Json(400, erro));
    auto r = q.Contribuinte().EnviaContribuinte(QStringLiteral("{\"Cpf\":\"11144477735\"}"),
                                                QStringLiteral("11144477735"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EEnvioPortal::NaoIntegrado);
    TContribuinte c(exercicio);
    ASSERT_TRUE(c.LerContribuinte(QStringLiteral("11144477735")));
    EXPECT_FALSE(c.FIntegrado);
    EXPECT_EQ(c.FIntegracaoRetorno, QString::fromUtf8(erro));
    // After a refusal only the returned message is new: the old login stays and the user code
    // remains 0.
    EXPECT_EQ(c.FLoginPortal, QStringLiteral("ana.antiga"));
    EXPECT_EQ(c.FIntegracaoCodigoUsuario, 0);
    EXPECT_EQ(TIntegracaoContribuinte::ErroMessage(erro).Mensagem,
              QStringLiteral("E-mail já usado"));
    // A body in another format still yields an error, with a fixed text in place of the field
    // name.
    EXPECT_EQ(TIntegracaoContribuinte::ErroMessage("{\"MessageDetail\":\"x\"}").PropertyName,
              QStringLiteral("Erro no servidor WebApi."));

    // The answer has two ids; the one stored is UsuarioId, 77, and not "$id".
    servidor.Responder(USUARIOS,
                       Json(200, "{\"$id\":\"1\",\"UsuarioId\":77,\"Login\":\"ana.souza\"}"));
    r = q.Contribuinte().EnviaContribuinte(QStringLiteral("{\"Cpf\":\"11144477735\"}"),
                                           QStringLiteral("11144477735"));
    EXPECT_EQ(r.Valor(), EEnvioPortal::Integrado);
    ASSERT_TRUE(c.LerContribuinte(QStringLiteral("11144477735")));
    EXPECT_TRUE(c.FIntegrado);
    EXPECT_EQ(c.FLoginPortal, QStringLiteral("ana.souza"));
    EXPECT_EQ(c.FIntegracaoCodigoUsuario, 77);
    // Asks by CPF alone, so it sees the stored state and not the object c.
    EXPECT_TRUE(
        TIntegracaoContribuinte::IntegradoPortal(exercicio, QStringLiteral("11144477735")));
}

TEST_F(IntegracaoPortalTest, ArquivoDoLoteComListasVazias)
{
    TIntegracaoQUBERA q(exercicio);
    // With no log folder set, the call succeeds with an empty name and writes no file.
    EXPECT_EQ(q.Contribuinte().GeraListaIntegradosTXT({}, {}, {}).Valor(), QString());
    q.PathArquivoLog = raiz.CriarPasta(QStringLiteral("lote"));
    // The same instant appears in the file name as day, month, year and time run together,
    // 10032026142507, and in the heading as 10/03/2026 14:25:07.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 25, 7)));
    const auto arquivo = q.Contribuinte().GeraListaIntegradosTXT({}, {}, {});
    ASSERT_TRUE(arquivo.Ok());
    EXPECT_EQ(arquivo.Valor(),
              q.PathArquivoLog + QStringLiteral("/LOG_QUBERA_CONTRIBUINTES_10032026142507.txt"));
    QFile f(arquivo.Valor());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is in code page 1252, so its accents must be decoded before comparing. It was
    // opened without text translation, which keeps the \r\n endings visible. The three list
    // headings are written even with nothing under them.
    EXPECT_EQ(DecodificarCp1252(f.readAll()),
              QStringLiteral("Resultado da integração dos contribuintes como usuários no Portal "
                             "10/03/2026 14:25:07\r\nLista de contribuintes integrados\r\n"
                             "Lista de contribuintes não integrados\r\n"
                             "Lista de contribuintes que já existiam no portal\r\n"));
}

TEST_F(IntegracaoPortalTest, ImpressoraVirtualChamadaDiretamente)
{
    const TRecImpressoraVirtual r =
        TIntegracaoQUBERA::IntegracaoImpressoraVirtual(QStringLiteral("/tmp/REAC.PDF"), 77);
    EXPECT_EQ(r.Parametros, QStringLiteral("/tmp/REAC.PDF"));
    // The code here is 4001, where a pending item uses 1001. The spaces after the colons are part
    // of the expected text.
    EXPECT_EQ(r.Json, QStringLiteral("{\"UsuarioId\": 77, \"CodigoMerrinOskand\": 4001}"));
}

}   // namespace
