#pragma once
// Usage telemetry: events recorded as rows of the yearly database's table Telemetria (a silent
// insert on the caller's thread; a failure never stops the caller), and the upload of the unsent
// rows to the maker's telemetry endpoint, one pass on a thread of its own. Machine settings
// "SOFTWARE\Tarvel\TvFiscor\Telemetria": Endereco, ClienteId, Segredo and Ativa ("0": nothing
// is recorded nor posted). Records are never written to the log.

#include <data/TExercicio.h>

#include <QString>

#include <atomic>
#include <functional>

// Time limits of one telemetry POST.
struct TLimitesTelemetria
{
    int ConexaoMs = 15000;
    int TotalMs = 30000;
};

// How one build posts its rows: the endpoint's path on the service centre, the user agent, the
// client id header and the secret (empty function: the telemetry setting's "Segredo"; an empty
// secret posts nothing).
struct TPerfilEnvioTelemetria
{
    QString Caminho = QStringLiteral("/webservices.net/Mop.Krv.Services/api/v1/telemetry");
    QString AgenteUsuario = QStringLiteral("Mozilla/3.0 (compatible;Indy Library)");
    bool ComClienteId = true;
    bool ComCodificacao = false;   // "Content-Encoding: utf-8"
    std::function<QString()> Segredo;
    // The rows of this program's layout, when the table may also hold another's (those stay
    // unsent); every row when empty.
    std::function<bool(const QString& json)> DoPerfil;
};

class TTelemetria
{
public:
    // Wraps the payload into the JSON record and inserts one row (Enviado 0); true when
    // committed. Nothing when telemetry is off.
    static bool GravaTelemetria(const TExercicio& exercicio, const QString& codigoCliente,
                                const QString& identificador, int fixo, const QString& payload);
    // Inserts one row with a whole record (Enviado 0, bound values); true when stored. Nothing
    // when telemetry is off.
    static bool InserirRegistro(const TExercicio& exercicio, const QString& codigoCliente,
                                const QString& identificador, int fixo, const QString& json);
    // The table has no row at all.
    static bool PrimeiraExecucao(const TExercicio& exercicio);

    // {"CustomerCode": "..","Identifier": "..","Version": 1,"Payload": "{..}"}
    static QString JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                const QString& payload);
    // 'key': 'value' pairs of the date, Rotina, Ação and Versão Produto, double quotes made
    // single.
    static QString PayloadEvento(const QString& chaveData, const QString& data,
                                 const QString& rotina, const QString& acao);

    // The events. By name, as the menu and the screens name them ("DadosContribuintes",
    // "AcessoDashboard", "EnvioEmail", "ImprimirPDF", "RelatorioLote"...), with the place where
    // the event has one ("QuantidadeDeTransmitidas" takes its count there); false for a name of
    // no event.
    static bool RegistrarUso(const TExercicio& exercicio, const QString& evento,
                             const QString& local = {});
    static void InsercaoTeste(const TExercicio& exercicio);
    static void QuantidadeDeTransmitidas(const TExercicio& exercicio, int quantidade);
    static void RelatorioLote(const TExercicio& exercicio, const QString& local);
    static void EnvioEmail(const TExercicio& exercicio, const QString& local);
    static void ImprimirPDF(const TExercicio& exercicio, const QString& local, bool comPagamento);

    // Posts every unsent row of the yearly database, each in turn, on its own connection; a
    // 2xx marks the row sent, anything else leaves it for a later pass. Stops between rows when
    // `parar` turns true. A pass requested while another runs does nothing.
    static void EnviaTelemetria(const TExercicio& exercicio, const std::atomic_bool& parar,
                                TLimitesTelemetria limites = {},
                                const TPerfilEnvioTelemetria& perfil = {});
};
