#pragma once
// Where the tax authority's IRPF program of each exercise year is installed (the configuration
// file, the default folder, the folders remembered in this run, a search of the local disks),
// whether it holds declarations, where a taxpayer's declaration file and rectifying receipt lie,
// and the receipt's check digits. Safe to call from the home panel's refresh thread.

#include <common/AnoTrabalho.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>

class TRetratoDadosIrpf;

// The value that the lookups answer, and the configuration file keeps, for "searched, not found".
QString DiretorioIrpfNaoEncontrado();

// The default folder of a year's tax program: the machine setting "PastaProgramasRFB" of
// "SOFTWARE/Tarvel/TvFiscor" followed by "/IRPF<year>"; without the setting, the tax authority's
// own default ("C:/Arquivos de Programas RFB" on Windows, "$HOME/ProgramasRFB" elsewhere).
QString PastaPadraoIrpf(const QString& ano);

// True when the folder holds the tax program of that year: "IRPF<year>.exe" (the extension in
// small letters); outside Windows also "irpf.jar" in a folder named "IRPF<year>".
bool PastaTemProgramaIrpf(const QString& pasta, const QString& ano);

// Section DiretoriosIRPF of FiscorCFG.ini, key "IRPF<year>". An empty folder is written as the
// "not found" value.
QString LerDiretorioIRPF(const QString& chave);
void GravarDiretorioIRPF(const QString& chave, const QString& pasta);

// The roots that the disk search walks: on Windows the fixed drives; elsewhere the mount points
// of local disk file systems (no pseudo, memory or network file systems).
QStringList GetDrivesPC();
// Other roots for the disk search, when the running program's services hold them (tests search
// a folder of their own); an empty list searches GetDrivesPC().
struct TRaizesBuscaIrpf
{
    TRaizesBuscaIrpf() = default;
    TRaizesBuscaIrpf(QStringList raizes, std::function<void(const QString&)> aoBuscar = {})
        : Raizes(std::move(raizes)), AoBuscar(std::move(aoBuscar))
    {}

    QStringList Raizes;
    // Told the year of every search that starts (tests count them).
    std::function<void(const QString&)> AoBuscar;
};

// Depth-first search below `pasta` for the tax program of `ano` (see PastaTemProgramaIrpf): the
// folder's own entries first, then its sub-folders in the order the file system gives them. No
// symbolic link (or junction) is followed and no other mounted file system is entered. Gives the
// folder that holds the program, or "" when none or when `parada` asks to stop.
QString BuscarProgramaIrpf(const QString& pasta, const QString& ano, std::stop_token parada = {});
// The same over every searched root in order; the first hit wins. On Windows the roots are the
// fixed drives; elsewhere the folders where the tax program installs (RaizesInstalacaoIrpf), each
// first tried for its "IRPF<year>" folder. Every call searches.
QString BuscarProgramaIrpfNasUnidades(const QString& ano, std::stop_token parada = {});
// The folders where the tax program installs: the machine setting "PastaProgramasRFB", then
// "C:/Arquivos de Programas RFB" on Windows, "$HOME/ProgramasRFB", "/usr/local/ProgramasRFB" and
// "/opt/ProgramasRFB" elsewhere.
QStringList RaizesInstalacaoIrpf();
// The search of a year's tax program, run once and kept ("" when not found) until
// EsquecerLocalizacaoIrpf (a new exercise) or a search the user asks for (GetIrpfPath with
// `busca`); a stopped search keeps nothing. Every lookup below searches through it.
QString LocalizarProgramaIrpf(const QString& ano, std::stop_token parada = {});
bool ProgramaIrpfJaLocalizado(const QString& ano);
void EsquecerLocalizacaoIrpf();

// Folders found in this run, by year: at most 10 years, the first folder of a year kept; "*"
// marks a year searched without result. "" when the year is not remembered.
QString GetPathSalvo(const QString& ano);
QString FindYearInArray(const QString& ano);
void PostPathIRPF(const QString& ano, const QString& pasta);
// Forgets everything remembered (a new run; tests).
void LimparPathsSalvos();
// The folder the last lookup resolved (or the "not found" value).
QString CaminhoIRPFAtual();

// Folder of that year's tax program when `trabalho` is the exercise worked on: the configuration
// file ("Null" or the "not found" value give ""), the default folder, the remembered folders, a
// search (falling back on the previous exercise's program); the answer is written back.
QString DIR_IRPF(const TAnoTrabalho& trabalho, int ano, std::stop_token parada = {});
// Folder of the tax program of the exercise `trabalho` (`anterior` false), or of the exercise
// before it (`anterior` true). For its own exercise: the configuration file first (a folder
// stored there is answered whether or not it still exists), then the remembered folders, then
// (outside its preparation mode) a search of the disks, each falling back on the previous
// exercise's program; "" when none. This is the locator of TExercicio.
QString PastaProgramaIrpf(const TAnoTrabalho& trabalho, bool anterior,
                          std::stop_token parada = {});

