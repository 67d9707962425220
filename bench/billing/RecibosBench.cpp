// 500 fee receipts composed and written as their own PDFs (one-copy page with the PIX block and
// its QR code), beside a bare one-page QPdfWriter file of the same texts written the same way,
// to show what the receipt's layout adds per receipt. The annual fee refresh is left out.
// Then the emission run of the receipts screen over 500 registered taxpayers (copies of the
// typical declaration attached to one price table): their fees refreshed and stored, each receipt
// composed and written with the batch file, beside the batch refresh of the same taxpayers
// alone, in the same run: per receipt, the run is measured against the receipt's PDF (Recibos)
// plus the batch's share (LoteFaturamento), in CPU and in real time.
// Runs offscreen.

#include "TabelaPrecoInicial.h"
#include "../support/AmbienteBench.h"
#include "../support/RelogioCpu.h"
#include "DecisoesNao.h"

#include <billing/calculo/TFaturamentoAnual.h>
#include <billing/recibos/TEmissaoRecibos.h>
#include <billing/recibos/TPaginasRecibo.h>
#include <billing/recibos/TQrCodePix.h>
#include <billing/recibos/TReciboHonorario.h>
#include <common/PayloadPix.h>
#include <platform/GravacaoSegura.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

QTemporaryDir* g_pasta = nullptr;
constexpr int RECIBOS = 500;

TReciboHonorario Recibo(int i)
{
    TEntradaRecibo e;
    e.Quantidades.FontesTitular = 3;
    e.Quantidades.FontesDependentes = 2;
    e.Quantidades.DoacoesPagamentos = 5;
    e.Quantidades.Bens = 6 + i % 5;
    for (int k = 0; k < TPrecos::ITENS; ++k)
        e.Precos.Valores[static_cast<size_t>(k)] = Valor::DeInteiro(10 + k);
    e.QtdeHoras = 2;
    e.Irf = QStringLiteral("1,5");
    e.Completa = true;
    e.Exercicio = QStringLiteral("2025");
    TReciboHonorario r;
    r.Calcular(e);
    r.Cpf = QStringLiteral("52998224725");
    r.Cabecalho = {QStringLiteral("ESCRITORIO CONTABIL LTDA"),
                   QStringLiteral("Rua das Flores, 100 - Centro"),
                   QStringLiteral("São Paulo - SP - CEP: 01001-000"),
                   QStringLiteral("CNPJ / CPF Nº 12.345.678/0001-95   -   CRC Nº 1SP123456  -  "
                                  "Telefone: (11) 3333-4444")};
    r.Nome = QStringLiteral("MARIA APARECIDA DOS SANTOS %1").arg(i);
    r.Endereco = QStringLiteral("RUA DAS ACACIAS, 200 - APTO 12");
    r.BairroCidade = QStringLiteral("JARDIM - CEP: 04000-000 - SAO PAULO - SP");
    r.LinhaCpf = QStringLiteral(" CPF Nº 52998224725");
    r.Vencimento = QStringLiteral("Vencimento: 10/01/2026");
    TPagamentoRecibo& p = r.Pagamento;
    p.Cabecalho = QStringLiteral("Informações para Pagamento: ");
    p.TemPix = true;
    p.LinhasPix = {QStringLiteral("1.Tipo de pagamento: (Pix) PIX ESC"),
                   QStringLiteral("Chave Pix: 12345678909"),
                   QStringLiteral("CNPJ/CPF: 12345678000195"),
                   QStringLiteral("Razão Social/Nome: ESCRITORIO CONTABIL LTDA"), QString()};
    p.InfoPix = QStringLiteral("Pague via PIX por meio do QR Code ao lado");
    return r;
}

// Every text of the receipt, in the order drawn.
QStringList Textos(const TReciboHonorario& r)
{
    QStringList t{QStringLiteral("RECIBO DE HONORÁRIOS")};
    for (const QString& c : r.Cabecalho)
        t << c;
    t << r.Nome << r.LinhaCpf << r.Endereco << r.BairroCidade << r.Titulo() << r.Vencimento;
    for (const TLinhaDetalheRecibo& l : r.Linhas)
        t << l.Qtde << l.Descricao << l.Valor;
    t << r.TextoTotal() << r.TextoDesconto() << r.TextoIrf() << r.TextoLiquido()
      << QStringLiteral("Recebemos:") << r.Pagamento.Cabecalho << r.Pagamento.LinhasPix
      << r.Pagamento.InfoPix;
    return t;
}

