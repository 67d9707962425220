// Telemetry: the record byte for byte, the events' routine and action texts, the run's GUID,
// the switch that turns it off, and the upload's passes.

#include "BaseOnline.h"

#include <common/Log.h>
#include <controls/Ganchos.h>
#include <online/InstalarOnline.h>
#include <online/TTelemetria.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace {

// Follows telemetry from an event to its upload, using a test database and a local HTTP server
// that answers on this path. The fixture fixes the customer code, address, secret, session GUID
// and clock, so whole records can be compared as text. Tests register events through TTelemetria
// or through the hooks that InstalarOnline sets, read the Telemetria rows back by SQL, then run
// EnviaTelemetria on an exercise and compare the Enviado marks with the requests the server kept.
// A row goes from 0 to 1 only once its post is accepted, so a failed pass leaves it for the next.
const QString CAMINHO = QStringLiteral("/webservices.net/Mop.Krv.Services/api/v1/telemetry");

class TelemetriaTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        BaseOnline::SetUp();
        // Comes back as CustomerCode in the record and in the CodigoCliente column.
        Definir(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"), QStringLiteral("CodigoCliente"),
                QStringLiteral("123"));
        // Uploads go to the test's own server, where PedidosEm(CAMINHO) finds them.
        Definir(ChaveTelemetria(), QStringLiteral("Endereco"), servidor.Endereco());
        Definir(ChaveTelemetria(), QStringLiteral("Segredo"),
                QStringLiteral("c1f0e2d3-4b5a-6978-8a9b-0c1d2e3f4a5b"));
        // Made once per test, so the rows a test writes share one GuidSession.
        CriarGuidSecao();
        // The 37 seconds are there to be dropped: the Data column is expected to hold 14:05:00.
        DefinirAgora(QDateTime(QDate(2025, 12, 16), QTime(14, 5, 37)));
    }

    // Payload of the last row.
    QString UltimoPayload()
    {
        const QString json =
            Um(EConexao::cn,
               QStringLiteral("SELECT Json FROM Telemetria ORDER BY IdTelemetria DESC"));
        // Parsing undoes the JSON escapes, so the payload is compared as a receiver would read it.
        // A record that is not valid JSON gives an empty string and fails the comparison.
        return QJsonDocument::fromJson(json.toUtf8())
            .object()
            .value(QStringLiteral("Payload"))
            .toString();
    }

    // The condition becomes the count's WHERE clause; the default 1 is true for any row.
    int Linhas(const QString& condicao = QStringLiteral("1"))
    {
        return Contar(EConexao::cn, QStringLiteral("Telemetria"), condicao);
    }
};

TEST_F(TelemetriaTest, RegistroDaAgendaByteAByte)
{
    // Asked before and after the first record: it holds only until the exercise's database has a
    // row.
    EXPECT_TRUE(TTelemetria::PrimeiraExecucao(exercicio));
    ASSERT_TRUE(TTelemetria::RegistrarUso(exercicio, QStringLiteral("Compromissos")));
    EXPECT_FALSE(TTelemetria::PrimeiraExecucao(exercicio));
    // Compared as raw text because the spacing counts: there is a space after the outer colons but
    // none after the commas. The payload quotes with apostrophes, so it needs no escaping inside
    // the JSON string.
    EXPECT_EQ(
        Um(EConexao::cn, QStringLiteral("SELECT Json FROM Telemetria")),
        QStringLiteral("{\"CustomerCode\": \"123\",\"Identifier\": \"TesteFiscor\",\"Version\": 1,"
                       "\"Payload\": \"{'Dt Ult Atualização': '16/12/2025','Rotina': "
                       "'Compromissos','Ação': 'Acesso a rotina','Versão Produto': "
                       "'25.11.0.0'}\"}"));
    // Joins five columns into one value, so a single comparison covers the minute-precision date,
    // the two zero flags, the customer and the identifier.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT Data || '|' || Enviado || '|' || Fixo || '|' "
                                "|| CodigoCliente || '|' || Identificador FROM Telemetria")),
              QStringLiteral("2025-12-16 14:05:00|0|0|123|TesteFiscor"));
    // A name that is not a known event is refused with false.
    EXPECT_FALSE(TTelemetria::RegistrarUso(exercicio, QStringLiteral("NaoExiste")));
}

