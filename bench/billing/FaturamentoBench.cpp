// The annual fee of 2,000 taxpayers (copies of the typical declaration, each under its own
// registered CPF attached to one price table): the declaration loads alone, and the refreshes
// that load the declaration, compute and store the year's cash analysis and write the fee
// record, the first time (records made) and again (records rewritten).

#include <billing/calculo/TFaturamentoAnual.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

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

// Every question answered "no": nothing is asked of a refresh with a table and no payment.
class TDecisoesNao final : public IDecisoesFaturamento
{
public:
    bool CancelarBaixa(const QString&) override { return false; }
    bool LimparVencimento(const QString&) override { return false; }
    bool AtrelarTabela(const QString&, const QString&) override { return false; }
    void Avisar(const QString&) override {}
};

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
    QSqlQuery(db.Valor()).exec(
        QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, Tipo, "
                       "TipoId) VALUES (1, 'Tabela Inicial', '1', 0)"));
    QSqlQuery(db.Valor()).exec(
        QStringLiteral("INSERT INTO Preco (ValorFontePagadoraTitular, "
                       "ValorFontePagadoraDependente, ValorDoacaoPagamento, ValorDeclaracaoBens, "
                       "ValorMinimo, ValorHora, PrecoGrupoContribId, ANOBASE) "
                       "VALUES (10, 8, 5, 3, 150, 50, 1, 2024)"));
    QSqlQuery ins(db.Valor());
    ins.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, IdTABELAPRECO) "
                               "VALUES (?, 'Contribuinte', 1)"));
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

void BM_Cargas(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state) {
        for (const QString& arquivo : std::as_const(a.Arquivos)) {
            TDeclaracao d;
            benchmark::DoNotOptimize(d.CarregarXml(arquivo));
        }
    }
}

void Faturar(TAmbiente& a)
{
    TDecisoesNao decisoes;
    for (const QString& cpf : std::as_const(a.Cpfs)) {
        TFaturamentoAnual f(cpf, QStringLiteral("2025"), decisoes);
        benchmark::DoNotOptimize(f.Recarregar().Ok());
    }
}

void BM_Faturamentos(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state)
        Faturar(a);
}

void BM_FaturamentosDeNovo(benchmark::State& state)
{
    TAmbiente& a = Ambiente();
    for (auto _ : state)
        Faturar(a);
}

}   // namespace

BENCHMARK(BM_Cargas)->Unit(benchmark::kMillisecond);
// One pass each: the first makes the records, the second rewrites them.
BENCHMARK(BM_Faturamentos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FaturamentosDeNovo)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
