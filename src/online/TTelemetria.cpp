// Telemetry events and their upload.

#include "TTelemetria.h"

#include "ConfiguracoesOnline.h"

#include <common/EscritorJson.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <network/RequisicaoHttp.h>

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QUrl>

#include <map>

namespace {

// Records usage events as rows of the Telemetria table and later posts the unsent ones.
// RegistrarUso maps an event name to a routine and an action, and Evento turns them into a payload
// that is wrapped in a JSON record and inserted with the current session's identifier.
// EnviaTelemetria works separately from the recording: it reads the rows whose Enviado is 0, posts
// each one's stored JSON unchanged and marks those the server accepted. A process-wide flag keeps
// two sending passes from running at once.
const QString IDENTIFICADOR = QStringLiteral("TesteFiscor");
const QString ACESSO = QStringLiteral("Acesso a rotina");

// The events that only open a routine: name -> Rotina.
const std::map<QString, QString>& EventosDeAcesso()
{
    // Built once, on first use. Names match exactly, including case, and the right-hand text is
    // sent as the routine, so editing it changes what the reports receive. A routine that only
    // reports its opening needs just a row here.
    static const std::map<QString, QString> eventos = {
        {QStringLiteral("DadosContribuintes"), QStringLiteral("Dados dos contribuintes")},
        {QStringLiteral("PreparacaoDados"), QStringLiteral("Preparação de Dados")},
        {QStringLiteral("Compromissos"), QStringLiteral("Compromissos")},
        {QStringLiteral("Transferencias"), QStringLiteral("Transferências")},
        {QStringLiteral("AnaliseCaixa"), QStringLiteral("Analise de Caixa")},
        {QStringLiteral("Darfs"), QStringLiteral("DARFs")},
        {QStringLiteral("Protocolos"), QStringLiteral("Protocolos")},
        {QStringLiteral("ObterDeclaracaoECAC"), QStringLiteral("Obter Declarações via eCAC")},
        {QStringLiteral("UnificacaoDeclaracoes"), QStringLiteral("Unificação de Declarações")},
        {QStringLiteral("SeparacaoDeclaracao"), QStringLiteral("Separação de Declarações")},
        // The routine's text as the maker's reports know it, without the blank.
        {QStringLiteral("SituacaodaDeclaracaoRFB"),
         QStringLiteral("Situaçãoda Declaração na RFB")},
        {QStringLiteral("TabelaPrecos"), QStringLiteral("Tabela de Preços")},
        {QStringLiteral("TipoPagamentos"), QStringLiteral("Tipos de Pagamentos")},
        {QStringLiteral("EmissaoRecibos"), QStringLiteral("Emissão de Recibos")},
        {QStringLiteral("ControlePagamentos"), QStringLiteral("Controle de Pagamentos")},
        {QStringLiteral("AcessoDashboard"), QStringLiteral("Dashboard")},
        {QStringLiteral("PlanilhaDadosUnificados"),
         QStringLiteral("Planilha de Dados Unificados")},
    };
    return eventos;
}

bool Ativa()
{
    return TelemetriaAtiva();
}

// The result of the insert is dropped, so callers cannot tell whether a row was written. The
// payload carries only the day; the row's own Data column also has the hour and minute.
void Evento(const TExercicio& exercicio, const QString& rotina, const QString& acao,
            const QString& chaveData = QStringLiteral("Dt Ult Atualização"))
{
    const QString data = AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    TTelemetria::GravaTelemetria(exercicio, CodigoCliente(), IDENTIFICADOR, 0,
                                 TTelemetria::PayloadEvento(chaveData, data, rotina, acao));
}

QString AcessoLocal(const QString& local)
{
    return QStringLiteral("Acesso a Rotina (") + local + QLatin1Char(')');
}

std::atomic_bool& EnvioEmCurso()
{
    // A function-local static, hence one flag for the whole process, whichever exercise is being
    // sent.
    static std::atomic_bool emCurso{false};
    return emCurso;
}

}   // namespace

QString TTelemetria::JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                  const QString& payload)
{
    TEscritorJson json(QStringLiteral(": "), QStringLiteral(","));
    json.Texto(QStringLiteral("CustomerCode"), codigoCliente)
        .Texto(QStringLiteral("Identifier"), identificador)
        .Numero(QStringLiteral("Version"), 1)
        .Texto(QStringLiteral("Payload"), QLatin1Char('{') + payload + QLatin1Char('}'));
    return json.Texto();
}

