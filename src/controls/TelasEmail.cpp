// The office's e-mail screens as lower areas reach them.

#include "TelasEmail.h"

#include <common/Log.h>

#include <platform/TServicosPrograma.h>

namespace {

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
    return [remetente](const QString& assunto, const QString&, const QString& corpoHtml,
                       const QString& destinatario, const QStringList&,
                       const QStringList& anexosCaminhos) {
        const ResultadoSimples r =
            remetente->Enviar(assunto, corpoHtml, destinatario, anexosCaminhos);
        return r ? ResultadoEmail::Resposta(200, QString()) : ResultadoEmail::Falha(r.Erro());
    };
}

QString MensagemTempoEsgotadoEmail()
{
    return QStringLiteral(
        "Tempo limite esgotado. Verifique as configurações do email e tente novamente.");
}
