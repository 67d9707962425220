// FiscorCFG.ini read and written key by key under a lock file, and the machine settings of the
// common routines.

#include "ArquivoConfiguracao.h"

#include "Log.h"
#include "ModeloAno.h"

#include <platform/ArquivoIni.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/RaizInstalacao.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

const QString SECAO_CONFIG = QStringLiteral("Config");

// Threads of this process take turns first; other processes are kept out by the lock file.
QMutex& MutexArquivo()
{
    // Created on first use, which C++ makes thread-safe. QMutex is not recursive, so code that
    // already holds it must not call a routine that locks it again.
    static QMutex m;
    return m;
}

}   // namespace

QString ChaveCaptcha(const QString& exercicio)
{
    // Checking and creating the key both go through this function, so they cannot drift apart on
    // its spelling.
    return QStringLiteral("SOFTWARE/Tarvel/TvFiscor/") + exercicio
           + QStringLiteral("/DARF_CAPTCHA");
}

QString CaminhoFiscorCFG()
{
    return ResolverCaminho(JuntarCaminho({RaizInstalacao(), QStringLiteral("FiscorCFG.ini")}));
}

QString LerConfiguracao(const QString& secao, const QString& chave)
{
    // Takes neither the mutex nor the lock file, so it does not wait for writers, but the value
    // may be replaced right after it is read. A decision that depends on the value belongs inside
    // AlterarConfiguracao.
    TArquivoIni ini;
    if (!ini.Carregar(CaminhoFiscorCFG()))
        return {};
    return ini.Ler(secao, chave);
}

bool AlterarConfiguracao(const std::function<bool(TArquivoIni&)>& alteracao, int esperaMs)
{
    // Held until the function returns, also while `alteracao` runs, so the callback must not call
    // GravarConfiguracao, ApagarConfiguracao or AlterarConfiguracao: the thread would wait for
    // itself. `esperaMs` limits only the wait for the lock file, not the wait for this mutex.
    QMutexLocker local(&MutexArquivo());
    const QString arquivo = CaminhoFiscorCFG();
    // The lock file is created in this folder, so the folder has to exist before tryLock.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // The lock is a file of its own, FiscorCFG.ini.lck, because the settings file itself is
    // replaced on each save. The destructor releases it on every way out.
    QLockFile trava(arquivo + QStringLiteral(".lck"));
    // A lock older than 30 seconds may be taken for one left by a crashed process, so `alteracao`
    // has to be short.
    trava.setStaleLockTime(30000);
    if (!trava.tryLock(esperaMs)) {
        RegistrarLog(QStringLiteral("ArquivoConfiguracao"), QStringLiteral("Trava"),
                     QStringLiteral("Erro : não foi possível travar ") + arquivo);
        return false;
    }
    TArquivoIni ini;
    // Giving up here keeps a file that could not be read from being overwritten with just the new
    // keys.
    if (!ini.Carregar(arquivo))
        return false;
    // Success without a write also answers true, so a caller that must know whether something
    // changed sets its own flag inside the callback, as IniciarAtualizacao does with `tomada`.
    if (!alteracao(ini))
        return true;
    if (const ResultadoSimples gravacao = ini.Salvar(arquivo); !gravacao) {
        RegistrarLog(QStringLiteral("ArquivoConfiguracao"), QStringLiteral("Gravar"),
                     QStringLiteral("Erro : ") + gravacao.Erro());
        return false;
    }
    return true;
}

