#pragma once
// The e-mail of fee receipts already written as PDF: one message per ticked taxpayer with a
// price table, from the template Modelos/EmailRecibo.htm, the receipt attached as PDF or zipped.

#include <common/IProgresso.h>
#include <data/TExercicio.h>
#include <network/EmailTransacional.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct TLinhaEnvioRecibo
{
    QString Cpf;
    QString Nome;
    QString Email;
    QString Tabela;   // the attached table's title, "Sem tabela definida" when none
    bool Marcada = false;
};

struct TResultadoEnvioRecibos
{
    int Enviados = 0;
    QStringList NaoEnviados;   // names of those the provider refused
    bool Cancelado = false;
};

class TEnvioRecibosEmail
{
public:
    using TEnviar = std::function<ResultadoEmail(
        const QString& assunto, const QString& remetente, const QString& mensagemHtml,
        const QString& destinatario, const QStringList& anexosBase64,
        const QStringList& anexosCaminhos)>;

    static const QString ASSUNTO_PADRAO;
    static const QString MSG_ERRO;

    // The receipts of `exercicio`.
    explicit TEnvioRecibosEmail(const TExercicio& exercicio, TEnviar enviar = &EnviarEmail);

    // The default subject with the exercise and base years in place of 9998 and 9997.
    static QString Assunto(const TExercicio& exercicio);
    // <install root>/Modelos/EmailRecibo.htm.
    static QString ArquivoModelo();
    // Writes the default template over the file.
    static ResultadoSimples GerarHTMLRecibo();
    // The ticked rows with a price table.
    static int Contachecados(const QList<TLinhaEnvioRecibo>& linhas);
    // A name fit for "Nome <endereço>": line breaks, angle brackets and quotes left out.
    static QString NomeExibicao(const QString& nome);

    // Sends, in order, stopping when the progress is cancelled. A receipt that cannot be
    // attached (missing PDF, ZIP not written) stops the run with MSG_ERRO and a log line naming
    // the step; e-mails the provider refuses are logged and listed.
    Resultado<TResultadoEnvioRecibos> Enviar(const QList<TLinhaEnvioRecibo>& linhas,
                                             const QString& assunto, bool zipado,
                                             IProgresso& progresso) const;

private:
    TExercicio FExercicio;
    TEnviar FEnviar;
};
