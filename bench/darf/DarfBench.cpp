// The values of the DARF centre's list for 1,000 taxpayers (copies of the typical declaration,
// each under its own registered CPF): read into the grid and totalled, beside the bare parse of
// the same files.

#include "../support/AmbienteBench.h"

#include <common/IProgresso.h>
#include <darf/TCentralDarf.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int QUANTIDADE = 1000;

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

// The grid as the registry loader leaves it: one row per CPF.
void PreencherGrade(TModeloGradeContribuintes& grade, const QStringList& cpfs)
{
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    for (const QString& cpf : cpfs) {
        TLinhaListView l;
        l.SubItens = QStringList{cpf,       QStringLiteral("Contribuinte"),
                                 QString(), QStringLiteral("Sem grupo definido"),
                                 QString(), QString(),
                                 QString(), QString()};
        linhas.emplace_back(l, true);
    }
    grade.Preencher(std::move(linhas), 29);
}

void BM_ValoresETotais(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        TModeloGradeContribuintes grade;
        PreencherGrade(grade, a.Cpfs);
        TProgressoSilencioso progresso;
        state.ResumeTiming();
        const TTotaisDarf totais = TCentralDarf::CarregaValorImpostosGrid(grade, progresso);
        benchmark::DoNotOptimize(totais.FPagar);
    }
}

// The limit: the same files parsed whole, nothing read from them.
void BM_CargaCompleta(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& arquivo : std::as_const(a.Arquivos)) {
            TDeclaracao d;
            benchmark::DoNotOptimize(d.CarregarXml(arquivo));
        }
    }
}

}   // namespace

BENCHMARK(BM_ValoresETotais)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaCompleta)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
