// The vault's key in the desktop's secret service (the freedesktop Secret Service or KWallet)
// through QtKeychain, where the session runs one.

#include "CofreSegredos.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

const QString SERVICO = QStringLiteral("Tarvel Fiscor");
// The service may ask the user to unlock his keyring first.
constexpr int ESPERA_MS = 120000;

// A session bus to talk to: named by the environment, or the user's bus of the session manager.
// Without one nothing is tried (no bus is started for us).
bool HaBarramentoDaSessao()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString execucao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !execucao.isEmpty() && QFileInfo::exists(execucao + QStringLiteral("/bus"));
}

struct TFimTarefa
{
    bool Acabou = false;
    QKeychain::Error Erro = QKeychain::NoError;
    QString Texto;   // the value read (Base64 of the key)
};

// Runs a job of the service to its end on this thread, within the time limit. The job frees
// itself when it ends, also after the limit.
TFimTarefa Executar(QKeychain::Job* tarefa)
{
    auto fim = std::make_shared<TFimTarefa>();
    QEventLoop laco;
    tarefa->setAutoDelete(true);
    QObject::connect(tarefa, &QKeychain::Job::finished, &laco, [fim, &laco](QKeychain::Job* j) {
        fim->Acabou = true;
        fim->Erro = j->error();
        if (auto* leitura = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            fim->Texto = leitura->textData();
        laco.quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    tarefa->start();
    if (!fim->Acabou) {
        limite.start(ESPERA_MS);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return *fim;
}

class TGuardaServicoSessao final : public IGuardaChaveCofre
{
public:
    explicit TGuardaServicoSessao(const QString& pasta) : FConta(QStringLiteral("cofre:") + pasta)
    {}

    bool Disponivel() override
    {
        const TFimTarefa lido = LerDoServico();
        switch (lido.Erro) {
        case QKeychain::NoError:
        case QKeychain::EntryNotFound: FLido = lido; return true;
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
            // The service runs; the refusal is the answer of this read.
            return true;
        default: return false;
        }
    }

    Resultado<QByteArray> Ler() override
    {
        const TFimTarefa lido = FLido ? *FLido : LerDoServico();
        FLido.reset();
        if (!lido.Acabou)
            return Resultado<QByteArray>::Falha(SemResposta());
        if (lido.Erro == QKeychain::EntryNotFound)
            return QByteArray();
        if (lido.Erro != QKeychain::NoError)
            return Resultado<QByteArray>::Falha(Causa(lido.Erro));
        return QByteArray::fromBase64(lido.Texto.toLatin1());
    }

    ResultadoSimples Gravar(const QByteArray& chave) override
    {
        auto* tarefa = new QKeychain::WritePasswordJob(SERVICO);
        tarefa->setKey(FConta);
        tarefa->setTextData(QString::fromLatin1(chave.toBase64()));
        const TFimTarefa fim = Executar(tarefa);
        if (!fim.Acabou)
            return ResultadoSimples::Falha(SemResposta());
        if (fim.Erro != QKeychain::NoError)
            return ResultadoSimples::Falha(Causa(fim.Erro));
        return {};
    }

    QString Descricao() const override { return QStringLiteral("serviço de segredos da sessão"); }

private:
    TFimTarefa LerDoServico() const
    {
        auto* tarefa = new QKeychain::ReadPasswordJob(SERVICO);
        tarefa->setKey(FConta);
        return Executar(tarefa);
    }

    static QString SemResposta()
    {
        return QStringLiteral("o serviço de segredos da sessão não respondeu");
    }

    // The cause in Portuguese (the service's own text may carry names of the session).
    static QString Causa(QKeychain::Error erro)
    {
        switch (erro) {
        case QKeychain::AccessDeniedByUser:
            return QStringLiteral("o usuário não liberou o serviço de segredos da sessão");
        case QKeychain::AccessDenied:
            return QStringLiteral("o serviço de segredos da sessão negou o acesso");
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
            return QStringLiteral("não há serviço de segredos nesta sessão");
        default: return QStringLiteral("o serviço de segredos da sessão falhou");
        }
    }

    QString FConta;
    std::optional<TFimTarefa> FLido;   // the answer of the availability check, used once
};

}   // namespace

std::unique_ptr<IGuardaChaveCofre> CriarGuardaServicoSessao(const QString& pasta)
{
    if (!HaBarramentoDaSessao())
        return nullptr;
    return std::make_unique<TGuardaServicoSessao>(pasta);
}
