// The DARF centre over offices of 200, 2,000 and 10,000 registered taxpayers whose declarations
// are either all transmitted (files named with the receipt, as in any office after the filing
// season) or none, each case beside its limit measured in the same run:
// - ValoresDarf: the values of the centre's list read into the grid and totalled;
// - LerEAnalisar: its limit, the same files read and parsed by pugixml, nothing kept;
// - CentralDarf: what the centre's screen does when it opens (the registry's DARF grid of the
//   taxpayers with a declaration in the index, then the values), in CPU time; "passos" counts
//   the progress steps it reports.
// One office lives on disk at a time (the next size replaces it).

#include "../escritorio/GeradorEscritorio.h"
#include "../escritorio/PisoLeitura.h"
#include "../support/AmbienteBench.h"

#include <common/IProgresso.h>
#include <darf/TCentralDarf.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>

namespace {

struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    int Quantidade = 0;
    bool Transmitidas = false;
    QString Pasta;   // the office on disk
    TEscritorioGerado Escritorio;
};

TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (!a.Dm)
        a.Dm = PrepararInstalacao(a.Raiz.path());
    return a;
}

// The office of that size and kind, registered, as the current exercise's tax program.
const TEscritorioGerado& Escritorio(int quantidade, bool transmitidas)
{
    TAmbiente& a = Ambiente();
    if (a.Quantidade == quantidade && a.Transmitidas == transmitidas)
        return a.Escritorio;
    if (!a.Pasta.isEmpty())
        QDir(a.Pasta).removeRecursively();
    a.Pasta = a.Raiz.path() + QStringLiteral("/escritorio%1-%2").arg(quantidade).arg(transmitidas);
    const QString modelo = QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml");
    a.Escritorio = GerarEscritorio(a.Pasta, quantidade, modelo, false, transmitidas);
    QFile(a.Escritorio.PastaPrograma + QStringLiteral("/irpf.jar")).open(QIODevice::WriteOnly);
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), a.Escritorio.PastaPrograma);
    LimparPathsSalvos();

    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    QSqlQuery(db.Valor()).exec(QStringLiteral("DELETE FROM Contribuinte"));
    QSqlQuery(db.Valor()).exec(QStringLiteral("BEGIN"));
    QSqlQuery ins(db.Valor());
    ins.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Email) VALUES (?, ?, ?)"));
    for (int i = 0; i < quantidade; ++i) {
        ins.bindValue(0, CpfGerado(i));
        ins.bindValue(1, NomeGerado(i));
        ins.bindValue(2, QStringLiteral("c%1@exemplo.com.br").arg(i));
        ins.exec();
    }
    QSqlQuery(db.Valor()).exec(QStringLiteral("COMMIT"));
    a.Quantidade = quantidade;
    a.Transmitidas = transmitidas;
    return a.Escritorio;
}

// The grid as the registry loader leaves it: one row per CPF.
void PreencherGrade(TModeloGradeContribuintes& grade, int quantidade)
{
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    for (int i = 0; i < quantidade; ++i) {
        TLinhaListView l;
        l.SubItens = QStringList{
            CpfGerado(i), NomeGerado(i), QString(), QStringLiteral("Sem grupo definido"),
            QString(),    QString(),     QString(), QString()};
        linhas.emplace_back(l, true);
    }
    grade.Preencher(std::move(linhas), 29);
}

// Counts the steps reported.
class TProgressoContado final : public IProgresso
{
public:
    void DefinirTotal(int) override {}
    void DefinirPasso(int) override { ++Passos; }
    void DefinirTexto(const QString&) override {}
    bool Cancelado() const override { return false; }
    int Passos = 0;
};

void ValoresDarf(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    Escritorio(n, estado.range(1) != 0);
    double pagar = 0;
    const TExercicio exercicio(2025);
    for (auto _ : estado) {
        estado.PauseTiming();
        TModeloGradeContribuintes grade;
        PreencherGrade(grade, n);
        TProgressoSilencioso progresso;
        estado.ResumeTiming();
        const TTotaisDarf totais =
            TCentralDarf::CarregaValorImpostosGrid(exercicio, grade, progresso);
        pagar = totais.FRestituir.EmDouble();
    }
    if (pagar <= 0)
        estado.SkipWithError("valores não lidos");
    estado.SetItemsProcessed(estado.iterations() * n);
}

// The limit: the same files read and parsed by pugixml, nothing kept.
void LerEAnalisar(benchmark::State& estado)
{
    const TEscritorioGerado& e =
        Escritorio(static_cast<int>(estado.range(0)), estado.range(1) != 0);
    for (auto _ : estado)
        if (!LerEAnalisarArquivos(e.Arquivos))
            estado.SkipWithError("arquivo não lido");
    estado.SetItemsProcessed(estado.iterations() * e.Arquivos.size());
}

void CentralDarf(benchmark::State& estado)
{
    const int n = static_cast<int>(estado.range(0));
    Escritorio(n, estado.range(1) != 0);
    int linhas = 0;
    int passos = 0;
    const TExercicio exercicio(2025);
    for (auto _ : estado) {
        TModeloGradeContribuintes grade;
        TContribuinte contribuinte(exercicio.ComLocalizadorIrpf(&PastaProgramaIrpf));
        // As the centre's screen does: one pass for the list and its values.
        const TPassagemDadosIrpf passagem;
        const auto carga =
            contribuinte.CarregaGridContribuinteBaseChkSepTelaDarf(grade, {}, true, true);
        TProgressoContado progresso;
        TCentralDarf::CarregaValorImpostosGrid(exercicio, grade, progresso);
        linhas = carga ? carga.Valor() : -1;
        passos = progresso.Passos;
    }
    if (linhas != n)
        estado.SkipWithError("grade incompleta");
    estado.counters["linhas"] = linhas;
    estado.counters["passos"] = passos;
}

}   // namespace

// By office, so that each is made once and the cases of one office run together.
#define CASOS_DARF(n, t)                                                                          \
    BENCHMARK(ValoresDarf)                                                                        \
        ->Args({n, t})                                                                            \
        ->ArgNames({"n", "transmitidas"})                                                         \
        ->Unit(benchmark::kMillisecond);                                                          \
    BENCHMARK(LerEAnalisar)                                                                       \
        ->Args({n, t})                                                                            \
        ->ArgNames({"n", "transmitidas"})                                                         \
        ->Unit(benchmark::kMillisecond);                                                          \
    BENCHMARK(CentralDarf)                                                                        \
        ->Args({n, t})                                                                            \
        ->ArgNames({"n", "transmitidas"})                                                         \
        ->Unit(benchmark::kMillisecond)                                                           \
        ->MeasureProcessCPUTime()
CASOS_DARF(200, 0);
CASOS_DARF(200, 1);
CASOS_DARF(2000, 0);
CASOS_DARF(2000, 1);
CASOS_DARF(10000, 0);
CASOS_DARF(10000, 1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
