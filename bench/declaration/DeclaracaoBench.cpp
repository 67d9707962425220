// Load and save of a realistic declaration, beside a bare pugixml parse of the same bytes.

#include <declaration/TDeclaracao.h>
#include <platform/GravacaoSegura.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

namespace {

// 0: every section filled with a taxpayer's usual counts (~110 KB, most of it the fixed monthly
// blocks of the variable-income and fund sections); 1: a typical declaration, the sections most
// taxpayers fill (~60 KB); 2: stress, the first file with 300 dependants.
QString Arquivo(int caso)
{
    static const char* const NOMES[] = {"realista", "tipico", "estresse-300-dependentes"};
    return QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/%1.xml")
        .arg(QLatin1String(NOMES[caso]));
}

QByteArray Bytes(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void ParsePugixml(benchmark::State& estado)
{
    const QByteArray bytes = Bytes(Arquivo(static_cast<int>(estado.range(0))));
    for (auto _ : estado) {
        pugi::xml_document doc;
        const auto r = doc.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                       TDeclaracao::OPCOES_XML, pugi::encoding_utf8);
        benchmark::DoNotOptimize(r.status);
    }
    estado.SetBytesProcessed(estado.iterations() * bytes.size());
}

void CarregarXml(benchmark::State& estado)
{
    const QString arquivo = Arquivo(static_cast<int>(estado.range(0)));
    TDeclaracao d;
    for (auto _ : estado) {
        const int r = d.CarregarXml(arquivo);
        if (r != 0)
            estado.SkipWithError("falha ao carregar");
        benchmark::DoNotOptimize(r);
    }
    estado.SetBytesProcessed(estado.iterations() * Bytes(arquivo).size());
}

// pugixml alone on a copy of the bytes parsed in place, as the load parses.
void ParsePugixmlNoLugar(benchmark::State& estado)
{
    const QByteArray bytes = Bytes(Arquivo(static_cast<int>(estado.range(0))));
    for (auto _ : estado) {
        QByteArray copia(bytes.constData(), bytes.size());
        pugi::xml_document doc;
        const auto r =
            doc.load_buffer_inplace(copia.data(), static_cast<std::size_t>(copia.size()),
                                    TDeclaracao::OPCOES_XML, pugi::encoding_utf8);
        benchmark::DoNotOptimize(r.status);
    }
}

// The program's usual use: a new document that loads one file.
void CarregarXmlDocumentoNovo(benchmark::State& estado)
{
    const QString arquivo = Arquivo(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        TDeclaracao d;
        const int r = d.CarregarXml(arquivo);
        if (r != 0)
            estado.SkipWithError("falha ao carregar");
        benchmark::DoNotOptimize(r);
    }
}

void GerarXml(benchmark::State& estado)
{
    TDeclaracao d;
    d.CarregarXml(Arquivo(static_cast<int>(estado.range(0))));
    for (auto _ : estado) {
        auto r = d.GerarXml();
        benchmark::DoNotOptimize(r.Ok());
    }
}

void SalvarXML(benchmark::State& estado)
{
    TDeclaracao d;
    d.CarregarXml(Arquivo(static_cast<int>(estado.range(0))));
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("decl.xml"));
    for (auto _ : estado) {
        const ResultadoSimples r = d.SalvarXML(destino);
        if (!r.Ok())
            estado.SkipWithError("falha ao salvar");
    }
}

// The file part of a save alone (temporary file, write, sync to disk, rename) with the same text:
// what SalvarXML spends beyond generating and checking the text.
void GravarArquivo(benchmark::State& estado)
{
    TDeclaracao d;
    d.CarregarXml(Arquivo(static_cast<int>(estado.range(0))));
    const QByteArray texto = d.GerarXml().ValorOu(QByteArray());
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("decl.xml"));
    for (auto _ : estado) {
        if (!GravarArquivoAtomico(destino, texto))
            estado.SkipWithError("falha ao gravar");
    }
}

// A damaged file whose section carries n attributes the model does not know (and a kept element
// carrying as many): the time must grow with n, not with its square.
void CarregarMuitosAtributos(benchmark::State& estado)
{
    QByteArray muitos;
    for (int64_t i = 0; i < estado.range(0); ++i)
        muitos += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    const QByteArray bytes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><classe xmlns=\"http://www.receita.fazenda.gov.br/declaracao\""
        " classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" dataHoraSalvamento=\"\"><espolio"
        + muitos + "/><x" + muitos + "/></classe>";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("decl.xml"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    TDeclaracao d;
    for (auto _ : estado) {
        const int r = d.CarregarXml(arquivo);
        if (r != 0)
            estado.SkipWithError("falha ao carregar");
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(d.GerarXml());
    }
    estado.SetComplexityN(estado.range(0));
}

}   // namespace

BENCHMARK(CarregarMuitosAtributos)
    ->RangeMultiplier(5)
    ->Range(2000, 50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(ParsePugixml)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParsePugixmlNoLugar)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(CarregarXml)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(CarregarXmlDocumentoNovo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(GerarXml)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SalvarXML)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(GravarArquivo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
