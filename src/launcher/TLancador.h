#pragma once
// The launcher: the only way the main program starts. Shows the welcome slides on a first start,
// checks the clock's format, works out its exercise year and data folder, keeps the office's
// customer code with the Junctra tools (Windows), asks the service centre for a newer version,
// and then starts either the verified installer of that version or the main program.

#include <platform/Resultado.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class IExecutorProgramas;
class IFerramentasJunctra;
class IServicoDialogos;

// What the launcher shows besides its messages: the welcome slides and the question window.
class ITelasLancador
{
public:
    virtual ~ITelasLancador() = default;
    // The welcome slides, modally; the start goes on however they close.
    virtual void MostrarBoasVindas() = 0;
    // The question window over a download of an earlier start: "&Sim" runs `sim`, which answers
    // true when the launcher's work is done (the window closes) and false to ask again; "&Não"
    // runs `nao` and closes the window.
    virtual void PerguntarAtualizacao(const QString& pastaDados, const std::function<bool()>& sim,
                                      const std::function<void()>& nao) = 0;
    // Called between the blocks of a download (the windows stay alive).
    virtual void ManterVivo() {}
};

struct TOpcoesLancador
{
    // The folder of the launcher itself (its Update folder is there; outside Windows the main
    // program is also looked for there). Empty: the executable's folder.
    QString FPastaLancador;
    // The clock. Empty: the system's.
    std::function<QDateTime()> FRelogio;
    // The time format of the user's regional settings. Empty: FormatoHoraSistema().
    std::function<QString()> FFormatoHora;
    // A program's file version ("25.11.0.0"). Empty: VersaoArquivo.
    std::function<QString(const QString& arquivo)> FVersaoArquivo;
    // The fixed pauses after the service commands. Empty: the thread sleeps.
    std::function<void(int ms)> FPausa;
    // The Windows folder and the programs folder of the Junctra product. Empty: "C:/Windows" and
    // "C:/Program Files (x86)" (64-bit Windows) or "C:/Program Files".
    QString FPastaWindows;
    QString FPastaProgramas;
    // Runs the verified installer also outside Windows (where it is kept and not run).
    bool FExecutarInstalador = false;
};

class TLancador
{
public:
    // How an update ended: its installer started (the launcher's work is done), downloaded and
    // kept without running it (outside Windows), or not downloaded.
    enum class EAtualizacao
    {
        InstaladorIniciado,
        Baixada,
        NaoBaixada
    };

    // `junctra` may be null (no Junctra tools: outside Windows).
    TLancador(IServicoDialogos& dialogos, IExecutorProgramas& programas,
              IFerramentasJunctra* junctra, TOpcoesLancador opcoes = {});

    // The start sequence, from the welcome slides to the start of a program.
    void Executar(ITelasLancador& telas);

    // The main program's file name ("Fiscorv25.exe" on Windows, "Fiscorv25" elsewhere) when it
    // is installed, else "".
    QString NomeProgramaPrincipal() const;
    // Where it is: the install root, and outside Windows also the launcher's folder; "" when
    // not found.
    QString CaminhoProgramaPrincipal() const;
    // Its file version; VERSAO_SEM_PROGRAMA when it is not installed.
    QString VersaoProgramaPrincipal() const;
    // An executable's file version as "a.b.c.d"; "1.0.0.0" when it cannot be read. Outside
    // Windows programs carry no version resource: the companion programs of this build share
    // the launcher's own version.
    static QString VersaoArquivo(const QString& arquivo);

    // Missing main program: its message, false, and Encerrar() true. Otherwise sets the
    // exercise year and the data folder and answers whether the clock's format passes.
    bool VerificarAmbiente();
    // The Update folder beside the launcher (created when missing) and the installer's name.
    void CarregaVariaveisglobais();
    // Asks the service centre; sets fExisteVersaoMaisRecente (and the newer version's number and
    // address when "S"). Never fails: any failure is "N" and goes to the log.
    void verificarUltimaVersao();
    // The newer version's number and address from the service centre's answer.
    void DefinirVersaoAtual(const QString& xmlDinamico);
    // Keeps the customer code, protected, in the registry through the Junctra tools and restarts
    // the Junctra services when it changed; every step is logged, nothing is shown.
    void VerificarRegistroNumeroKrv();
    // Downloads the installer of FUrlVersaoAtual and, on Windows, starts it.
    EAtualizacao AbrirFiscorUpdateExe();
    // The verified download into the Update folder; an earlier installer is renamed with its
    // time stamp once the new one is verified. The failure's cause is logged.
    ResultadoSimples BaixarNovaVersao(const QString& url);
    // Starts the main program with its one argument and ends the launcher's work.
    void AbrirFiscor();

    // One line of the launcher's daily log, <data folder>/Log/FSC<YYYYMMDD>.log.
    void RegistrarLogLancador(const QString& tela, const QString& rotina,
                              const QString& mensagem) const;
    // The same in the log of `pastaDados` at `agora` (the folder is created when missing).
    static void RegistrarLogLancador(const QString& pastaDados, const QDateTime& agora,
                                     const QString& tela, const QString& rotina,
                                     const QString& mensagem);
    // Value "Usuario" of "SOFTWARE\Tarvel\TvFiscor"; "" when absent.
    static QString UsuarioRegistro();
    // True when the text holds no ASCII letter.
    static bool SemLetras(const QString& texto);
    // The long time format of the user's regional settings without the time zone (a Windows
    // time format carries none).
    static QString FormatoHoraSistema();
    // The exercise year of a version on a date: the first two digits of the year and the first
    // two characters of the version ("25.11.0.0" in 2026 -> "2025").
    static QString ExercicioDaVersao(const QString& versao, const QDate& hoje);
    // The launcher's data folder: value DIR_P (default) of "SOFTWARE\Tarvel\TvFiscor\<year>"
    // when not empty, else the install root without a year.
    static QString DiretorioDadosDoExercicio(const QString& exercicio);
    // True on 64-bit Windows.
    static bool Windows64Bits();

    // True once a program was started or the launcher was told to stop.
    bool Encerrar() const { return FEncerrar; }
    const QString& Exercicio() const { return FExercicio; }
    const QString& DiretorioDadosAno() const { return FDiretorioDadosAno; }

    // The fields the start sequence fills.
    QString DiretorioCompletoUpdate;   // the Update folder, ending in "/"
    QString ExeAplicacao_Update;       // "Fiscor_AutoUpdate.exe"
    QString fExisteVersaoMaisRecente;
    QString FVersaoAtual;
    QString FUrlVersaoAtual;
    quint32 FCodigoCliente = 0;

private:
    QDateTime Agora() const;
    void Pausar(int ms) const;
    QString PastaLancador() const;
    // The library step of VerificarRegistroNumeroKrv (Windows folders).
    void VerificarBibliotecaJunctra();
    void VerificarCodigoCliente();

    IServicoDialogos& FDialogos;
    IExecutorProgramas& FProgramas;
    IFerramentasJunctra* FJunctra;
    TOpcoesLancador FOpcoes;
    ITelasLancador* FTelas = nullptr;
    QString FExercicio;
    QString FDiretorioDadosAno;
    QString FInstaladorVerificado;   // the installer verified in this run, if any
    bool FEncerrar = false;
};
