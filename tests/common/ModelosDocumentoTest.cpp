// Placeholders of the letter and e-mail templates.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModelosDocumento.h>

#include <gtest/gtest.h>

namespace {

// Fills template texts through TrocaAnosDocto and compares the whole result. Most tests pass the
// office and the date directly, which keeps the output independent of the clock; the last one
// omits them, so the office comes from the installed TFonteEscritorio. A bad exercise or a failing
// source comes back as a failed Resultado with its message.
class ModelosDocumentoTest : public ::testing::Test
{
protected:
    TRaizTemporaria raiz;
    TServicosTeste servicos;
    const TDadosEscritorio escritorio{QStringLiteral("Escritório Contábil Silva"),
                                      QStringLiteral("Campinas")};
    const QDate hoje{2026, 3, 7};
};

TEST_F(ModelosDocumentoTest, PreencheCadaMarcaEmQualquerCaixa)
{
    // $ANO is also the start of $ANO_BASE and $ANO_EXERCICIO, so the longer marks must be
    // recognised first; otherwise $ANO_BASE would turn into 2026_BASE.
    const QString modelo = QStringLiteral(
        "[ANO_BASE] [ano_exercicio] $ANO_BASE $Ano_Exercicio $EMITENTE $PROXIMO_EXERCICIO "
        "$CINCO_ANOS $DIA $MES $ANO $MUNICIPIO | $ano_base/$emitente/$dia de $mes de $ano");
    const Resultado<QString> r =
        TrocaAnosDocto(modelo, QStringLiteral("2023"), QStringLiteral("2022"), escritorio, hoje);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // From exercise 2023 come 2024 as the next and 2028 as five years on, while day, month and
    // year come from the date given. The day keeps two digits, 07.
    EXPECT_EQ(r.Valor(), QStringLiteral("2022 2023 2022 2023 Escritório Contábil Silva 2024 "
                                        "2028 07 março 2026 Campinas | 2022/Escritório Contábil "
                                        "Silva/07 de março de 2026"));
}

TEST_F(ModelosDocumentoTest, AnoBaseVazioEhOAnteriorAoExercicio)
{
    // An empty base year is derived as the exercise less one, 2025 to 2024.
    const Resultado<QString> r = TrocaAnosDocto(
        QStringLiteral("IRPF $ANO_EXERCICIO, ano-base $ano_base, até $PROXIMO_EXERCICIO"),
        QStringLiteral("2025"), QString(), escritorio, hoje);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), QStringLiteral("IRPF 2025, ano-base 2024, até 2026"));
}

TEST_F(ModelosDocumentoTest, MesesEmPortugues)
{
    const char16_t* meses[] = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                               u"maio",     u"junho",     u"julho",    u"agosto",
                               u"setembro", u"outubro",   u"novembro", u"dezembro"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        // Day 28 exists in every month, so each date is valid.
        const auto r = TrocaAnosDocto(QStringLiteral("$MES"), QStringLiteral("2025"),
                                      QStringLiteral("2024"), escritorio, QDate(2025, m, 28));
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Valor(), QString::fromUtf16(meses[m - 1]));
    }
}

TEST_F(ModelosDocumentoTest, ExercicioNaoNumericoFalha)
{
    // The empty exercise fails too: unlike the base year, it has no default. The message quotes
    // the text received.
    for (const QString& exercicio : {QStringLiteral("20x5"), QString()}) {
        const auto r = TrocaAnosDocto(QStringLiteral("$ANO_EXERCICIO"), exercicio,
                                      QStringLiteral("2024"), escritorio, hoje);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Erro(), QStringLiteral("Ano de exercício inválido: \"%1\".").arg(exercicio));
    }
}

TEST_F(ModelosDocumentoTest, EscritorioVemDaFonteInstalada)
{
    const QString modelo = QStringLiteral("$EMITENTE, $MUNICIPIO");
    auto semFonte = TrocaAnosDocto(modelo, QStringLiteral("2025"), QStringLiteral("2024"));
    ASSERT_TRUE(semFonte.Ok());
    // Having no source is not an error: both marks become empty and the comma stays.
    EXPECT_EQ(semFonte.Valor(), QStringLiteral(", "));

    // The lambda captures this because the office is a member of the fixture.
    servicos.Instalar(std::make_shared<TFonteEscritorio>(
        TFonteEscritorio{[this] { return Resultado<TDadosEscritorio>(escritorio); }}));
    auto comFonte = TrocaAnosDocto(modelo, QStringLiteral("2025"), QStringLiteral("2024"));
    ASSERT_TRUE(comFonte.Ok());
    EXPECT_EQ(comFonte.Valor(), QStringLiteral("Escritório Contábil Silva, Campinas"));

    // Installing again replaces the earlier source.
    servicos.Instalar(std::make_shared<TFonteEscritorio>(TFonteEscritorio{[] {
        return Resultado<TDadosEscritorio>::Falha(QStringLiteral("Banco indisponível."));
    }}));
    auto falha = TrocaAnosDocto(modelo, QStringLiteral("2025"), QStringLiteral("2024"));
    ASSERT_FALSE(falha.Ok());
    // The source's own message must arrive unchanged, with no partly filled text in its place.
    EXPECT_EQ(falha.Erro(), QStringLiteral("Banco indisponível."));
}

}   // namespace
