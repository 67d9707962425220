// The batch reports of 20 taxpayers (copies of the typical declaration, each under its own
// registered CPF): every kind ticked, no e-mail, each taxpayer's folder emptied and written
// anew on every pass. The counter gives the time per taxpayer (goal: under 2 s).

#include "../support/AmbienteBench.h"

#include <analysis/telas/TFrmRelatorioLote.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int QUANTIDADE = 20;

struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    QList<TContribuinteLote> Contribuintes;
    QString Saida;
};

// The first call builds the installation, the declarations and the output folder; later calls find
// Dm set and return the same object, so setup happens once per process.
TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    const QString raiz = a.Raiz.path();
    a.Dm = PrepararInstalacao(raiz);
    const QString programa = PrepararProgramaIrpf(raiz);
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    const TCopiasDeclaracao copias = GravarCopiasTipico(
        db.Valor(), programa, QUANTIDADE,
        QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, 'Contribuinte')"));
    // The copies share one registry name, so the CPF is appended here to give each entry in the
    // window's list a distinct name.
    for (const QString& cpf : copias.Cpfs)
        a.Contribuintes.append({cpf, QStringLiteral("Contribuinte ") + cpf});
    a.Saida = raiz + QStringLiteral("/Lote");
    QDir().mkpath(a.Saida);
    return a;
}

void BM_RelatoriosEmLote(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    TFrmRelatorioLote janela(TExercicio::DoModelo(&PastaProgramaIrpf), a.Contribuintes);
    janela.edtCaminhoSalva->setText(a.Saida);
    // click() acts as a user would and emits clicked, which setChecked() does not. It toggles, so
    // it must run once on the new window.
    janela.chkTodos->click();
    for (auto _ : state)
        janela.GerarArquivosLote(false, false, QString());
    if (!janela.lGerou())
        state.SkipWithError("lote não concluído");
    // Rate plus invert yields elapsed seconds divided by taxpayers handled: 30 s for one pass of
    // 20 reads 1.5. The elapsed time is CPU time, the library's basis unless real time is
    // requested.
    state.counters["s_por_contribuinte"] =
        benchmark::Counter(double(QUANTIDADE) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}   // namespace

BENCHMARK(BM_RelatoriosEmLote)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The static environment outlives this function and the application object, so the database
    // manager is released here while the application still exists.
    Ambiente().Dm.reset();
    benchmark::Shutdown();
    return 0;
}
