#pragma once
// The transfer of the previous year's values into the current declarations of the tax program,
// for many taxpayers at once: the assets' values on 31/12 of the year before into the assets
// still at "0,00", or the previous declaration's payments or donations appended without their
// paid amounts. Each declaration is rewritten with its old bytes kept first; the first failure
// stops the run with the taxpayer's CPF and leaves that file untouched. Nothing is carried twice:
// an item already in this year's section (same code, beneficiary and dependant) is skipped, so
// running the batch again, whole or after a stop, gives what one run gives. While a batch runs a
// journal in the copies' folder names its taxpayers and those done; the next start tells the
// user how far a stopped batch got (RetomarInterrompida).

#include <data/TExercicio.h>
#include <declaration/arquivos/TReescritaDeclaracao.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>

class IProgresso;

enum class ETransferencia
{
    Bens,
    Pagamentos,
    Doacoes,
};

struct TResultadoTransferencia
{
    int Processados = 0;
    // Integrity steps that failed (the run went on): their messages.
    QStringList FalhasIntegridade;
    // The taxpayers whose declaration already held every item of last year's section.
    QStringList JaTransferidos;
    // What the start of the run found of an earlier batch that was stopped.
    QStringList Retomadas;
    bool Cancelado = false;
};

// What the payments or donations transfer did with one taxpayer.
enum class ESituacaoTransferencia
{
    SemDeclaracao,     // a declaration of either exercise is missing: nothing done
    NadaATransferir,   // last year's section is empty: nothing written
    JaTransferido,     // every item of last year is in this year's section: nothing written
    Transferido        // the declaration was written with the items it lacked
};

class TTransferenciaValores
{
public:
    // Finds a taxpayer's declaration of an exercise ("" when none): BuscaDiretorioXML.
    using TLocalizar = std::function<QString(const QString& ano, const QString& cpf)>;

    // The transfer from the exercise before `exercicio` into `exercicio`. `pastaCopias`: where
    // the old bytes go (<the exercise's folder>/Transferencias by default); `integridade`: the
    // integrity step (ExecutarBAT with the exercise's own tool by default).
    explicit TTransferenciaValores(const TExercicio& exercicio, QString pastaCopias = QString(),
                                   TReescritaDeclaracao::TIntegridade integridade = {},
                                   TLocalizar localizar = {});

    // The question asked before the assets transfer (lines separated by CR).
    QString PerguntaBens() const;
    static QString PerguntaPagamentos();
    static QString PerguntaDoacoes();
    static QString MensagemFim(ETransferencia tipo);
    // The message shown when the previous exercise's tax program is missing.
    QString MensagemSemProgramaAnterior() const;

    // Runs the transfer over the CPFs in order (those not of 11 digits are skipped). A failure:
    // "Não foi possível transferir os valores de <CPF>: <causa>".
    Resultado<TResultadoTransferencia> Executar(ETransferencia tipo, const QStringList& cpfs,
                                                IProgresso& progresso) const;

    // The assets of one declaration: answers how many assets took their previous value.
    Resultado<int> GravaDeclaracao(const QString& cpf, QStringList& falhasIntegridade) const;
    // Payments ("pagamentos") or donations ("doacoes") of one taxpayer: last year's items that
    // this year's section lacks, appended without their paid amounts.
    Resultado<ESituacaoTransferencia> TansfereDados(const QString& anterior, const QString& atual,
                                                    const QString& cpf, const char* secao,
                                                    QStringList& falhasIntegridade) const;

    // What a stopped program left in the copies' folder: the integrity files left to make
    // (TReescritaDeclaracao::RetomarIntegridadePendente) and the journal of a stopped batch,
    // which is closed with one sentence saying which taxpayers it did and which it did not.
    QStringList RetomarInterrompida() const;
    // The journal of the batch running (or stopped).
    QString ArquivoDiario() const;
    // The exercise the transfer works on.
    const TExercicio& Exercicio() const { return FExercicio; }

private:
    TExercicio FExercicio;
    QString FPastaCopias;
    TReescritaDeclaracao::TIntegridade FIntegridade;
    TLocalizar FLocalizar;
};
