// The HTTP transport to the local integrator.

#include "TIntegradorHttp.h"

#include <network/RequisicaoHttp.h>

// Posts a body to the integrator and sorts the outcome into the failure kinds by which
// TIntegradorLocal picks its message. The scheme is checked before a request is made, then a
// failed transfer, then the HTTP status, and only a reply that passes all three hands its body
// back.
IIntegradorLocal::TResposta TIntegradorHttp::Enviar(const QUrl& endereco, const QByteArray& corpo)
{
    TResposta r;
    const QString esquema = endereco.scheme().toLower();
    if (esquema != QStringLiteral("http") && esquema != QStringLiteral("https")) {
        r.FFalha = EFalha::ProtocoloDesconhecido;
        r.FErro = QStringLiteral("Unknown Protocol");
        return r;
    }
    RequisicaoHttp http;
    http.DefinirTempoConexao(10);
    http.DefinirTempoLimite(120);
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("application/json; charset=utf-8"));
    auto resposta = http.Post(endereco, corpo);
    if (!resposta) {
        r.FFalha = http.UltimaFalha() == FalhaHttp::Conexao ? EFalha::Recusada : EFalha::Outra;
        r.FErro = resposta.Erro();
        return r;
    }
    // The 5xx test must come before the 4xx one, because 503 would satisfy both. So 503 becomes
    // ErroServidor and 404 becomes Outra, while a status below 400 counts as success.
    if (resposta.Valor().status >= 500) {
        r.FFalha = EFalha::ErroServidor;
        r.FErro = QStringLiteral("HTTP %1").arg(resposta.Valor().status);
        return r;
    }
    if (resposta.Valor().status >= 400) {
        r.FFalha = EFalha::Outra;
        r.FErro = QStringLiteral("HTTP %1").arg(resposta.Valor().status);
        return r;
    }
    r.FCorpo = resposta.Valor().corpo;
    return r;
}
