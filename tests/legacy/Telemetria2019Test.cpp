// The 2019 program's usage events: the record byte for byte, every event a JSON object led by
// the session, the registry totals on the first run, the rural guard and the upload.

#include "../online/BaseOnline.h"

#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <legacy/InstalarLegado.h>
#include <legacy/TTelemetria2019.h>
#include <online/InstalarOnline.h>
#include <online/TTelemetria.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

namespace {

// The upload tests give this path to the responder and then filter the received requests by it, so
// it must equal the path the upload posts to.
const QString CAMINHO = QStringLiteral("/webservices.net/Mop.Krv.Services/api/v1/telemetria");
const QString SEGREDO = QStringLiteral("3f2a1b0c-9d8e-4f7a-8b6c-5d4e3f2a1b0c");

// Each test fires events through a new TTelemetria2019 and checks what was written to the
// Telemetria table of the cn connection. The upload tests go one step further and compare the
// stored rows with the requests the local responder received.
class Telemetria2019Test : public BaseOnline
{
protected:
    void SetUp() override
    {
        // The base goes first so that the settings, session and clock below are laid on top of
        // what it prepares.
        BaseOnline::SetUp();
        Definir(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"), QStringLiteral("CodigoCliente"),
                QStringLiteral("123"));
        // Uploads go to the local responder, where their headers and body can be inspected.
        Definir(ChaveTelemetria(), QStringLiteral("Endereco"), servidor.Endereco());
        CriarGuidSecao();
        // A fixed clock makes the dates inside the records constant, so whole records can be
        // compared as text.
        DefinirAgora(QDateTime(QDate(2025, 12, 16), QTime(14, 5, 37)));
    }

    // Returns the row with the highest IdTelemetria, whatever its event or sent state. Call it
    // right after the event under test, before anything else adds a row.
    QString UltimoJson()
    {
        return Um(EConexao::cn,
                  QStringLiteral("SELECT Json FROM Telemetria ORDER BY IdTelemetria DESC"));
    }
    // The events of the exercise the base made.
    TTelemetria2019 Telemetria() const { return TTelemetria2019(exercicio); }
    // The condition is SQL text put to the table as it stands; the default of 1 is true for each
    // row and so counts the whole table.
    int Linhas(const QString& condicao = QStringLiteral("1"))
    {
        return Contar(EConexao::cn, QStringLiteral("Telemetria"), condicao);
    }
};

TEST_F(Telemetria2019Test, CompromissoByteAByte)
{
    Telemetria().Compromisso();
    // The stored text is compared, not parsed JSON, because parsing would hide a change in member
    // order or spacing: a space follows each colon, none follows a comma.
    EXPECT_EQ(UltimoJson(),
              QStringLiteral("{\"CodigoCliente\": \"123\",\"IdentificadorTelemetria\": "
                             "\"Compromissos\",\"VersaoTelemetria\": \"1\",\"Payload\": "
                             "{\"GUIDSession\": \"")
                  + GUIDSecao()
                  + QStringLiteral("\",\"Dt Últ Atualização\": \"16/12/2025\",\"Compromissos\": "
                                   "\"Acesso a rotina\"}}"));
    // Joining the columns with a bar checks three of them in one query: the identifier, Fixo 0 and
    // Enviado 0, the state of an event not yet uploaded.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Identificador || '|' || Fixo || '|' || "
                                              "Enviado FROM Telemetria")),
              QStringLiteral("Compromissos|0|0"));
}

TEST_F(Telemetria2019Test, CadaEventoEUmObjetoJsonComASessaoPrimeiro)
{
    TDadosEvento dados;
    dados.Cpf = QStringLiteral("52998224725");
    dados.Quantidades = {5, 2, 1};
    // The quotes inside the first text exercise escaping: written raw, they would end the JSON
    // string early and the parse below would fail.
    dados.Textos = {QStringLiteral("Titular \"x\""), QStringLiteral("b"), QStringLiteral("c")};
    const QStringList eventos = TTelemetria2019::Eventos();
    // The count is pinned, so adding or removing an event fails here until the number is changed
    // too.
    EXPECT_EQ(eventos.size(), 44);
    for (const QString& evento : eventos) {
        SCOPED_TRACE(evento.toStdString());
        // Counting before and after proves that the event added exactly one row, and so that
        // UltimoJson returns this event's record.
        const int antes = Linhas();
        ASSERT_TRUE(Telemetria().Registrar(evento, dados));
        ASSERT_EQ(Linhas(), antes + 1);
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(UltimoJson().toUtf8(), &erro);
        ASSERT_EQ(erro.error, QJsonParseError::NoError);
        const QJsonObject payload = doc.object().value(QStringLiteral("Payload")).toObject();
        ASSERT_FALSE(payload.isEmpty());
        // The leading place of GUIDSession is checked on the text, since QJsonObject does not keep
        // the members in the order they were written.
        EXPECT_TRUE(UltimoJson().contains(QStringLiteral("\"Payload\": {\"GUIDSession\": ")));
        // The JSON is compared with the Identificador column, not with the loop's name, because
        // the two can differ: the event named Protocolos is stored as Protocolo.
        EXPECT_EQ(doc.object().value(QStringLiteral("IdentificadorTelemetria")).toString(),
                  Um(EConexao::cn, QStringLiteral("SELECT Identificador FROM Telemetria ORDER "
                                                  "BY IdTelemetria DESC")));
    }
    EXPECT_FALSE(Telemetria().Registrar(QStringLiteral("NaoExiste"), dados));
}

