#pragma once
// The file work of officializing a unification: both spouses' files copied into the record's
// backup folder, the unified declaration written over the principal one with a fresh integrity
// file, the merged declaration taken out of the tax program's folder (and of the office's shared
// folder when sharing is on), then the record marked. Everything is checked and planned before
// the first change, in a journal on disk beside the backups (TDiarioOperacao); a failing step
// puts every touched file back and leaves the record unmarked, and a stopped program's journal
// is finished or put back by the next run (TRetomadaOperacoes).

#include <common/TDiarioOperacao.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

#include <functional>

class TDeclaracao;

// Regenerates the integrity file beside a declaration (ExecutarBAT by default).
using TIntegridadeDeclaracao =
    std::function<ResultadoSimples(const QString& cpf, const QString& xml)>;

// The exercise and the folders the unification works in.
struct TPastasUnificacao
{
    TExercicio Exercicio;    // its yearly database holds the simulation records
    QString Irpf;            // the tax program's folder of the year (holds aplicacao/dados)
    QString Dados;           // the year's data folder (holds Simulacao)
    QString Compartilhada;   // the shared declarations of the year; empty: sharing off

    // The folders of the exercise: its tax program, its data folder and, when the office's
    // parameters turn sharing on with a storage folder, that folder and the exercise year.
    // Fails when the parameters cannot be read.
    static Resultado<TPastasUnificacao> DoExercicio(const TExercicio& exercicio);
    // <Dados>/Simulacao/SIM_<id>.
    QString Backup(qint64 id) const;
    // <Irpf>/aplicacao/dados/<cpf>/<cpf> (the files add their endings), found whatever its case.
    QString Declaracao(const QString& cpf) const;
    // The three endings of a declaration's files as the tax program writes them.
    static QStringList Terminacoes();
    // The stamp ddmmyyyyhhnnss of the clock now.
    static QString Carimbo();
    // The journal of an operation whose backups are in `backup`, its lock taken; the files it
    // makes below <Dados>/Simulacao restricted to the office (AcessoArquivo::Escritorio).
    ResultadoSimples TravarDiario(TDiarioOperacao& diario) const;
    // <backup>/diario, the journal's folder.
    static QString Diario(const QString& backup);
};

class TOficializacaoUnificacao
{
public:
    explicit TOficializacaoUnificacao(
        TPastasUnificacao pastas,
        TOperacoesArquivoDesfazer operacoes = TOperacoesArquivoDesfazer::Padrao(),
        TIntegridadeDeclaracao integridade = {});

    // Officializes the record `id` with the unified declaration of the simulation. On failure
    // the message of the failing step and its cause.
    ResultadoSimples Oficializar(qint64 id, const TDeclaracao& unificada);

    // Test seam: the journal's steps (see TDiarioOperacao::AoPasso).
    std::function<void(int passo, bool depois)> AoPasso;

private:
    TPastasUnificacao FPastas;
    TOperacoesArquivoDesfazer FOp;
    TIntegridadeDeclaracao FIntegridade;
};

// The integrity file a declaration will have, made before anything changes: the tool runs on a
// copy under the declaration's own file name in the journal's folder. Its bytes, or the cause.
Resultado<QByteArray> IntegridadeAntecipada(const TIntegridadeDeclaracao& integridade,
                                            const TDiarioOperacao& diario, const QString& cpf,
                                            const QString& nomeArquivo, const QByteArray& xml);
