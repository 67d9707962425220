// One e-mail run through the office's own SMTP account.

#include "TRemessaSmtp.h"

#include <QDir>
#include <QFileInfo>

// Sends the messages of one e-mail run through a single TEmail set up from the account in the
// constructor. Enviar rejects a bad account, an interrupted run or a missing attachment before it
// connects, connects once, and then sends. Failures of FEmail pass through Falha, which puts the
// time-limit message in place of the cause when the limit ran out.
const QString TRemessaSmtp::MENSAGEM_TEMPO_ESGOTADO = MensagemTempoEsgotadoEmail();

TRemessaSmtp::TRemessaSmtp(const TEmailConta& conta, int tempoLimite) : FConta(conta)
{
    const TServidorSMTP& smtp = conta.ServidorSMTP;
    FEmail.Servidor = smtp.Servidor;
    FEmail.Usuario = smtp.Usuario;
    FEmail.Senha = smtp.Senha;
    bool ok = false;
    // A constructor returns no result, so a port that is not a number is kept as FErroConta and
    // returned by each later Enviar.
    FEmail.Porta = smtp.Porta.trimmed().toInt(&ok);
    if (!ok)
        FErroConta =
            QStringLiteral("A porta do servidor de saída da conta \"%1\" não é um número: "
                           "\"%2\".")
                .arg(conta.Nome, smtp.Porta);
    FEmail.AtivarTLS = smtp.TLSAtivo;
    FEmail.AtivarSSL = smtp.SSLAtivo;
    FEmail.RequerAutenticacao = smtp.RequerAutenticacao;
    FEmail.PermitirAutenticacaoSemCriptografia = smtp.AutenticacaoSemCriptografia;
    FEmail.De = conta.Endereco;
    FEmail.TipoConteudo = TEmail::tcHtml;
    FEmail.TempoLimite = tempoLimite;
    FEmail.Interromper = FInterromper;
}

ResultadoSimples TRemessaSmtp::Falha(const QString& causa) const
{
    if (FEmail.TempoLimite > 0 && FEmail.TempoEsgotado())
        return ResultadoSimples::Falha(MENSAGEM_TEMPO_ESGOTADO);
    return ResultadoSimples::Falha(causa);
}

ResultadoSimples TRemessaSmtp::Enviar(const QString& assunto, const QString& corpoHtml,
                                      const QString& destinatario, const QStringList& anexos)
{
    if (!FErroConta.isEmpty())
        return ResultadoSimples::Falha(FErroConta);
    // Nothing in this class clears the flag: after Interromper, later calls to Enviar fail here
    // too.
    if (*FInterromper)
        return ResultadoSimples::Falha(QStringLiteral("O envio foi interrompido."));
    // A message that would go without one of its files is not sent at all.
    for (const QString& anexo : anexos) {
        if (!QFileInfo(anexo).isFile())
            return ResultadoSimples::Falha(
                QStringLiteral("O anexo \"%1\" não foi encontrado; a mensagem não foi enviada.")
                    .arg(QDir::toNativeSeparators(anexo)));
    }
    if (!FConectado) {
        if (!FEmail.Conectar())
            return Falha(FEmail.UltimoErro());
        // Set only on success, so a failed connection is tried again at the next message.
        FConectado = true;
    }
    FEmail.Assunto = assunto;
    FEmail.Corpo = QStringList{corpoHtml};
    // "Nome <e-mail>": the server takes the address.
    const qsizetype abre = destinatario.lastIndexOf(u'<');
    // With '<' at 4 and '>' at 10, mid(5, 5) takes the text between them; without such a pair the
    // whole text is used.
    const qsizetype fecha = destinatario.lastIndexOf(u'>');
    FEmail.Para =
        abre >= 0 && fecha > abre ? destinatario.mid(abre + 1, fecha - abre - 1) : destinatario;
    FEmail.Anexos = anexos;
    if (!FEmail.Enviar())
        return Falha(FEmail.UltimoErro());
    return {};
}

void TRemessaSmtp::Interromper()
{
    *FInterromper = true;
}
