// Tests of FiscorCFG.ini access: foreign content kept, the refresh guard, the index change check
// and the machine settings of the common routines.

#include <common/ArquivoConfiguracao.h>

#include <platform/ConfiguracoesMaquina.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <QFile>
#include <QLockFile>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Opened without text mode, so the \r\n pairs arrive unchanged and comparisons are byte for byte.
// A file that cannot be opened gives the same empty result as an empty one.
QByteArray LerBytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the file time exactly, so that tests do not depend on the clock. It returns void because
// the ASSERT macros require it, and a failed ASSERT leaves this helper without ending the calling
// test.
void DefinirModificacao(const QString& arquivo, const QDateTime& momento)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(momento, QFileDevice::FileModificationTime));
}

}   // namespace

TEST(ArquivoConfiguracao, SemArquivoTudoLeVazioEOAmbienteEProducao)
{
    TRaizTemporaria raiz;
    EXPECT_EQ(LerConfiguracao(QStringLiteral("Config"), QStringLiteral("Ambiente")), QString());
    EXPECT_EQ(UltimaAtualizacaoGeral(), QString());
    EXPECT_EQ(AtualizacaoEmAndamento(), QString());
    EXPECT_EQ(AmbienteServicos(), EAmbiente::Producao);
    // Reading settings must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("FiscorCFG.ini"))));
}

TEST(ArquivoConfiguracao, Ambiente)
{
    TRaizTemporaria raiz;
    struct Caso
    {
        const char* valor;
        EAmbiente esperado;
    };
    // The names are matched in either letter case, while "PROD" and an empty value both give
    // production. Each pass overwrites the same key, so the environment has to be read afresh each
    // time.
    const Caso casos[] = {{"DEV", EAmbiente::Desenvolvimento},
                          {"dev", EAmbiente::Desenvolvimento},
                          {"qa", EAmbiente::Teste},
                          {"QA", EAmbiente::Teste},
                          {"PROD", EAmbiente::Producao},
                          {"", EAmbiente::Producao}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        ASSERT_TRUE(GravarConfiguracao(QStringLiteral("Config"), QStringLiteral("Ambiente"),
                                       QString::fromLatin1(c.valor)));
        EXPECT_EQ(AmbienteServicos(), c.esperado);
    }
}

TEST(ArquivoConfiguracao, ConteudoAlheioFicaByteAByte)
{
    TRaizTemporaria raiz;
    // A file with comments, a blank line, \r\n endings, sections the code does not use and names
    // in mixed case. Any rewriting that tidies, reorders or drops a line would show up in the
    // comparison.
    const QByteArray antes = "; configuracao do Fiscor\r\n"
                             "[Outra]\r\n"
                             "Chave=valor com espaços\r\n"
                             "\r\n"
                             "[config]\r\n"
                             "ambiente=QA\r\n"
                             "; comentario no meio\r\n"
                             "Atualizacao=\r\n"
                             "[DiretoriosIRPF]\r\n"
                             "irpf2024=C:\\Arquivos de Programas RFB\\IRPF2024\r\n"
                             "IRPF2025=antigo\r\n"
                             "[Ultima]\r\n"
                             "x=1\r\n";
    // The file is found in whatever letter case it has.
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("FISCORCFG.INI"), antes);
    // The section is asked for in capitals but stands in the file as DiretoriosIRPF. It has to be
    // recognised as the same one and its line changed in place, not added again at the end.
    ASSERT_TRUE(GravarConfiguracao(QStringLiteral("DIRETORIOSIRPF"), QStringLiteral("IRPF2025"),
                                   QStringLiteral("/opt/IRPF2025")));
    // The expected content is the original with a single value replaced, so every other byte is
    // covered by the check.
    QByteArray esperado = antes;
    esperado.replace("IRPF2025=antigo", "IRPF2025=/opt/IRPF2025");
    EXPECT_EQ(LerBytes(arquivo), esperado);
    // The file says [config] and ambiente in small letters, so this also shows that reading
    // ignores the case of section and key.
    EXPECT_EQ(AmbienteServicos(), EAmbiente::Teste);
}

