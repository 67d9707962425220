// The cash analysis of 2,000 taxpayers (copies of the typical declaration, each under its own
// registered CPF, no spouse): the loads alone, the loads with the engine, and the refresh that
// stores each result, beside its limit measured in the same run: the same 2,000 single-row
// transactions by plain SQL. The batch refresh (one transaction per 250 taxpayers) beside the
// plain-SQL writes of the same rows in as many transactions, and the analysis of the batch
// (loads and engine) beside the cache's partial load of the same files.
// Last, the first start of offices of 200 and 2,000 taxpayers (the registry refresh into an
// empty registry, each summary with its cash analysis), whose declarations all name a spouse
// without a declaration (conjuge 1) or none (conjuge 0).

#include "../escritorio/GeradorEscritorio.h"
#include "../support/AmbienteBench.h"

#include <analysis/TAnaliseCaixa.h>
#include <analysis/TServicosAnaliseCaixa.h>
#include <common/ArquivoConfiguracao.h>
#include <analysis/evolucao/TEvolucaoCaixa.h>
#include <analysis/evolucao/TEvolucaoPatrimonial.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/TServicosPrograma.h>
#include <registry/IServicosResumo.h>
#include <registry/TCargaContribuintesRFB.h>
#include <registry/TContribuinte.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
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
            TAnaliseCaixa caixa(TExercicio::DoModelo());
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
            TAnaliseCaixa caixa(TExercicio::DoModelo());
            benchmark::DoNotOptimize(caixa.Atualizar(cpf).Ok());
        }
    }
}

