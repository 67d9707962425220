// The list of an office through the declaration cache at 200, 2,000 and 10,000 taxpayers, each
// case beside its limit measured in the same run: the cold list beside reading and parsing the
// same files with pugixml; the refresh with nothing changed beside reading the index and a stat
// of every file. Every case runs on two offices: one of this year's layout (antigo 0) and one
// whose files are written as by the tax program of an earlier year (antigo 1: other attribute
// order, attributes and elements this year's model does not know, padded values).

#include "GeradorEscritorio.h"
#include "PisoLeitura.h"

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <map>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// One office per size and layout, made once for the whole run.
const TEscritorioGerado& Escritorio(int quantidade, bool antigo)
{
    static QTemporaryDir pasta;
    static std::map<std::pair<int, bool>, TEscritorioGerado> feitos;
    auto it = feitos.find({quantidade, antigo});
    if (it == feitos.end()) {
        const QString modelo =
            QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml");
        const QString destino =
            pasta.path() + QStringLiteral("/%1-%2").arg(quantidade).arg(antigo ? 1 : 0);
        it = feitos
                 .emplace(std::make_pair(quantidade, antigo),
                          GerarEscritorio(destino, quantidade, modelo, antigo))
                 .first;
    }
    return it->second;
}

// Bytes the program has allocated and not freed yet.
double MemoriaEmUso()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

// The list as the office's screens build it: the index, then every taxpayer's declaration, read
// in part (identification, dependants and summary) as a list reads them, or whole.
int Listar(TMOListaArquivoDeclaracao& cache, const QString& pastaPrograma, bool parcial = true)
{
    const auto indice = TIndiceDeclaracoes::Ler(pastaPrograma);
    if (!indice)
        return -1;
    int lidas = 0;
    for (const TEntradaIndice& e : indice.Valor().Entradas()) {
        const QString arquivo = indice.Valor().ArquivoDeclaracao(e.Cpf);
        const auto d = cache.Consultar(arquivo, parcial);
        if (d.Ok())
            ++lidas;
    }
    return lidas;
}

// Cold: a new cache, every file read. range(1): 1 for whole declarations.
void ListaFria(benchmark::State& estado)
{
    const TEscritorioGerado& e =
        Escritorio(static_cast<int>(estado.range(0)), estado.range(2) != 0);
    const bool parcial = estado.range(1) == 0;
    double memoria = 0;
    for (auto _ : estado) {
        const double antes = MemoriaEmUso();
        auto cache = std::make_unique<TMOListaArquivoDeclaracao>();
        if (Listar(*cache, e.PastaPrograma, parcial) != e.Arquivos.size())
            estado.SkipWithError("declaração não lida");
        memoria = MemoriaEmUso() - antes;
        estado.PauseTiming();
        cache.reset();
        estado.ResumeTiming();
    }
    estado.counters["MB_cache"] = memoria / 1e6;
    estado.counters["MB_arquivos"] = double(e.Bytes) / 1e6;
    estado.SetItemsProcessed(estado.iterations() * e.Arquivos.size());
}

// The limit of the cold list: the same files read and parsed by pugixml, nothing kept.
void LerEAnalisar(benchmark::State& estado)
{
    const TEscritorioGerado& e =
        Escritorio(static_cast<int>(estado.range(0)), estado.range(1) != 0);
    for (auto _ : estado)
        if (!LerEAnalisarArquivos(e.Arquivos))
            estado.SkipWithError("arquivo não lido");
    estado.SetItemsProcessed(estado.iterations() * e.Arquivos.size());
}

void Atualizacao(benchmark::State& estado)
{
    const TEscritorioGerado& e =
        Escritorio(static_cast<int>(estado.range(0)), estado.range(1) != 0);
    TMOListaArquivoDeclaracao cache;
    Listar(cache, e.PastaPrograma);
    const int cargas = cache.QuantidadeCargas();
    for (auto _ : estado)
        benchmark::DoNotOptimize(Listar(cache, e.PastaPrograma));
    if (cache.QuantidadeCargas() != cargas)
        estado.SkipWithError("arquivo inalterado lido de novo");
    estado.SetItemsProcessed(estado.iterations() * e.Arquivos.size());
}

// The limit of the refresh: the index read and every file's stat.
void IndiceEStat(benchmark::State& estado)
{
    const TEscritorioGerado& e =
        Escritorio(static_cast<int>(estado.range(0)), estado.range(1) != 0);
    for (auto _ : estado) {
        const auto indice = TIndiceDeclaracoes::Ler(e.PastaPrograma);
        if (!indice)
            estado.SkipWithError("índice não lido");
        int existem = 0;
        for (const QString& arquivo : e.Arquivos)
            existem += QFileInfo(arquivo).exists() ? 1 : 0;
        benchmark::DoNotOptimize(existem);
    }
    estado.SetItemsProcessed(estado.iterations() * e.Arquivos.size());
}

}   // namespace

BENCHMARK(ListaFria)
    ->ArgsProduct({{200, 2000, 10000}, {0, 1}, {0, 1}})
    ->ArgNames({"n", "inteira", "antigo"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LerEAnalisar)
    ->ArgsProduct({{200, 2000, 10000}, {0, 1}})
    ->ArgNames({"n", "antigo"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Atualizacao)
    ->ArgsProduct({{200, 2000, 10000}, {0, 1}})
    ->ArgNames({"n", "antigo"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(IndiceEStat)
    ->ArgsProduct({{200, 2000, 10000}, {0, 1}})
    ->ArgNames({"n", "antigo"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
