#pragma once
// The journals that a stopped program left open in the year's backup folders
// (Simulacao/SIM_<id>/diario and Simulacao/Separacao/SIM_<id>/diario): a unification, a
// separation or the undo of either. Each one whose file steps all ran is finished (the record
// marked as the operation asks); any other has every file put back from it. The answer is one
// sentence per journal for the user, saying which.

#include "TOficializacaoUnificacao.h"

#include <QStringList>

class TRetomadaOperacoes
{
public:
    // `pastaDados`: the data folder of the exercise `exercicio`, which holds Simulacao; the
    // records are in that exercise's yearly database.
    TRetomadaOperacoes(const TExercicio& exercicio, QString pastaDados,
                       TOperacoesArquivoDesfazer operacoes = TOperacoesArquivoDesfazer::Padrao());

    // Every open journal of the data folder. A journal another live program holds is left to
    // it, without a sentence.
    QStringList RetomarTodas();
    // The open journals that name any of the CPFs; one held by another live program answers
    // that the operation is in progress (so nothing else starts on those declarations).
    QStringList Retomar(const QStringList& cpfs);

    // The record's step of a journal whose file steps ran: marks the record as its operation
    // asks (nothing when it reads so already), then notes it in the journal. A failure means
    // the record is not marked.
    static ResultadoSimples Registrar(const TExercicio& exercicio, TDiarioOperacao& diario);
    // Registrar, then the journal closed (a failure to close is only logged: the journal is
    // finished again at the next start).
    static ResultadoSimples RegistrarEConcluir(const TExercicio& exercicio,
                                               TDiarioOperacao& diario);

    // The journals' folders that exist now, or whose lock does, or whose record's folder is
    // empty (what a program stopped while taking the lock leaves).
    QStringList Diarios() const;

private:
    QString RetomarUm(const QString& pasta, const QStringList& cpfs, bool avisarEmAndamento);
    // The journal under its lock; `limpar`: nothing of the operation is left in its folders.
    QString RetomarTravado(const QString& pasta, bool avisarEmAndamento, bool& limpar);
    // Removes `pasta` and the levels above it while they are empty, down to the data folder.
    void RemoverPastasVazias(const QString& pasta) const;

    TExercicio FExercicio;
    QString FPastaDados;
    TOperacoesArquivoDesfazer FOp;
};
