// Remote-support download: the verified download on a worker thread, its progress in the window,
// the program started only once it is in place and matches the configured SHA-256.

#include "TfrmDownload.h"

#include <network/DownloadVerificado.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\SuporteRemoto");

void MostrarFalha(const QString& causa)
{
    MostrarErro(TfrmDownload::MSG_FALHA + QLatin1Char('\r') + causa);
}

}   // namespace

const QString TfrmDownload::ARQUIVO = QStringLiteral("TeamViewerQS.exe");
const QString TfrmDownload::MSG_FALHA =
    QStringLiteral("Não foi possível conectar ao Acesso Remoto, verifique se o acesso à internet "
                   "esta ok e tente novamente.");

TOpcoesSuporteRemoto TOpcoesSuporteRemoto::DaMaquina(const QString& pastaPrograma)
{
    TOpcoesSuporteRemoto o;
    const IConfiguracoesMaquina& cfg = ConfiguracoesMaquina();
    o.Endereco = QUrl(cfg.Ler(CHAVE, QStringLiteral("Endereco")).value_or(QString()).trimmed());
    // 64 hexadecimal digits, in the form a checksum file holds them.
    o.Sha256 = Sha256DoManifesto(
        cfg.Ler(CHAVE, QStringLiteral("Sha256")).value_or(QString()).trimmed().toLatin1());
    const QString programa =
        pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma;
    o.Pasta = QDir(programa).filePath(QStringLiteral("Temp"));
    return o;
}

QString TOpcoesSuporteRemoto::Programa() const
{
    return QDir(Pasta).filePath(TfrmDownload::ARQUIVO);
}

QString TOpcoesSuporteRemoto::Pendencia() const
{
    if (Endereco.isEmpty())
        return QStringLiteral("Endereço não configurado neste computador.");
    const ResultadoSimples endereco =
        VerificarEnderecoDownload(Endereco, {Endereco.host().toLower()});
    if (!endereco)
        return endereco.Erro();
    if (Sha256.size() != 32)
        return QStringLiteral("O SHA-256 do programa de acesso remoto não está configurado neste "
                              "computador.");
    return {};
}

TfrmDownload::TfrmDownload(const TOpcoesSuporteRemoto& opcoes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      FOpcoes(opcoes),
      FResultado(ResultadoSimples::Falha(QStringLiteral("O download não foi iniciado.")))
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Acesso Remoto"));
    setFixedSize(375, 124);
    lblMensagem = new QLabel(QStringLiteral("Baixando o TeamViewer, aguarde..."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, 100);
    pbProgresso->setValue(0);
    pbProgresso->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(lblMensagem);
    layout->addWidget(pbProgresso);
    layout->addStretch(1);
}

TfrmDownload::~TfrmDownload()
{
    FCancelar = true;
    if (FTrabalho.joinable())
        FTrabalho.join();
}

void TfrmDownload::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    if (!FIniciou) {
        FIniciou = true;
        // Once the window has painted.
        QTimer::singleShot(0, this, [this] { Iniciar(); });
    }
}

void TfrmDownload::reject()
{
    // Closing while the program is on its way cancels the transfer; the window closes when the
    // worker has stopped and the partial file is gone.
    if (!FConcluido) {
        FCancelar = true;
        return;
    }
    QDialog::reject();
}

void TfrmDownload::Iniciar()
{
    const QString pendencia = FOpcoes.Pendencia();
    if (!pendencia.isEmpty())
        return Encerrar(ResultadoSimples::Falha(pendencia));
    if (!QDir().mkpath(FOpcoes.Pasta))
        return Encerrar(
            ResultadoSimples::Falha(QStringLiteral("Não foi possível criar a pasta %1.")
                                        .arg(QDir::toNativeSeparators(FOpcoes.Pasta))));
    FTrabalho = std::thread([this] {
        TOpcoesDownloadVerificado o;
        o.HostsPermitidos = {FOpcoes.Endereco.host().toLower()};
        o.Sha256Esperado = FOpcoes.Sha256;
        o.TempoConexao = FOpcoes.TempoConexao;
        o.Progresso = [this](qint64 recebidos, qint64 total) {
            if (FCancelar)
                return false;
            QMetaObject::invokeMethod(
                this, [this, recebidos, total] { MostrarProgresso(recebidos, total); },
                Qt::QueuedConnection);
            return true;
        };
        const ResultadoSimples r = BaixarVerificado(FOpcoes.Endereco, FOpcoes.Programa(), o);
        QMetaObject::invokeMethod(
            this, [this, r] { TerminouDownload(r); }, Qt::QueuedConnection);
    });
}

