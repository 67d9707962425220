// The exercise-year model and the data folders derived from it.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/ModeloAno.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Sets the exercise year through AtualizaPlataformaRefs and checks the year texts and folders that
// follow from it. The model is shared by the whole process, so each test starts from 2025 and puts
// it back at the end. Folders come from a per-year setting or, without one, from the year's folder
// below the temporary root. The last tests cover the per-taxpayer output folders, reading from a
// second thread, and the display mode and last error kept by the same module.
class ModeloAnoTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok()); }
    void TearDown() override { AtualizaPlataformaRefs(QStringLiteral("2025")); }

    // Each year has its own key, and the folder is stored under it with an empty value name.
    // ASSERT in a void helper leaves only the helper, not the calling test.
    void GravarDirP(const QString& ano, const QString& valor)
    {
        ASSERT_TRUE(ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\")
                                                      + ano + QStringLiteral("\\DIR_P"),
                                                  QString(), valor));
    }

    TRaizTemporaria raiz;
};

// The full expected state for 2025, shared by the tests that set it and by those that must leave
// it untouched.
void EsperarModelo2025()
{
    // The delivery date follows the computer's clock and not the model: it names the year after
    // the current one, whichever exercise is set.
    const QString anoQueVem = QString::number(QDate::currentDate().year() + 1);
    EXPECT_EQ(PROXIMO_EXERCICIO(), QStringLiteral("2026"));
    EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2025"));
    EXPECT_EQ(ATUAL_ANOBASE(), QStringLiteral("2024"));
    EXPECT_EQ(ANOBASE_ANTERIOR(), QStringLiteral("2023"));
    EXPECT_EQ(ANO_PARA_DIRETORIOS(), QStringLiteral("2025"));
    // Equals the exercise, 2025, and not the base year 2024 that ATUAL_ANOBASE gives.
    EXPECT_EQ(ANOBASE_VARIAVEL(), QStringLiteral("2025"));
    EXPECT_EQ(DataEntregaIrpf(), QStringLiteral("30/04/") + anoQueVem);
    EXPECT_EQ(NomeExecuvel(), QStringLiteral("Fiscorv25.exe"));
}

TEST_F(ModeloAnoTest, AnoInformadoDefineTodosOsTextos)
{
    EsperarModelo2025();
    const QStringList exercicios{AnoExerA(), AnoExerB(), AnoExerC(),
                                 AnoExerD(), AnoExerE(), AnoExerF()};
    EXPECT_EQ(exercicios, (QStringList{"2025", "2024", "2023", "2022", "2021", "2020"}));
    // The base years run one behind the exercises and go one step further, with seven values down
    // to 2018 against six down to 2020.
    const QStringList bases{AnoBaseA(), AnoBaseB(), AnoBaseC(), AnoBaseD(),
                            AnoBaseE(), AnoBaseF(), AnoBaseG()};
    EXPECT_EQ(bases, (QStringList{"2024", "2023", "2022", "2021", "2020", "2019", "2018"}));
}

TEST_F(ModeloAnoTest, AnoVazioSegueAVersaoDoPrograma)
{
    // Moves the model away from 2025 first; otherwise the empty call could do nothing and the test
    // would still pass.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    ASSERT_TRUE(AtualizaPlataformaRefs(QString()).Ok());   // version 25.11.0.0
    EsperarModelo2025();
}

TEST_F(ModeloAnoTest, AnosNaoSaoPreenchidosComZeros)
{
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2011")).Ok());
    // The year is built from "20" and the last two digits less two, with no zero padding: 11 - 2 =
    // 9 gives "209", while 11 - 1 = 10 gives "2010". Exercises whose subtraction falls below ten
    // therefore yield three-character texts.
    EXPECT_EQ(ANOBASE_ANTERIOR(), QStringLiteral("209"));
    EXPECT_EQ(ATUAL_ANOBASE(), QStringLiteral("2010"));
}

TEST_F(ModeloAnoTest, AnoInvalidoFalhaSemMudarNada)
{
    // Covers too few digits, letters at the end, a space inside and no digit at all.
    for (const QString& ano : {QStringLiteral("20"), QStringLiteral("20ab"), QStringLiteral("2 5"),
                               QStringLiteral("x")}) {
        SCOPED_TRACE(ano.toStdString());
        const auto r = AtualizaPlataformaRefs(ano);
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.Erro().isEmpty());
        // A refused year must leave each text at the 2025 set by SetUp, with no half-finished
        // change.
        EsperarModelo2025();
    }
}

TEST_F(ModeloAnoTest, PastaDeDadosVemDaConfiguracaoOuDoPadrao)
{
    // Absent value: the default folder below the install root.
    EXPECT_EQ(DIR_P(), raiz.Caminho() + QStringLiteral("/2025"));
    // Empty value: the default too.
    GravarDirP(QStringLiteral("2025"), QString());
    EXPECT_EQ(DIR_P(), raiz.Caminho() + QStringLiteral("/2025"));
    // A folder that does not exist is still returned as configured.
    GravarDirP(QStringLiteral("2025"), QStringLiteral("/nao/existe/2025"));
    // Existence is not checked here, so callers may receive a folder they cannot open.
    EXPECT_EQ(DIR_P(), QStringLiteral("/nao/existe/2025"));
    // The newest exercise and the selected folder resolve to the same setting as DIR_P while 2025
    // is in force.
    EXPECT_EQ(DIR_P_AnoExerA(), QStringLiteral("/nao/existe/2025"));
    EXPECT_EQ(DIR_PSelecionado(true), QStringLiteral("/nao/existe/2025"));
    // Earlier years read their own keys and fall back to their own default folders.
    EXPECT_EQ(DIR_P_AnoExerC(), raiz.Caminho() + QStringLiteral("/2023"));
    GravarDirP(QStringLiteral("2023"), QStringLiteral("/dados/2023"));
    EXPECT_EQ(DIR_P_AnoExerC(), QStringLiteral("/dados/2023"));
    // Changing 2023 leaves its neighbours on their defaults, which shows that the settings do not
    // leak between years.
    EXPECT_EQ(DIR_P_AnoExerB(), raiz.Caminho() + QStringLiteral("/2024"));
    EXPECT_EQ(DIR_P_AnoExerF(), raiz.Caminho() + QStringLiteral("/2020"));
    EXPECT_EQ(DIR_P2013(), raiz.Caminho() + QStringLiteral("/2013"));
    // The lookup by year text reads the same setting as the lettered function for 2023.
    EXPECT_EQ(DIR_Exercicio(QStringLiteral("2023")), QStringLiteral("/dados/2023"));
}