bool GravarConfiguracao(const QString& secao, const QString& chave, const QString& valor,
                        int esperaMs)
{
    {
        // A value already in place needs neither the file lock nor a write (the file is always
        // replaced whole, so a read without the lock sees one complete version).
        QMutexLocker local(&MutexArquivo());
        TArquivoIni ini;
        // A missing key also reads as an empty text, so the existence test is what lets an empty
        // value be written to a key that is not there yet.
        if (ini.Carregar(CaminhoFiscorCFG()) && ini.ExisteChave(secao, chave)
            && ini.Ler(secao, chave) == valor)
            return true;
    }
    // The block above has ended and released the mutex, which AlterarConfiguracao now locks
    // itself.
    return AlterarConfiguracao(
        [&](TArquivoIni& ini) {
            // Tested again because another process may have written the key between the unlocked
            // read and this point.
            if (ini.ExisteChave(secao, chave) && ini.Ler(secao, chave) == valor)
                return false;
            ini.Gravar(secao, chave, valor);
            return true;
        },
        esperaMs);
}

bool ApagarConfiguracao(const QString& secao, const QString& chave)
{
    return AlterarConfiguracao([&](TArquivoIni& ini) {
        // Deleting a key that is not there counts as success and leaves the file untouched.
        if (!ini.ExisteChave(secao, chave))
            return false;
        ini.ApagarChave(secao, chave);
        return true;
    });
}

EAmbiente AmbienteServicos()
{
    // Trimmed and compared without case, so " qa " selects Teste.
    const QString valor = LerConfiguracao(SECAO_CONFIG, QStringLiteral("Ambiente")).trimmed();
    if (valor.compare(QStringLiteral("DEV"), Qt::CaseInsensitive) == 0)
        return EAmbiente::Desenvolvimento;
    if (valor.compare(QStringLiteral("QA"), Qt::CaseInsensitive) == 0)
        return EAmbiente::Teste;
    return EAmbiente::Producao;
}