TEST(ArquivoConfiguracao, GuardaDaAtualizacao)
{
    TRaizTemporaria raiz;
    const QDateTime inicio(QDate(2025, 4, 10), QTime(8, 30, 5));
    // The guard is the start time itself, stored as text: empty means that no refresh is running.
    ASSERT_TRUE(IniciarAtualizacao(inicio));
    EXPECT_EQ(AtualizacaoEmAndamento(), QStringLiteral("10/04/2025 08:30:05"));
    QString outra;
    // A start one minute later is refused and hands back the time of the one already running, so
    // the caller can tell the user since when.
    EXPECT_FALSE(IniciarAtualizacao(inicio.addSecs(60), &outra));
    EXPECT_EQ(outra, QStringLiteral("10/04/2025 08:30:05"));
    ASSERT_TRUE(EncerrarAtualizacao());
    EXPECT_EQ(AtualizacaoEmAndamento(), QString());
    // Ending the refresh cleared the stored time, so a new start is accepted.
    EXPECT_TRUE(IniciarAtualizacao(inicio.addSecs(120)));
}

TEST(ArquivoConfiguracao, SoUmaAtualizacaoComecaAoMesmoTempo)
{
    TRaizTemporaria raiz;
    std::atomic<int> iniciadas{0};
    std::vector<std::thread> linhas;
    // Eight threads compete for one start. Looking for a running refresh and storing the new time
    // must happen as one step; if they were separate, two threads could both find the guard empty
    // and both begin.
    for (int i = 0; i < 8; ++i) {
        linhas.emplace_back([&iniciadas] {
            if (IniciarAtualizacao())
                ++iniciadas;
        });
    }
    // All threads must finish before the count is read and before raiz goes away. Destroying a
    // std::thread that is still joinable would also end the program.
    for (auto& t : linhas)
        t.join();
    EXPECT_EQ(iniciadas.load(), 1);
}

TEST(ArquivoConfiguracao, OutroProcessoComATravaImpedeAGravacao)
{
    TRaizTemporaria raiz;
    {
        // The lock file of another writer (one that stays alive) keeps us out.
        QLockFile outro(raiz.Em(QStringLiteral("FiscorCFG.ini.lck")));
        // A wait of zero: the lock is free at this point, so it is either taken at once or the
        // test stops.
        ASSERT_TRUE(outro.tryLock(0));
        // A short wait is passed so that the refusal comes quickly, and nullptr because the other
        // start time is not wanted here.
        EXPECT_FALSE(IniciarAtualizacao(QDateTime::currentDateTime(), nullptr, 200));
        EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("FiscorCFG.ini"))));
    }
    // The QLockFile released the lock at the end of the block, so this start succeeds. It also
    // proves that the failed attempt left no guard behind.
    EXPECT_TRUE(IniciarAtualizacao());
}

// A value already in place is not written again, so another writer's lock does not hold it up;
// a new value still waits for the lock and fails without it.
TEST(ArquivoConfiguracao, ValorIgualNaoPrecisaDaTrava)
{
    TRaizTemporaria raiz;
    ASSERT_TRUE(GravarConfiguracao(QStringLiteral("Diretorios"), QStringLiteral("IRPF2025"),
                                   QStringLiteral("/opt/irpf")));
    // Kept as the reference for the end of the test: neither the skipped write nor the refused one
    // may change a byte.
    const QByteArray antes = LerBytes(raiz.Em(QStringLiteral("FiscorCFG.ini")));
    {
        QLockFile outro(raiz.Em(QStringLiteral("FiscorCFG.ini.lck")));
        ASSERT_TRUE(outro.tryLock(0));
        // Succeeds although the lock is held elsewhere, because the stored value is already the
        // one asked for.
        EXPECT_TRUE(GravarConfiguracao(QStringLiteral("Diretorios"), QStringLiteral("IRPF2025"),
                                       QStringLiteral("/opt/irpf"), 200));
        EXPECT_FALSE(GravarConfiguracao(QStringLiteral("Diretorios"), QStringLiteral("IRPF2025"),
                                        QStringLiteral("/outro"), 200));
    }
    EXPECT_EQ(LerBytes(raiz.Em(QStringLiteral("FiscorCFG.ini"))), antes);
    EXPECT_EQ(LerConfiguracao(QStringLiteral("Diretorios"), QStringLiteral("IRPF2025")),
              QStringLiteral("/opt/irpf"));
}

