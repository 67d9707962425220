// The 2019 program's common routines: the SICALC state codes and the 2017 data folder.

#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/Rotinas2019.h>
#include <platform/ConfiguracoesMaquina.h>

#include <gtest/gtest.h>

// The code is the state's abbreviation followed by a number. Spaces around it are ignored, as " MG
// " shows, but case is not: "sp" gives an empty code, like an unknown or empty state.
TEST(Rotinas2019, CodigosDosEstadosDoSicalc)
{
    const struct
    {
        const char* uf;
        const char* codigo;
    } casos[] = {{"AC", "AC1"}, {"TO", "TO27"}, {"SP", "SP26"}, {" MG ", "MG11"},
                 {"XX", ""},    {"", ""},       {"sp", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(CodUFSicalc(QString::fromLatin1(c.uf)), QString::fromLatin1(c.codigo)) << c.uf;
}

TEST(Rotinas2019, PastaDe2017)
{
    TServicosTeste servicos;
    TRaizTemporaria raiz;
    // With no folder configured, the path falls back to "/2017" under the installation root.
    EXPECT_EQ(DIR_P2017(), raiz.Caminho() + QStringLiteral("/2017"));
    // The key's default value.
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2017\\DIR_P"),
                                  QString(), QStringLiteral("/dados/antigos"));
    // The configured value wins, and it counts at once, so the first answer must not be cached.
    EXPECT_EQ(DIR_P2017(), QStringLiteral("/dados/antigos"));
}