QString FormatarHorarioConfiguracao(const QDateTime& momento)
{
    // In Qt's format MM is the month and mm the minute, and HH counts 24 hours. The day comes
    // first, so these texts do not sort in time order.
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool IniciarAtualizacao(const QDateTime& inicio, QString* emAndamento, int esperaMs)
{
    // AlterarConfiguracao answers true both after a write and when the guard was already held, so
    // this flag tells the two apart.
    bool tomada = false;
    QString outra;
    const bool ok = AlterarConfiguracao(
        [&](TArquivoIni& ini) {
            outra = ini.Ler(SECAO_CONFIG, QStringLiteral("Atualizacao"));
            // A value of blanks alone counts as free.
            if (!outra.trimmed().isEmpty())
                return false;
            ini.Gravar(SECAO_CONFIG, QStringLiteral("Atualizacao"),
                       FormatarHorarioConfiguracao(inicio));
            tomada = true;
            return true;
        },
        esperaMs);
    // When the result is false and this text is empty, the cause is the lock or the file, not
    // another refresh.
    if (emAndamento)
        *emAndamento = tomada ? QString() : outra;
    return ok && tomada;
}

bool EncerrarAtualizacao()
{
    // The guard lives in the file and outlasts the process, so each successful IniciarAtualizacao
    // needs this call, also when the refresh fails.
    return GravarConfiguracao(SECAO_CONFIG, QStringLiteral("Atualizacao"), QString());
}

QString AtualizacaoEmAndamento()
{
    return LerConfiguracao(SECAO_CONFIG, QStringLiteral("Atualizacao"));
}

QString UltimaAtualizacaoGeral()
{
    return LerConfiguracao(SECAO_CONFIG, QStringLiteral("UltimaAtualizacaoGeral"));
}

bool GravarUltimaAtualizacaoGeral(const QDateTime& momento)
{
    return GravarConfiguracao(SECAO_CONFIG, QStringLiteral("UltimaAtualizacaoGeral"),
                              FormatarHorarioConfiguracao(momento));
}

QString UltimaAtualizacaoUsuario()
{
    return LerConfiguracao(SECAO_CONFIG,
                           GetLoggedUserName() + QStringLiteral("UltimaAtualizacao"));
}

bool GravarUltimaAtualizacaoUsuario(const QDateTime& momento)
{
    return GravarConfiguracao(SECAO_CONFIG,
                              GetLoggedUserName() + QStringLiteral("UltimaAtualizacao"),
                              FormatarHorarioConfiguracao(momento));
}

bool IndiceDeclaracoesAlterado(const QString& arquivoIndice)
{
    const QFileInfo info(arquivoIndice);
    if (arquivoIndice.isEmpty() || !info.isFile())
        return true;
    const QDateTime momento = info.lastModified();
    const QString data = momento.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = momento.toString(QStringLiteral("HH:mm:ss"));
    const QString tamanho = QString::number(info.size());
    bool alterado = false;
    AlterarConfiguracao([&](TArquivoIni& ini) {
        // Comparing and recording happen under one lock, so when two processes notice the same
        // change, the second finds the new values already stored and gets false.
        if (ini.Ler(SECAO_CONFIG, QStringLiteral("HoraRFB")) == hora
            && ini.Ler(SECAO_CONFIG, QStringLiteral("SizeRFB")) == tamanho)
            return false;
        ini.Gravar(SECAO_CONFIG, QStringLiteral("DataRFB"), data);
        ini.Gravar(SECAO_CONFIG, QStringLiteral("HoraRFB"), hora);
        ini.Gravar(SECAO_CONFIG, QStringLiteral("SizeRFB"), tamanho);
        alterado = true;
        return true;
    });
    return alterado;
}

QString DiretorioRelatoriosLote()
{
    return LerConfiguracao(SECAO_CONFIG, QStringLiteral("DiretorioRelatoriosLote"));
}

bool GravarDiretorioRelatoriosLote(const QString& pasta)
{
    return GravarConfiguracao(SECAO_CONFIG, QStringLiteral("DiretorioRelatoriosLote"), pasta);
}

bool ChavesDeControleCriadas(const QString& exercicio)
{
    // Looks for the key only and does not check its four values.
    return ConfiguracoesMaquina().ExisteChave(ChaveCaptcha(exercicio));
}

ResultadoSimples CriaRegistroCaptcha(const QString& exercicio)
{
    const QString chave = ChaveCaptcha(exercicio);
    const std::pair<const char*, int> valores[] = {
        {"L1", 246}, {"C1", 285}, {"L2", 296}, {"C2", 464}};
    // Stops at the first failure and leaves the earlier values in place: if "L2" fails, "L1" and
    // "C1" stay written. A later call writes all four again.
    for (const auto& [nome, valor] : valores) {
        if (!ConfiguracoesMaquina().Gravar(chave, QString::fromLatin1(nome),
                                           QString::number(valor)))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível gravar a configuração %1 em %2.")
                    .arg(QString::fromLatin1(nome), chave));
    }
    return {};
}

ResultadoSimples CriaRegistroWindows()
{
    // applicationFilePath needs an application object, hence the other source when there is none.
    // The browser setting is looked up by the bare executable name, without a folder.
    const QString programa = QCoreApplication::instance()
                                 ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                 : NomeExecuvel();
    // WOW6432Node is the 32-bit programs' part of the machine-wide registry on 64-bit Windows, and
    // writing there normally needs administrator rights.
    const QString chave = QStringLiteral("SOFTWARE/WOW6432Node/Microsoft/Internet Explorer/Main/"
                                         "FeatureControl/FEATURE_BROWSER_EMULATION");
    if (ConfiguracoesMaquina().Gravar(chave, programa, QStringLiteral("11001")))
        return {};
    const QString mensagem = QStringLiteral("O Fiscor precisa ser executado como administrador "
                                            "para ativar essa funcionalidade.");
    // The log also gets the key, which the message for the user leaves out.
    RegistrarLog(QStringLiteral("ArquivoConfiguracao"), QStringLiteral("CriaRegistroWindows"),
                 mensagem + QStringLiteral(" Chave: ") + chave);
    return ResultadoSimples::Falha(mensagem);
}

QString getPathImpressoarQubera()
{
    return ConfiguracoesMaquina()
        .Ler(QStringLiteral("SOFTWARE/Classes/*/shell/VezazaPublication/command"), QString())
        .value_or(QString());
}
