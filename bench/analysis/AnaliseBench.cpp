// The cash analysis of 2,000 taxpayers (copies of the typical declaration, each under its own
// registered CPF, no spouse): the loads alone, the loads with the engine, and the refresh that
// stores each result, beside its limit measured in the same run: the same 2,000 single-row
// transactions by plain SQL.

#include "../support/AmbienteBench.h"

#include <analysis/TAnaliseCaixa.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>
#include <registry/TContribuinte.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int QUANTIDADE = 2000;

struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    QStringList Cpfs;
    QStringList Arquivos;
};

TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    const QString raiz = a.Raiz.path();
    a.Dm = PrepararInstalacao(raiz);
    const QString programa = PrepararProgramaIrpf(raiz);
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    TCopiasDeclaracao copias = GravarCopiasTipico(
        db.Valor(), programa, QUANTIDADE,
        QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, 'Contribuinte')"));
    a.Cpfs = std::move(copias.Cpfs);
    a.Arquivos = std::move(copias.Arquivos);
    return a;
}

void BM_Carga(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& arquivo : std::as_const(a.Arquivos)) {
            TDeclaracao d;
            benchmark::DoNotOptimize(d.CarregarXml(arquivo));
        }
    }
}

void BM_CargaEMotor(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& arquivo : std::as_const(a.Arquivos)) {
            TDeclaracao d;
            d.CarregarXml(arquivo);
            TAnaliseCaixa caixa;
            caixa.SetDeclaracao(&d);
            caixa.CalcularAnalise(false);
            benchmark::DoNotOptimize(caixa.FSaldoCaixa);
        }
    }
}

void BM_Atualizar(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& cpf : std::as_const(a.Cpfs)) {
            TAnaliseCaixa caixa;
            benchmark::DoNotOptimize(caixa.Atualizar(cpf).Ok());
        }
    }
}

// The reads every engine makes besides the declaration: the office's options and the
// registry record of its CPF.
void BM_LeiturasDoMotor(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& cpf : std::as_const(a.Cpfs)) {
            TParametros p;
            benchmark::DoNotOptimize(p.LerParametrosCaixa().Ok());
            TContribuinte c;
            benchmark::DoNotOptimize(c.PesquisarCpf(cpf).Ok());
        }
    }
}

// The limit: one transaction per taxpayer that looks its row up and writes it. The value
// written changes at every pass: a commit that changes nothing writes nothing (SQLite leaves an
// identical row alone), so it would not be the durable write the refresh makes.
void BM_TransacoesSql(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    int passada = 0;
    for (auto _ : state) {
        ++passada;
        for (const QString& cpf : std::as_const(a.Cpfs)) {
            QSqlQuery(db.Valor()).exec(QStringLiteral("BEGIN IMMEDIATE"));
            QSqlQuery q(db.Valor());
            q.prepare(QStringLiteral("UPDATE Contribuinte SET ValorOutros = ? WHERE Cpf = ?"));
            q.bindValue(0, passada);
            q.bindValue(1, cpf);
            q.exec();
            QSqlQuery(db.Valor()).exec(QStringLiteral("COMMIT"));
        }
    }
}

}   // namespace

BENCHMARK(BM_Carga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaEMotor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeiturasDoMotor)->Unit(benchmark::kMillisecond);
// One pass each: the first refresh writes every row (later passes would find their rows
// unchanged), and the limit writes as many.
BENCHMARK(BM_Atualizar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransacoesSql)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
