// One e-mail to a taxpayer.

#include "TMensagemCliente.h"

#include <controls/TelasEmail.h>

QString TMensagemCliente::Destinatario() const
{
    return NomeDestinatario + QStringLiteral(" <") + EmailDestinatario + QStringLiteral(">");
}

ResultadoEmail TMensagemCliente::Enviar() const
{
    return EnviarEmail(Assunto, RemetenteEmail(NomeRemetente), Corpo, Destinatario(),
                       Anexos.Base64, Anexos.Caminhos);
}

ResultadoEmail TMensagemCliente::Enviar(IRemessaEmail* remetente) const
{
    // A null sender means the run has no account of its own, so the message goes through the
    // transactional service instead.
    if (!remetente)
        return Enviar();
    const ResultadoSimples r = remetente->Enviar(Assunto, Corpo, Destinatario(), Anexos.Caminhos);
    // An SMTP success carries no reply, so a status 200 with empty text stands in for one and
    // callers can treat both routes alike.
    return r ? ResultadoEmail::Resposta(200, QString()) : ResultadoEmail::Falha(r.Erro());
}

QString TextoFalhaEnvioEmail(const ResultadoEmail& r)
{
    // A non-zero status means something answered, so its text is the detail; status 0 leaves the
    // error of the attempt itself.
    const QString detalhe = r.Status() != 0 ? r.Texto() : r.Erro();
    QString texto = QStringLiteral("Não foi possível enviar o Email.");
    if (!detalhe.isEmpty())
        texto += QLatin1Char('\n') + detalhe;
    return texto;
}