TEST(ArquivoConfiguracao, UltimasAtualizacoesPorUsuario)
{
    TRaizTemporaria raiz;
    // The user name is taken from USER at each call, so the test switches users by changing the
    // variable and puts the original value back afterwards.
    const QByteArray usuario = qgetenv("USER");
    const QDateTime t(QDate(2025, 5, 2), QTime(14, 0, 0));
    qputenv("USER", "maria");
    ASSERT_TRUE(GravarUltimaAtualizacaoUsuario(t));
    qputenv("USER", "joao");
    ASSERT_TRUE(GravarUltimaAtualizacaoUsuario(t.addSecs(3600)));
    // Joao's time is maria's plus 3600 seconds, 15:00 against 14:00, so a single key shared by
    // both users would fail one of the two checks.
    EXPECT_EQ(UltimaAtualizacaoUsuario(), QStringLiteral("02/05/2025 15:00:00"));
    qputenv("USER", "maria");
    EXPECT_EQ(UltimaAtualizacaoUsuario(), QStringLiteral("02/05/2025 14:00:00"));
    // The key is the user name followed by UltimaAtualizacao, within the Config section.
    EXPECT_EQ(LerConfiguracao(QStringLiteral("Config"), QStringLiteral("joaoUltimaAtualizacao")),
              QStringLiteral("02/05/2025 15:00:00"));
    qputenv("USER", usuario);

    ASSERT_TRUE(GravarUltimaAtualizacaoGeral(t));
    EXPECT_EQ(UltimaAtualizacaoGeral(), QStringLiteral("02/05/2025 14:00:00"));
}

TEST(ArquivoConfiguracao, MudancaDoIndicePelaHoraETamanho)
{
    TRaizTemporaria raiz;
    // The content is 11 bytes long: 3 for <d>, 4 for <i/> and 4 for </d>. That is the size
    // expected in SizeRFB below.
    const QString indice = raiz.CriarArquivo(
        QStringLiteral("IRPF2025/aplicacao/dados/idDeclaracoes.xml"), "<d><i/></d>");
    const QDateTime t(QDate(2025, 4, 1), QTime(9, 15, 0));
    DefinirModificacao(indice, t);

    // The check also records: a call that finds a change stores the file's date, time and size,
    // which is why asking again right away gives false.
    EXPECT_TRUE(IndiceDeclaracoesAlterado(indice));   // nothing stored yet
    EXPECT_EQ(LerConfiguracao(QStringLiteral("Config"), QStringLiteral("DataRFB")),
              QStringLiteral("01/04/2025"));
    EXPECT_EQ(LerConfiguracao(QStringLiteral("Config"), QStringLiteral("HoraRFB")),
              QStringLiteral("09:15:00"));
    EXPECT_EQ(LerConfiguracao(QStringLiteral("Config"), QStringLiteral("SizeRFB")),
              QStringLiteral("11"));
    EXPECT_FALSE(IndiceDeclaracoesAlterado(indice));

    // Same time, another size: changed.
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/idDeclaracoes.xml"),
                      "<d><i/><i/></d>");
    // Writing the file again gave it a new time, so the old one is put back. Only the size now
    // differs, 15 bytes against the stored 11.
    DefinirModificacao(indice, t);
    EXPECT_TRUE(IndiceDeclaracoesAlterado(indice));
    EXPECT_FALSE(IndiceDeclaracoesAlterado(indice));

    // Another date, same time and size: unchanged.
    DefinirModificacao(indice, t.addDays(1));
    // The file is now dated 2 April, still at 09:15:00 and with 15 bytes. The date is stored in
    // DataRFB but does not count as a change.
    EXPECT_FALSE(IndiceDeclaracoesAlterado(indice));
}