// Gives the pairs without outer braces, for example 'Dt Ult Atualização': '05/03/2024','Rotina':
// 'DARFs','Ação': 'Acesso a rotina' and then the version.
QString TTelemetria::PayloadEvento(const QString& chaveData, const QString& data,
                                   const QString& rotina, const QString& acao)
{
    const auto par = [](const QString& chave, const QString& valor) {
        return QLatin1Char('"') + chave + QStringLiteral("\": \"") + valor + QLatin1Char('"');
    };
    QString payload = par(chaveData, data) + QLatin1Char(',')
                      + par(QStringLiteral("Rotina"), rotina) + QLatin1Char(',')
                      + par(QStringLiteral("Ação"), acao) + QLatin1Char(',')
                      + par(QStringLiteral("Versão Produto"), Versao());
    // Runs over the finished text, so double quotes inside the values turn into single ones as
    // well, not only those that par adds.
    payload.replace(QLatin1Char('"'), QLatin1Char('\''));
    return payload;
}

// The customer code and identifier go both into table columns and into the JSON; fixo is stored
// only as a column.
bool TTelemetria::GravaTelemetria(const TExercicio& exercicio, const QString& codigoCliente,
                                  const QString& identificador, int fixo, const QString& payload)
{
    return InserirRegistro(exercicio, codigoCliente, identificador, fixo,
                           JsonRegistro(codigoCliente, identificador, payload));
}

bool TTelemetria::InserirRegistro(const TExercicio& exercicio, const QString& codigoCliente,
                                  const QString& identificador, int fixo, const QString& json)
{
    // Tested before the database is opened, so with telemetry off nothing is written and the
    // result is false, the same as for a failed insert.
    if (!Ativa())
        return false;
    const QDateTime agora = AgoraLocal();
    const QString data = agora.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    const Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco)
        return false;
    QSqlQuery q(banco.Valor());
    // Enviado is not in the list, so the column's default must be 0 for EnviaTelemetria to pick
    // the row up. SQLite's datetime() completes the minute-precision text: "2024-03-05 14:07" is
    // stored as "2024-03-05 14:07:00".
    q.prepare(QStringLiteral("INSERT INTO Telemetria (CodigoCliente, Identificador, Data, Json, "
                             "GuidSession, Fixo) VALUES (?, ?, datetime(?), ?, ?, ?)"));
    q.addBindValue(codigoCliente);
    q.addBindValue(identificador);
    q.addBindValue(data);
    q.addBindValue(json);
    q.addBindValue(GUIDSecao());
    q.addBindValue(fixo);
    return q.exec();
}

// True only while the table has no rows, sent or unsent; a failed open or query gives false.
// InserirRegistro adds nothing while telemetry is off, so this can stay true over several runs.
bool TTelemetria::PrimeiraExecucao(const TExercicio& exercicio)
{
    const Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco)
        return false;
    QSqlQuery q(banco.Valor());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM Telemetria")) && q.next()
           && q.value(0).toInt() == 0;
}

// True means that the event name was recognised, not that a row was stored. For the events of the
// access table, local is ignored.
bool TTelemetria::RegistrarUso(const TExercicio& exercicio, const QString& evento,
                               const QString& local)
{
    const auto& acessos = EventosDeAcesso();
    const auto it = acessos.find(evento);
    if (it != acessos.end()) {
        Evento(exercicio, it->second, ACESSO);
        return true;
    }
    // The PDF event goes out without the payment variant, which is reached only by calling
    // ImprimirPDF directly.
    if (evento == QLatin1String("EnvioEmail"))
        EnvioEmail(exercicio, local);
    else if (evento == QLatin1String("ImprimirPDF"))
        ImprimirPDF(exercicio, local, false);
    else if (evento == QLatin1String("RelatorioLote"))
        RelatorioLote(exercicio, local);
    else if (evento == QLatin1String("InsercaoTeste"))
        InsercaoTeste(exercicio);
    else if (evento == QLatin1String("QuantidadeDeTransmitidas")) {
        // The count travels as the event's value.
        bool ok = false;
        // " 12 " counts as 12; an empty text or "doze" is refused and records nothing.
        const int quantidade = local.trimmed().toInt(&ok);
        if (!ok)
            return false;
        QuantidadeDeTransmitidas(exercicio, quantidade);
    } else
        return false;
    return true;
}

void TTelemetria::InsercaoTeste(const TExercicio& exercicio)
{
    Evento(exercicio, QStringLiteral("Teste Inserção"),
           QStringLiteral("Teste de Inserção registro"));
}

// The count is sent as the action text, and the date key is spelled "Últ", unlike Evento's default
// "Ult". They are two different keys to whoever reads the payload.
void TTelemetria::QuantidadeDeTransmitidas(const TExercicio& exercicio, int quantidade)
{
    Evento(exercicio, QStringLiteral("Quantidade de Transmitidas"), QString::number(quantidade),
           QStringLiteral("Dt Últ Atualização"));
}

