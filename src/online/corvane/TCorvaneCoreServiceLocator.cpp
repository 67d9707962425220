// The REST client factory and the program's REST client.

#include "TCorvaneCoreServiceLocator.h"

#include <network/RequisicaoHttp.h>

#include <QUrl>

namespace {

// Turns a GET into either the body of a 2xx answer or a failure text, and gives callers their
// client through the service locator. The address is checked first, then the request runs with the
// stored time limit, then the status is judged. The factory's New() depends on a maker registered
// beforehand, while CriarClienteRestCorvane builds the client directly.
class TClienteRestHttp final : public ICorvaneCoreRestClient
{
public:
    explicit TClienteRestHttp(int tempoLimite) : FTempoLimite(tempoLimite) {}

    Resultado<QByteArray> Get(const QString& url) override
    {
        const QUrl endereco(url, QUrl::StrictMode);
        // The check comes before any request is made, so a refused address causes no network
        // traffic.
        if (!EnderecoServicoSeguro(endereco))
            return Resultado<QByteArray>::Falha(
                QStringLiteral("Endereço recusado: %1.").arg(RequisicaoHttp::Descrever(endereco)));
        RequisicaoHttp http;
        http.DefinirTempoLimite(FTempoLimite);
        const Resultado<RespostaHttp> r = http.Get(endereco);
        if (!r)
            return Resultado<QByteArray>::Falha(r.Erro());
        // An answer that arrived can still be a failure: 204 succeeds with whatever body came, 404
        // fails with its number in the message.
        if (r.Valor().status < 200 || r.Valor().status > 299)
            return Resultado<QByteArray>::Falha(QStringLiteral("%1 respondeu %2.")
                                                    .arg(RequisicaoHttp::Descrever(endereco))
                                                    .arg(r.Valor().status));
        return r.Valor().corpo;
    }

private:
    int FTempoLimite;
};

}   // namespace

Resultado<std::shared_ptr<ICorvaneCoreRestClient>> TCorvaneCoreRestClientFactory::New()
{
    return TCorvaneCoreServiceLocator::New<ICorvaneCoreRestClient>(
        QStringLiteral("ICorvaneCoreRestClient"));
}

std::unique_ptr<ICorvaneCoreRestClient> CriarClienteRestCorvane(int tempoLimiteSegundos)
{
    return std::make_unique<TClienteRestHttp>(tempoLimiteSegundos);
}