TEST_F(TelemetriaTest, RotinaEAcaoDeCadaEvento)
{
    struct Caso
    {
        const char* nome;
        // Stored here and run only in the loop below, after InstalarOnline has set the hooks that
        // some of the cases go through.
        std::function<void()> registrar;
        // Compared whole, so small differences between events matter: the transmitted count alone
        // writes 'Dt Últ' with an accent.
        QString payload;
    } casos[] = {
        {"PDF com pagamento",
         [this] {
             // The true selects the routine 'Imprimir PDF c/ Pagamento'; the document's name goes
             // in brackets in the action.
             TTelemetria::ImprimirPDF(exercicio, QStringLiteral("Faturamento Recibo"), true);
         },
         QStringLiteral(
             "{'Dt Ult Atualização': '16/12/2025','Rotina': 'Imprimir PDF c/ Pagamento',"
             "'Ação': 'Acesso a Rotina (Faturamento Recibo)','Versão Produto': '25.11.0.0'}")},
        {"lote do gerador",
         [this] {
             // The quotes in the argument decide the routine: a quoted name is recorded as
             // 'Imprimir PDF', and its double quotes become apostrophes inside the payload.
             TTelemetria::RelatorioLote(exercicio, QStringLiteral("\"Gerar Relatórios em Lote\""));
         },
         QStringLiteral("{'Dt Ult Atualização': '16/12/2025','Rotina': 'Imprimir PDF',"
                        "'Ação': 'Acesso a Rotina ('Gerar Relatórios em Lote')',"
                        "'Versão Produto': '25.11.0.0'}")},
        {"lote sem aspas",
         [this] {
             // The same name without quotes gives the routine 'Relatórios em Lote' and an action
             // that leaves the name out.
             TTelemetria::RelatorioLote(exercicio, QStringLiteral("Gerar Relatórios em Lote"));
         },
         QStringLiteral("{'Dt Ult Atualização': '16/12/2025','Rotina': 'Relatórios em Lote',"
                        "'Ação': 'Acesso a Rotina','Versão Produto': '25.11.0.0'}")},
        {"lote vazio", [] { RegistrarUso(QStringLiteral("RelatorioLote")); },
         QStringLiteral("{'Dt Ult Atualização': '16/12/2025','Rotina': 'Relatórios em Lote',"
                        "'Ação': 'Acesso a Rotina','Versão Produto': '25.11.0.0'}")},
        {"transmitidas", [this] { TTelemetria::QuantidadeDeTransmitidas(exercicio, 0); },
         QStringLiteral(
             "{'Dt Últ Atualização': '16/12/2025','Rotina': 'Quantidade de Transmitidas',"
             "'Ação': '0','Versão Produto': '25.11.0.0'}")},
        {"conjuge",
         [] { RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Agenda"), false); },
         QStringLiteral("{'Dt Ult Atualização': '16/12/2025','Rotina': 'Imprimir PDF',"
                        "'Ação': 'Acesso a Rotina (Analise Caixa\\Conjuge-Agenda)',"
                        "'Versão Produto': '25.11.0.0'}")},
        {"e-mail", [] { RegistrarEnvioEmail(QStringLiteral("Recibo")); },
         QStringLiteral("{'Dt Ult Atualização': '16/12/2025','Rotina': 'Envio E-Mail',"
                        "'Ação': 'Acesso a Rotina (Recibo)','Versão Produto': '25.11.0.0'}")},
    };
    // RegistrarUso, RegistrarImpressao and RegistrarEnvioEmail take no exercise; this function
    // supplies it, so it must be installed before the loop runs the cases.
    InstalarOnline(servicos, [this] { return exercicio; });   // the screens' hooks of the program
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.registrar();
        // Reads the newest row, so each case has to write its own; one that wrote nothing would be
        // compared with the row before it.
        EXPECT_EQ(UltimoPayload(), c.payload);
    }
    // The spouse's place: the stored record is JSON, its payload with one backslash.
    EXPECT_EQ(Linhas(QStringLiteral("Json LIKE '%Conjuge%' AND instr(Json, '\\\\Conjuge') > 0")),
              1);
    // One distinct GUID over the rows of all the cases, so the single value read next stands for
    // them all.
    EXPECT_EQ(
        Um(EConexao::cn, QStringLiteral("SELECT COUNT(DISTINCT GuidSession) FROM Telemetria")),
        QStringLiteral("1"));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT GuidSession FROM Telemetria")), GUIDSecao());
}

