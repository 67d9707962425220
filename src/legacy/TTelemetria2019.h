#pragma once
// The 2019 program's usage events: its own record layout ({"CodigoCliente", "Identificador
// Telemetria", "VersaoTelemetria", "Payload" object}), one identifier per event, stored in the
// yearly table Telemetria through the shared insert and posted by the shared upload pass with
// this program's endpoint and headers. The secret is the machine setting
// "SOFTWARE\Tarvel\TvFiscor\Telemetria2019" value "Segredo" (unset: nothing posted; kept in the
// user's vault, SegredosConfiguracao). Records are never written to the log. Each value works on
// the exercise it is given (its yearly table Telemetria).

#include <controls/NotificacaoEvento.h>
#include <data/TExercicio.h>

#include <QString>
#include <QStringList>

#include <atomic>

class TEscritorJson;

class TTelemetria2019
{
public:
    explicit TTelemetria2019(TExercicio exercicio);

    // The version text the events carry as "Versão Produto".
    static const QString VERSAO_PRODUTO;
    static QString ChaveSegredo();

    // The record of one event: `payload` is the event's members after GUIDSession.
    static QString JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                const TEscritorJson& payload);
    // Builds the record and inserts the row; true when stored.
    bool Gravar(const QString& identificador, const TEscritorJson& payload, int fixo = 0) const;

    // The events.
    void AcessoRemoto() const;
    void AtividadeRural(const QString& cpf) const;   // at most once a day per CPF
    void CadastrarContribuinte(const QString& quantidade) const;
    void Compromisso() const;
    void CompromissoExport() const;
    void ConfiguracaoEmail(const QString& email) const;
    void DarfCodBarras(const QString& status) const;
    void DeclaracoesECAC(const QString& exercicio) const;
    void DeclaracoesMalhaFina(int quantidade) const;
    void DeclaracoesRetificadores(int originais, int retificadoras) const;
    void DesfazerDeclaracaoSeparacao() const;
    void EnviaUpdate(const QString& versao, const QString& versaoWindows) const;
    void EnvioAnaliseCaixa(const QString& cpf) const;
    void EnvioDarf(const QString& cpf) const;
    void EnvioPendencias(const QString& cpf) const;
    void EnvioPlanilhaDados(const QString& cpf, const QString& quantidade) const;
    void EnvioPlanilhaDadosQtde(int quantidade) const;
    void Etiquetas(const QString& tipo) const;
    void ExportarStellum() const;
    void GruposContribuinte() const;
    void GruposDeContribuintes() const;
    void IntegrarPortal() const;
    void IntegrarPortalCPF(const QString& cpf) const;
    void IntegrarPortalJaPossui(const QString& cpf) const;
    void IntegrarPortalFalha(const QString& cpf) const;
    void IRDeclaracoes(int aPagar, int quotas, int restituir) const;
    void OutrosDarfs() const;
    void OutrosPagamentosRecebimentos() const;
    void TabelaPrecos() const;
    void TotalGeralDeContribuintes() const;
    void TransferenciaDeclaracao(const QString& tipo) const;
    void TribucacaoDasDeclaracoes(int completas, int simplificadas) const;
    void UnificacaoDeclaracao() const;
    void UnificacaoDeDados() const;
    void UtilizacaoGraficos(const QString& identificador, const QString& tipo,
                            const QString& anoBase) const;
    void UtilizacaoPesquisa() const;
    void PDFReciboHonorario(const QString& quantidade) const;
    void PendenciasCaixa(const QString& quantidade) const;
    void Protocolos() const;
    void QuantidadeDeDeclaracoes(int quantidade) const;
    void QuantidadeDePendencias(int quantidade) const;
    void SalvarSimulacao(const QString& tipo) const;
    void Separacao(const QString& titularDependente) const;
    void SituacaoRFB() const;

    // An event by its operation's name with the caller's data (CPF, quantities, kind texts), as
    // the screens report it through the controls' event slot; false for a name of no event.
    bool Registrar(const QString& evento, const TDadosEvento& dados) const;
    // Every event name the map knows.
    static QStringList Eventos();

    // One upload pass of the unsent rows with this program's endpoint and headers.
    void EnviaTelemetria(const std::atomic_bool& parar) const;

private:
    TExercicio FExercicio;
};