void TTelemetria::RelatorioLote(const TExercicio& exercicio, const QString& local)
{
    // The double quotes are part of the compared text, so the same words without them take the
    // other branch. The action is written with single quotes, the form PayloadEvento would give it
    // anyway.
    if (local == QStringLiteral("\"Gerar Relatórios em Lote\""))
        Evento(exercicio, QStringLiteral("Imprimir PDF"),
               QStringLiteral("Acesso a Rotina ('Gerar Relatórios em Lote')"));
    else
        Evento(exercicio, QStringLiteral("Relatórios em Lote"), QStringLiteral("Acesso a Rotina"));
}

void TTelemetria::EnvioEmail(const TExercicio& exercicio, const QString& local)
{
    Evento(exercicio, QStringLiteral("Envio E-Mail"), AcessoLocal(local));
}

void TTelemetria::ImprimirPDF(const TExercicio& exercicio, const QString& local, bool comPagamento)
{
    Evento(exercicio,
           comPagamento ? QStringLiteral("Imprimir PDF c/ Pagamento")
                        : QStringLiteral("Imprimir PDF"),
           AcessoLocal(local));
}

// The profile supplies the path, the user agent, optional headers and, if set, its own secret and
// a row filter. Nothing is reported back: a pass that cannot start, or a row that is not accepted,
// just leaves rows with Enviado at 0.
void TTelemetria::EnviaTelemetria(const TExercicio& exercicio, const std::atomic_bool& parar,
                                  TLimitesTelemetria limites, const TPerfilEnvioTelemetria& perfil)
{
    bool livre = false;
    // Test and set in one atomic step; with a separate read and write, two threads could both find
    // the flag free and post the same rows.
    if (!EnvioEmCurso().compare_exchange_strong(livre, true))
        return;   // the running pass posts the rows
    // Its destructor lowers the flag on every way out below. It must come after the exchange has
    // succeeded, otherwise a call that lost would release the flag of the running pass.
    struct TLibera
    {
        ~TLibera() { EnvioEmCurso() = false; }
    } libera;

    const TConfiguracaoTelemetria c = LerConfiguracaoTelemetria();
    const QString base = BaseServico(c.Endereco);
    const QString segredo = perfil.Segredo ? perfil.Segredo() : c.Segredo;
    if (!c.Ativa || base.isEmpty() || segredo.isEmpty())
        return;
    const QUrl url(base + perfil.Caminho);

    const Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco)
        return;
    // The rows are copied out and the query ends with its block, so no read stays open on the
    // database during the slow posts and the updates that follow.
    QList<QPair<qint64, QString>> pendentes;
    {
        QSqlQuery q(banco.Valor());
        if (!q.exec(QStringLiteral(
                "SELECT IdTelemetria, Json FROM Telemetria WHERE Enviado = 0 ORDER BY IdTelemetria")))
            return;
        while (q.next())
            if (!perfil.DoPerfil || perfil.DoPerfil(q.value(1).toString()))
                pendentes.append({q.value(0).toLongLong(), q.value(1).toString()});
    }
    for (const auto& [id, json] : std::as_const(pendentes)) {
        // Looked at only between rows, so a stop request waits for the current post, which the
        // limits given by the caller bound in time.
        if (parar)
            return;
        RequisicaoHttp http;
        http.DefinirTempoConexaoMs(limites.ConexaoMs);
        http.DefinirTempoLimiteMs(limites.TotalMs);
        http.DefinirRedirecionamentos(Redirecionamentos::MesmoServidor);
        http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                                QStringLiteral("application/json"));
        http.AdicionarCabecalho(QStringLiteral("Accept"), QStringLiteral("application/json"));
        if (perfil.ComCodificacao)
            http.AdicionarCabecalho(QStringLiteral("Content-Encoding"), QStringLiteral("utf-8"));
        if (perfil.ComClienteId)
            http.AdicionarCabecalho(QStringLiteral("mo-clientid"), c.ClienteId);
        http.AdicionarCabecalho(QStringLiteral("mo-secret"), segredo);
        http.AdicionarCabecalho(QStringLiteral("User-Agent"), perfil.AgenteUsuario);
        const Resultado<RespostaHttp> r = http.Post(url, json.toUtf8());
        // A failed post does not end the pass: the row keeps Enviado at 0 for a later pass and the
        // next one is tried.
        if (!r || r.Valor().status < 200 || r.Valor().status > 299)
            continue;
        // Each row is marked in its own transaction, so rows already accepted stay marked if the
        // pass stops early. A row that was posted but could not be marked is posted again next
        // time.
        TTransacao t(banco.Valor());
        if (!t.Inicio())
            continue;
        QSqlQuery u(banco.Valor());
        u.prepare(QStringLiteral("UPDATE Telemetria SET Enviado = 1 WHERE IdTelemetria = ?"));
        u.addBindValue(id);
        if (u.exec())
            t.Confirmar();
    }
}