TEST_F(Telemetria2019Test, MembrosDeEventosSingulares)
{
    Telemetria().EnviaUpdate(QStringLiteral("19.0.7.0"), QStringLiteral("Debian - 12 - 0"));
    const QString update = UltimoJson();
    // The update record holds this member twice, first with the version passed in and later with
    // the program's own 19.0.6. A parsed object would keep only one of them, so positions in the
    // text are compared; a missing member gives -1 and fails.
    const qsizetype primeiro = update.indexOf(QStringLiteral("\"Versão Produto\": \"19.0.7.0\""));
    const qsizetype ultimo = update.lastIndexOf(QStringLiteral("\"Versão Produto\": \"19.0.6\""));
    EXPECT_GT(primeiro, 0);
    EXPECT_GT(ultimo, primeiro);
    EXPECT_TRUE(update.contains(QStringLiteral("\"IdentificadorTelemetria\": "
                                               "\"AtualizaçãoFiscor2018\"")));

    Telemetria().DeclaracoesRetificadores(5, 2);
    EXPECT_TRUE(UltimoJson().endsWith(
        QStringLiteral("\"Declarações Retificadoras\": \"2\",\"Versão Produto\": \"19.0.6\"}}")));
    // This event carries no date member at all, while the next one ends with its date.
    EXPECT_FALSE(UltimoJson().contains(QStringLiteral("Dt ")));
    Telemetria().DesfazerDeclaracaoSeparacao();
    EXPECT_TRUE(UltimoJson().endsWith(QStringLiteral(
        "\"Desfazer Separação\": \"Acesso a Rotina\",\"Dt Processo Desfazer Separação\": "
        "\"16/12/2025\"}}")));
}

TEST_F(Telemetria2019Test, TotaisDoPrimeiroUsoEGuardaRural)
{
    EXPECT_TRUE(TTelemetria::PrimeiraExecucao(exercicio));
    Telemetria().TotalGeralDeContribuintes();
    Telemetria().GruposDeContribuintes();
    // Both totals are stored with Fixo 1, unlike the ordinary event above, which has 0.
    EXPECT_EQ(Linhas(QStringLiteral("Fixo = 1")), 2);
    EXPECT_TRUE(UltimoJson().contains(QStringLiteral("\"Grupos de contribuintes\": \"0\"")));

    const QString cpf = QStringLiteral("52998224725");
    // The same CPF twice on one day leaves one row. Another CPF adds a second, and the first CPF
    // on the following day a third, which gives the 3 expected at the end.
    Telemetria().AtividadeRural(cpf);
    Telemetria().AtividadeRural(cpf);
    EXPECT_EQ(Linhas(QStringLiteral("Identificador = 'Declaração com Atividade Rural'")), 1);
    EXPECT_TRUE(UltimoJson().endsWith(QStringLiteral("\"CPF\": \"52998224725\"}}")));
    Telemetria().AtividadeRural(QStringLiteral("11144477735"));
    DefinirAgora(QDateTime(QDate(2025, 12, 17), QTime(9, 0)));
    Telemetria().AtividadeRural(cpf);
    EXPECT_EQ(Linhas(QStringLiteral("Identificador = 'Declaração com Atividade Rural'")), 3);
}

