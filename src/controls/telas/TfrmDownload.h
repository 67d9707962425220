#pragma once
// The remote-support download window: fetches the remote-support program into the program
// folder's "Temp" folder and starts it. The program comes only from an https address of the
// machine settings and is put in place, and started, only when its SHA-256 is the one the
// settings give; anything else leaves the folder as it was and starts nothing.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>

class QLabel;
class QProgressBar;

// What the remote-support download needs.
struct TOpcoesSuporteRemoto
{
    // The installer's address: machine setting "SOFTWARE\Tarvel\TvFiscor\SuporteRemoto"
    // "Endereco" (https; plain http only on 127.0.0.1, where the tests' server listens).
    QUrl Endereco;
    // Its SHA-256 as 32 bytes: setting "Sha256", 64 hexadecimal digits (empty when unset or
    // not a hash).
    QByteArray Sha256;
    // The folder the program is kept in: the program's folder followed by "Temp".
    QString Pasta;
    // The pause between "Download finalizado" and starting the program (tests shorten it).
    int PausaFinalMs = 2000;
    int TempoConexao = 15;   // seconds

    // The machine settings, with `pastaPrograma` (empty: the executable's folder) + "Temp".
    static TOpcoesSuporteRemoto DaMaquina(const QString& pastaPrograma = {});
    // "TeamViewerQS.exe" in Pasta.
    QString Programa() const;
    // Why the settings do not allow a download; empty when they do.
    QString Pendencia() const;
};

class TfrmDownload : public QDialog
{
    Q_OBJECT
public:
    static const QString ARQUIVO;     // "TeamViewerQS.exe"
    static const QString MSG_FALHA;   // "Não foi possível conectar ao Acesso Remoto, ..."

    explicit TfrmDownload(const TOpcoesSuporteRemoto& opcoes, QWidget* parent = nullptr);
    ~TfrmDownload() override;

    // After the window closed (always with the result Rejected): the download and start's
    // outcome. Before it ran, a failure "not started".
    const ResultadoSimples& Resultado() const { return FResultado; }
    // Whether the verified program was handed to the system to start.
    bool Iniciado() const { return FIniciado; }
    // Whether the work has ended (the window closes right after).
    bool Concluido() const { return FConcluido; }

    QLabel* lblMensagem = nullptr;
    QProgressBar* pbProgresso = nullptr;

    // Esc or the close button while the program is on its way cancels the transfer.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Iniciar();
    void MostrarProgresso(qint64 recebidos, qint64 total);
    void TerminouDownload(const ResultadoSimples& r);
    void AbrirPrograma();
    void Encerrar(const ResultadoSimples& r);

    TOpcoesSuporteRemoto FOpcoes;
    ResultadoSimples FResultado;
    bool FIniciou = false;
    bool FIniciado = false;
    bool FConcluido = false;
    std::atomic<bool> FCancelar{false};
    std::thread FTrabalho;
};

// The remote-support step of a main window, to run once the user answered "Sim" to the support's
// request: creates the "Temp" folder when missing; a program already there whose SHA-256 is the
// configured one is started at once; otherwise the download window runs modally. Unset settings
// show why ("Endereço não configurado neste computador." for the address) and download nothing;
// a failure shows MSG_FALHA, a line break and the cause. The outcome.
ResultadoSimples
ChamarSuporteRemoto(QWidget* pai,
                    const TOpcoesSuporteRemoto& opcoes = TOpcoesSuporteRemoto::DaMaquina());