TEST_F(ModeloAnoTest, PastaDoSincronizadorSoQuandoExiste)
{
    const QString chave = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor");
    EXPECT_EQ(DIR_SYNC(), QString());
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(chave, QStringLiteral("Sincronizador"),
                                              raiz.Em(QStringLiteral("Sync"))));
    // Here, unlike DIR_P, a configured folder that does not exist gives empty text; once the
    // folder is created, the same setting is returned.
    EXPECT_EQ(DIR_SYNC(), QString());
    raiz.CriarPasta(QStringLiteral("Sync"));
    EXPECT_EQ(DIR_SYNC(), raiz.Em(QStringLiteral("Sync")));
}

TEST_F(ModeloAnoTest, PastaDePdfsDoContribuinteCriadaDeUmaVez)
{
    // The taxpayer, year and PDFs levels are all missing at this point, so the call must create
    // the whole chain and not just the last folder.
    const auto pdf = DiretorioGravacaoPDFs(QStringLiteral("11144477735"));
    ASSERT_TRUE(pdf.Ok()) << pdf.Erro().toStdString();
    EXPECT_EQ(pdf.Valor(), raiz.Em(QStringLiteral("RelatoriosCartas/11144477735/2025/PDFs")));
    EXPECT_TRUE(QFileInfo(pdf.Valor()).isDir());
    const auto xls = DiretorioGravacaoXLS(QStringLiteral("11144477735"));
    ASSERT_TRUE(xls.Ok());
    EXPECT_TRUE(QFileInfo(xls.Valor()).isDir());
    EXPECT_TRUE(xls.Valor().endsWith(QStringLiteral("/2025/XLS")));
}

TEST_F(ModeloAnoTest, PastaDeGravacaoRecusaOQueNaoForCpf)
{
    // The CPF becomes a folder name, so only eleven plain digits are accepted. Even
    // 111.444.777-35, the same number as in the test above, is refused because of its punctuation,
    // and the relative paths would lead out of the output folder.
    for (const QString& s :
         {QStringLiteral("../x"), QStringLiteral("1114447773a"), QStringLiteral("111.444.777-35"),
          QStringLiteral(""), QStringLiteral("111444777350"), QStringLiteral("../../etc")}) {
        SCOPED_TRACE(s.toStdString());
        const auto r = DiretorioGravacaoPDFs(s);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("CPF")));
    }
    // The check must come before any folder is created: not even the parent exists after the
    // refusals.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("RelatoriosCartas"))));
}

TEST_F(ModeloAnoTest, LeiturasEmOutraLinhaNuncaVeemUmAnoMisturado)
{
    // Both values are atomic because the two threads use them at once; the reader only counts bad
    // readings and the main thread judges the total after the join.
    std::atomic<bool> parar{false};
    std::atomic<int> ruins{0};
    std::thread leitor([&] {
        while (!parar) {
            // The year may change between these two calls, so exercise and folder are not compared
            // with each other; each one alone must be wholly 2024 or wholly 2025.
            const QString ex = ATUAL_EXERCICIO();
            const QString pasta = DIR_P();
            if (ex != QStringLiteral("2025") && ex != QStringLiteral("2024"))
                ++ruins;
            if (!pasta.endsWith(QStringLiteral("/2025"))
                && !pasta.endsWith(QStringLiteral("/2024")))
                ++ruins;
        }
    });
    // Even steps set 2024 and odd ones 2025, so the last step, 1999, leaves 2025.
    for (int i = 0; i < 2000; ++i)
        AtualizaPlataformaRefs(i % 2 ? QStringLiteral("2025") : QStringLiteral("2024"));
    // Must come before the join, since the reader loops until it sees the flag.
    parar = true;
    leitor.join();
    EXPECT_EQ(ruins.load(), 0);
}

TEST_F(ModeloAnoTest, ModoDeExibicaoEErroDeInicio)
{
    // Relies on the display mode still being off, so a test that turns it on has to turn it off
    // again, as this one does.
    EXPECT_FALSE(ModoDeExecucao());
    DefinirModoExibir(true);
    EXPECT_TRUE(ConsultarVersaoPreparacao());
    DefinirModoExibir(false);
    EXPECT_FALSE(ConsultarVersaoPreparacao());
    DefinirUltimoErro(3, QStringLiteral("Falha"));
    EXPECT_EQ(UltimoErro(), 3);
    EXPECT_EQ(UltimoErroDescricao(), QStringLiteral("Falha"));
    // Clears the shared error so that no later test reads code 3.
    DefinirUltimoErro(0, QString());
}

}   // namespace
