// The registry refresh over two tax programs of 2,000 declarations each (the current and the
// previous exercise) into a fresh administration database, beside its limit measured in the same
// run: reading the bytes of all 4,000 files and both indexes. Cases: the cold refresh (every
// declaration read once) and the refresh with nothing changed (nothing read).
// Then the registry screen's grid of 2,000 taxpayers in 25 groups: loaded, sorted by name,
// grouped and searched, each step on its own; and the selection dialog's grid of an exercise
// whose tax program is missing (one search of it, counted).
// Last, offices of 200, 2,000 and 10,000 taxpayers in the current exercise's tax program, each
// registered: the selection dialog's load (only taxpayers whose declaration file exists) beside
// the registry grid's load of the same office, and the start-up refresh with nothing changed
// (its CPU time per taxpayer), with the CPU time of the office's first start.

#include "../escritorio/GeradorEscritorio.h"
#include "../support/RelogioCpu.h"

#include <common/ArquivoConfiguracao.h>
#include <common/ModeloAno.h>

#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <platform/ConfiguracoesMaquina.h>
#include <platform/TServicosPrograma.h>

#include <registry/BancoRegistro.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TCargaContribuintesRFB.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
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

TServicosPrograma& ServicosBench()
{
    static TServicosPrograma servicos;
    static TEscopoServicos escopo(servicos);
    return servicos;
}

// The exercise the run has set on the year model (as the program's start-up sets it), with the
// tax program's locator.
TExercicio ExercicioDaExecucao()
{
    return TExercicio::DoModelo(&PastaProgramaIrpf);
}

TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    const QString raiz = a.Raiz.path();
    qputenv("FISCOR_ROOT", raiz.toUtf8());
    // The machine settings of the root, for the whole run.
    TServicosPrograma& servicos = ServicosBench();
    servicos.Instalar<IConfiguracoesMaquina>(
        CriarConfiguracoesEmArquivo(raiz + QStringLiteral("/maq.ini")));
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
    TCargaContribuintesRFB::CarregaContribuintesRFB(ExercicioDaExecucao(), QStringLiteral("2025"),
                                                    false, nullptr);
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

