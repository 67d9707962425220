// Two workspaces of different exercises and a background refresh working at the same time, each
// on the exercise it was given: its own yearly database, base year and output folders, while
// the process-wide year model stays on a third exercise.

#include "AmbienteRelatorios.h"
#include "LeitorPdf.h"

#include <reports/GeraRelatorios.h>

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Gives the 2025 and 2024 exercises a yearly database each, prints both on the main thread while a
// second thread prints 2024 again, then reads the PDFs back. SqlDoAno seeds the yearly databases,
// the environment's Sql seeds the administration database they share, and Imprimir makes the two
// PDFs of one workspace. The seeded rows differ only in a marker name and the base year, so each
// PDF must hold its own marker and lack the other exercise's.
const QString CPF = QStringLiteral("52998224725");

// Runs a statement on the exercise's yearly database.
bool SqlDoAno(const TExercicio& exercicio, const QString& sql, const QVariantList& valores)
{
    // The environment's Sql opens only its own 2025 database for cn; going through the exercise
    // passed in lets the 2024 one be filled too.
    const Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco) {
        ADD_FAILURE() << banco.Erro().toStdString();
        return false;
    }
    QSqlQuery q(banco.Valor());
    if (!q.prepare(sql))
        return false;
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    const bool ok = q.exec();
    EXPECT_TRUE(ok) << q.lastError().text().toStdString();
    return ok;
}

// What one workspace prints of its exercise: the open fees of its base year and its
// unifications, into the taxpayer's folder of the exercise or into `pasta` (a batch run).
struct TImpressos
{
    QString Honorarios;
    QString Unificacoes;
};

// Prints type 11 (fees) and then type 8 (unifications), asking for each path with the very request
// that was printed. Failures are recorded with EXPECT because an ASSERT can't be used in a
// function that returns a value; a path that can't be worked out comes back empty.
TImpressos Imprimir(const TExercicio& exercicio, const QString& pasta = {})
{
    TImpressos r;
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(11, QStringLiteral("honorarios_") + CPF
                                                             + QStringLiteral(".PDF"));
    p.ContasEmAberto = true;
    p.PosicaoColuna = {0, 225, 290, 340, 390, 455, 505, 0, 0, 0};
    p.PastaSalvar = pasta;
    const ResultadoSimples h = GeraRelatorios(exercicio, p);
    EXPECT_TRUE(h.Ok()) << h.Erro().toStdString();
    r.Honorarios = CaminhoRelatorio(exercicio, p).ValorOu(QString());

    TPedidoRelatorio u = TAmbienteRelatorios::Pedido(8, QStringLiteral("unificacoes_") + CPF
                                                            + QStringLiteral(".PDF"));
    u.PosicaoColuna = {0, 15, 65, 110, 300, 470, 0, 0, 0, 0};
    u.PastaSalvar = pasta;
    const ResultadoSimples g = GeraRelatorios(exercicio, u);
    EXPECT_TRUE(g.Ok()) << g.Erro().toStdString();
    r.Unificacoes = CaminhoRelatorio(exercicio, u).ValorOu(QString());
    return r;
}