// The rows go to the database of the exercise the caller works on, whatever year the rest of
// the program has open: one taxpayer's screen of the year before records there, and its upload
// posts and marks those rows alone.
TEST_F(TelemetriaTest, RegistraNoBancoDoExercicioRecebido)
{
    raiz.CriarPasta(QStringLiteral("2024/Dados"));
    const TExercicio anterior(2024, &tdm);
    // If both years shared one file, the separate counts below would prove nothing.
    ASSERT_NE(anterior.CaminhoBanco(), exercicio.CaminhoBanco());
    ResultadoSimples r = tdm.CriarBancoAnual(anterior.CaminhoBanco());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The new database gets both structure updates, in this order, and the test stops at the first
    // that fails.
    for (const auto& atualizar : {&AtualizaEstrutura, &AtualizaEstrutura2}) {
        r = atualizar(tdm, anterior.CaminhoBanco());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }
    // Counts in the 2024 database, while Linhas counts in the one the fixture has open. A query
    // that gives no row returns -1, so a failure cannot pass for a count of zero.
    const auto linhas = [&](const QString& condicao) {
        const Resultado<QSqlDatabase> banco = anterior.AbrirBanco();
        EXPECT_TRUE(banco.Ok());
        QSqlQuery q(banco.Valor());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Telemetria WHERE ") + condicao));
        return q.next() ? q.value(0).toInt() : -1;
    };

    ASSERT_TRUE(TTelemetria::RegistrarUso(anterior, QStringLiteral("Compromissos")));
    EXPECT_EQ(linhas(QStringLiteral("1")), 1);
    EXPECT_EQ(Linhas(), 0);
    // The first run is judged per database: 2025 has no row yet, and 2024 has one.
    EXPECT_TRUE(TTelemetria::PrimeiraExecucao(exercicio));
    EXPECT_FALSE(TTelemetria::PrimeiraExecucao(anterior));

    servidor.Responder(CAMINHO, TRespondedorHttp::Resposta{});
    // Stays false, so the pass is not asked to stop early.
    const std::atomic_bool parar{false};
    TTelemetria::EnviaTelemetria(anterior, parar);
    EXPECT_EQ(linhas(QStringLiteral("Enviado = 1")), 1);
    EXPECT_EQ(PedidosEm(CAMINHO).size(), 1);
}

