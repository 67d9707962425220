// Reading the online services' machine settings.

#include "ConfiguracoesOnline.h"

#include <common/ArquivoConfiguracao.h>
#include <common/SegredosConfiguracao.h>
#include <network/RequisicaoHttp.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QStandardPaths>
#include <QUrl>

namespace {

// Reads the settings of the online services, telemetry, assistant and browser from the machine
// configuration, one subkey of a common product key for each group. Plain values go through Ler,
// which turns a missing value into empty text and trims the rest, so callers test only for
// emptiness; secrets go through LerSegredoConfigurado instead. The functions keep no state between
// calls, so each call reads the configuration again. Endpoint text is returned as stored, and
// BaseServico is the separate step that normalizes and checks it.
const QString PRODUTO = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor");

QString Ler(const QString& chave, const QString& nome)
{
    return ConfiguracoesMaquina().Ler(chave, nome).value_or(QString()).trimmed();
}

// Missing text, text that is not a whole number, a value too large for int, zero and negatives all
// give padrao. A stored "0" therefore means the default, not an unlimited wait.
int LerSegundos(const QString& chave, const QString& nome, int padrao)
{
    bool ok = false;
    const int v = Ler(chave, nome).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

}   // namespace

QString ChaveServicosOnline()
{
    return PRODUTO + QStringLiteral("\\ServicosOnline");
}
QString ChaveTelemetria()
{
    return PRODUTO + QStringLiteral("\\Telemetria");
}
QString ChaveAssistenteIA()
{
    return PRODUTO + QStringLiteral("\\AssistenteIA");
}
QString ChaveNavegador()
{
    return PRODUTO + QStringLiteral("\\Navegador");
}

// These key and name pairs must match the ones the readers below pass to LerSegredoConfigurado; a
// renamed secret has to change in both places.
QList<TSegredoMaquina> SegredosServicosOnline()
{
    return {{ChaveServicosOnline(), QStringLiteral("SegredoSincronizador")},
            {ChaveServicosOnline(), QStringLiteral("SegredoPortal")},
            {ChaveTelemetria(), QStringLiteral("Segredo")}};
}

QString MensagemOnlineNaoConfigurado()
{
    return QStringLiteral("O serviço online não está configurado neste computador.");
}

QString CacheSincronizadorPadrao()
{
    QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#ifdef Q_OS_WIN
    // The roaming folder of the user (AppData\Roaming), where the sync program keeps it.
    dados = qEnvironmentVariable("APPDATA", dados);
#endif
    return dados + QStringLiteral("/Tarvel/Fiscor Sync/cache.db");
}

TConfiguracaoServicosOnline LerConfiguracaoServicosOnline()
{
    const QString k = ChaveServicosOnline();
    TConfiguracaoServicosOnline c;
    QString sufixo;
    // The suffix applies only to Identidade and Integracao: under Teste they come from
    // IdentidadeQA and IntegracaoQA, with no fallback to the plain names. The portal values and
    // secrets are shared by all environments.
    switch (AmbienteServicos()) {
    case EAmbiente::Teste: sufixo = QStringLiteral("QA"); break;
    case EAmbiente::Desenvolvimento: sufixo = QStringLiteral("DEV"); break;
    case EAmbiente::Producao: break;
    }
    c.Identidade = Ler(k, QStringLiteral("Identidade") + sufixo);
    c.Integracao = Ler(k, QStringLiteral("Integracao") + sufixo);
    c.IdentidadePortal = Ler(k, QStringLiteral("IdentidadePortal"));
    c.PortalPaginas = Ler(k, QStringLiteral("PortalPaginas"));
    c.PortalPendencias = Ler(k, QStringLiteral("PortalPendencias"));
    c.PortalUsuarios = Ler(k, QStringLiteral("PortalUsuarios"));
    c.SegredoSincronizador = LerSegredoConfigurado(k, QStringLiteral("SegredoSincronizador"));
    c.SegredoPortal = LerSegredoConfigurado(k, QStringLiteral("SegredoPortal"));
    c.CacheSincronizador = Ler(k, QStringLiteral("CacheSincronizador"));
    if (c.CacheSincronizador.isEmpty())
        c.CacheSincronizador = CacheSincronizadorPadrao();
    c.TempoConexao = LerSegundos(k, QStringLiteral("TempoConexao"), 15);
    c.TempoLimite = LerSegundos(k, QStringLiteral("TempoLimite"), 60);
    return c;
}

QString BaseServico(const QString& endereco)
{
    QString base = endereco.trimmed();
    // Removes every trailing slash, so "/api//" ends as "/api" and a path starting with a slash
    // can be appended without doubling it.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return {};
    const QUrl url(base, QUrl::StrictMode);
    // A query or fragment would swallow any path appended to the base. A refused address gives the
    // same empty result as a blank one.
    if (!EnderecoServicoSeguro(url) || !url.query().isEmpty() || !url.fragment().isEmpty())
        return {};
    return base;
}

TConfiguracaoTelemetria LerConfiguracaoTelemetria()
{
    const QString k = ChaveTelemetria();
    TConfiguracaoTelemetria c;
    c.Endereco = Ler(k, QStringLiteral("Endereco"));
    const QString cliente = Ler(k, QStringLiteral("ClienteId"));
    // Assigned only when present, so an absent value keeps the ClienteId the structure starts
    // with.
    if (!cliente.isEmpty())
        c.ClienteId = cliente;
    c.Segredo = LerSegredoConfigurado(k, QStringLiteral("Segredo"));
    c.Ativa = TelemetriaAtiva();
    return c;
}

bool TelemetriaAtiva()
{
    // Only an exact "0", after trimming, turns telemetry off; a missing value or "false" leaves it
    // on.
    return Ler(ChaveTelemetria(), QStringLiteral("Ativa")) != QLatin1String("0");
}

QString CodigoCliente()
{
    return Ler(PRODUTO, QStringLiteral("CodigoCliente"));
}

TConfiguracaoAssistente LerConfiguracaoAssistente()
{
    const QString k = ChaveAssistenteIA();
    TConfiguracaoAssistente c;
    c.Endereco = Ler(k, QStringLiteral("Endereco"));
    c.PaginaIA = Ler(k, QStringLiteral("PaginaIA"));
    c.DominioImagens = Ler(k, QStringLiteral("DominioImagens"));
    c.LinkPadrao = Ler(k, QStringLiteral("LinkPadrao"));
    c.TempoLimite = LerSegundos(k, QStringLiteral("TempoLimite"), 60);
    return c;
}

int TempoCargaNavegadorSegundos()
{
    return LerSegundos(ChaveNavegador(), QStringLiteral("TempoCarga"), 60);
}
