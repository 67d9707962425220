// The exercise year as a value: its years and folders agree with the year model's for the
// model's own year, and its database is the data module's yearly connection when that points at
// the same file, a connection of its own otherwise (closed with the thread's others).

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>

#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(TExercicio, AnosEPastasComoOsDoModeloParaOAnoDoModelo)
{
    TRaizTemporaria raiz;
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    const TExercicio e(2025);
    const TExercicio m = TExercicio::DoModelo();
    for (const TExercicio& x : {e, m}) {
        EXPECT_EQ(x.Exercicio(), ATUAL_EXERCICIO());
        EXPECT_EQ(x.ProximoExercicio(), PROXIMO_EXERCICIO());
        EXPECT_EQ(x.AnoBase(), ATUAL_ANOBASE());
        EXPECT_EQ(x.AnoBaseAnterior(1), ANOBASE_ANTERIOR());
        EXPECT_EQ(x.ExercicioAnterior(5), AnoExerF());
        EXPECT_EQ(x.AnoBaseAnterior(6), AnoBaseG());
        EXPECT_EQ(x.Pasta(), DIR_P());
        EXPECT_EQ(x.PastaAnterior(1), DIR_P_AnoExerB());
        EXPECT_EQ(x.PastaAnterior(5), DIR_P_AnoExerF());
        EXPECT_EQ(x.PastaSincronizador(), DIR_SYNC());
    }

    // Another exercise while the model stays where it is.
    const TExercicio outro(2021);
    EXPECT_EQ(outro.AnoBase(), QStringLiteral("2020"));
    EXPECT_EQ(outro.Pasta(), DIR_Exercicio(QStringLiteral("2021")));
    EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2025"));

    // The tax program through the locator, asked with the exercise's own preparation mode (the
    // model in the other mode on purpose); sharing by the exercise's folder.
    EXPECT_TRUE(outro.PastaIrpf().isEmpty());
    const TExercicio comIrpf =
        outro
            .ComLocalizadorIrpf([](const TAnoTrabalho& t, bool anterior, std::stop_token) {
                return QStringLiteral("/rfb/%1%2%3")
                    .arg(t.Exercicio, anterior ? QStringLiteral("-1") : QString(),
                         t.Preparacao ? QStringLiteral("p") : QString());
            })
            .ComCompartilhamento(QStringLiteral(" /rede/decl "));
    DefinirModoExibir(true);
    EXPECT_EQ(comIrpf.PastaIrpf(), QStringLiteral("/rfb/2021"));
    EXPECT_EQ(comIrpf.PastaIrpfAnterior(), QStringLiteral("/rfb/2021-1"));
    DefinirModoExibir(false);
    EXPECT_EQ(comIrpf.ComPreparacao(true).PastaIrpf(), QStringLiteral("/rfb/2021p"));
    EXPECT_EQ(comIrpf.ComPreparacao(true).PastaIrpfAnterior(), QStringLiteral("/rfb/2021-1p"));
    EXPECT_EQ(comIrpf.PastaCompartilhada(), QStringLiteral("/rede/decl/2021"));
    EXPECT_TRUE(outro.PastaCompartilhada().isEmpty());
    EXPECT_TRUE(comIrpf.ComPreparacao(true).Preparacao());
    EXPECT_FALSE(comIrpf.Preparacao());
}

TEST(TExercicio, BancoDoAnoELigacaoPropriaDeOutroAno)
{
    TRaizTemporaria raiz;
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    Tdm dados(EsperasSemPausa());
    const TExercicio e2025(2025, &dados);
    const TExercicio e2024(2024, &dados);
    for (const TExercicio* e : {&e2025, &e2024}) {
        raiz.CriarPasta(e->Exercicio() + QStringLiteral("/Dados"));
        ASSERT_TRUE(dados.CriarBancoAnual(e->CaminhoBanco()).Ok());
    }
    EXPECT_EQ(e2025.CaminhoBanco(), dados.CaminhoBanco(EConexao::cn));

    const auto cn = dados.Abrir(EConexao::cn);
    const auto b2025 = e2025.AbrirBanco();
    const auto b2024 = e2024.AbrirBanco();
    ASSERT_TRUE(cn.Ok() && b2025.Ok() && b2024.Ok()) << b2024.Erro().toStdString();
    EXPECT_EQ(b2025.Valor().connectionName(), cn.Valor().connectionName());
    EXPECT_NE(b2024.Valor().connectionName(), cn.Valor().connectionName());
    EXPECT_EQ(Tdm::CaminhoDe(b2024.Valor()), e2024.CaminhoBanco());
    // The same connection on a second call; closed with the thread's others.
    EXPECT_EQ(e2024.AbrirBanco().Valor().connectionName(), b2024.Valor().connectionName());
    dados.FecharTodas();
    EXPECT_FALSE(QSqlDatabase::database(b2024.Valor().connectionName(), false).isOpen());

    // A missing file is an error, nothing created.
    const TExercicio semBanco(2019, &dados);
    const auto falta = semBanco.AbrirBanco();
    ASSERT_FALSE(falta.Ok());
    EXPECT_TRUE(falta.Erro().contains(QStringLiteral("não foi encontrado")));
    EXPECT_FALSE(QFileInfo::exists(semBanco.CaminhoBanco()));
}

}   // namespace
