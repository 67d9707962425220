#pragma once
// The DARF e-mail: each ticked taxpayer of the DARF centre's selection gets one e-mail with the
// PDF of its quotas (DARF<CPF>.PDF, the pages of the centre's DARF PDFs), with the body of the
// template Modelos/EmailDarf.htm. Runs on the caller's thread; the follower shows the course,
// the log lines and the message of each e-mail sent.

#include "RodapeDarf.h"
#include "TQuotaDarf.h"

#include <network/EmailTransacional.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDarf;
class TExercicio;
class TRetratoDadosIrpf;

// One row of the e-mail screen's list.
struct TLinhaEmailDarf
{
    QString Cpf;
    QString Nome;
    QString Email;
    bool Marcada = false;
};

// What the DARF centre hands over: its quota choice, print options and footer.
struct TOpcoesEmailDarf
{
    EEscolhaQuota Escolha = EEscolhaQuota::Todas;
    bool ImprimeJuros = false;
    bool ImprimeTotal = false;
    TRodapeDarf Rodape;
};

class IAcompanhamentoEmailDarf
{
public:
    virtual ~IAcompanhamentoEmailDarf() = default;
    // The status line and the taxpayer line.
    virtual void Situacao(const QString& situacao, const QString& nome) = 0;
    // A line of the screen's log.
    virtual void Registrar(const QString& linha) = 0;
    // One e-mail went.
    virtual void Enviado() = 0;
    // The pause after a taxpayer left unsent.
    virtual void Pausar(int milissegundos) = 0;
};

class TEnvioDarfEmail
{
public:
    using TEnviar = std::function<ResultadoEmail(
        const QString& assunto, const QString& remetente, const QString& mensagemHtml,
        const QString& destinatario, const QStringList& anexosBase64,
        const QStringList& anexosCaminhos)>;

    static const QString ASSUNTO_PADRAO;
    static const QString NENHUM;
    static const QString SEM_EMAIL;
    static const QString SEM_COTAS;
    static const QString ENVIADO;
    static const QString SEPARADOR;

    explicit TEnvioDarfEmail(TEnviar enviar = &EnviarEmail);

    // The default subject with the exercise in place of 9999.
    static QString Assunto(const TExercicio& exercicio);
    // <install root>/Modelos/EmailDarf.htm.
    static QString ArquivoModelo();
    // "DARF" + CPF + ".PDF" in the taxpayer's PDF folder of the exercise.
    static Resultado<QString> ArquivoPdf(const TExercicio& exercicio, const QString& cpf);

    // Writes the taxpayer's DARF PDF of the parameters' exercise, a page per chosen quota (the
    // older file removed first); its path, empty when the declaration has no tax to pay (no file).
    // `retrato`: the run's picture of the tax program's data folder (see BuscaDiretorioXML).
    static Resultado<QString> GeraDarfPDF(const QString& cpf, const TDarf& darf,
                                          const TOpcoesEmailDarf& opcoes,
                                          const TRetratoDadosIrpf* retrato = nullptr);

    // Sends to the ticked rows, in order. `selecionados`: the centre's entries (CPF, "Imp.
    // Pagar", e-mail address), which give each taxpayer's address and amount. An error while
    // composing or sending one e-mail (a missing PDF, an unreadable template) ends the run with
    // its message; the e-mails sent before stay sent. Gives the number sent.
    Resultado<int> Enviar(const QList<TLinhaEmailDarf>& linhas,
                          const QList<QStringList>& selecionados, const QString& assunto,
                          const TDarf& darf, const TOpcoesEmailDarf& opcoes,
                          IAcompanhamentoEmailDarf& acompanhamento) const;

private:
    TEnviar FEnviar;
};
