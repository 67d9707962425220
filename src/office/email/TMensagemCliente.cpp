// One e-mail to a taxpayer.

#include "TMensagemCliente.h"

QString TMensagemCliente::Destinatario() const
{
    return NomeDestinatario + QStringLiteral(" <") + EmailDestinatario + QStringLiteral(">");
}

ResultadoEmail TMensagemCliente::Enviar() const
{
    return EnviarEmail(Assunto, RemetenteEmail(NomeRemetente), Corpo, Destinatario(),
                       Anexos.Base64, Anexos.Caminhos);
}

QString TextoFalhaEnvioEmail(const ResultadoEmail& r)
{
    const QString detalhe = r.Status() != 0 ? r.Texto() : r.Erro();
    QString texto = QStringLiteral("Não foi possível enviar o Email.");
    if (!detalhe.isEmpty())
        texto += QLatin1Char('\n') + detalhe;
    return texto;
}
