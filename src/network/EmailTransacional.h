#pragma once
// Client e-mails through the provider's transactional API: one signed HTTPS POST of a JSON body,
// the HMAC-SHA256 signature of the request and the default HTML body of report e-mails.

#include <common/SegredosConfiguracao.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Machine settings: key "SOFTWARE\Tarvel\TvFiscor\EmailTransacional", values "Endereco" (the
// API's base address, HTTPS), "RemetenteSemResposta" (the no-reply sender address), "Chave" and
// "Segredo" (the provider's agreed API key and signing secret: no default, kept in the user's
// vault, SegredosConfiguracao), "TempoConexao" (15 s) and "TempoLimite" (120 s).
QString ChaveEmailTransacional();
// The secrets among them: "Chave" and "Segredo".
QList<TSegredoMaquina> SegredosEmailTransacional();

// A name fit for "Nome <endereço>": line breaks, angle brackets and quotes left out, so that a
// name never adds an address of its own.
QString NomeExibicaoEmail(const QString& nome);

// "<nome> <no-reply address>": the sender text every caller passes.
QString RemetenteEmail(const QString& nomeExibicao);

// What became of one e-mail: sent when the provider answered 200. Otherwise Erro() says why:
// "<status> - <answer>" when the provider answered, the transport's message when it did not.
class ResultadoEmail
{
public:
    static ResultadoEmail Resposta(int status, QString resposta);
    static ResultadoEmail Falha(QString mensagem);

    bool Ok() const { return FErro.isEmpty() && FStatus == 200; }
    explicit operator bool() const { return Ok(); }
    const QString& Erro() const { return FErro; }
    int Status() const { return FStatus; }   // 0 when nothing answered
    const QString& RespostaTexto() const { return FResposta; }
    QString Texto() const;   // "<status> - <answer>"

private:
    int FStatus = 0;
    QString FResposta;
    QString FErro;
};

// Sends one e-mail to one recipient ("Nome <endereco>"). The attachments come as two lists of the
// same length and order: contents in Base64 and the files' paths (only the names travel). Blocks
// until the provider answers or the time limit; never shows anything and may run on a worker
// thread. Failures are logged with host and path only: key, secret and signature never appear.
ResultadoEmail EnviarEmail(const QString& assunto, const QString& remetente,
                           const QString& mensagemHtml, const QString& destinatario,
                           const QStringList& anexosBase64, const QStringList& anexosCaminhos);

// The text the request signature covers for a key and a Unix time.
QString TextoAssinaturaEmail(const QString& chave, qint64 timestamp);

// HMAC-SHA256 of TextoAssinaturaEmail(chave, timestamp) keyed with the UTF-8 secret, as 64
// lower-case hexadecimal digits.
QString CalculateHMACSHA256(const QString& chave, const QString& segredo, qint64 timestamp);

// HMAC-SHA256 of bytes, as 64 lower-case hexadecimal digits.
QString HmacSha256Hex(const QByteArray& chave, const QByteArray& dados);

// Writes the default HTML body of a report e-mail of kind "EVO", "EVOSDCX", "EVOATVRURAL" or
// "EVOFAT" (Windows-1252, CR LF), with the placeholders $ANO_BASE, $ANO_EXERCICIO and $EMITENTE
// for the e-mail screen. Another kind writes the body without its paragraph.
ResultadoSimples GerarArqHTMLMensagens(const QString& tipo, const QString& arquivo);
