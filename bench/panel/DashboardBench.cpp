// The dashboard's figures of an exercise with 10,000 taxpayers: every query its cards, ranking
// and charts read, as one build of the tab runs them (goal 150 ms).

#include "../support/AmbienteBench.h"

#include <panel/TdmDashboard.h>

#include <data/TExercicio.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times eight dashboard queries, run one after another, over a database filled once per process.
// Ambiente builds the installation and inserts taxpayers, summaries and fees in one transaction,
// keeping them in a static object that later calls reuse. The columns follow remainders of the row
// number i, so the mix of states is the same in each run. The benchmark gets its data before its
// loop starts, which leaves the building out of the measured time.
constexpr int CONTRIBUINTES = 10000;

// Members are destroyed in reverse order, so Dm goes before the temporary folder it was prepared
// in is deleted.
struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
};

TAmbiente& Ambiente()
{
    static TAmbiente a;
    // A filled Dm marks the data as built; a second pass would insert the rows again.
    if (a.Dm)
        return a;
    a.Dm = PrepararInstalacao(a.Raiz.path());
    QSqlDatabase db = a.Dm->Abrir(EConexao::fdcFiscorCfg).Valor();
    QSqlQuery q(db);
    // One transaction for all the inserts; otherwise each would be committed on its own and the
    // preparation would take far longer.
    q.exec(QStringLiteral("BEGIN"));
    QSqlQuery c(db);
    c.prepare(QStringLiteral(
        "INSERT INTO Contribuinte (Cpf, Nome, AnoDeclaracao, NomeArquivoXML, StatusDeclaracao,"
        " Fechado, StatusReceita, SaldoNegativo, PendenciaQtd) VALUES (?, ?, '2025', ?, ?, ?, ?,"
        " ?, ?)"));
    QSqlQuery r(db);
    r.prepare(QStringLiteral(
        "INSERT INTO ResumoDeclaracao (Ano, CPF, ImpostoRestituir, SaldoImpostoPagar,"
        " BensDireitosAtual, tipoTributacao, CPFAusente) VALUES ('2025', ?, ?, ?, ?, ?, ?)"));
    QSqlQuery h(db);
    h.prepare(QStringLiteral("INSERT INTO Honorario (ContribuinteId, Valor, AnoBase,"
                             " DataPagamento) VALUES (?, ?, '2024', ?)"));
    const QStringList status{QStringLiteral("Não Inicializada"), QStringLiteral("Em Andamento"),
                             QStringLiteral("Finalizada")};
    const QStringList receita{QStringLiteral("Não transmitida"), QStringLiteral("Transmitida"),
                              QStringLiteral("Em processo"), QStringLiteral("Processada")};
    for (int i = 0; i < CONTRIBUINTES; ++i) {
        const QString cpf = ComDigitos(QString::number(100000000 + i));
        // Values are bound by position, so these calls must keep the order of the column list in
        // the prepared statement.
        c.addBindValue(cpf);
        c.addBindValue(QStringLiteral("CONTRIBUINTE %1").arg(i));
        // One taxpayer in ten has no file: a null QString is stored as NULL.
        c.addBindValue(i % 10 == 0 ? QString() : cpf + QStringLiteral(".xml"));
        c.addBindValue(status.at(i % 3));
        // Closed exactly when the status above is the third one, "Finalizada".
        c.addBindValue(i % 3 == 2 ? 1 : 0);
        c.addBindValue(receita.at(i % 4));
        c.addBindValue(i % 7 == 0 ? 1 : 0);
        c.addBindValue(i % 5);
        c.exec();
        r.addBindValue(cpf);
        r.addBindValue(double(i % 2000) + 0.25);
        // A third of the rows hold the amount as text with a decimal comma and the others a
        // number, so the queries meet both forms.
        r.addBindValue(i % 3 == 0 ? QVariant(QStringLiteral("12,34")) : QVariant(0));
        // Grows with i, from 0 to 1009998.99, so no two taxpayers tie in the ranking.
        r.addBindValue(double(i) * 101.01);
        r.addBindValue(i % 2);
        r.addBindValue(i % 11 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        r.exec();
        if (i % 2 == 0) {
            // The fee points to its taxpayer by i + 1, which relies on the rows being numbered
            // from 1 in the order of this loop.
            h.addBindValue(i + 1);
            h.addBindValue(150.5);
            // Of the 5,000 fees, those with i divisible by 4 have a payment date and the other
            // 2,500 a NULL one.
            h.addBindValue(i % 4 == 0 ? QVariant(45000) : QVariant(QMetaType(QMetaType::Double)));
            h.exec();
        }
    }
    q.exec(QStringLiteral("COMMIT"));
    return a;
}

void BM_FigurasDoDashboard(benchmark::State& state)
{
    const TExercicio ex(2025, Ambiente().Dm.get());
    const QString exercicio = QStringLiteral("2025");
    // The base year is the year before the exercise and must match the AnoBase of the inserted
    // fees.
    const QString base = QStringLiteral("2024");
    for (auto _ : state) {
        auto resumo = TdmDashboard::qryResumoDeclaracoes(ex, exercicio);
        auto status = TdmDashboard::qryStatusDeclaracao(ex, exercicio);
        auto ranking = TdmDashboard::qryRankPatimonial(ex, exercicio, 5);
        auto tiposE = TdmDashboard::qryTipoTributacaoExercicio(ex, exercicio);
        auto tiposB = TdmDashboard::qryTipoTributacaoBase(ex, base);
        auto abertas = TdmDashboard::qryHonAbertas(ex, base);
        auto pagas = TdmDashboard::qryHonPagas(ex, base);
        auto situacao = TdmDashboard::qrySituacaoRFB(ex, exercicio);
        // All eight results are checked before a value is read from them; one failure ends the
        // case with an error instead of a time.
        if (!resumo || !status || !ranking || !tiposE || !tiposB || !abertas || !pagas
            || !situacao) {
            state.SkipWithError("consulta falhou");
            break;
        }
        benchmark::DoNotOptimize(resumo.Valor().TOTDeclaracoes);
        benchmark::DoNotOptimize(ranking.Valor().size());
    }
}

}   // namespace

BENCHMARK(BM_FigurasDoDashboard)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