void TfrmDownload::MostrarProgresso(qint64 recebidos, qint64 total)
{
    // Before the answer's first bytes nothing is known yet.
    if (FConcluido || (total <= 0 && recebidos <= 0))
        return;
    lblMensagem->setText(QStringLiteral("Baixando teamviewer, aguarde..."));
    lblMensagem->setVisible(true);
    if (total > 0) {
        // The bar counts per mille of the size, so that large files fit its integer range.
        pbProgresso->setRange(0, 1000);
        pbProgresso->setValue(int(qMin<qint64>(1000, recebidos * 1000 / total)));
        setWindowTitle(QStringLiteral("Progresso: %1%").arg(recebidos * 100 / total));
    } else {
        // No size announced: a busy bar and the amount received.
        pbProgresso->setRange(0, 0);
        setWindowTitle(
            QStringLiteral("Progresso: %1 KB")
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(recebidos / 1024)));
    }
}

void TfrmDownload::TerminouDownload(const ResultadoSimples& r)
{
    if (FTrabalho.joinable())
        FTrabalho.join();
    if (!r)
        return Encerrar(r);
    pbProgresso->setRange(0, 1000);
    pbProgresso->setValue(1000);
    lblMensagem->setText(QStringLiteral("Download finalizado"));
    repaint();
    QTimer::singleShot(FOpcoes.PausaFinalMs, this, [this] {
        lblMensagem->setText(QStringLiteral("Abrindo o TeamViewer ..."));
        repaint();
        AbrirPrograma();
    });
}

void TfrmDownload::AbrirPrograma()
{
    const QString programa = FOpcoes.Programa();
    // Started only as it was verified a moment ago: a file changed since is not started.
    if (Sha256DoArquivo(programa) != FOpcoes.Sha256)
        return Encerrar(ResultadoSimples::Falha(
            QStringLiteral("O arquivo %1 não confere com o SHA-256 configurado.")
                .arg(QDir::toNativeSeparators(programa))));
    FIniciado = Dialogos().AbrirArquivo(programa);
    if (!FIniciado)
        return Encerrar(ResultadoSimples::Falha(QStringLiteral("Não foi possível iniciar %1.")
                                                    .arg(QDir::toNativeSeparators(programa))));
    Encerrar({});
}

void TfrmDownload::Encerrar(const ResultadoSimples& r)
{
    const bool cancelado = FCancelar;
    FConcluido = true;
    FResultado =
        cancelado && !r ? ResultadoSimples::Falha(QStringLiteral("Download cancelado.")) : r;
    if (!r && !cancelado)
        MostrarFalha(r.Erro());
    // A close request to itself: the window ends with the result Cancel in every case.
    QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

ResultadoSimples ChamarSuporteRemoto(QWidget* pai, const TOpcoesSuporteRemoto& opcoes)
{
    const QString pendencia = opcoes.Pendencia();
    if (!pendencia.isEmpty()) {
        MostrarInformacao(pendencia);
        return ResultadoSimples::Falha(pendencia);
    }
    if (!QDir().mkpath(opcoes.Pasta)) {
        const QString causa = QStringLiteral("Não foi possível criar a pasta %1.")
                                  .arg(QDir::toNativeSeparators(opcoes.Pasta));
        MostrarFalha(causa);
        return ResultadoSimples::Falha(causa);
    }
    // A program kept from an earlier session is started only while it is the configured one;
    // another (an older version, a changed file) is downloaded again over it.
    const QString programa = opcoes.Programa();
    if (QFileInfo(programa).isFile() && Sha256DoArquivo(programa) == opcoes.Sha256) {
        if (Dialogos().AbrirArquivo(programa))
            return {};
        const QString causa =
            QStringLiteral("Não foi possível iniciar %1.").arg(QDir::toNativeSeparators(programa));
        MostrarFalha(causa);
        return ResultadoSimples::Falha(causa);
    }
    TfrmDownload janela(opcoes, pai);
    Dialogos().ExibirJanela(&janela);
    return janela.Resultado();
}
