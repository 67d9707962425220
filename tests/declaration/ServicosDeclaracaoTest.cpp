// Common routines the declaration model relies on: line-break conversions, the per-thread
// variable-income loss and the municipality lookup slot.

#include <common/ServicosDeclaracao.h>
#include <common/TextoXml.h>
#include <declaration/TMOBase.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <thread>

// Calls shared routines directly: the "#$A" marker turned into CR LF and back, the loss amount
// held by a load context and by a thread, and a municipality lookup that succeeds with an empty
// name.
TEST(TextoXml, TrocaDeQuebrasDeLinha)
{
    EXPECT_EQ(TrataTextoXML(QStringLiteral("A#$AB#$A")), QStringLiteral("A\r\nB\r\n"));
    EXPECT_EQ(TrataTextoXML(QStringLiteral("#$#A")), QStringLiteral("#$#A"));
    EXPECT_EQ(TrataXMLTexto(QStringLiteral("A\r\nB\nC\rD")), QStringLiteral("A#$AB\nC\rD"));
    EXPECT_EQ(TrataXMLTexto(TrataTextoXML(QStringLiteral("X#$AY"))), QStringLiteral("X#$AY"));
}

TEST(ServicosDeclaracao, PerdaRendaVariavelPorThread)
{
    TContextoCarga contexto(nullptr);
    contexto.RegistrarPerdaRendaVariavel(QStringLiteral("0,00"));
    // Zero does not count as a loss. Of two losses the later one stays: -10,00, not the sum
    // -1.244,56.
    EXPECT_FALSE(contexto.TemPerdaRendaVariavel());
    contexto.RegistrarPerdaRendaVariavel(QStringLiteral("-1.234,56"));
    contexto.RegistrarPerdaRendaVariavel(QStringLiteral("-10,00"));
    EXPECT_TRUE(contexto.TemPerdaRendaVariavel());
    EXPECT_EQ(contexto.PerdaRendaVariavel(), Valor::DeCentavos(-1000));

    DefinirValorNegRendaVariavel(Valor::DeCentavos(-500));
    Valor outra = Valor::DeCentavos(1);
    // The new thread must read zero, not -500, and its -700 must not come back here. Starting from
    // 1 proves that "outra" was written.
    std::thread t([&outra] {
        outra = ValorNegRendaVariavel();
        DefinirValorNegRendaVariavel(Valor::DeCentavos(-700));
    });
    t.join();
    EXPECT_EQ(outra, Valor());
    EXPECT_EQ(ValorNegRendaVariavel(), Valor::DeCentavos(-500));
    // Put back to zero, since later tests may run on this thread.
    DefinirValorNegRendaVariavel(Valor());
}

TEST(ServicosDeclaracao, MunicipioVazioSemLeitor)
{
    EXPECT_EQ(LerMunicipio(QStringLiteral("9701")).Valor(), QString());
}