void Recibos(benchmark::State& estado)
{
    for (auto _ : estado) {
        for (int i = 0; i < RECIBOS; ++i) {
            TReciboHonorario r = Recibo(i);
            const Resultado<QString> payload =
                PayLoad(QStringLiteral("12345678909"), QStringLiteral("ESCRITORIO CONTABIL LTDA"),
                        QStringLiteral("SAO PAULO"), QStringLiteral("HONORARIOSIRPF"),
                        r.Liquido.EmTextoPonto(2, Arredonda::MeioParaCima));
            r.Pagamento.QrCode = TQrCodePix::Gerar(payload.Valor()).Valor();
            TPaginasRecibo pdf;
            pdf.UmaVia(r);
            const ResultadoSimples g =
                pdf.Gravar(g_pasta->filePath(QStringLiteral("r%1.PDF").arg(i % 50)));
            if (!g)
                estado.SkipWithError(g.Erro().toStdString().c_str());
        }
    }
    estado.counters["por_recibo_ms"] = benchmark::Counter(
        RECIBOS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PdfSimples(benchmark::State& estado)
{
    for (auto _ : estado) {
        for (int i = 0; i < RECIBOS; ++i) {
            const QStringList textos = Textos(Recibo(i));
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            {
                QPdfWriter w(&buffer);
                w.setResolution(72);
                w.setPageLayout(
                    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
                QPainter p(&w);
                p.setFont(QFont(QStringLiteral("Arial"), 10));
                double y = 20;
                for (const QString& t : textos) {
                    p.drawText(QPointF(40, y), t);
                    y += 12;
                }
            }
            GravarArquivoAtomico(g_pasta->filePath(QStringLiteral("s%1.PDF").arg(i % 50)),
                                 buffer.data());
        }
    }
    estado.counters["por_recibo_ms"] = benchmark::Counter(
        RECIBOS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every question answered "no": nothing is asked of a refresh with a table and no payment.
struct TEscritorioRecibos
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    QStringList Cpfs;
};

TEscritorioRecibos& Escritorio()
{
    static TEscritorioRecibos a;
    if (a.Dm)
        return a;
    a.Dm = PrepararInstalacao(a.Raiz.path());
    const QString programa = PrepararProgramaIrpf(a.Raiz.path());
    auto db = a.Dm->Abrir(EConexao::fdcFiscorCfg);
    GravarTabelaPrecoInicial(db.Valor());
    a.Cpfs = GravarCopiasTipico(db.Valor(), programa, RECIBOS,
                                QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, "
                                               "IdTABELAPRECO) VALUES (?, 'Contribuinte', 1)"))
                 .Cpfs;
    // The office's PIX key, for the receipts that print the payment data.
    QSqlQuery(db.Valor())
        .exec(QStringLiteral("INSERT INTO TiposPagto (Apelido, DoctoResp, NomeResp, ChavePix, "
                             "Tipo, TipoChave, Municipio, Banco) VALUES ('PIX ESC', "
                             "'12345678000195', 'ESCRITORIO CONTABIL LTDA', '123.456.789-09', 1, "
                             "3, 'SAO PAULO', '0')"));
    // The records made once: the cases below rewrite them, as in an office's use.
    TDecisoesNao decisoes;
    TFaturamentoAnual::RecarregarLote(TExercicio(2025, a.Dm.get()), a.Cpfs, QStringLiteral("2025"),
                                      decisoes);
    return a;
}

void Contadores(benchmark::State& estado, double cpu, double real)
{
    estado.counters["por_recibo_ms"] = cpu / RECIBOS * 1e3 / estado.iterations();
    estado.counters["por_recibo_real_ms"] = real / RECIBOS * 1e3 / estado.iterations();
}

double Segundos(const std::chrono::steady_clock::time_point& inicio)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void EmissaoRecibos(benchmark::State& estado)
{
    TEscritorioRecibos& a = Escritorio();
    QList<TLinhaEmissao> linhas;
    for (const QString& cpf : std::as_const(a.Cpfs))
        linhas << TLinhaEmissao{cpf, QStringLiteral("Contribuinte"),
                                QStringLiteral("Tabela Inicial"), true};
    TDecisoesNao decisoes;
    // range(0): 1 prints the payment data with the PIX code (one copy a page, as Recibos).
    TOpcoesRecibo opcoes;
    if (estado.range(0) != 0) {
        opcoes.ExibirNoRecibo = true;
        opcoes.TiposPagto = {QStringLiteral("(Pix) PIX ESC")};
    }
    double cpu = 0;
    double real = 0;
    for (auto _ : estado) {
        TEmissaoRecibos e(TExercicio(2025, a.Dm.get()), decisoes, {});
        TProgressoSilencioso progresso;
        const double c0 = SegundosCpu();
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = e.Emitir(linhas, opcoes, progresso);
        real += Segundos(t0);
        cpu += SegundosCpu() - c0;
        if (!r || r.Valor().Arquivos.size() != RECIBOS)
            estado.SkipWithError("recibos não emitidos");
    }
    Contadores(estado, cpu, real);
}

void LoteFaturamento(benchmark::State& estado)
{
    TEscritorioRecibos& a = Escritorio();
    TDecisoesNao decisoes;
    double cpu = 0;
    double real = 0;
    for (auto _ : estado) {
        const double c0 = SegundosCpu();
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = TFaturamentoAnual::RecarregarLote(TExercicio(2025, a.Dm.get()), a.Cpfs,
                                                         QStringLiteral("2025"), decisoes);
        real += Segundos(t0);
        cpu += SegundosCpu() - c0;
        if (!r || r.Valor().Atualizados != RECIBOS)
            estado.SkipWithError("lote não gravado");
    }
    Contadores(estado, cpu, real);
}

}   // namespace

BENCHMARK(Recibos)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(PdfSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(LoteFaturamento)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(EmissaoRecibos)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pix")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir pasta;
    g_pasta = &pasta;
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
