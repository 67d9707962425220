// The office's e-mail screens as lower areas reach them.

#include "TelasEmail.h"

#include <common/Log.h>

#include <platform/TServicosPrograma.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each call fetches the service afresh through Telas() and forwards to one of its slots, treating
// a missing service and an empty slot alike. The two screen openers report that case as false, the
// sender name falls back to EMPRESA(), and RemessaEmail answers with a default run that is neither
// cancelled nor has a sender. EnviarEmailPor then turns the sender of such a run, null included,
// into one callable signature, so the code that sends need not know which route it uses.
std::shared_ptr<TTelasEmail> Telas()
{
    return ServicosPrograma().Obter<TTelasEmail>();
}

}   // namespace

bool EditarMensagemEmail(const QString& arquivo, QWidget* pai)
{
    const auto t = Telas();
    if (!t || !t->EditarMensagem)
        return false;
    t->EditarMensagem(arquivo, pai);
    return true;
}

QString NomeEditorEmail()
{
    return QStringLiteral("Editor dos modelos de e-mail");
}

QString NomeConfiguracaoEmail()
{
    return QStringLiteral("Configuração de e-mail");
}

// Checks only the two slots that open screens; NomeRemetente and RemessaEmail have fallbacks, so
// leaving them empty is not reported.
QStringList TelasEmailVazias(const TTelasEmail* t)
{
    QStringList vazias;
    if (!t || !t->EditarMensagem)
        vazias << NomeEditorEmail();
    if (!t || !t->Configurar)
        vazias << NomeConfiguracaoEmail();
    return vazias;
}

bool ConfigurarEmail(QWidget* pai)
{
    const auto t = Telas();
    if (!t || !t->Configurar)
        return false;
    t->Configurar(pai);
    return true;
}

QString NomeRemetenteEmail()
{
    const auto t = Telas();
    if (t && t->NomeRemetente)
        return t->NomeRemetente();
    return EMPRESA();
}

TRemessaEmail RemessaEmail(QWidget* pai, int tempoLimite)
{
    const auto t = Telas();
    if (t && t->RemessaEmail)
        return t->RemessaEmail(pai, tempoLimite);
    return {};
}

TEnviarEmailTransacional EnviarEmailPor(std::shared_ptr<IRemessaEmail> remetente)
{
    if (!remetente)
        return &EnviarEmail;
    // The captured pointer keeps the sender alive as long as a copy of the callable exists. The
    // second text, the sender name, is ignored.
    return [remetente](const QString& assunto, const QString&, const QString& corpoHtml,
                       const QString& destinatario, const QStringList& anexosBase64,
                       const QStringList& anexosCaminhos) {
        // An attachment named without its folder travels from its contents, written for the
        // message under its name.
        QTemporaryDir pasta;
        QStringList arquivos;
        for (qsizetype i = 0; i < anexosCaminhos.size(); ++i) {
            const QString& caminho = anexosCaminhos.at(i);
            // A path that exists as a file is used directly even when contents came with it. An
            // entry past the end of the contents list also goes by path, which keeps at(i) below
            // in range.
            if (QFileInfo(caminho).isFile() || i >= anexosBase64.size()) {
                arquivos << caminho;
                continue;
            }
            if (!pasta.isValid())
                return ResultadoEmail::Falha(QStringLiteral("Não foi possível preparar o anexo ")
                                             + caminho);
            const QString copia = pasta.filePath(QFileInfo(caminho).fileName());
            QFile f(copia);
            if (!f.open(QIODevice::WriteOnly)
                || f.write(QByteArray::fromBase64(anexosBase64.at(i).toLatin1())) < 0) {
                return ResultadoEmail::Falha(QStringLiteral("Não foi possível preparar o anexo ")
                                             + caminho);
            }
            f.close();
            arquivos << copia;
        }
        // The temporary folder is deleted when this lambda returns, so Enviar must be done with
        // the copies by then; it may not queue the message for later.
        const ResultadoSimples r = remetente->Enviar(assunto, corpoHtml, destinatario, arquivos);
        return r ? ResultadoEmail::Resposta(200, QString()) : ResultadoEmail::Falha(r.Erro());
    };
}

QString MensagemTempoEsgotadoEmail()
{
    return QStringLiteral(
        "Tempo limite esgotado. Verifique as configurações do email e tente novamente.");
}
