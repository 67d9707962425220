// The three connectivity levels and the test that walks them.

#include "Conectividade.h"

#include "RequisicaoHttp.h"

#include <platform/ConfiguracoesMaquina.h>

#include <QNetworkInformation>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Decides whether the machine is online by running up to three probes of growing cost and stopping
// at the first that succeeds. The parameterless TestarAcessoInternet builds a TTestesSistema,
// whose methods forward to the free functions, and hands it to the overload that holds the order,
// so another ITestesConectividade can take its place. The ping target and the page come from the
// machine settings through Ler, read again on each call. The second and third probes block the
// calling thread until they answer or run out of time.
constexpr int LIMITE_NIVEL3_MS = 5000;

QString Ler(const QString& nome, const QString& padrao)
{
    // A value that is missing and one made only of spaces both count as unset, so either gives the
    // default.
    const QString v =
        ConfiguracoesMaquina().Ler(ChaveConectividade(), nome).value_or(QString()).trimmed();
    return v.isEmpty() ? padrao : v;
}

class TTestesSistema final : public ITestesConectividade
{
public:
    bool Nivel1() override { return TesteNivel1(); }
    bool Nivel2() override { return TesteNivel2(); }
    bool Nivel3() override { return TesteNivel3(); }
};

}   // namespace

QString ChaveConectividade()
{
    return QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Conectividade");
}

QString EnderecoPing()
{
    return Ler(QStringLiteral("EnderecoPing"), QStringLiteral("8.8.8.8"));
}

QString PaginaTeste()
{
    return Ler(QStringLiteral("PaginaTeste"),
               QStringLiteral("https://www.gov.br/receitafederal/"));
}

bool TesteNivel1()
{
    // instance() stays null until a backend has been loaded, so the load is tried only while there
    // is none.
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Only Online counts; Local, Site or Unknown give false and leave the answer to the next
    // level.
    return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

bool TesteNivel2()
{
    return TesteNivel2(EnderecoPing());
}

bool TesteNivel2(const QString& endereco)
{
    const QString alvo = endereco.trimmed();
    // An address is never taken for an option of the program.
    if (alvo.isEmpty() || alvo.startsWith(QLatin1Char('-')))
        return false;
    const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    if (ping.isEmpty())
        return false;
    QProcess p;
#ifdef Q_OS_WIN
    // Windows takes -w in milliseconds and the Linux ping takes -W in seconds, so 1000 and 1 are
    // the same wait.
    p.setArguments({QStringLiteral("-n"), QStringLiteral("1"), QStringLiteral("-w"),
                    QStringLiteral("1000"), alvo});
#else
    p.setArguments({QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                    QStringLiteral("1"), alvo});
#endif
    p.setProgram(ping);
    p.start();
    if (!p.waitForStarted(2000))
        return false;
    // Longer than the echo's own one-second wait, to leave room for starting up and resolving a
    // name.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TesteNivel3()
{
    return TesteNivel3(PaginaTeste(), LIMITE_NIVEL3_MS);
}

bool TesteNivel3(const QString& pagina, int limiteMs)
{
    RequisicaoHttp http;
    http.DefinirRedirecionamentos(Redirecionamentos::Https);
    // Rounded up to whole seconds: 5000 gives 5 and 1500 gives 2, while plain division would turn
    // 500 into 0.
    http.DefinirTempoConexao((limiteMs + 999) / 1000);
    http.DefinirTempoLimiteMs(limiteMs);
    const Resultado<RespostaHttp> r = http.Get(QUrl(pagina.trimmed()));
    return r.Ok() && r.Valor().status == 200;
}

bool TestarAcessoInternet()
{
    TTestesSistema sistema;
    return TestarAcessoInternet(sistema);
}

bool TestarAcessoInternet(ITestesConectividade& testes)
{
    return testes.Nivel1() || testes.Nivel2() || testes.Nivel3();
}
