#pragma once
// The 2019 program's usage events: its own record layout ({"CodigoCliente", "Identificador
// Telemetria", "VersaoTelemetria", "Payload" object}), one identifier per event, stored in the
// yearly table Telemetria through the shared insert and posted by the shared upload pass with
// this program's endpoint and headers. The secret is the machine setting
// "SOFTWARE\Tarvel\TvFiscor\Telemetria2019" value "Segredo" (unset: nothing posted; kept in the
// user's vault, SegredosConfiguracao). Records are never written to the log.

#include <controls/NotificacaoEvento.h>

#include <QString>
#include <QStringList>

#include <atomic>

class TEscritorJson;

class TTelemetria2019
{
public:
    // The version text the events carry as "Versão Produto".
    static const QString VERSAO_PRODUTO;
    static QString ChaveSegredo();

    // The record of one event: `payload` is the event's members after GUIDSession.
    static QString JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                const TEscritorJson& payload);
    // Builds the record and inserts the row; true when stored.
    static bool Gravar(const QString& identificador, const TEscritorJson& payload, int fixo = 0);

    // The events.
    static void AcessoRemoto();
    static void AtividadeRural(const QString& cpf);   // at most once a day per CPF
    static void CadastrarContribuinte(const QString& quantidade);
    static void Compromisso();
    static void CompromissoExport();
    static void ConfiguracaoEmail(const QString& email);
    static void DarfCodBarras(const QString& status);
    static void DeclaracoesECAC(const QString& exercicio);
    static void DeclaracoesMalhaFina(int quantidade);
    static void DeclaracoesRetificadores(int originais, int retificadoras);
    static void DesfazerDeclaracaoSeparacao();
    static void EnviaUpdate(const QString& versao, const QString& versaoWindows);
    static void EnvioAnaliseCaixa(const QString& cpf);
    static void EnvioDarf(const QString& cpf);
    static void EnvioPendencias(const QString& cpf);
    static void EnvioPlanilhaDados(const QString& cpf, const QString& quantidade);
    static void EnvioPlanilhaDadosQtde(int quantidade);
    static void Etiquetas(const QString& tipo);
    static void ExportarStellum();
    static void GruposContribuinte();
    static void GruposDeContribuintes();
    static void IntegrarPortal();
    static void IntegrarPortalCPF(const QString& cpf);
    static void IntegrarPortalJaPossui(const QString& cpf);
    static void IntegrarPortalFalha(const QString& cpf);
    static void IRDeclaracoes(int aPagar, int quotas, int restituir);
    static void OutrosDarfs();
    static void OutrosPagamentosRecebimentos();
    static void TabelaPrecos();
    static void TotalGeralDeContribuintes();
    static void TransferenciaDeclaracao(const QString& tipo);
    static void TribucacaoDasDeclaracoes(int completas, int simplificadas);
    static void UnificacaoDeclaracao();
    static void UnificacaoDeDados();
    static void UtilizacaoGraficos(const QString& identificador, const QString& tipo,
                                   const QString& anoBase);
    static void UtilizacaoPesquisa();
    static void PDFReciboHonorario(const QString& quantidade);
    static void PendenciasCaixa(const QString& quantidade);
    static void Protocolos();
    static void QuantidadeDeDeclaracoes(int quantidade);
    static void QuantidadeDePendencias(int quantidade);
    static void SalvarSimulacao(const QString& tipo);
    static void Separacao(const QString& titularDependente);
    static void SituacaoRFB();

    // An event by its operation's name with the caller's data (CPF, quantities, kind texts), as
    // the screens report it through the controls' event slot; false for a name of no event.
    static bool Registrar(const QString& evento, const TDadosEvento& dados);
    // Every event name the map knows.
    static QStringList Eventos();

    // One upload pass of the unsent rows with this program's endpoint and headers.
    static void EnviaTelemetria(const std::atomic_bool& parar);
};