TEST(ArquivoConfiguracao, ConfiguracoesDaMaquina)
{
    TRaizTemporaria raiz;
    // The control keys are looked up by year, and nothing exists for 2025 until
    // CriaRegistroCaptcha writes its four values.
    EXPECT_FALSE(ChavesDeControleCriadas(QStringLiteral("2025")));
    ASSERT_TRUE(CriaRegistroCaptcha(QStringLiteral("2025")).Ok());
    EXPECT_TRUE(ChavesDeControleCriadas(QStringLiteral("2025")));
    const QString chave = QStringLiteral("SOFTWARE/Tarvel/TvFiscor/2025/DARF_CAPTCHA");
    EXPECT_EQ(ConfiguracoesMaquina().Ler(chave, QStringLiteral("L1")), QStringLiteral("246"));
    EXPECT_EQ(ConfiguracoesMaquina().Ler(chave, QStringLiteral("C1")), QStringLiteral("285"));
    EXPECT_EQ(ConfiguracoesMaquina().Ler(chave, QStringLiteral("L2")), QStringLiteral("296"));
    EXPECT_EQ(ConfiguracoesMaquina().Ler(chave, QStringLiteral("C2")), QStringLiteral("464"));

    EXPECT_EQ(getPathImpressoarQubera(), QString());
    ConfiguracoesMaquina().Gravar(
        QStringLiteral("SOFTWARE/Classes/*/shell/VezazaPublication/command"), QString(),
        QStringLiteral("publicar.exe \"%1\""));
    // The command comes back exactly as stored, with its quotes and the %1 placeholder untouched.
    EXPECT_EQ(getPathImpressoarQubera(), QStringLiteral("publicar.exe \"%1\""));

    // The recorder is shared with other tests, so it is cleared first; the empty list then speaks
    // for this call alone.
    TDialogosRoteirizados::Padrao().Limpar();
    EXPECT_TRUE(CriaRegistroWindows().Ok());
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

// Settings that cannot be written, as without administrator rights on Windows.
class TConfiguracoesSomenteLeitura : public IConfiguracoesMaquina
{
public:
    // Reading finds nothing and no key exists, so the code under test cannot conclude that the
    // registration is already there and has to attempt the write.
    std::optional<QString> Ler(const QString&, const QString&) const override { return {}; }
    // The refusal is reported through the return value, not by an exception.
    bool Gravar(const QString&, const QString&, const QString&) override { return false; }
    bool ExisteChave(const QString&) const override { return false; }
};

TEST(ArquivoConfiguracao, RegistroDoNavegadorSemPermissaoFalhaComAMensagemSemAbrirJanela)
{
    TRaizTemporaria raiz;
    TServicosTeste servicos;
    // Has to be installed before CriaRegistroWindows runs, because that function takes no settings
    // as a parameter.
    servicos.Instalar<IConfiguracoesMaquina>(std::make_shared<TConfiguracoesSomenteLeitura>());
    TDialogosRoteirizados::Padrao().Limpar();
    const ResultadoSimples r = CriaRegistroWindows();
    // Stops on an unexpected success, since the error text has meaning only for a failed result.
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("O Fiscor precisa ser executado como administrador para "
                                       "ativar essa funcionalidade."));
    // The message travels in the result and no dialog is opened, which leaves it to the caller to
    // decide how to show it.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}
