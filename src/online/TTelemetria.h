#pragma once
// Usage telemetry: events recorded as rows of the yearly database's table Telemetria (a silent
// insert on the caller's thread; a failure never stops the caller), and the upload of the unsent
// rows to the maker's telemetry endpoint, one pass on a thread of its own. Machine settings
// "SOFTWARE\Tarvel\TvFiscor\Telemetria": Endereco, ClienteId, Segredo and Ativa ("0": nothing
// is recorded nor posted). Records are never written to the log.

#include <QString>

#include <atomic>

// Time limits of one telemetry POST.
struct TLimitesTelemetria
{
    int ConexaoMs = 15000;
    int TotalMs = 30000;
};

class TTelemetria
{
public:
    // Wraps the payload into the JSON record and inserts one row (Enviado 0); true when
    // committed. Nothing when telemetry is off.
    static bool GravaTelemetria(const QString& codigoCliente, const QString& identificador,
                                int fixo, const QString& payload);
    // The table has no row at all.
    static bool PrimeiraExecucao();

    // {"CustomerCode": "..","Identifier": "..","Version": 1,"Payload": "{..}"}
    static QString JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                const QString& payload);
    // 'key': 'value' pairs of the date, Rotina, Ação and Versão Produto, double quotes made
    // single.
    static QString PayloadEvento(const QString& chaveData, const QString& data,
                                 const QString& rotina, const QString& acao);

    // The events. By name, as the menu and the screens name them ("DadosContribuintes",
    // "AcessoDashboard", "EnvioEmail", "ImprimirPDF", "RelatorioLote"...), with the place where
    // the event has one; false for a name of no event.
    static bool RegistrarUso(const QString& evento, const QString& local = {});
    static void InsercaoTeste();
    static void QuantidadeDeTransmitidas(int quantidade);
    static void RelatorioLote(const QString& local);
    static void EnvioEmail(const QString& local);
    static void ImprimirPDF(const QString& local, bool comPagamento);

    // Posts every unsent row of the yearly database, each in turn, on its own connection; a
    // 2xx marks the row sent, anything else leaves it for a later pass. Stops between rows when
    // `parar` turns true. A pass requested while another runs does nothing.
    static void EnviaTelemetria(const std::atomic_bool& parar, TLimitesTelemetria limites = {});
};