// The lookup of the screens, with `trabalho` as the active exercise and its preparation mode:
// the stored folder (for the active exercise only when it still holds the program), the default
// folder, the active exercise's folder adapted to the year; for the active exercise `perguntar`,
// when given, receives the question whether to search the disks (the screen asks the user and
// answers true for a search), and `aviso`, when given, receives the "Buscando diretório ..."
// text. Answers a folder, "" or the "not found" value, and stores it.
QString GetIrpfPath(const TAnoTrabalho& trabalho, const QString& ano, bool busca,
                    const std::function<void(const QString&)>& aviso = {},
                    std::stop_token parada = {},
                    const std::function<bool(const QString&)>& perguntar = {});

// The taxpayer's declaration file in the tax program of `ano` (the exercise worked on,
// `trabalho`, or one of the four before it): <dados>/<cpf>/<cpf>-0000000000.xml, else the
// transmitted one named with the index's receipt, else the older layout
// <program>/<cpf>/<cpf>-<receipt>.xml. When none exists, the taxpayer's folder when
// `pastaDesejada`, else "". An empty CPF gives the data folder; a CPF that is not 11 digits gives
// "". Within a pass over the taxpayers the program folder, the listing of its data folder and its
// index are taken from `retrato` when it is of that year (no look at the configuration, no
// listing, no read of the index); without one, inside a pass (TPassagemDadosIrpf), from the
// pass's picture of that year.
QString BuscaDiretorioXML(const TAnoTrabalho& trabalho, const QString& ano, const QString& cpf,
                          bool pastaDesejada, const TRetratoDadosIrpf* retrato = nullptr);
// The picture of the data folder of that year's tax program (GetIrpfPath without a search) for a
// pass over the taxpayers; one without folder when the program is not found.
std::shared_ptr<const TRetratoDadosIrpf> RetratoDadosIrpf(const TAnoTrabalho& trabalho,
                                                          const QString& ano);

// A pass over many taxpayers on the calling thread: while one lives, the three-argument
// BuscaDiretorioXML on this thread answers from a picture of each year's data folder taken at
// that year's first question (RetratoDadosIrpf), so the pass resolves each year's program
// folder, lists its data folder and reads its index once, not once per taxpayer; and each
// taxpayer's folder that must be listed to find a name in other letters is listed once in the
// pass, whoever asks (TListagensGuardadas). Passes nest: the outermost one's pictures and
// listings serve until it ends.
class TPassagemDadosIrpf
{
public:
    TPassagemDadosIrpf();
    ~TPassagemDadosIrpf();
    TPassagemDadosIrpf(const TPassagemDadosIrpf&) = delete;
    TPassagemDadosIrpf& operator=(const TPassagemDadosIrpf&) = delete;

    // The picture of that year within the pass, taken now when it is the year's first question.
    std::shared_ptr<const TRetratoDadosIrpf> Retrato(const TAnoTrabalho& trabalho,
                                                     const QString& ano);
    // The outermost pass of the calling thread, or nullptr.
    static TPassagemDadosIrpf* Atual();

private:
    struct TDados;
    std::unique_ptr<TDados> FDados;
};
// True when the tax program of the exercise `trabalho` holds the taxpayer's declaration file.
bool getExisteDeclaracaoAtual(const TAnoTrabalho& trabalho, const QString& cpf);

// How a year's tax program in `pasta` is started: "IRPF<year>.EXE" on Windows; elsewhere its
// "irpf.jar" by the Java runtime (the integrity tool's machine setting "Java", else "java").
struct TComandoIrpf
{
    QString Programa;
    QStringList Argumentos;
    QString Pasta;
};
TComandoIrpf ComandoProgramaIrpf(const QString& pasta, const QString& ano);
// Starts it without waiting; false when it could not be started.
bool IniciarProgramaIrpf(const QString& pasta, const QString& ano);

// True when that year's tax program holds at least one declaration in its index.
// Only the exercise worked on and the four before it count.
bool Irpf_Exer_Existe(const TAnoTrabalho& trabalho, int ano);
// The exercise worked on (A) and the one before it (B).
bool Irpf_ExerA_Existe(const TAnoTrabalho& trabalho);
bool Irpf_ExerB_Existe(const TAnoTrabalho& trabalho);
// Ok when the tax program of the active or of the previous exercise is installed; otherwise a
// failure with the message for the user. In preparation mode a failure without message (nothing
// to show).
ResultadoSimples VerificaIRPFExercicioAtualInstalado(const TAnoTrabalho& trabalho);

// The receipt (10 digits and 2 check digits) of the declaration that the taxpayer's rectifying
// declaration of the exercise `trabalho` rectifies, read from its receipt file; "" when there is
// no such file. An unreadable receipt is a failure whose message names the taxpayer (also logged).
Resultado<QString> RetornaReciboRetiticada(const TAnoTrabalho& trabalho, const QString& cpf);

// The two check digits of a receipt number ("1234567890" -> "91").
QString DigitoRecibo(const QString& recibo);
// One modulo-11 check digit. Weights: one per digit, each a character of `pesos`; empty gives
// n+1 down to 2. Rule 2: above 9 gives 0; rule 1: 10 gives 0 and 11 gives 1.
QString calcularModulo11(const QString& digitos, const QString& pesos, int regra);

// True when an executable of an older version of this system lies in an older data folder: the
// one the exercise `exercicio` replaced (2012 to 2017; false for any other year).
bool FiscorVersaoAnteriorDoExercicio(int exercicio);
// The same for the exercise `ano`, by the names the older versions' executables had.
bool FiscorVersaoAnteriorExiste(const QString& ano);
