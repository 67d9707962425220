// The annual fee of 2,000 taxpayers (copies of the typical declaration, each under its own
// registered CPF attached to one price table): the declaration loads alone, and the refreshes
// that load the declaration, compute and store the year's cash analysis and write the fee
// record, the first time (records made) and again (records rewritten); the same refresh of the
// whole office as a batch (one transaction per 250 taxpayers), beside its limit measured in the
// same run: the rows it writes (the registry record, the analysis and the fee record of each
// taxpayer) written by plain SQL in as many transactions.

#include "TabelaPrecoInicial.h"
#include "../support/AmbienteBench.h"
#include "DecisoesNao.h"

#include <billing/calculo/TFaturamentoAnual.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int QUANTIDADE = 2000;

// Every question answered "no": nothing is asked of a refresh with a table and no payment.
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
    GravarTabelaPrecoInicial(db.Valor());
    TCopiasDeclaracao copias =
        GravarCopiasTipico(db.Valor(), programa, QUANTIDADE,
                           QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, IdTABELAPRECO) "
                                          "VALUES (?, 'Contribuinte', 1)"));
    a.Cpfs = std::move(copias.Cpfs);
    a.Arquivos = std::move(copias.Arquivos);
    return a;
}

void BM_Cargas(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& arquivo : std::as_const(a.Arquivos)) {
            TDeclaracao d;
            benchmark::DoNotOptimize(d.CarregarXml(arquivo));
        }
    }
}

void Faturar(TAmbiente& a)
{
    TDecisoesNao decisoes;
    for (const QString& cpf : std::as_const(a.Cpfs)) {
        TFaturamentoAnual f(TExercicio(2025, a.Dm.get()), cpf, QStringLiteral("2025"), decisoes);
        benchmark::DoNotOptimize(f.Recarregar().Ok());
    }
}

void BM_Faturamentos(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state)
        Faturar(a);
}

void BM_FaturamentosDeNovo(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state)
        Faturar(a);
}

void BM_FaturamentosLote(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    TDecisoesNao decisoes;
    for (auto _ : state) {
        const auto r = TFaturamentoAnual::RecarregarLote(TExercicio(2025, a.Dm.get()), a.Cpfs,
                                                         QStringLiteral("2025"), decisoes);
        if (!r || r.Valor().Atualizados != a.Cpfs.size())
            state.SkipWithError("lote não gravado");
    }
}

void BM_TransacoesSqlLote(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    int passada = 1000;
    for (auto _ : state) {
        ++passada;
        QSqlQuery c(db.Valor());
        c.prepare(QStringLiteral("UPDATE Contribuinte SET ValorOutros = ? WHERE Cpf = ?"));
        QSqlQuery an(db.Valor());
        an.prepare(QStringLiteral("UPDATE AnaliseCaixa SET ResultValorOutros = ? WHERE "
                                  "ContribuinteId = (SELECT ContribuinteId FROM Contribuinte "
                                  "WHERE Cpf = ?)"));
        QSqlQuery h(db.Valor());
        h.prepare(QStringLiteral("UPDATE Honorario SET QtdeHoras = ? WHERE ContribuinteId = "
                                 "(SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?)"));
        for (qsizetype i = 0; i < a.Cpfs.size(); ++i) {
            if (i % 250 == 0)
                QSqlQuery(db.Valor()).exec(QStringLiteral("BEGIN IMMEDIATE"));
            for (QSqlQuery* q : {&c, &an, &h}) {
                q->bindValue(0, passada);
                q->bindValue(1, a.Cpfs.at(i));
                q->exec();
            }
            if (i % 250 == 249 || i + 1 == a.Cpfs.size())
                QSqlQuery(db.Valor()).exec(QStringLiteral("COMMIT"));
        }
    }
}

}   // namespace

BENCHMARK(BM_Cargas)->Unit(benchmark::kMillisecond);
// One pass each: the first makes the records, the second rewrites them.
BENCHMARK(BM_Faturamentos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FaturamentosDeNovo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FaturamentosLote)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransacoesSqlLote)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
