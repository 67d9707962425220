#pragma once
// FiscorCFG.ini, the installation's small settings file that the product's programs share, and
// the few machine settings that the common routines write or read. Every routine opens the file,
// reads or writes, and lets it go; sections, keys, comments and order written by others survive
// every write, and every change is made under a lock file shared by all processes.

#include <platform/Resultado.h>

#include <QDateTime>
#include <QString>

#include <functional>

class TArquivoIni;

// <install root>/FiscorCFG.ini, found whatever its letter case on disk.
QString CaminhoFiscorCFG();

// How long a change waits for another writer's lock before it gives up, in milliseconds.
constexpr int ESPERA_TRAVA_CONFIGURACAO_MS = 10000;

// A key's value; a missing file or key, or a file that cannot be read, gives "".
QString LerConfiguracao(const QString& secao, const QString& chave);
// Writes one key (the file comes into being with the first write). False when the lock could
// not be taken within `esperaMs` or the file could not be written; nothing else changes in the
// file.
bool GravarConfiguracao(const QString& secao, const QString& chave, const QString& valor,
                        int esperaMs = ESPERA_TRAVA_CONFIGURACAO_MS);
bool ApagarConfiguracao(const QString& secao, const QString& chave);
// Reads the file, lets `alteracao` look at it and change it, and writes it back when asked to,
// all under the lock, so that no other process or thread changes it in between. `alteracao`
// returns true when the file must be written.
bool AlterarConfiguracao(const std::function<bool(TArquivoIni&)>& alteracao,
                         int esperaMs = ESPERA_TRAVA_CONFIGURACAO_MS);

// Section Config.
enum class EAmbiente
{
    Producao,
    Desenvolvimento,
    Teste
};
// "DEV" and "QA" (any case) of key Ambiente; anything else is production.
EAmbiente AmbienteServicos();

// The guard between taxpayer-list refreshes (key Atualizacao): takes it when it is empty,
// writing the start time, and answers true; false, changing nothing, when another refresh holds
// it (its start time goes to `emAndamento`, when given) or the file cannot be written. The
// test and the write are one step under the lock.
bool IniciarAtualizacao(const QDateTime& inicio = QDateTime::currentDateTime(),
                        QString* emAndamento = nullptr,
                        int esperaMs = ESPERA_TRAVA_CONFIGURACAO_MS);
// Empties Atualizacao.
bool EncerrarAtualizacao();
// The start time of the refresh in progress, "" when none.
QString AtualizacaoEmAndamento();

// "dd/mm/yyyy hh:nn:ss", the form of every time kept in the file.
QString FormatarHorarioConfiguracao(const QDateTime& momento);

// UltimaAtualizacaoGeral, and <Windows user>UltimaAtualizacao of the user running the program.
QString UltimaAtualizacaoGeral();
bool GravarUltimaAtualizacaoGeral(const QDateTime& momento);
QString UltimaAtualizacaoUsuario();
bool GravarUltimaAtualizacaoUsuario(const QDateTime& momento);

// The change check of the tax program's declaration index: unchanged when the stored HoraRFB
// equals the file's time and SizeRFB its size; otherwise DataRFB, HoraRFB and SizeRFB take the
// file's current date, time and size and the answer is true. A missing file counts as changed
// and writes nothing.
bool IndiceDeclaracoesAlterado(const QString& arquivoIndice);

QString DiretorioRelatoriosLote();
bool GravarDiretorioRelatoriosLote(const QString& pasta);

// Machine settings (the Windows registry on Windows).
// The key of the DARF captcha area of an exercise ("2025"): "SOFTWARE/Tarvel/TvFiscor/" +
// exercise + "/DARF_CAPTCHA", values "L1", "C1", "L2", "C2".
QString ChaveCaptcha(const QString& exercicio);
// True when the DARF captcha key of the exercise exists.
bool ChavesDeControleCriadas(const QString& exercicio);
// Creates that key with L1 = 246, C1 = 285, L2 = 296, C2 = 464; fails with a message.
ResultadoSimples CriaRegistroCaptcha(const QString& exercicio);
// Sets the embedded browser's Internet Explorer 11 mode (11001) for this program's file name.
// When that cannot be written it fails with "O Fiscor precisa ser executado como administrador
// para ativar essa funcionalidade." (logged); the caller shows it, titled "Atenção", and ends the
// program.
ResultadoSimples CriaRegistroWindows();
// The command line of the portal's virtual printer; "" when not installed.
QString getPathImpressoarQubera();
