// Tests of the machine settings store kept in an INI file where there is no Windows registry.

#include <platform/ConfiguracoesMaquina.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Names a key, not a value; the tests pass an empty value name to reach its default value.
const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2025\\DIR_P");
}

TEST(ConfiguracoesMaquina, GravaLeEValorPadrao)
{
    // Declared before the store is used, because registro.ini is kept under this temporary root.
    TRaizTemporaria raiz;
    IConfiguracoesMaquina& cfg = ConfiguracoesMaquina();
    // A missing value is nullopt and not an empty string, so callers can tell "never written" from
    // "written empty".
    EXPECT_EQ(cfg.Ler(CHAVE, QString()), std::nullopt);
    EXPECT_FALSE(cfg.ExisteChave(CHAVE));

    ASSERT_TRUE(cfg.Gravar(CHAVE, QString(), QStringLiteral("D:/Dados Fiscor/2025")));
    ASSERT_TRUE(cfg.Gravar(CHAVE, QStringLiteral("Captcha"), QStringLiteral("10,20,30,40")));
    EXPECT_EQ(cfg.Ler(CHAVE, QString()), QStringLiteral("D:/Dados Fiscor/2025"));
    EXPECT_EQ(cfg.Ler(CHAVE, QStringLiteral("captcha")), QStringLiteral("10,20,30,40"));
    EXPECT_EQ(cfg.Ler(CHAVE, QStringLiteral("Falta")), std::nullopt);
    // Levels separated by "/" or "\", in any letter case, name the same key.
    EXPECT_EQ(cfg.Ler(QStringLiteral("software/tarvel/tvfiscor/2025/dir_p"), QString()),
              QStringLiteral("D:/Dados Fiscor/2025"));
    EXPECT_TRUE(cfg.ExisteChave(CHAVE));
    // Nothing was written at this level; it exists because a deeper key does.
    EXPECT_TRUE(cfg.ExisteChave(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor")));
    EXPECT_FALSE(cfg.ExisteChave(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2024")));

    // The file sits in the install root, one section per key, the default value under "@".
    QFile f(raiz.Em(QStringLiteral("registro.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // Header and default value are searched for together, so "@" is shown to belong to this key
    // and to come first in its section.
    EXPECT_TRUE(conteudo.contains("[SOFTWARE\\Tarvel\\TvFiscor\\2025\\DIR_P]\r\n"
                                  "@=D:/Dados Fiscor/2025\r\n"));
}

TEST(ConfiguracoesMaquina, MudancaDeOutroProcessoEhVistaNaHora)
{
    TRaizTemporaria raiz;
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(CHAVE, QString(), QStringLiteral("A")));
    // Replaces the file behind the store's back, as another process would. A store that kept its
    // first reading in memory would still answer "A".
    raiz.CriarArquivo(QStringLiteral("registro.ini"),
                      "[SOFTWARE\\Tarvel\\TvFiscor\\2025\\DIR_P]\r\n@=B\r\n");
    EXPECT_EQ(ConfiguracoesMaquina().Ler(CHAVE, QString()), QStringLiteral("B"));
}

TEST(ConfiguracoesMaquina, ArquivoAusenteOuIlegivelDaNullopt)
{
    TRaizTemporaria raiz;
    // Not even the folder of this file exists; reading must treat that as having no values, not as
    // an error.
    auto ausente = CriarConfiguracoesEmArquivo(raiz.Em(QStringLiteral("falta/registro.ini")));
    EXPECT_EQ(ausente->Ler(CHAVE, QString()), std::nullopt);
    EXPECT_FALSE(ausente->ExisteChave(CHAVE));

    // A folder where the file should be cannot be read.
    const QString pasta = raiz.CriarPasta(QStringLiteral("ilegivel.ini"));
    auto ilegivel = CriarConfiguracoesEmArquivo(pasta);
    EXPECT_EQ(ilegivel->Ler(CHAVE, QString()), std::nullopt);
    // Reading hides the problem behind nullopt, but writing has to report it, or the caller would
    // believe the value was kept.
    EXPECT_FALSE(ilegivel->Gravar(CHAVE, QString(), QStringLiteral("x")));
}

TEST(ConfiguracoesMaquina, ValorQueOArquivoNaoGuardaEhRecusado)
{
    TRaizTemporaria raiz;
    IConfiguracoesMaquina& cfg = ConfiguracoesMaquina();
    // Each of these would change the structure of the INI file: the line break would start another
    // line, "=" in a name would move the point where the value begins, and "]" would close the
    // header early.
    EXPECT_FALSE(cfg.Gravar(CHAVE, QString(), QStringLiteral("duas\nlinhas")));
    EXPECT_FALSE(cfg.Gravar(CHAVE, QStringLiteral("a=b"), QStringLiteral("x")));
    EXPECT_FALSE(cfg.Gravar(QStringLiteral("Chave]"), QString(), QStringLiteral("x")));
    // A refused write leaves nothing behind, not even the part before the line break.
    EXPECT_EQ(cfg.Ler(CHAVE, QString()), std::nullopt);
    ASSERT_TRUE(cfg.Gravar(CHAVE, QString(), QStringLiteral("  com espaços  ")));
    EXPECT_EQ(cfg.Ler(CHAVE, QString()), QStringLiteral("  com espaços  "));
}

TEST(ConfiguracoesMaquina, GravacoesSimultaneasNaoSePerdem)
{
    TRaizTemporaria raiz;
    std::vector<std::thread> linhas;
    // Four threads write ten values each into the same file. Names do not repeat, so a write based
    // on an outdated reading shows up as a missing value.
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        linhas.emplace_back([t] {
            for (int i = 0; i < 10; ++i)
                ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("V%1_%2").arg(t).arg(i),
                                              QString::number(t * 100 + i));
        });
    }
    // All threads must have finished before the check, and a std::thread destroyed while joinable
    // ends the program.
    for (auto& l : linhas)
        l.join();
    // Each value tells which thread and turn wrote it: V3_7 must hold 3 * 100 + 7 = 307.
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(ConfiguracoesMaquina().Ler(CHAVE, QStringLiteral("V%1_%2").arg(t).arg(i)),
                      QString::number(t * 100 + i));
    }
}
