#pragma once
// The worksheet e-mail: for each ticked client with an address, the documents the office asked
// for are made (workbook, cover and authorization letters, worksheet PDF of the chosen model),
// looked up on disk in a fixed order and posted as one e-mail through the transactional e-mail
// API, with the body of the template Modelos/Email.htm. Runs on the caller's thread; the
// follower shows the progress and the worksheet PDF failures, which do not stop the run.

#include "SaidasPreparacao.h"

#include <data/TExercicio.h>
#include <network/EmailTransacional.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TParametros;

// The year option of the preparation screen.
enum class EOpcaoAnoPreparacao
{
    Seguinte,   // the next exercise (data preparation)
    Atual,
    Anterior,
    Nenhuma
};

// What the preparation screen hands the e-mail screen when it opens it.
struct TOpcoesEmailPlanilha
{
    EOpcaoAnoPreparacao Ano = EOpcaoAnoPreparacao::Atual;
    bool Modelo1 = false;   // else model 2
    // The sections and the two letter boxes of the preparation screen.
    TOpcoesPlanilha Opcoes;
    QString Observacao;   // goes into the workbook's Contribuinte sheet
    QString AnoExercicioCabecalho;
    QString AnoBaseCabecalho;
    bool Todos = false;     // the list shows every taxpayer of the registry
    QStringList Marcados;   // CPFs ticked on the preparation screen, in order
};

// One row of the e-mail screen's list.
struct TLinhaEmailPlanilha
{
    QString Cpf;
    QString Nome;
    QString Email;
    bool Marcada = false;
};

// What the send shows while it works.
class IAcompanhamentoEmailPlanilha
{
public:
    virtual ~IAcompanhamentoEmailPlanilha() = default;
    // The status line and the taxpayer's name.
    virtual void Situacao(const QString& situacao, const QString& nome) = 0;
    // A worksheet PDF that could not be made: the message is shown and the row goes on.
    virtual void AvisoPlanilha(const QString& mensagem) = 0;
};

struct TResultadoEmailPlanilha
{
    int Enviados = 0;
    QStringList NaoEnviados;   // names of those the provider refused
    QStringList Causas;        // why they were refused, each cause once
};

// The closing message of an e-mail run: "E-mail(s) enviado(s)." when something went (or nothing
// failed), "Nenhum e-mail foi enviado." when everything failed; then the names not sent and the
// causes, each on its own line (`quebra`).
QString MensagemFimEnvioEmails(int enviados, const QStringList& naoEnviados,
                               const QStringList& causas, QChar quebra);
// The cause of a refused e-mail as the user reads it.
QString CausaEmailNaoEnviado(const ResultadoEmail& r);

class TEnvioPlanilhaEmail
{
public:
    using TEnviar = std::function<ResultadoEmail(
        const QString& assunto, const QString& remetente, const QString& mensagemHtml,
        const QString& destinatario, const QStringList& anexosBase64,
        const QStringList& anexosCaminhos)>;

    static const QString ASSUNTO_PADRAO;
    static const QString MSG_ERRO;
    static const QString MSG_ENVIADOS;

    // The run works on the exercise `exercicio`.
    explicit TEnvioPlanilhaEmail(const TExercicio& exercicio, TEnviar enviar = &EnviarEmail);

    const TExercicio& Exercicio() const { return FExercicio; }

    // The default subject with the exercise in place of 9998.
    static QString Assunto(const TExercicio& exercicio);
    // <install root>/Modelos/Email.htm.
    static QString ArquivoModelo();

    // What stops a send before anything is made, by the order of the checks: the message,
    // empty when the send may go on. `semEmail`: a ticked row has no address (the screen shows
    // its notice instead of a message); `semTipo`: the types should take the focus.
    struct TVerificacao
    {
        QString Mensagem;
        bool SemEmail = false;
        bool SemTipo = false;
        bool Ok() const { return Mensagem.isEmpty() && !SemEmail; }
    };
    static TVerificacao Verificar(const QList<TLinhaEmailPlanilha>& linhas, bool pdf, bool excel);

    // The authorization letter's year of the exercise for the year option.
    static QString AnoAutorizacao(const TExercicio& exercicio, EOpcaoAnoPreparacao ano);

    // Sends, in the rows' order. A document that cannot be made or found (other than the
    // worksheet PDF), an unreadable template or attachment ends the run with MSG_ERRO and a log
    // line naming the step and the cause; the e-mails already sent stay sent.
    Resultado<TResultadoEmailPlanilha> Enviar(const QList<TLinhaEmailPlanilha>& linhas,
                                              const TOpcoesEmailPlanilha& opcoes,
                                              const QString& assunto, bool pdf, bool excel,
                                              const TParametros& parametros,
                                              IAcompanhamentoEmailPlanilha& acompanhamento) const;

private:
    TExercicio FExercicio;
    TEnviar FEnviar;
};
