#pragma once
// The registry follows the tax program: a refresh walks the declaration index of the previous
// and of the current exercise's tax program, creates a registry row for every CPF found there,
// keeps each row in step with the declaration on disk (path, name, contact data, model, kind,
// dependants, receipt, status) and rewrites its dashboard summary. Only declarations with a
// reason (a file newer than the last refresh, a missing summary, a row that disagrees with the
// disk) are read, each once per run.

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <utility>

class IProgresso;
class TExercicio;
class TDeclaracao;

// What a run takes besides its years (tests watch and break it through these).
struct TOpcoesCarga
{
    // Called with each declaration file the run is about to read.
    std::function<void(const QString& arquivo)> AntesDeLer;
    // Called before each commit of a pass; a non-empty text is a commit failure.
    std::function<QString()> FalhaConfirmacao;
    // How long one slice of a pass holds the database's write lock: once it has held it that
    // long the slice commits, and the lock stays free for PAUSA_FATIA before the next slice, so
    // that another program's save waits about a second at most.
    std::chrono::milliseconds Fatia{750};
};

class TCargaContribuintesRFB
{
public:
    // The lock left free between two slices of a pass: longer than the longest sleep of a
    // writer waiting for it (SQLite's busy handler tries again at most every 100 ms), so that
    // a waiting save always gets its turn.
    static constexpr std::chrono::milliseconds PAUSA_FATIA{110};

    // One run for the exercise year. Full (both tax programs, the previous one first) unless
    // `anoUnico` or the preparation mode is on; `liberarPreparacao` lifts the preparation mode
    // for the run. Each pass over an index is written in slices of transactions (see
    // TOpcoesCarga::Fatia), each taxpayer's rows whole in one of them: a slice that cannot be
    // written is rolled back and logged, the pass ends there, and then no stamp is written, so
    // the next run loads it again. The progress shows the taxpayer reached at most every 50 ms
    // or every 100 entries (and the first and the last). The statuses are asked of the integration
    // service at the end and the in-progress key is emptied whatever happened. The failure of a
    // pass is returned. On the exercise given (its database, folders and preparation mode).
    static ResultadoSimples CarregaContribuintesRFB(const TExercicio& ex, const QString& exercicio,
                                                    bool anoUnico, IProgresso* progresso,
                                                    bool liberarPreparacao = false,
                                                    const TOpcoesCarga& opcoes = {});

    // True when the CPF must be loaded again: `arquivo` given and missing; or its file (the
    // given one, else the standard name in `pastaDados`) exists and is newer than the stamp of
    // its kind (1: the current exercise's program, the later of the user's and the general
    // stamp; 2: the previous one's, the general stamp), or there is no stamp, or its summary
    // row is missing.
    static bool ValidaAtualicaoCPF(const TExercicio& ex, const QString& cpf,
                                   const QString& pastaDados, int tipo, const QString& arquivo);
    // How many of the CPFs (each with its recorded declaration file, "" when none)
    // ValidaAtualicaoCPF answers true for; the stamp and the year's summaries are read once.
    static int ContarAtualizacoesCPF(const TExercicio& ex,
                                     const QList<std::pair<QString, QString>>& cpfsArquivos,
                                     const QString& pastaDados, int tipo);
    // True when ResumoDeclaracao has no row of the year (and of the CPF, when one is given).
    static bool ValidaInformacaoDash(const TExercicio& ex, const QString& ano, const QString& cpf);
    // True when the previous exercise's index must be walked.
    static bool ValidaAtualicaoIdDeclAnoBase(const TExercicio& ex, const QString& arquivoIndice);
    // True when the declaration holds any amount (the extra amount included): it was started.
    static bool VerificaDeclaracaoIniciada(const TDeclaracao& declaracao, const Valor& extra);
    // Kind 1 writes the general stamp, kind 2 the user's; other kinds nothing.
    static bool GravaUltimaAtualizacao(const QDateTime& momento, int tipo);
    // Writes the in-progress key (empty: no refresh running).
    static bool LiberarAtualizacao(const QString& texto);

    // How many declaration files the last run read.
    static int CargasUltimaExecucao();
};
