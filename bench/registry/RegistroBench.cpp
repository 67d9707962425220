// The registry refresh over two tax programs of 2,000 declarations each (the current and the
// previous exercise) into a fresh administration database, beside its limit measured in the same
// run: reading the bytes of all 4,000 files and both indexes. Cases: the cold refresh (every
// declaration read once) and the refresh with nothing changed (nothing read).

#include "../escritorio/GeradorEscritorio.h"

#include <common/ArquivoConfiguracao.h>
#include <common/ModeloAno.h>

#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <platform/ConfiguracoesMaquina.h>

#include <registry/TCargaContribuintesRFB.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int QUANTIDADE = 2000;

struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    QStringList Arquivos;   // every declaration file and both indexes
    double SegundosLeitura = 0;
};

void ApagarBanco(const QString& caminho)
{
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(caminho + QLatin1String(sufixo));
}

// Reads the bytes of every file; the bytes read.
qint64 LerBytes(const QStringList& arquivos)
{
    qint64 total = 0;
    for (const QString& a : arquivos) {
        QFile f(a);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    return total;
}

TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    const QString raiz = a.Raiz.path();
    qputenv("FISCOR_ROOT", raiz.toUtf8());
    DefinirConfiguracoesMaquina(CriarConfiguracoesEmArquivo(raiz + QStringLiteral("/maq.ini")));
    AtualizaPlataformaRefs(QStringLiteral("2025"));
    QDir().mkpath(raiz + QStringLiteral("/2025/Dados"));
    QDir().mkpath(raiz + QStringLiteral("/Fiscor"));
    a.Dm = std::make_unique<Tdm>();
    a.Dm->CriarBancoAnual(a.Dm->CaminhoBanco(EConexao::cn));
    a.Dm->ApontarRegistroParaAdministracao();

    const QString modelo = QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml");
    const TEscritorioGerado atual =
        GerarEscritorio(raiz + QStringLiteral("/atual"), QUANTIDADE, modelo);
    const TEscritorioGerado gerado =
        GerarEscritorio(raiz + QStringLiteral("/anterior"), QUANTIDADE, modelo);
    const QString anterior = raiz + QStringLiteral("/anterior/IRPF2024");
    QDir().rename(gerado.PastaPrograma, anterior);
    for (const QString& p : {atual.PastaPrograma, anterior}) {
        QFile j(p + QStringLiteral("/irpf.jar"));
        j.open(QIODevice::WriteOnly);
    }
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), atual.PastaPrograma);
    GravarDiretorioIRPF(QStringLiteral("IRPF2024"), anterior);
    a.Arquivos = atual.Arquivos;
    for (const QString& f : gerado.Arquivos)
        a.Arquivos << QString(f).replace(gerado.PastaPrograma, anterior);
    a.Arquivos << atual.PastaPrograma + QStringLiteral("/aplicacao/dados/idDeclaracoes.xml")
               << anterior + QStringLiteral("/aplicacao/dados/idDeclaracoes.xml");

    // The limit: the best of three readings of the same bytes.
    double melhor = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(LerBytes(a.Arquivos));
        melhor = std::min(melhor, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    a.SegundosLeitura = melhor;
    return a;
}

// A fresh administration database and no stamps.
void Zerar()
{
    TAmbiente& a = Ambiente();
    a.Dm->FecharTodas();
    ApagarBanco(Tdm::CaminhoBancoAdm());
    CriarBancoAdm(Tdm::CaminhoBancoAdm());
    ApagarConfiguracao(QStringLiteral("Config"), QStringLiteral("UltimaAtualizacaoGeral"));
}

void Atualizar()
{
    TCargaContribuintesRFB::CarregaContribuintesRFB(QStringLiteral("2025"), false, nullptr);
}

void Resultados(benchmark::State& estado, double segundos, int iteracoes)
{
    estado.counters["carregadas"] = TCargaContribuintesRFB::CargasUltimaExecucao();
    estado.counters["razao_leitura"] = segundos / iteracoes / Ambiente().SegundosLeitura;
}

void AtualizacaoFria(benchmark::State& estado)
{
    Ambiente();
    double segundos = 0;
    int n = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        Zerar();
        estado.ResumeTiming();
        QElapsedTimer t;
        t.start();
        Atualizar();
        segundos += static_cast<double>(t.nsecsElapsed()) / 1e9;
        ++n;
    }
    Resultados(estado, segundos, n);
}

void AtualizacaoSemMudanca(benchmark::State& estado)
{
    Ambiente();
    Zerar();
    Atualizar();
    double segundos = 0;
    int n = 0;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        Atualizar();
        segundos += static_cast<double>(t.nsecsElapsed()) / 1e9;
        ++n;
    }
    Resultados(estado, segundos, n);
}

void LeituraDosBytes(benchmark::State& estado)
{
    TAmbiente& a = Ambiente();
    for (auto _ : estado)
        benchmark::DoNotOptimize(LerBytes(a.Arquivos));
    estado.counters["arquivos"] = static_cast<double>(a.Arquivos.size());
}

}   // namespace

BENCHMARK(LeituraDosBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(AtualizacaoFria)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AtualizacaoSemMudanca)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