TEST_F(Telemetria2019Test, EnvioComOSegredoDesteProgramaSemRegistroNoLog)
{
    Telemetria().Protocolos();
    TRespondedorHttp::Resposta ok;
    // A default answer is enough for the upload to count as accepted, as the sent flag below
    // shows.
    servidor.Responder(CAMINHO, ok);
    const std::atomic_bool parar{false};
    Telemetria().EnviaTelemetria(parar);   // no secret: nothing posted
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    // The row stays unsent when there is no secret, so the next upload still finds it.
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 0")), 1);

    Definir(TTelemetria2019::ChaveSegredo(), QStringLiteral("Segredo"), SEGREDO);
    Telemetria().EnviaTelemetria(parar);
    const auto pedidos = PedidosEm(CAMINHO);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].metodo, QStringLiteral("POST"));
    EXPECT_EQ(pedidos[0].cabecalhos.value(QStringLiteral("mo-secret")), SEGREDO);
    EXPECT_FALSE(pedidos[0].cabecalhos.contains(QStringLiteral("mo-clientid")));
    EXPECT_EQ(pedidos[0].cabecalhos.value(QStringLiteral("user-agent")),
              QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(pedidos[0].cabecalhos.value(QStringLiteral("content-type")),
              QStringLiteral("application/json"));
    // The body is the stored JSON unchanged, and the sent row is kept and flagged, not deleted.
    EXPECT_EQ(QString::fromUtf8(pedidos[0].corpo), UltimoJson());
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 1")), 1);
    // Neither the secret nor the record's identifier may reach the log.
    EXPECT_FALSE(Log().contains(SEGREDO));
    EXPECT_FALSE(Log().contains(QStringLiteral("Protocolo")));
}

// The 2019 program's wiring over the shared one: the shared screens' print, e-mail and usage
// records write nothing of the current program's layout (the bar-coded DARF becomes this
// program's event), and the upload posts only this program's rows, leaving a row of the other
// layout unsent.
TEST_F(Telemetria2019Test, ProgramaDe2019GravaEEnviaSoOsSeusRegistros)
{
    // The order matters: the 2019 wiring is installed over the shared one. The lambda reads
    // exercicio when it is called, so the fixture must outlive the wiring's use.
    InstalarOnline(servicos, [this] { return exercicio; });
    InstalarLegado(servicos, exercicio);
    RegistrarImpressao(QStringLiteral("Agenda de Compromissos"), false);
    RegistrarEnvioEmail(QStringLiteral("Darf"));
    RegistrarUso(QStringLiteral("AnaliseCaixa"));
    EXPECT_EQ(Linhas(), 0);
    RegistrarUso(QStringLiteral("DarfCodBarras"), QStringLiteral("FALHA"));
    NotificarEvento(QStringLiteral("Protocolos"));
    ASSERT_EQ(Linhas(), 2);
    // Kept now, because the row added next becomes the newest and UltimoJson would return that
    // one.
    const QString ultimo = UltimoJson();
    TTelemetria::ImprimirPDF(exercicio, QStringLiteral("Agenda de Compromissos"),
                             false);   // another layout
    ASSERT_EQ(Linhas(), 3);

    Definir(TTelemetria2019::ChaveSegredo(), QStringLiteral("Segredo"), SEGREDO);
    servidor.Responder(CAMINHO, TRespondedorHttp::Resposta{});
    const std::atomic_bool parar{false};
    Telemetria().EnviaTelemetria(parar);
    const auto pedidos = PedidosEm(CAMINHO);
    ASSERT_EQ(pedidos.size(), 2);
    QStringList identificadores;
    for (const auto& p : pedidos)
        identificadores << QJsonDocument::fromJson(p.corpo)
                               .object()
                               .value(QStringLiteral("IdentificadorTelemetria"))
                               .toString();
    // Three rows are stored but two are posted, oldest first, under their stored identifiers and
    // not the names they were raised with.
    EXPECT_EQ(identificadores,
              (QStringList{QStringLiteral("DARFs Barras"), QStringLiteral("Protocolo")}));
    EXPECT_EQ(QString::fromUtf8(pedidos[1].corpo), ultimo);
    EXPECT_TRUE(
        QString::fromUtf8(pedidos[0].corpo).contains(QStringLiteral("\"Status\": \"FALHA\"")));
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 0")), 1);
    // CustomerCode marks the other layout, where this program's records have CodigoCliente; the
    // one unsent row must be that one.
    EXPECT_EQ(Linhas(QStringLiteral("Enviado = 0 AND Json LIKE '%CustomerCode%'")), 1);
}

TEST_F(Telemetria2019Test, DesligadaNadaGrava)
{
    // The switch sits under the same key as the address. With 0 the event call returns normally
    // but leaves the table empty.
    Definir(ChaveTelemetria(), QStringLiteral("Ativa"), QStringLiteral("0"));
    Telemetria().SituacaoRFB();
    EXPECT_EQ(Linhas(), 0);
}

}   // namespace