// A fresh registry of QUANTIDADE taxpayers in 25 groups (every 26th without one), each with a
// declaration file of the year; written once per run (the refresh cases wipe it).
void SemearCadastro()
{
    static bool semeado = false;
    TAmbiente& a = Ambiente();
    if (semeado)
        return;
    Zerar();
    auto banco = registro::ConexaoRegistro(TExercicio(2025, a.Dm.get()));
    if (!banco)
        return;
    QSqlDatabase db = banco.Valor();
    db.transaction();
    QSqlQuery q(db);
    for (int g = 1; g <= 25; ++g)
        q.exec(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (%1, 'Grupo %2')")
                   .arg(g)
                   .arg(g % 2 ? QStringLiteral("a%1").arg(g) : QStringLiteral("B%1").arg(g)));
    QDir().mkpath(a.Raiz.path() + QStringLiteral("/grade"));
    q.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Email, Telefone, GrupoId, "
                             "AnoDeclaracao, NomeArquivoXML) VALUES (?, ?, ?, ?, ?, '2025', ?)"));
    for (int i = 0; i < QUANTIDADE; ++i) {
        const QString cpf =
            QStringLiteral("%1").arg(10000000000LL + i * 7919LL, 11, 10, QLatin1Char('0'));
        const QString arquivo =
            a.Raiz.path() + QStringLiteral("/grade/") + cpf + QStringLiteral(".xml");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        q.addBindValue(cpf);
        q.addBindValue((i % 3 ? QStringLiteral("maria ") : QStringLiteral("JOSÉ "))
                       + QString::number((i * 7351) % 100000));
        q.addBindValue(QStringLiteral("c%1@exemplo.com.br").arg(i));
        q.addBindValue(QStringLiteral("(11) 1234%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        q.addBindValue(i % 26 == 0 ? QVariant() : QVariant(i % 26));
        q.addBindValue(arquivo);
        q.exec();
    }
    db.commit();
    semeado = true;
}

struct TGrade
{
    TModeloGradeContribuintes Modelo;
    QSortFilterProxyModel Ordenacao;
    TAgrupamentoContribuintes Agrupamento;
    TGrade()
    {
        Ordenacao.setSortCaseSensitivity(Qt::CaseInsensitive);
        Ordenacao.setSourceModel(&Modelo);
    }
    void Carregar()
    {
        TContribuinte c(ExercicioDaExecucao());
        benchmark::DoNotOptimize(c.CarregaGridCadastroContribuinte(Modelo, false));
    }
};

void GradeCarregar(benchmark::State& estado)
{
    SemearCadastro();
    TGrade g;
    for (auto _ : estado)
        g.Carregar();
    estado.counters["linhas"] = g.Modelo.Quantidade();
}

void GradeOrdenarPorNome(benchmark::State& estado)
{
    SemearCadastro();
    TGrade g;
    g.Carregar();
    bool subir = true;
    for (auto _ : estado) {
        g.Ordenacao.sort(4, subir ? Qt::AscendingOrder : Qt::DescendingOrder);
        subir = !subir;
    }
}

void GradeAgrupar(benchmark::State& estado)
{
    SemearCadastro();
    TGrade g;
    g.Carregar();
    g.Ordenacao.sort(4);
    for (auto _ : estado) {
        g.Agrupamento.DefinirOrigem(&g.Ordenacao, 6);
        estado.PauseTiming();
        g.Agrupamento.DefinirOrigem(nullptr, 6);
        estado.ResumeTiming();
    }
    g.Agrupamento.DefinirOrigem(&g.Ordenacao, 6);
    estado.counters["grupos"] = g.Agrupamento.rowCount();
}

// The screen's search in the grouped grid: each group's taxpayers in turn, the name column,
// the text anywhere ignoring case; the worst case is a name matched only near the end.
void GradePesquisar(benchmark::State& estado)
{
    SemearCadastro();
    TGrade g;
    g.Carregar();
    g.Ordenacao.sort(4);
    g.Agrupamento.DefinirOrigem(&g.Ordenacao, 6);
    QAbstractItemModel& m = g.Agrupamento;
    const QString alvo = QStringLiteral("zzz");   // no match: every row is read
    int lidas = 0;
    for (auto _ : estado) {
        lidas = 0;
        for (int grupo = 0; grupo < m.rowCount(); ++grupo) {
            const QModelIndex pai = m.index(grupo, 0);
            for (int i = 0; i < m.rowCount(pai); ++i, ++lidas)
                if (m.index(i, 5, pai).data().toString().contains(alvo, Qt::CaseInsensitive))
                    break;
        }
    }
    estado.counters["linhas_lidas"] = lidas;
}

// The selection dialog's grid (taxpayers with a declaration of the exercise) of an exercise
// whose tax program is not on this computer: the program is looked for once, then every row
// answers at once, in the time of the registry grid alone (GradeCarregar).
void SelecaoAnoSemPrograma(benchmark::State& estado)
{
    SemearCadastro();
    TAmbiente& a = Ambiente();
    QDir().mkpath(a.Raiz.path() + QStringLiteral("/2026/Dados"));
    AtualizaPlataformaRefs(QStringLiteral("2026"));
    int buscas = 0;
    ServicosBench().Instalar(
        std::make_shared<TRaizesBuscaIrpf>(QStringList{a.Raiz.path() + QStringLiteral("/grade")},
                                           [&buscas](const QString&) { ++buscas; }));
    EsquecerLocalizacaoIrpf();
    TGrade g;
    // The year selector's search, once (not timed); the grid loads then follow.
    const TAnoTrabalho trabalho{QStringLiteral("2026"), false};
    PastaProgramaIrpf(trabalho, false);
    DIR_IRPF(trabalho, 2026);
    for (auto _ : estado) {
        TContribuinte c(ExercicioDaExecucao());
        benchmark::DoNotOptimize(c.CarregaGridContribuinte(g.Modelo, true, true, false, false));
    }
    estado.counters["linhas"] = g.Modelo.Quantidade();
    estado.counters["buscas"] = buscas;
    ServicosBench().Instalar(std::make_shared<TRaizesBuscaIrpf>());
    EsquecerLocalizacaoIrpf();
    AtualizaPlataformaRefs(QStringLiteral("2025"));
}

// CPU seconds of each office's first start, taken while it is prepared.
std::map<int, double> g_primeiraCpu;

// The office of `n` taxpayers as the current exercise's tax program (no previous one), every
// taxpayer registered and refreshed once; made on first use, the registry rewritten when the
// size changes.
void PrepararEscala(int n)
{
    static int atual = 0;
    static std::map<int, QString> programas;
    TAmbiente& a = Ambiente();
    if (atual == n)
        return;
    auto it = programas.find(n);
    if (it == programas.end()) {
        const QString modelo =
            QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml");
        const TEscritorioGerado e =
            GerarEscritorio(a.Raiz.path() + QStringLiteral("/escala%1").arg(n), n, modelo);
        QFile j(e.PastaPrograma + QStringLiteral("/irpf.jar"));
        j.open(QIODevice::WriteOnly);
        it = programas.emplace(n, e.PastaPrograma).first;
    }
    Zerar();
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), it->second);
    GravarDiretorioIRPF(QStringLiteral("IRPF2024"), DiretorioIrpfNaoEncontrado());
    LimparPathsSalvos();
    // The refresh's stamp keeps whole seconds: the files are older than the second it starts.
    QThread::msleep(1100);
    // The first start of this office (every declaration read, every summary written), in CPU.
    const double c0 = SegundosCpu();
    TCargaContribuintesRFB::CarregaContribuintesRFB(ExercicioDaExecucao(), QStringLiteral("2025"),
                                                    true, nullptr);
    g_primeiraCpu[n] = SegundosCpu() - c0;
    TCargaContribuintesRFB::CarregaContribuintesRFB(ExercicioDaExecucao(), QStringLiteral("2025"),
                                                    true, nullptr);
    atual = n;
}

