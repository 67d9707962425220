// The fee evolution of one taxpayer: five databases read (the administration one and the yearly
// ones of the four earlier exercises), one fee record in each, the declaration of the current
// base year counted again.

#include "TabelaPrecoInicial.h"
#include "../support/AmbienteBench.h"

#include <billing/calculo/TEvolucaoFaturamento.h>
#include <billing/precos/TPrecos.h>
#include <data/Tdm.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Gives fixed answers, zero simulations and no unification for whichever taxpayer is asked about,
// so the measured evolution needs no data for either.
class TSemSimulacao final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return false; }
};

// A yearly database of an earlier exercise with the taxpayer, a price row of table 1 and one
// fee record of `anoBase`.
void BancoAnual(const QString& arquivo, const QString& cpf, int anoBase)
{
    // Qt connections are global by name, and adding a name already in use replaces the older
    // connection; a fresh UUID avoids touching any other.
    const QString nome = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        db.open();
        QSqlQuery q(db);
        QString colunas;
        // The price columns come from TPrecos itself, so the table follows its list. The insert
        // below fills three of them and the rest stay NULL.
        for (const QString& c : TPrecos::Colunas())
            colunas += QStringLiteral(", ") + c + QStringLiteral(" REAL");
        q.exec(QStringLiteral("CREATE TABLE Contribuinte (ContribuinteId INTEGER PRIMARY KEY, "
                              "Cpf TEXT, Nome TEXT, IdTABELAPRECO INTEGER)"));
        q.exec(QStringLiteral("CREATE TABLE Preco (PrecoId INTEGER PRIMARY KEY, "
                              "PrecoGrupoContribId INTEGER, ANOBASE INTEGER")
               + colunas + QLatin1Char(')'));
        q.exec(QStringLiteral("CREATE TABLE Honorario (HonorarioId INTEGER PRIMARY KEY, "
                              "ContribuinteId INTEGER, Valor REAL, QtdeHoras INTEGER, "
                              "ValorFatorSVM REAL, ValorFixo REAL, PorcentagemDesconto REAL, "
                              "ValorDesconto REAL, AnoBase TEXT)"));
        // The values are positional and must follow the column order of the CREATE above. The
        // final 1 is the price table, matched by PrecoGrupoContribId in the price row; the first 1
        // is the id the fee record refers to.
        q.exec(QStringLiteral("INSERT INTO Contribuinte VALUES (1, '%1', 'Contribuinte', 1)")
                   .arg(cpf));
        q.exec(QStringLiteral("INSERT INTO Preco (PrecoGrupoContribId, ANOBASE, "
                              "ValorFontePagadoraTitular, ValorMinimo, ValorHora) VALUES "
                              "(1, %1, 10, 150, 50)")
                   .arg(anoBase));
        // These 2 hours at the ValorHora of 50 above make the 100,00 that the benchmark checks
        // for.
        q.exec(QStringLiteral("INSERT INTO Honorario (ContribuinteId, Valor, QtdeHoras, AnoBase) "
                              "VALUES (1, 250, 2, '%1')")
                   .arg(anoBase));
    }
    // Must stay outside the block: the connection may be removed only once the database handle and
    // the query using it are gone, or Qt warns that it is still in use.
    QSqlDatabase::removeDatabase(nome);
}

struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    QString Cpf;
    QString Anuais;
};

// Built once, on the first call. The price table is written before the taxpayer attached to it,
// and the taxpayer before the fee record, which looks up the taxpayer's row.
TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    const QString raiz = a.Raiz.path();
    a.Dm = PrepararInstalacao(raiz);
    const QString programa = PrepararProgramaIrpf(raiz);
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    GravarTabelaPrecoInicial(db.Valor());
    const TCopiasDeclaracao copias =
        GravarCopiasTipico(db.Valor(), programa, 1,
                           QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, IdTABELAPRECO) "
                                          "VALUES (?, 'Contribuinte', 1)"));
    a.Cpf = copias.Cpfs.value(0);
    // The id and name are selected from the registry row, so the generated id need not be known
    // here; if no row had this CPF, the statement would insert nothing.
    QSqlQuery(db.Valor())
        .exec(QStringLiteral("INSERT INTO Honorario (ContribuinteId, Nome, Valor, AnoBase, "
                             "QtdeHoras) SELECT ContribuinteId, Nome, 339, '2024', 2 FROM "
                             "Contribuinte WHERE Cpf = '%1'")
                  .arg(a.Cpf));
    a.Anuais = QDir(raiz).filePath(QStringLiteral("anuais"));
    QDir().mkpath(a.Anuais);
    // Files are named by exercise while their rows carry the base year, one less: Fiscor2024.adb
    // holds 2023, and the last, Fiscor2021.adb, holds 2020.
    for (int exercicio = 2024; exercicio >= 2021; --exercicio)
        BancoAnual(QDir(a.Anuais).filePath(QStringLiteral("Fiscor%1.adb").arg(exercicio)), a.Cpf,
                   exercicio - 1);
    return a;
}

void BM_EvolucaoFaturamento(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        // A new object on each pass keeps results held by an earlier one from shortening the work.
        TEvolucaoFaturamento e(TExercicio(2025, a.Dm.get()), a.Cpf,
                               std::make_shared<TSemSimulacao>());
        const QString pasta = a.Anuais;
        // Set before Montar so that the yearly files are looked for where Ambiente wrote them:
        // "2021" leads to Fiscor2021.adb in that folder. The names must agree with that loop. The
        // folder is captured by value, so the function owns its copy.
        e.CaminhoBancoAnual = [pasta](const QString& ex) {
            return QDir(pasta).filePath(QStringLiteral("Fiscor") + ex + QStringLiteral(".adb"));
        };
        benchmark::DoNotOptimize(e.Montar(false).Ok());
        // Guards the measurement: a run that failed to read the oldest database would finish
        // sooner and look like an improvement, so it is reported as an error.
        if (e.Texto(TEvolucaoFaturamento::Hora, 1) != QStringLiteral("100,00"))
            state.SkipWithError("ano mais antigo não lido");
    }
}

}   // namespace

// Target: under 200 ms in Release.
BENCHMARK(BM_EvolucaoFaturamento)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt needs an application object before it loads a SQL driver, so this precedes the benchmarks
    // that open the databases. Nothing here shows a window, so the core class is enough.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