// The reads every engine makes besides the declaration: the office's options and the
// registry record of its CPF.
void BM_LeiturasDoMotor(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    const TExercicio exercicio = TExercicio::DoModelo();
    for (auto _ : state) {
        for (const QString& cpf : std::as_const(a.Cpfs)) {
            TParametros p(TExercicio::DoModelo());
            benchmark::DoNotOptimize(p.LerParametrosCaixa().Ok());
            TContribuinte c(exercicio);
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

// The batch refresh of every taxpayer.
void BM_AtualizarLote(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    for (auto _ : state) {
        // Every row written anew, as the first refresh writes them.
        state.PauseTiming();
        QSqlQuery(db.Valor()).exec(QStringLiteral("DELETE FROM AnaliseCaixa"));
        state.ResumeTiming();
        const auto r = TAnaliseCaixa::AtualizarLote(TExercicio::DoModelo(), a.Cpfs);
        if (!r || r.Valor().Gravados != a.Cpfs.size())
            state.SkipWithError("lote não gravado");
    }
}

// Its limit: the same rows written by plain SQL, one transaction per 250 taxpayers.
void BM_TransacoesSqlLote(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    int passada = 100;
    for (auto _ : state) {
        ++passada;
        QSqlQuery q(db.Valor());
        q.prepare(QStringLiteral("UPDATE Contribuinte SET ValorOutros = ? WHERE Cpf = ?"));
        for (qsizetype i = 0; i < a.Cpfs.size(); ++i) {
            if (i % 250 == 0)
                QSqlQuery(db.Valor()).exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.bindValue(0, passada);
            q.bindValue(1, a.Cpfs.at(i));
            q.exec();
            if (i % 250 == 249 || i + 1 == a.Cpfs.size())
                QSqlQuery(db.Valor()).exec(QStringLiteral("COMMIT"));
        }
    }
}

// The analysis of the batch without writing: each declaration through a cache, then the engine.
void BM_CargaCacheEMotor(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    const TExercicio exercicio = TExercicio::DoModelo();
    TAnaliseCaixa modelo(exercicio);
    for (auto _ : state) {
        TMOListaArquivoDeclaracao cache;
        for (const QString& arquivo : std::as_const(a.Arquivos)) {
            const auto d = cache.Consultar(arquivo);
            TAnaliseCaixa caixa(exercicio, modelo.FParametrosCaixa);
            caixa.SetDeclaracao(d ? d.Valor() : nullptr);
            caixa.CalcularAnalise(false);
            benchmark::DoNotOptimize(caixa.FSaldoCaixa);
        }
    }
}

// Its limit: the cache's partial load of the same files.
void BM_CacheParcial(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        TMOListaArquivoDeclaracao cache;
        for (const QString& arquivo : std::as_const(a.Arquivos))
            benchmark::DoNotOptimize(cache.Consultar(arquivo, true).Ok());
    }
}

// The summaries' analysis as the program installs it; no fees.
class TServicosResumoBench final : public IServicosResumo
{
public:
    std::optional<TAnaliseResumo>
    AnalisarCaixa(const TDeclaracao& declaracao, const QString& exercicio, bool analise,
                  const std::shared_ptr<const TRetratoDadosIrpf>& retrato) override
    {
        const auto r = TServicosAnaliseCaixa::AnalisarCaixa(TExercicio::DoModelo(), declaracao,
                                                            exercicio, analise, retrato);
        if (!r)
            return std::nullopt;
        return TAnaliseResumo{r->SaldoCaixa, r->BensAnoAtual};
    }
    std::optional<THonorarioResumo> Honorario(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void RecalcularAnalise(const QString& cpf, const TDeclaracao& declaracao) override
    {
        TServicosAnaliseCaixa::RecalcularAnalise(TExercicio::DoModelo(), cpf, declaracao);
    }
};

// The tax program of an office of `n` taxpayers, with or without the absent spouse.
QString ProgramaPrimeiraCarga(int n, bool conjuge)
{
    static std::map<std::pair<int, bool>, QString> feitos;
    auto it = feitos.find({n, conjuge});
    if (it != feitos.end())
        return it->second;
    TAmbiente& a = Ambiente();
    QFile f(QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml"));
    f.open(QIODevice::ReadOnly);
    QByteArray texto = f.readAll();
    if (!conjuge)
        texto.replace("cpfConjuge=\"987.654.321-00\"", "cpfConjuge=\"\"");
    const QString modelo = a.Raiz.path() + QStringLiteral("/modelo%1.xml").arg(conjuge ? 1 : 0);
    QFile m(modelo);
    m.open(QIODevice::WriteOnly);
    m.write(texto);
    m.close();
    const TEscritorioGerado e = GerarEscritorio(
        a.Raiz.path() + QStringLiteral("/primeira-%1-%2").arg(n).arg(conjuge ? 1 : 0), n, modelo);
    QFile(e.PastaPrograma + QStringLiteral("/irpf.jar")).open(QIODevice::WriteOnly);
    return feitos.emplace(std::make_pair(n, conjuge), e.PastaPrograma).first->second;
}

// The first start: the registry refresh into an empty registry, each summary with its analysis.
void BM_PrimeiraCarga(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    const int n = static_cast<int>(state.range(0));
    const QString programa = ProgramaPrimeiraCarga(n, state.range(1) != 0);
    ServicosPrograma().Instalar<IServicosResumo>(std::make_shared<TServicosResumoBench>());
    for (auto _ : state) {
        state.PauseTiming();
        a.Dm->FecharTodas();
        for (const char* sufixo : {"", "-wal", "-shm"})
            QFile::remove(Tdm::CaminhoBancoAdm() + QLatin1String(sufixo));
        CriarBancoAdm(Tdm::CaminhoBancoAdm());
        ApagarConfiguracao(QStringLiteral("Config"), QStringLiteral("UltimaAtualizacaoGeral"));
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);
        LimparPathsSalvos();
        state.ResumeTiming();
        TCargaContribuintesRFB::CarregaContribuintesRFB(TExercicio::DoModelo(&PastaProgramaIrpf),
                                                        QStringLiteral("2025"), true, nullptr);
    }
    ServicosPrograma().Instalar<IServicosResumo>(nullptr);
    state.counters["carregadas"] = TCargaContribuintesRFB::CargasUltimaExecucao();
}

// The loading work of a taxpayer's workspace without its window: five typical declarations,
// their five analyses computed, and the cash, asset and rural evolution grids filled (goal:
// well under a second).
void BM_AberturaAreaTrabalho(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    const TParametrosCaixa opcoes;
    const TExercicio exercicio = TExercicio::DoModelo();
    for (auto _ : state) {
        std::array<std::unique_ptr<TDeclaracao>, 5> declaracoes;
        std::array<std::unique_ptr<TAnaliseCaixa>, 5> analises;
        TSlotsEvolucao colunas;
        for (int k = 0; k < 5; ++k) {
            declaracoes[size_t(k)] = std::make_unique<TDeclaracao>();
            declaracoes[size_t(k)]->CarregarXml(a.Arquivos.at(k));
            analises[size_t(k)] = std::make_unique<TAnaliseCaixa>(exercicio, opcoes);
            analises[size_t(k)]->SetDeclaracao(declaracoes[size_t(k)].get());
            colunas[size_t(k)] = {analises[size_t(k)].get(), declaracoes[size_t(k)].get(), true};
        }
        const QStringList anos = AnosEvolucao(exercicio, true);
        TEvolucaoCaixa caixa;
        benchmark::DoNotOptimize(caixa.Carregar(colunas, anos, true, false));
        TEvolucaoPatrimonial patrimonio;
        patrimonio.Carregar(colunas, anos);
        TEvolucaoAtivRural rural;
        rural.Carregar(colunas, anos);
        TEvolucaoApuracaoRural brasil(false);
        brasil.Carregar(colunas, anos);
        TEvolucaoApuracaoRural exterior(true);
        exterior.Carregar(colunas, anos);
        benchmark::DoNotOptimize(caixa.Celula(18, 5));
    }
}

}   // namespace

BENCHMARK(BM_AberturaAreaTrabalho)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Carga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaEMotor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeiturasDoMotor)->Unit(benchmark::kMillisecond);
// One pass each: the first refresh writes every row (later passes would find their rows
// unchanged), and the limit writes as many.
BENCHMARK(BM_Atualizar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransacoesSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AtualizarLote)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransacoesSqlLote)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CargaCacheEMotor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheParcial)->Unit(benchmark::kMillisecond);
// Last: it replaces the registry the cases above use.
BENCHMARK(BM_PrimeiraCarga)
    ->ArgsProduct({{200, 2000}, {0, 1}})
    ->ArgNames({"n", "conjuge"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