// The selection dialog's load: the taxpayers whose declaration file exists.
void SelecaoCarregar(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    PrepararEscala(n);
    TModeloGradeContribuintes grade;
    for (auto _ : estado) {
        TContribuinte c(ExercicioDaExecucao());
        benchmark::DoNotOptimize(c.CarregaGridContribuinte(grade, true, true, true, false));
    }
    estado.counters["linhas"] = grade.Quantidade();
}

// Its limit: the registry grid's load of the same office.
void CadastroCarregar(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    PrepararEscala(n);
    TModeloGradeContribuintes grade;
    for (auto _ : estado) {
        TContribuinte c(ExercicioDaExecucao());
        benchmark::DoNotOptimize(c.CarregaGridCadastroContribuinte(grade, false));
    }
    estado.counters["linhas"] = grade.Quantidade();
}

// The start-up refresh of the office with nothing changed; ms_por_contribuinte is CPU time.
void AtualizacaoEstavel(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    PrepararEscala(n);
    for (auto _ : estado)
        TCargaContribuintesRFB::CarregaContribuintesRFB(ExercicioDaExecucao(),
                                                        QStringLiteral("2025"), true, nullptr);
    estado.counters["ms_por_contribuinte"] =
        benchmark::Counter(static_cast<double>(n) * estado.iterations() / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    estado.counters["carregadas"] = TCargaContribuintesRFB::CargasUltimaExecucao();
    estado.counters["primeira_cpu_s"] = g_primeiraCpu[n];
}

}   // namespace

BENCHMARK(LeituraDosBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(AtualizacaoFria)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AtualizacaoSemMudanca)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(GradeCarregar)->Unit(benchmark::kMillisecond);
BENCHMARK(GradeOrdenarPorNome)->Unit(benchmark::kMillisecond);
BENCHMARK(GradeAgrupar)->Unit(benchmark::kMillisecond);
BENCHMARK(GradePesquisar)->Unit(benchmark::kMillisecond);
BENCHMARK(SelecaoAnoSemPrograma)->Unit(benchmark::kMillisecond);

// By size, so that each office is made and registered once.
#define CASOS_ESCALA(n)                                                                           \
    BENCHMARK(SelecaoCarregar)->Arg(n)->Unit(benchmark::kMillisecond);                            \
    BENCHMARK(CadastroCarregar)->Arg(n)->Unit(benchmark::kMillisecond);                           \
    BENCHMARK(AtualizacaoEstavel)->Arg(n)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()
CASOS_ESCALA(200);
CASOS_ESCALA(2000);
CASOS_ESCALA(10000);

BENCHMARK_MAIN();
