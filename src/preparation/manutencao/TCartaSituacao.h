#pragma once
// The status letter of a declaration at the tax authority: one HTML e-mail per ticked taxpayer
// from the template Modelos/Email_Carta_Enviada.html with the logo attached, through the
// transactional e-mail API; "Enviada" is recorded only for a letter the provider took.

#include <data/TExercicio.h>
#include <network/EmailTransacional.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IProgresso;

struct TLinhaCarta
{
    QString Cpf;
    QString Nome;
    QString Email;
    bool Marcada = false;
};

struct TResultadoCartas
{
    int Enviados = 0;
    QStringList NaoEnviados;   // names of those the provider refused
    QStringList Causas;        // why they were refused, each cause once
    bool Cancelado = false;
    // The run stopped at a ticked taxpayer without e-mail.
    bool SemEmail = false;
};

class TCartaSituacao
{
public:
    using TEnviar = std::function<ResultadoEmail(
        const QString& assunto, const QString& remetente, const QString& mensagemHtml,
        const QString& destinatario, const QStringList& anexosBase64,
        const QStringList& anexosCaminhos)>;
    // Records the letter sent for a CPF (StatusEnvioCarta "Enviada").
    using TRegistrar = std::function<ResultadoSimples(const QString& cpf)>;

    static const QString MSG_SEM_EMAIL;
    static const QString MSG_ERRO;

    // The letters of the exercise `exercicio`.
    explicit TCartaSituacao(const TExercicio& exercicio, TEnviar enviar = &EnviarEmail,
                            TRegistrar registrar = {});

    // "Situação da Declaração do IRPF 9999" with the exercise year in place of 9999.
    static QString Assunto(const TExercicio& exercicio, const QString& texto);
    const TExercicio& Exercicio() const { return FExercicio; }
    // <install root>/Modelos/Email_Carta_Enviada.html, Email.html and logo_email.jpg.
    static QString ArquivoModelo();
    static QString ArquivoConfiguracao();
    static QString ArquivoLogo();
    // The end message: what was sent, the names not sent and why.
    static QString MensagemFim(const TResultadoCartas& r);

    // Sends in order, stopping when cancelled or at a ticked row without e-mail. A failure
    // (logged with its step) is MSG_ERRO. `envio`, when given, sends this run's letters in
    // place of the routine given at construction.
    Resultado<TResultadoCartas> Enviar(const QList<TLinhaCarta>& linhas, const QString& assunto,
                                       IProgresso& progresso, const TEnviar& envio = {}) const;

private:
    TExercicio FExercicio;
    TEnviar FEnviar;
    TRegistrar FRegistrar;
};
