// The status letters e-mailed to taxpayers.

#include "TCartaSituacao.h"

#include "../EnvioPlanilhaEmail.h"

#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/ModelosDocumento.h>
#include <common/RotinasTexto.h>
#include <controls/TelasEmail.h>
#include <platform/Cp1252.h>
#include <platform/RaizInstalacao.h>
#include <registry/TSituacaoRfb.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString TELA = QStringLiteral("unSituacaoDecaracaoEmail");

// A name fit for "Nome <endereço>": line breaks, angle brackets and quotes left out.
QString NomeExibicao(const QString& nome)
{
    // The removed characters would break the "Nome <address>" form or start a new line in it: Ana
    // "Bia" <x> becomes Ana Bia x.
    QString n = nome;
    n.remove(QRegularExpression(QStringLiteral("[\\r\\n<>\"]")));
    return n.trimmed();
}

// The template's text: UTF-8 when it says so, else Windows-1252.
QString LerModelo(const QByteArray& bytes)
{
    // The three marker bytes are cut off so that they do not end up as text at the top of the
    // letter.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Looks for the charset name only in the first 512 bytes, in any letter case; a declaration
    // further down is not seen and the text is read as Windows-1252.
    if (bytes.left(512).toLower().contains("utf-8"))
        return QString::fromUtf8(bytes);
    return DecodificarCp1252(bytes);
}

}   // namespace

const QString TCartaSituacao::MSG_SEM_EMAIL =
    QStringLiteral("O contribuinte não possui E-mail cadastrado.");
const QString TCartaSituacao::MSG_ERRO =
    QStringLiteral("Ocorreu um erro ao enviar os emails. Verifique o arquivo de LOG.");

TCartaSituacao::TCartaSituacao(const TExercicio& exercicio, TEnviar enviar, TRegistrar registrar)
    : FExercicio(exercicio), FEnviar(std::move(enviar)), FRegistrar(std::move(registrar))
{
    // The default recorder holds its own copy of the exercise, so it does not depend on the
    // caller's object still being there.
    if (!FRegistrar)
        FRegistrar = [exercicio](const QString& cpf) {
            return TSituacaoRfb::MarcaCartaEnviada(exercicio, cpf);
        };
}

QString TCartaSituacao::Assunto(const TExercicio& exercicio, const QString& texto)
{
    QString r = texto;
    // Changes every "9999" in the text, not just the first; a text without it comes back as it
    // was.
    return r.replace(QStringLiteral("9999"), exercicio.Exercicio());
}

QString TCartaSituacao::ArquivoModelo()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/Email_Carta_Enviada.html"));
}

QString TCartaSituacao::ArquivoConfiguracao()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/Email.html"));
}

QString TCartaSituacao::ArquivoLogo()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/logo_email.jpg"));
}

QString TCartaSituacao::MensagemFim(const TResultadoCartas& r)
{
    return MensagemFimEnvioEmails(r.Enviados, r.NaoEnviados, r.Causas, u'\r');
}

// Each ticked row goes through the same order: body from the template, logo, send, record. A
// letter the provider refuses is noted and the run goes on, while a failed year replacement or a
// failed record ends it with MSG_ERRO.
Resultado<TResultadoCartas> TCartaSituacao::Enviar(const QList<TLinhaCarta>& linhas,
                                                   const QString& assunto, IProgresso& progresso,
                                                   const TEnviar& envio) const
{
    const TEnviar& enviar = envio ? envio : FEnviar;
    using R = Resultado<TResultadoCartas>;
    // The lambda below holds this by reference, so the log shows the step reached at the time of
    // the failure. The numbers are labels and do not rise in order: 4, 5, 7, 9, 6.
    QString passo = QStringLiteral("1");
    auto falhar = [&](const QString& erro) {
        RegistrarLog(TELA, QStringLiteral("btnPlanilhaEmailClick() - Passo : ") + passo,
                     QStringLiteral("Erro : ") + erro);
        return R::Falha(MSG_ERRO);
    };
    TResultadoCartas resultado;
    const QString exercicio = FExercicio.Exercicio();
    const QString remetente = NomeRemetenteEmail();
    int total = 0;
    // Only ticked rows count, to match the steps below: five rows with three ticked give a total
    // of 3 and steps 0, 1, 2, then 3 at the end.
    for (const TLinhaCarta& l : linhas)
        total += l.Marcada ? 1 : 0;
    progresso.DefinirTotal(total);
    int contador = 0;
    for (const TLinhaCarta& l : linhas) {
        passo = QStringLiteral("4");
        if (progresso.Cancelado()) {
            resultado.Cancelado = true;
            break;
        }
        if (!l.Marcada)
            continue;
        // Ends the run, not just this row. Letters already sent stay counted and recorded, and the
        // caller gets a normal result with SemEmail set.
        if (l.Email.trimmed().isEmpty()) {
            resultado.SemEmail = true;
            break;
        }
        progresso.DefinirTexto(l.Nome);
        progresso.DefinirPasso(contador++);
        passo = QStringLiteral("5");
        QString corpo;
        QFile modelo(ArquivoModelo());
        if (modelo.open(QIODevice::ReadOnly)) {
            corpo = LerModelo(modelo.readAll());
            // The sender's own placeholder first: the office's "$EMITENTE" replacement would
            // take its "$emitente" and leave the closing "$".
            corpo.replace(QStringLiteral("$emitente$"), remetente.toHtmlEscaped());
            const Resultado<QString> trocado =
                TrocaAnosDocto(corpo, exercicio, FExercicio.AnoBase());
            if (!trocado)
                return falhar(trocado.Erro());
            // The names are HTML-escaped because they go into markup; the address line further
            // down uses the unescaped name.
            corpo = TrocaNomeContribuinte(trocado.Valor(), l.Nome.toHtmlEscaped());
        }
        passo = QStringLiteral("7");
        // The two lists run in parallel, one content and one path per attachment; without a
        // readable logo both stay empty.
        QStringList base64;
        QStringList caminhos;
        QFile logo(ArquivoLogo());
        if (logo.open(QIODevice::ReadOnly)) {
            base64 << QString::fromLatin1(logo.readAll().toBase64());
            caminhos << ArquivoLogo();
        }
        passo = QStringLiteral("9");
        const ResultadoEmail r =
            enviar(assunto, RemetenteEmail(NomeExibicao(remetente)), corpo,
                   NomeExibicao(l.Nome) + QStringLiteral(" <") + l.Email.trimmed() + u'>', base64,
                   caminhos);
        // A refused letter is never recorded as sent. Its name is always added, its cause only
        // when new, so ten refusals for one reason give ten names and one cause.
        if (!r.Ok()) {
            RegistrarLog(TELA, QStringLiteral("btnPlanilhaEmailClick() - Passo : ") + passo,
                         QStringLiteral("Erro : ") + l.Cpf + QStringLiteral(" - ")
                             + (r.Status() != 0 ? r.Texto() : r.Erro()));
            resultado.NaoEnviados << l.Nome;
            const QString causa = CausaEmailNaoEnviado(r);
            if (!resultado.Causas.contains(causa))
                resultado.Causas << causa;
            continue;
        }
        // Recording comes after the provider's yes. If it fails, the letter is already out, yet
        // the run ends and its counts are not returned.
        passo = QStringLiteral("6");
        const ResultadoSimples gravado = FRegistrar(l.Cpf.trimmed());
        if (!gravado)
            return falhar(gravado.Erro());
        ++resultado.Enviados;
    }
    progresso.DefinirPasso(contador);
    return resultado;
}