TEST_F(TelemetriaTest, DesligadaNadaGrava)
{
    Definir(ChaveTelemetria(), QStringLiteral("Ativa"), QStringLiteral("0"));
    TTelemetria::RegistrarUso(exercicio, QStringLiteral("Darfs"));
    // Only the table is checked, not what RegistrarUso returns when switched off.
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(TelemetriaTest, EnvioMarcaSoOQueOServidorAceitou)
{
    // This one row goes through three passes: refused with 500, accepted, then skipped as already
    // sent.
    TTelemetria::RegistrarUso(exercicio, QStringLiteral("Darfs"));
    TRespondedorHttp::Resposta falha;
    falha.status = 500;
    servidor.Responder(CAMINHO, falha);
    const std::atomic_bool parar{false};
    TTelemetria::EnviaTelemetria(exercicio, parar);
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 0")), 1);
    servidor.Responder(CAMINHO, TRespondedorHttp::Resposta{});
    TTelemetria::EnviaTelemetria(exercicio, parar);
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 1")), 1);
    TTelemetria::EnviaTelemetria(exercicio, parar);
    const auto pedidos = PedidosEm(CAMINHO);
    ASSERT_EQ(pedidos.size(), 2);   // posted again after the 500, never after the 200
    EXPECT_EQ(pedidos[1].cabecalhos.value(QStringLiteral("mo-clientid")),
              QStringLiteral("mofabrica"));
    EXPECT_EQ(pedidos[1].cabecalhos.value(QStringLiteral("mo-secret")),
              QStringLiteral("c1f0e2d3-4b5a-6978-8a9b-0c1d2e3f4a5b"));
    // The body is the stored Json column as UTF-8, not a record built again at upload time.
    EXPECT_EQ(pedidos[1].corpo,
              Um(EConexao::cn, QStringLiteral("SELECT Json FROM Telemetria")).toUtf8());
    // CustomerCode is a key of the record, so finding it in the log would mean the body had been
    // logged.
    EXPECT_FALSE(Log().contains(QStringLiteral("CustomerCode")));
}

// A redirect from the telemetry's address to plain http on another address is not followed:
// nothing reaches that address (the secret header least of all) and the row stays unsent. One to
// the same server is followed.
TEST_F(TelemetriaTest, RedirecionamentoSoParaOMesmoServidor)
{
    // A second loopback address makes this another host, although it runs on the same machine.
    TRespondedorHttp outro(QStringLiteral("127.0.0.2"));
    // Stops here if the server is not listening, since its empty request list would then prove
    // nothing.
    ASSERT_GT(outro.Porta(), 0);
    // It would accept whatever arrived, so a redirect followed by mistake would show both as a
    // request and as a sent row.
    outro.ResponderPadrao(TRespondedorHttp::Resposta{});
    TTelemetria::RegistrarUso(exercicio, QStringLiteral("Darfs"));
    servidor.Responder(CAMINHO,
                       {307, {}, {{"Location", outro.Endereco(CAMINHO).toUtf8()}}, false});
    const std::atomic_bool parar{false};
    TTelemetria::EnviaTelemetria(exercicio, parar);
    EXPECT_TRUE(outro.Pedidos().isEmpty());
    EXPECT_EQ(PedidosEm(CAMINHO).size(), 1);
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 0")), 1);

    // A relative Location stays on the same server. The row is still unsent from the pass above,
    // so this pass tries it again.
    servidor.Responder(CAMINHO, {307, {}, {{"Location", "/novo"}}, false});
    servidor.Responder(QStringLiteral("/novo"), TRespondedorHttp::Resposta{});
    TTelemetria::EnviaTelemetria(exercicio, parar);
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 1")), 1);
    const auto novo = PedidosEm(QStringLiteral("/novo"));
    ASSERT_EQ(novo.size(), 1);
    // Status 307 requires the method and the body to be repeated, so the second request must still
    // be a POST with its content.
    EXPECT_EQ(novo[0].metodo, QStringLiteral("POST"));
    EXPECT_FALSE(novo[0].corpo.isEmpty());
    EXPECT_TRUE(outro.Pedidos().isEmpty());
}

TEST_F(TelemetriaTest, ServidorMudoTerminaNoTempoEPassesNaoSeSobrepoem)
{
    TTelemetria::RegistrarUso(exercicio, QStringLiteral("Darfs"));
    TRespondedorHttp::Resposta mudo;
    // The server takes the request and never answers, so only the pass's own limits can end it.
    mudo.silencio = true;
    servidor.Responder(CAMINHO, mudo);
    const std::atomic_bool parar{false};
    // Atomic because the worker thread sets it and this thread reads it.
    std::atomic_bool terminou{false};
    std::unique_ptr<QThread> primeiro(QThread::create([&] {
        // Small limits let the silent pass finish well inside the ten-second wait below.
        TTelemetria::EnviaTelemetria(exercicio, parar, {1000, 1500});
        terminou = true;
    }));
    primeiro->start();
    // Waits until the first request has arrived, which shows that the first pass is under way
    // before the second is asked for.
    while (PedidosEm(CAMINHO).isEmpty())
        QThread::msleep(10);
    // A pass asked while the first waits on the silent server posts nothing.
    servidor.Responder(QStringLiteral("/outro"), TRespondedorHttp::Resposta{});
    TTelemetria::EnviaTelemetria(exercicio, parar, {1000, 1500});
    EXPECT_EQ(PedidosEm(CAMINHO).size(), 1);
    // Joins the worker, so the flag and the row read next are final.
    ASSERT_TRUE(primeiro->wait(QDeadlineTimer(10000)));
    EXPECT_TRUE(terminou);
    // A post that ran out of time counts as not sent, and the row stays for a later pass.
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 0")), 1);
}

}   // namespace
