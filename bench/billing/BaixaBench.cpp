// The payment-control tab over 2,000 fee records of the base year (one per taxpayer, in 20
// groups): the list loaded as its tab shows it, grouped by the taxpayers' group, and a search
// that finds the last taxpayer inside his group. Runs offscreen.

#include "../support/AmbienteBench.h"

#include <billing/telas/TfrmFaturamentoBaixa.h>
#include <registry/telas/TAgrupamentoTela.h>

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int QUANTIDADE = 2000;

// Members are destroyed in reverse order: the screen first, then the database manager it was
// given, and last the temporary folder holding the files.
struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    std::unique_ptr<TfrmFaturamentoBaixa> Tela;
};

TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    a.Dm = PrepararInstalacao(a.Raiz.path());
    QSqlDatabase db = a.Dm->Abrir(EConexao::fdcFiscorCfg).Valor();
    // One transaction covers the 4,020 inserts (20 groups, then two rows for each taxpayer);
    // without it SQLite would commit every insert separately and setup would be far slower.
    QSqlQuery(db).exec(QStringLiteral("BEGIN"));
    QSqlQuery q(db);
    for (int g = 1; g <= 20; ++g) {
        q.prepare(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (?, ?)"));
        q.addBindValue(g);
        q.addBindValue(QStringLiteral("Grupo %1").arg(g, 2, 10, QLatin1Char('0')));
        q.exec();
    }
    for (int i = 0; i < QUANTIDADE; ++i) {
        // The nine-digit base grows by 7 per taxpayer, so no two are equal: the last one, i =
        // 1999, gets 300013993.
        const QString cpf =
            ComDigitos(QStringLiteral("%1").arg(300000000 + i * 7, 9, 10, QLatin1Char('0')));
        q.prepare(QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, GrupoId, "
                                 "Fechado) VALUES (?, ?, ?, ?, ?)"));
        // The id is set explicitly so that the fee record below can use the same i + 1 without
        // reading back a generated key.
        q.addBindValue(i + 1);
        q.addBindValue(cpf);
        q.addBindValue(QStringLiteral("Contribuinte %1").arg(i, 4, 10, QLatin1Char('0')));
        // Taxpayers are dealt round the groups, 100 to each. The last, 1999, falls in 1999 % 20 +
        // 1 = 20, the last group. As 20 is even, Fechado is uniform inside a group: 0 in odd
        // groups, 1 in even ones.
        q.addBindValue(i % 20 + 1);
        q.addBindValue(i % 2);
        q.exec();
        q.prepare(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, "
                                 "Nome, Valor, AnoBase, QtdeHoras, DataVencimento) VALUES (?, "
                                 "'1899-12-30 10:00:00', 0, ?, ?, ?, '2024', 0, "
                                 "'2025-04-30 00:00:00')"));
        // Dates cycle through 90 days, from 1 March to 29 May 2025, so the rows are not inserted
        // in date order.
        q.addBindValue(QDate(2025, 3, 1).addDays(i % 90).toString(Qt::ISODate)
                       + QStringLiteral(" 00:00:00"));
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("Contribuinte %1").arg(i, 4, 10, QLatin1Char('0')));
        q.addBindValue(150 + i % 300);
        q.exec();
    }
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    // The screen is created only after the commit, so the data is complete whenever it reads it.
    // Exercise 2025 goes with the base year 2024 written in the records.
    a.Tela = std::make_unique<TfrmFaturamentoBaixa>(TExercicio(2025, a.Dm.get()));
    a.Tela->resize(1280, 640);
    a.Tela->show();
    return a;
}

void BM_Carregar(benchmark::State& state)
{
    TfrmFaturamentoBaixa& tela = *Ambiente().Tela;
    for (auto _ : state)
        tela.Atualizar();
    state.counters["linhas"] = tela.Modelo()->rowCount();
}

void BM_Agrupar(benchmark::State& state)
{
    TfrmFaturamentoBaixa& tela = *Ambiente().Tela;
    for (auto _ : state) {
        tela.Grupos()->Agrupar();
        // Ungrouping is kept out of the measured time, yet has to happen so that the next pass
        // groups a flat list again.
        state.PauseTiming();
        tela.Grupos()->Desagrupar();
        state.ResumeTiming();
    }
}

void BM_PesquisarAgrupado(benchmark::State& state)
{
    TfrmFaturamentoBaixa& tela = *Ambiente().Tela;
    tela.Grupos()->Agrupar();
    for (auto _ : state) {
        state.PauseTiming();
        // A line edit emits textChanged only when its text differs, so without this clearing a
        // second pass would set the same text and trigger nothing. Collapsing the groups makes
        // each search start from the same state.
        tela.edtContribuintePesquisa->clear();
        tela.Grupos()->ContrairGrupos();
        state.ResumeTiming();
        tela.edtContribuintePesquisa->setText(QStringLiteral("Contribuinte 1999"));
    }
    // The screen is shared, and the library may call this function several times while settling
    // the iteration count, so it is left ungrouped as it was found.
    tela.Grupos()->Desagrupar();
}

}   // namespace

BENCHMARK(BM_Carregar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Agrupar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisarAgrupado)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A widget must not outlive the QApplication, and the static environment would be destroyed
    // after it, so the screen goes first.
    Ambiente().Tela.reset();
    benchmark::Shutdown();
    return 0;
}