TEST(ExerciciosLadoALado, CadaTrabalhoUsaSoOExercicioQueRecebeu)
{
    TAmbienteRelatorios amb;
    ASSERT_TRUE(amb.CriarBancos());
    const TExercicio e2025 = amb.Exercicio();
    // Built on the same data module as e2025, so the workspaces differ in their exercise and not
    // in the module they open databases through.
    const TExercicio e2024(2024, &e2025.Dados());
    // CriarBancos makes only the 2025 data folder, so this one must exist before the 2024 database
    // is created in it.
    ASSERT_TRUE(QDir().mkpath(amb.Em(QStringLiteral("2024/Dados"))));
    ASSERT_TRUE(e2025.Dados().CriarBancoAnual(e2024.CaminhoBanco()).Ok());
    ASSERT_TRUE(AtualizaEstrutura(e2024.Dados(), e2024.CaminhoBanco()).Ok());
    ASSERT_TRUE(AtualizaEstrutura2(e2024.Dados(), e2024.CaminhoBanco()).Ok());
    // With one shared path, both couples would land in the same database and the marker checks
    // would prove nothing.
    ASSERT_NE(e2024.CaminhoBanco(), e2025.CaminhoBanco());

    const QString unificacao = QStringLiteral(
        "INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, "
        "CpfB, NomeB, Data, Hora, unificada, Tipo, QtdeDependente) VALUES (1, 1, ?, ?, 2, "
        "'11144477735', 'Esposa', date('2025-03-10'), time('14:30:00'), 1, 'U', 0)");
    ASSERT_TRUE(SqlDoAno(e2025, unificacao, {CPF, QStringLiteral("Casal2025")}));
    ASSERT_TRUE(SqlDoAno(e2024, unificacao, {CPF, QStringLiteral("Casal2024")}));
    ASSERT_TRUE(amb.Sql(EConexao::fdcFiscorCfg,
                        QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, "
                                       "Fechado) VALUES (1, ?, 'José', 0)"),
                        {CPF}));
    // The base year is the one before the exercise: 2025 must print Base2024 and 2024 must print
    // Base2023. Both fees sit in the same administration table, so only AnoBase can tell them
    // apart.
    for (const auto& [nome, anoBase] : {std::pair{"Base2024", "2024"}, {"Base2023", "2023"}})
        ASSERT_TRUE(amb.Sql(EConexao::fdcFiscorCfg,
                            QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, "
                                           "ContribuinteId, Nome, Valor, DataPagamento, AnoBase, "
                                           "DataVencimento) VALUES (date('2025-01-15'), "
                                           "time('10:00:00'), 0, 1, ?, '10', NULL, ?, "
                                           "date('2025-02-15'))"),
                            {QString::fromLatin1(nome), QString::fromLatin1(anoBase)}));

    // The background refresh takes its own copy of the 2024 exercise when it starts and runs
    // while both workspaces print.
    const QString pastaFundo = amb.Em(QStringLiteral("fundo"));
    ASSERT_TRUE(QDir().mkpath(pastaFundo));
    TImpressos fundo;
    // The exercise and the folder are captured by value, the result by reference, so fundo must
    // not be read before join. No ASSERT may stand between here and join: its early return would
    // destroy a running thread object, which ends the process.
    std::thread tarefa(
        [copia = e2024, pastaFundo, &fundo] { fundo = Imprimir(copia, pastaFundo); });
    const TImpressos de2025 = Imprimir(e2025);
    const TImpressos de2024 = Imprimir(e2024);
    tarefa.join();

    // Nothing came from the process-wide year (the environment's ANO_DO_PROCESSO).
    ASSERT_EQ(ATUAL_EXERCICIO(), QString::number(TAmbienteRelatorios::ANO_DO_PROCESSO));
    const QString pastaCpf = DiretorioRelatoriosCartas() + QLatin1Char('/') + CPF;
    EXPECT_EQ(QFileInfo(de2025.Honorarios).absolutePath(),
              pastaCpf + QStringLiteral("/2025/PDFs"));
    EXPECT_EQ(QFileInfo(de2024.Honorarios).absolutePath(),
              pastaCpf + QStringLiteral("/2024/PDFs"));
    // A batch folder is used as given, with no CPF or year folder below it.
    EXPECT_EQ(QFileInfo(fundo.Honorarios).absolutePath(), pastaFundo);

    struct TCaso
    {
        const char* nome;
        TImpressos impressos;
        const char* base;
        const char* outraBase;
        const char* casal;
        const char* outroCasal;
    };
    // Presence alone would also pass for a report that printed both years, so each case checks
    // that the other marker is absent too. The background run expects the same content as the 2024
    // workspace.
    for (const TCaso& c :
         {TCaso{"2025", de2025, "Base2024", "Base2023", "Casal2025", "Casal2024"},
          TCaso{"2024", de2024, "Base2023", "Base2024", "Casal2024", "Casal2025"},
          TCaso{"fundo", fundo, "Base2023", "Base2024", "Casal2024", "Casal2025"}}) {
        SCOPED_TRACE(c.nome);
        const QString honorarios = TLeitorPdf(c.impressos.Honorarios).TextoTodo();
        EXPECT_TRUE(honorarios.contains(QLatin1String(c.base))) << honorarios.toStdString();
        EXPECT_FALSE(honorarios.contains(QLatin1String(c.outraBase)));
        const QString unificacoes = TLeitorPdf(c.impressos.Unificacoes).TextoTodo();
        EXPECT_TRUE(unificacoes.contains(QLatin1String(c.casal))) << unificacoes.toStdString();
        EXPECT_FALSE(unificacoes.contains(QLatin1String(c.outroCasal)));
    }
}

}   // namespace
