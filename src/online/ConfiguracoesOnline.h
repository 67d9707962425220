#pragma once
// The machine settings of the online services: the maker's addresses of each environment, the
// portal's pages and APIs, the OAuth client secrets, the sync program's cache, the telemetry
// endpoint with its client id and secret, the AI assistant's addresses and the embedded
// browser's load limit. Addresses and secrets have no default: an installation sets them.
// Every address must use https (plain http only on 127.0.0.1 and localhost). Read on every use.
// The secrets live in the user's vault, the settings only marking them set (SegredosConfiguracao).

#include <common/SegredosConfiguracao.h>

#include <QList>
#include <QString>

// "SOFTWARE\Tarvel\TvFiscor\ServicosOnline", "...\Telemetria", "...\AssistenteIA",
// "...\Navegador".
QString ChaveServicosOnline();
QString ChaveTelemetria();
QString ChaveAssistenteIA();
QString ChaveNavegador();

// The secrets among these settings: the two OAuth client secrets and the telemetry's.
QList<TSegredoMaquina> SegredosServicosOnline();

// "O serviço online não está configurado neste computador."
QString MensagemOnlineNaoConfigurado();

struct TConfiguracaoServicosOnline
{
    // Of the environment that FiscorCFG.ini's Ambiente chooses: Identidade/Integracao for
    // production, IdentidadeQA/IntegracaoQA, IdentidadeDEV/IntegracaoDEV.
    QString Identidade;
    QString Integracao;
    QString IdentidadePortal;   // the identity server of the portal login (every environment)
    QString PortalPaginas;
    QString PortalPendencias;
    QString PortalUsuarios;
    QString SegredoSincronizador;   // the sync program's OAuth client secret
    QString SegredoPortal;          // the portal login's OAuth client secret
    QString CacheSincronizador;     // the sync program's cache.db
    int TempoConexao = 15;          // seconds
    int TempoLimite = 60;
};
TConfiguracaoServicosOnline LerConfiguracaoServicosOnline();

// The sync program's cache of this user: roaming data + "Tarvel/Fiscor Sync/cache.db".
QString CacheSincronizadorPadrao();

// A base address that may be called: set, https (or http on this machine); the text without
// trailing "/". Empty when it may not.
QString BaseServico(const QString& endereco);

struct TConfiguracaoTelemetria
{
    QString Endereco;
    QString ClienteId = QStringLiteral("mofabrica");
    QString Segredo;
    bool Ativa = true;   // "0": nothing recorded nor posted
};
TConfiguracaoTelemetria LerConfiguracaoTelemetria();
// Only the switch (the vault is not asked for the secret).
bool TelemetriaAtiva();

// The office's customer code: machine setting "SOFTWARE\Tarvel\TvFiscor" value "CodigoCliente".
QString CodigoCliente();

struct TConfiguracaoAssistente
{
    QString Endereco;         // the talk service; empty: no chat, no button
    QString PaginaIA;         // the hosted chat page's base address
    QString DominioImagens;   // the maker's site, whose "/files/" addresses are pictures
    QString LinkPadrao;       // the express-support help page
    int TempoLimite = 60;     // seconds of a question
    int TempoLimiteImagem = 30;
};
TConfiguracaoAssistente LerConfiguracaoAssistente();

// How long a page may take to load: "Navegador" value "TempoCarga", 60 seconds by default.
int TempoCargaNavegadorSegundos();
