// The model 1 worksheet PDF of one taxpayer with every section ticked, 20 assets and 12 paying
// sources of the holder (the record is filled here; reading the declaration is left out).
// Runs offscreen in a temporary install root. Target: under 100 ms a worksheet (Release).

#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/impressos/PlanilhaPdf.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times the making of one worksheet PDF from a record built in memory. Registro fills the record
// once, and each pass of the benchmark hands a copy of it to GeraPDFPlanilhaM1 with the same
// options, office data and date. The entry point prepares what the drawing needs before the
// benchmarks run: the platform, the root folder, the application object and the year. Amounts and
// dates in the record are text already in Brazilian format, such as "80.000,00".
str_Declaracao Registro()
{
    str_Declaracao d;
    d.Contribuinte.Endereco = QStringLiteral("RUA DAS FLORES");
    d.Contribuinte.Municipio = QStringLiteral("São Paulo");
    for (int i = 1; i <= 3; ++i)
        d.Dependente.append({QStringLiteral("21"), QStringLiteral("529.982.247-25"),
                             QStringLiteral("DEPENDENTE %1").arg(i),
                             QStringLiteral("01/01/2010")});
    // Each list has its total in a field of its own, set by hand here; whoever changes a loop's
    // limit must change the total with it.
    d.TotalDependentes = 3;
    for (int i = 1; i <= 12; ++i)
        d.FPTitular.append({QStringLiteral("11.222.333/0001-81"),
                            QStringLiteral("EMPRESA FONTE PAGADORA %1 LTDA").arg(i),
                            QStringLiteral("80.000,00"), QStringLiteral("7.000,00"),
                            QStringLiteral("6.000,00"), QStringLiteral("8.000,00")});
    d.TotalFPTitular = 12;
    // The dependants' two sources are copies of the holder's first two, so this line has to follow
    // the loop that fills them.
    d.FPDependente = d.FPTitular.mid(0, 2);
    d.TotalFPDependente = 2;
    for (int i = 1; i <= 8; ++i)
        d.Pagamento.append({QStringLiteral("CLINICA %1").arg(i), QStringLiteral("10"),
                            QStringLiteral("33.000.167/0001-01"), QStringLiteral("1.500,00"),
                            QStringLiteral("0,00")});
    d.TotalPagamento = 8;
    // The long description is there to need more room than a short name would.
    for (int i = 1; i <= 20; ++i)
        d.Bem.append({QStringLiteral("APARTAMENTO NA RUA DAS FLORES NUMERO %1, ADQUIRIDO EM 2015 "
                                     "DE JOAO DA SILVA POR MEIO DE FINANCIAMENTO BANCARIO")
                          .arg(i),
                      QStringLiteral("11"), QStringLiteral("BRASIL"), QStringLiteral("105"),
                      QStringLiteral("200.000,00"), QStringLiteral("210.000,00"),
                      QStringLiteral("00123%1").arg(i), QStringLiteral("01")});
    d.TotalBens = 20;
    for (int i = 1; i <= 5; ++i)
        d.Divida.append({QStringLiteral("EMPRESTIMO BANCARIO %1").arg(i), QStringLiteral("11"),
                         QStringLiteral("5.000,00"), QStringLiteral("3.000,00")});
    d.TotalDivida = 5;
    return d;
}

void PlanilhaModelo1(benchmark::State& estado)
{
    TParametros parametros(TExercicio(2025));
    parametros.FEscritorio.FNome = QStringLiteral("ESCRITORIO CONTABIL LTDA");
    parametros.FPreparacao.FObservacao = QStringLiteral("Trazer os informes de rendimentos.");
    TOpcoesPlanilha opcoes;
    // The assignment runs from right to left and sets all six options to true.
    opcoes.Declarante = opcoes.FPTitular = opcoes.FPDependente = opcoes.Bens = opcoes.Doacoes =
        opcoes.Dividas = true;
    const str_Declaracao modelo = Registro();
    for (auto _ : estado) {
        // The copy of the record and the empty batch are made with the clock stopped, so only the
        // PDF is timed. Each pass starts from the same state, whatever the one before left in
        // them.
        estado.PauseTiming();
        str_Declaracao d = modelo;
        TLotePlanilhas lote;
        estado.ResumeTiming();
        // The date is fixed, so the worksheet does not depend on the day of the run.
        const Resultado<QString> r = GeraPDFPlanilhaM1(
            TExercicio(2025), d, QStringLiteral("11144477735"), QStringLiteral("ANA SOUZA"), false,
            lote, false, opcoes, parametros, QDate(2026, 3, 10));
        if (!r)
            estado.SkipWithError(r.Erro().toStdString().c_str());
    }
}

}   // namespace

BENCHMARK(PlanilhaModelo1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt chooses its platform while QGuiApplication is constructed, so this must come before it;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir raiz;
    // Set before the application and the year model, so that whatever looks up the root finds the
    // temporary one. The folder is declared before app and so is deleted after it.
    qputenv("FISCOR_ROOT", raiz.path().toUtf8());
    QGuiApplication app(argc, argv);
    // The year is the same 2025 that the benchmark passes in its TExercicio.
    AtualizaPlataformaRefs(QStringLiteral("2025"));
    // Takes the benchmark's own options out of the arguments, which is why it gets argc by
    // address.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
