// The cash analysis of 2,000 taxpayers (copies of the typical declaration, each under its own
// registered CPF, no spouse): the loads alone, the loads with the engine, and the refresh that
// stores each result, beside its limit measured in the same run: the same 2,000 single-row
// transactions by plain SQL.

#include <analysis/TAnaliseCaixa.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>
#include <registry/TContribuinte.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int QUANTIDADE = 2000;

QString ComDigitos(const QString& base)
{
    auto dv = [](const QString& n) {
        int soma = 0;
        for (int i = 0; i < n.size(); ++i)
            soma += n.at(i).digitValue() * (int(n.size()) + 1 - i);
        const int r = soma % 11;
        return QString::number(r < 2 ? 0 : 11 - r);
    };
    QString c = base + dv(base);
    return c + dv(c);
}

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
    qputenv("FISCOR_ROOT", raiz.toUtf8());
    DefinirConfiguracoesMaquina(CriarConfiguracoesEmArquivo(raiz + QStringLiteral("/reg.ini")));
    AtualizaPlataformaRefs(QStringLiteral("2025"));
    QDir().mkpath(raiz + QStringLiteral("/2025/Dados"));
    QDir().mkpath(raiz + QStringLiteral("/Fiscor"));
    a.Dm = std::make_unique<Tdm>();
    CriarBancoAdm(Tdm::CaminhoBancoAdm());
    a.Dm->CriarBancoAnual(a.Dm->CaminhoBanco(EConexao::cn));
    a.Dm->ApontarRegistroParaAdministracao();
    const QString programa = raiz + QStringLiteral("/IRPF2025");
    QDir().mkpath(programa + QStringLiteral("/aplicacao/dados"));
    QFile(programa + QStringLiteral("/irpf.jar")).open(QIODevice::WriteOnly);
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);

    QFile f(QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml"));
    f.open(QIODevice::ReadOnly);
    const QString modelo = QString::fromUtf8(f.readAll())
                               .replace(QStringLiteral("cpfConjuge=\"987.654.321-00\""),
                                        QStringLiteral("cpfConjuge=\"\""));
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    QSqlQuery(db.Valor()).exec(QStringLiteral("BEGIN"));
    QSqlQuery ins(db.Valor());
    ins.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, 'Contribuinte')"));
    for (int i = 0; i < QUANTIDADE; ++i) {
        const QString cpf = ComDigitos(QStringLiteral("%1").arg(300000000 + i * 7, 9, 10,
                                                                 QLatin1Char('0')));
        const QString pasta = programa + QStringLiteral("/aplicacao/dados/") + cpf;
        QDir().mkpath(pasta);
        const QString arquivo = pasta + QLatin1Char('/') + cpf + QStringLiteral("-0000000000.xml");
        QFile s(arquivo);
        s.open(QIODevice::WriteOnly);
        s.write(QString(modelo).replace(QStringLiteral("111.444.777-35"), cpf).toUtf8());
        ins.bindValue(0, cpf);
        ins.exec();
        a.Cpfs << cpf;
        a.Arquivos << arquivo;
    }
    QSqlQuery(db.Valor()).exec(QStringLiteral("COMMIT"));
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
            TAnaliseCaixa caixa;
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
            TAnaliseCaixa caixa;
            benchmark::DoNotOptimize(caixa.Atualizar(cpf).Ok());
        }
    }
}

// The reads every engine makes besides the declaration: the office's options and the
// registry record of its CPF.
void BM_LeiturasDoMotor(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& cpf : std::as_const(a.Cpfs)) {
            TParametros p;
            benchmark::DoNotOptimize(p.LerParametrosCaixa().Ok());
            TContribuinte c;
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

} // namespace

BENCHMARK(BM_Carga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaEMotor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeiturasDoMotor)->Unit(benchmark::kMillisecond);
// One pass each: the first refresh writes every row (later passes would find their rows
// unchanged), and the limit writes as many.
BENCHMARK(BM_Atualizar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransacoesSql)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
