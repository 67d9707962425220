// The protocols PDF list (2,000 rows) and the formatted registry workbook (2,000 rows), each
// beside the same texts written by the atomic file writer, to show what the PDF and workbook
// writers add to the bare write. Runs offscreen.

#include <reports/ExportacaoPlanilhas.h>
#include <reports/GeraRelatorios.h>

#include <platform/GravacaoSegura.h>

#include <QGuiApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times two document writers, each against a partner that writes only the same cell texts. Two
// builders fill item models with fixed values, so every run gets the same input. A document
// benchmark hands its model to the writer, while its partner flattens an equal model into bytes
// before the loop and times just the file write. Output goes into the folder g_pasta points at,
// which is a local of main, so the pointer is valid only while main is running.
QTemporaryDir* g_pasta = nullptr;
constexpr int LINHAS = 2000;

// The model takes ownership of the items given to setItem. Numbers run from 1000 to 2999, and the
// last column alternates: row 0 gets "Não", row 1 "Sim".
std::unique_ptr<QStandardItemModel> GradeProtocolos()
{
    auto m = std::make_unique<QStandardItemModel>(LINHAS, 6);
    for (int r = 0; r < LINHAS; ++r) {
        m->setItem(r, 0, new QStandardItem(QString::number(1000 + r)));
        m->setItem(r, 1, new QStandardItem(QStringLiteral("10/03/2025")));
        m->setItem(r, 2, new QStandardItem(QStringLiteral("14:30")));
        m->setItem(r, 3, new QStandardItem(QStringLiteral("529.982.247-25")));
        m->setItem(
            r, 4, new QStandardItem(QStringLiteral("Maria Aparecida dos Santos Silva %1").arg(r)));
        m->setItem(r, 5, new QStandardItem(r % 2 ? QStringLiteral("Sim") : QStringLiteral("Não")));
    }
    return m;
}

// Every cell gets a text, because Textos reads each item without a null check. The kind of text
// follows from c % 4, so column 6 holds a date and column 7 digits with a leading zero ("07" in
// row 7).
std::unique_ptr<QStandardItemModel> GradeRegistro()
{
    auto m = std::make_unique<QStandardItemModel>(LINHAS, 29);
    for (int r = 0; r < LINHAS; ++r) {
        for (int c = 0; c < 29; ++c) {
            QString t;
            switch (c % 4) {
            case 0: t = QStringLiteral("Texto %1-%2").arg(r).arg(c); break;
            // c stays below 29, so c % 90 + 10 has two digits: column 5 gives "1.234,15".
            case 1: t = QStringLiteral("1.234,%1").arg(c % 90 + 10); break;
            case 2: t = QStringLiteral("15/03/2024"); break;
            default: t = QStringLiteral("0%1").arg(r); break;
            }
            m->setItem(r, c, new QStandardItem(t));
        }
        // Replaces the decimal text the inner loop left in column 1; setItem deletes the earlier
        // item. The value needs more than 32 bits: row 5 gives 10000000005.
        m->setItem(r, 1, new QStandardItem(QStringLiteral("%1").arg(10000000000LL + r)));
    }
    return m;
}

// Puts a ';' after each cell, the last one included, and a newline after each row. item() returns
// null for a cell that was never set, so the model must be full.
QByteArray Textos(const QStandardItemModel& m)
{
    QByteArray r;
    for (int l = 0; l < m.rowCount(); ++l) {
        for (int c = 0; c < m.columnCount(); ++c)
            r += m.item(l, c)->text().toUtf8() + ';';
        r += '\n';
    }
    return r;
}

void PdfProtocolos(benchmark::State& estado)
{
    const auto grade = GradeProtocolos();
    TPedidoRelatorio p;
    p.Tipo = 6;
    p.TipoComponente = QStringLiteral("advStringGrid");
    // A borrowed pointer: grade keeps ownership and outlives the loop.
    p.Grade = grade.get();
    p.TextoTitulo = QStringLiteral("RELAÇÃO DE PROTOCOLOS GERADOS");
    p.DataEmissao = QStringLiteral("Data: 10/03/2025");
    p.FonteTitulo = {QStringLiteral("verdana"), 9, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 8, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 9, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    p.DescricaoColuna = {QStringLiteral("Número"), QStringLiteral("Data"),
                         QStringLiteral("Hora"),   QStringLiteral("CPF No."),
                         QStringLiteral("Nome"),   QStringLiteral("Entregue")};
    // The first six positions go with the six headings above; the other four are zero.
    p.PosicaoColuna = {0, 45, 105, 160, 235, 435, 0, 0, 0, 0};
    p.NomeArquivoSaida = QStringLiteral("relacao_protocolos.PDF");
    p.PastaSalvar = g_pasta->path();
    const TExercicio exercicio(2025);
    for (auto _ : estado) {
        const ResultadoSimples r = GeraRelatorios(exercicio, p);
        if (!r)
            estado.SkipWithError(r.Erro().toUtf8().constData());
    }
}

void TextoProtocolos(benchmark::State& estado)
{
    // The temporary model is gone after this statement and the bytes remain, so the loop times
    // neither the building nor the joining.
    const QByteArray texto = Textos(*GradeProtocolos());
    const QString arquivo = g_pasta->filePath(QStringLiteral("protocolos.txt"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(GravarArquivoAtomico(arquivo, texto));
}

void PlanilhaFormatada(benchmark::State& estado)
{
    // Built before the loop, so filling 2,000 x 29 = 58,000 cells is not timed.
    const auto grade = GradeRegistro();
    const QString arquivo = g_pasta->filePath(QStringLiteral("informacoes.xlsx"));
    const TExercicio exercicio(2025);
    for (auto _ : estado) {
        const ResultadoSimples r = ExportaExcel(exercicio, *grade, arquivo, false);
        if (!r)
            estado.SkipWithError(r.Erro().toUtf8().constData());
    }
}

void TextoPlanilha(benchmark::State& estado)
{
    const QByteArray texto = Textos(*GradeRegistro());
    const QString arquivo = g_pasta->filePath(QStringLiteral("informacoes.txt"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(GravarArquivoAtomico(arquivo, texto));
}

}   // namespace

BENCHMARK(PdfProtocolos)->Unit(benchmark::kMillisecond);
BENCHMARK(TextoProtocolos)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanilhaFormatada)->Unit(benchmark::kMillisecond);
BENCHMARK(TextoPlanilha)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir raiz;
    qputenv("FISCOR_ROOT", raiz.path().toUtf8());
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    g_pasta = &pasta;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
