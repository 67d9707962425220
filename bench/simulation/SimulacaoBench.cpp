// A simulation seeded from the realistic declaration of a registered taxpayer: one
// recomputation, the editor's recompute cycle, the registers it reads (income sources and
// properties), and the document written and read back.

#include "../support/AmbienteBench.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/fontes/TFontesPagadoras.h>
#include <simulation/imoveis/TListaImoveis.h>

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

#include <cstdio>
#include <memory>

using namespace simulacao;

namespace {

// Times a simulation on one environment that the benchmarks share. Each benchmark asks Ambiente
// for it before its loop; the first call builds the install, the tax program folder, the
// registered taxpayer and the simulation, and later calls return the same objects. The simulation
// is therefore recomputed in place from one benchmark to the next. Members are destroyed from last
// to first, so the simulation goes before the exercise, the exercise before the Tdm it was given,
// and the temporary folder last.
struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    std::unique_ptr<TExercicio> Exercicio;
    std::unique_ptr<TSimulacaoAnaliseCaixa> Simulacao;
};

// The library may call a benchmark function several times while it settles the iteration count;
// the static keeps the costly build to one.
TAmbiente& Ambiente()
{
    static TAmbiente a;
    // Dm marks the environment as built. It is set early, but a simulation that cannot be made
    // aborts the process, so no later caller finds Simulacao null.
    if (a.Dm)
        return a;
    const QString raiz = a.Raiz.path();
    a.Dm = PrepararInstalacao(raiz);
    a.Exercicio = std::make_unique<TExercicio>(2025, a.Dm.get());
    AtualizaEstrutura(*a.Dm);
    AtualizaEstrutura2(*a.Dm);
    const QString programa = PrepararProgramaIrpf(raiz);

    const QString modelo = QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/realista.xml");
    // Loaded only to learn the CPF, which names both the folder and the file of the copy below.
    TDeclaracao d;
    d.CarregarXml(modelo);
    const QString cpf = d.CpfSemPontuacao();
    const QString pasta = programa + QStringLiteral("/aplicacao/dados/") + cpf;
    QDir().mkpath(pasta);
    // QFile::copy does not overwrite; the target is free because the root is a new temporary
    // folder.
    QFile::copy(modelo, pasta + QLatin1Char('/') + cpf + QStringLiteral("-0000000000.xml"));
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    QSqlQuery ins(db.Valor());
    ins.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, 'Contribuinte')"));
    ins.bindValue(0, cpf);
    ins.exec();
    // Comes after the declaration file and the Contribuinte row are in place, since the simulation
    // is made for that CPF.
    auto s = TSimulacaoAnaliseCaixa::Nova(*a.Exercicio, cpf, QStringLiteral("Bench"), false);
    if (!s) {
        std::fprintf(stderr, "%s\n", s.Erro().toUtf8().constData());
        std::abort();
    }
    a.Simulacao = std::move(s.Valor());
    return a;
}

void BM_Simular(benchmark::State& state)
{
    TSimulacaoAnaliseCaixa& s = *Ambiente().Simulacao;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.Simular().Ok());
}

// The two registers every recomputation reads.
void BM_LeiturasDosCadastros(benchmark::State& state)
{
    // The inputs come from the shared simulation, so the loop times only the two reads.
    TSimulacaoAnaliseCaixa& s = *Ambiente().Simulacao;
    const QString& cpf = s.FParametrosSimulacao.FCPF;
    for (auto _ : state) {
        // The result is a temporary, so each pass also pays for destroying what was read.
        benchmark::DoNotOptimize(
            TFontesPagadoras::Criar(s.Exercicio(), cpf, s.Declaracao(), s.FListaDependentes).Ok());
        benchmark::DoNotOptimize(TListaImoveis::Criar(s.Exercicio(), cpf, s.FListaBens).Ok());
    }
}

// The editor's recompute cycle: one computation and the text of every value box and result
// label shown again (target: under 50 ms).
void BM_CicloEditor(benchmark::State& state)
{
    TSimulacaoAnaliseCaixa& s = *Ambiente().Simulacao;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.Simular().Ok());
        // Runs after Simular so that the texts show the new values; the time beyond BM_Simular is
        // the cost of making them.
        benchmark::DoNotOptimize(TextosCaixas(s));
    }
}

// Writes the shared simulation to UTF-8 and reads it into a new object of the same exercise and
// CPF, leaving the shared one as it was. Constructing and destroying that object is part of the
// measured time.
void BM_EscreverELerDocumento(benchmark::State& state)
{
    TSimulacaoAnaliseCaixa& s = *Ambiente().Simulacao;
    for (auto _ : state) {
        const QByteArray xml = s.RetornarXml().toUtf8();
        TSimulacaoAnaliseCaixa lida(s.Exercicio(), s.FParametrosSimulacao.FCPF);
        benchmark::DoNotOptimize(lida.LerXml(xml).Ok());
    }
}

}   // namespace

BENCHMARK(BM_Simular)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CicloEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeiturasDosCadastros)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscreverELerDocumento)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must exist before the first benchmark opens a database, because Qt loads its SQL drivers as
    // plugins through the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
