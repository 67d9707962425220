// The analysis report and the comparison PDFs read back with poppler's tools, the chart data
// (selections, percentages, axis steps, stored ticks) and the writes that keep the old file.

#include "BaseAnalise.h"

#include "../reports/LeitorPdf.h"

#include <analysis/TAnaliseCaixa.h>
#include <analysis/TValoresAnaliseCaixa.h>
#include <analysis/relatorios/TDadosGraficosAnalise.h>
#include <analysis/relatorios/TRelatorioAnaliseCaixa.h>
#include <analysis/relatorios/TRelatorioComparacao.h>
#include <analysis/relatorios/TfrmGabaritoAnaliseCaixaAnoAtual.h>
#include <analysis/relatorios/TfrmRelOutrosRendimentosPagtos.h>
#include <analysis/relatorios/TfrmRelatorioComparativo.h>
#include <analysis/telas/TfrmGraficosAnalise.h>
#include <common/ConfigGraficos.h>
#include <common/Relogio.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file. A comparison with
// expected content then fails by itself, but a check that something is absent would pass, so it
// needs another check that the file is there.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a page with its runs of blanks made single.
QString Simples(const QString& texto)
{
    return texto.simplified();
}

}   // namespace

// Shared ground for the tests that need the registry and the working folder: the base class sets
// up the environment, the clock is held still, and CasoA takes the example from registration to
// calculated values. The plain TEST cases further down work on values built in memory and do
// without it.
class RelatoriosAnaliseTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        // Set after the base setup, on the services object the tests use. The reports print the
        // current date, so "02/05/2025" and "Emitido em 02/05/2025" can be expected literally.
        servicos.FixarRelogio(QDateTime(QDate(2025, 5, 2), QTime(9, 0)));
    }

    // Example A registered, with one extra receipt and one extra payment, calculated.
    struct TCaso
    {
        // The order of these members matters: they are destroyed from last to first, so the values
        // go before the analysis they were built from, and the analysis before the declaration it
        // was given by pointer.
        std::unique_ptr<TDeclaracao> declaracao;
        std::unique_ptr<TAnaliseCaixa> caixa;
        std::unique_ptr<TValoresAnaliseCaixa> valores;
        qint64 id = 0;
    };
    // With outros the office's receipt of 1.000,00 and payment of 250,50 are stored before the
    // calculation and move the balance from 12.784,81 to 13.534,31. Without them the analysis
    // rests on the declaration alone.
    TCaso CasoA(const QString& tipo = QStringLiteral("0"), bool outros = true)
    {
        TCaso c;
        c.id = Cadastrar(CPF_A, QStringLiteral("Fulano"));
        if (outros) {
            // The second argument is the kind of entry: 1 for a receipt, 0 for a payment.
            Outro(c.id, 1, QStringLiteral("1000.00"));
            Outro(c.id, 0, QStringLiteral("250.50"));
        }
        auto d = DeclaracaoExemploA();
        // The type is set before the declaration is stored, because the analysis works on the
        // object Gravar returns and not on this one.
        d->Identificador().FtipoDeclaracao = tipo;
        c.declaracao = Gravar(*d);
        c.caixa = std::make_unique<TAnaliseCaixa>(ex);
        // The steps run in this order: declaration, calculation, then the values taken from the
        // calculated analysis. EXPECT is used because the ASSERT macros return without a value and
        // cannot stand in a function that returns the case.
        EXPECT_TRUE(c.caixa->SetDeclaracao(c.declaracao.get()).Ok());
        EXPECT_TRUE(c.caixa->CalcularAnalise(false).Ok());
        c.valores = std::make_unique<TValoresAnaliseCaixa>(*c.caixa);
        return c;
    }

    QString Em(const QString& relativo) const { return QDir(raiz.Caminho()).filePath(relativo); }

    QString PastaPdfs() const
    {
        // The folder goes by exercise, one year after the base year: base year 2024 is stored
        // under 2025.
        const Resultado<QString> p = DiretorioGravacaoPDFs(CPF_A, QStringLiteral("2025"));
        EXPECT_TRUE(p.Ok());
        return p.Valor();
    }

    QString GerouRAC(qint64 id)
    {
        return Um(QStringLiteral("SELECT GerouRAC FROM Contribuinte WHERE ContribuinteId = ?"),
                  {id});
    }
};

TEST_F(RelatoriosAnaliseTest, CompletaComOutrosMarcaRegistroUmaVez)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    // Cleared by hand so that the 1 read after printing can only come from the print itself.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouRAC = 0"));
    TRelatorioAnaliseCaixa rel(*c.caixa, *c.valores);
    TEscritorio escritorio;
    escritorio.FNome = QStringLiteral("Escritório Modelo Ltda");
    escritorio.FRodape = QStringLiteral("Rodapé do escritório");
    rel.DefinirEscritorio(escritorio);
    // The name is made of the base year, the CPF and a suffix for the model, here the complete
    // one. It is known before anything is printed.
    EXPECT_EQ(rel.NomeArquivo(), QStringLiteral("AC2024") + CPF_A + QStringLiteral("DC.pdf"));

    TOpcoesRelatorioAnalise opcoes;
    opcoes.NomeEmpresa = QStringLiteral("Contabilidade Exemplo");
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    opcoes.CaminhoLogo = Em(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(logo.save(opcoes.CaminhoLogo, "JPG"));
    // An empty folder argument means the taxpayer's own PDF folder, which the returned path is
    // compared with below. A folder given here would take its place.
    const Resultado<QString> r = rel.ImprimirPDF(QString(), opcoes);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), QDir(PastaPdfs()).filePath(rel.NomeArquivo()));
    const TLeitorPdf pdf(r.Valor());
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("595 x 842 pts (A4)")))
        << pdf.Info().toStdString();
    // One page for the analysis and one for the office's extra entries. The stop here keeps the
    // text checks from reading a page that does not exist.
    ASSERT_EQ(pdf.Paginas(), 2);
    const QString p1 = Simples(pdf.TextoPagina(1));
    for (const char* t :
         {"Declaração Completa", "13.534,31", "68.484,82", "1.127,86", "Contabilidade Exemplo",
          "Exercício 2025 - Ano Base 2024", "Impresso em:", "02/05/2025", "Rodapé do escritório",
          "Escritório Modelo Ltda", "Página: 1"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(p1.contains(QStringLiteral("NEGATIVO")));
    // Legends spelled right, and no amount written with a decimal point (the spouse block of a
    // taxpayer without spouse).
    for (const char* t : {"Pecúlio Recebidos de Entidades", "Indenização por Rescisão de Contr.",
                          "Participação nos Lucros e Res."})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
    // The lookarounds keep parts of larger amounts from matching. In "10.000,00" the characters
    // "0.00" do occur, but a digit stands before them and another after, so they are passed over;
    // a lone "0.00" is caught.
    EXPECT_FALSE(p1.contains(QRegularExpression(QStringLiteral("(?<![\\d.,])0\\.00(?!\\d)"))))
        << p1.toStdString();
    const QString p2 = Simples(pdf.TextoPagina(2));
    EXPECT_TRUE(p2.contains(QStringLiteral("OUTROS RENDIMENTOS")));
    EXPECT_TRUE(p2.contains(QStringLiteral("OUTROS GASTOS OU PERDAS")));
    EXPECT_TRUE(p2.contains(QStringLiteral("1.000,00")));
    EXPECT_TRUE(p2.contains(QStringLiteral("250,50")));
    // The logo is looked for in the raw bytes, since text extraction says nothing about pictures.
    // The e-mail's report, made without a logo, is checked for the opposite.
    EXPECT_TRUE(Ler(r.Valor()).contains("/Subtype /Image"));
    EXPECT_EQ(GerouRAC(c.id), QStringLiteral("1"));

    // A later report leaves the flag alone, whatever the record holds then.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouRAC = 1, Nome = 'Outro Nome'"));
    // The same report object prints again although the table was changed behind it, so it still
    // works from the analysis made before the new name.
    ASSERT_TRUE(rel.ImprimirPDF(QString(), opcoes).Ok());
    EXPECT_EQ(GerouRAC(c.id), QStringLiteral("1"));
    // Shows that the second print did not save the taxpayer's record as the analysis knew it,
    // which would have brought the former name back.
    EXPECT_EQ(Um(QStringLiteral("SELECT Nome FROM Contribuinte WHERE ContribuinteId = ?"), {c.id}),
              QStringLiteral("Outro Nome"));
}

TEST_F(RelatoriosAnaliseTest, CamposDaPaginaCompleta)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    TDadosGabaritoAnalise dados;
    // The base year is the only heading datum given. The fields checked here come from the
    // calculated values, so the rest can stay empty.
    dados.AnoBase = QStringLiteral("2024");
    TfrmGabaritoAnaliseCaixaAnoAtual g(*c.valores, dados);
    // The fields are filled here and can be read without drawing a page, which lets this test
    // check exact texts without going through a PDF.
    g.PreencheGabaritoAnalise();
    EXPECT_EQ(g.Campo(QStringLiteral("Campo67")).trimmed(), QStringLiteral("13.534,31"));
    // Compared without trimming on purpose: the amount is padded on the left to fourteen
    // characters, five blanks and the nine of "68.484,82".
    EXPECT_EQ(g.Campo(QStringLiteral("Campo38")), QStringLiteral("     68.484,82"));
    EXPECT_EQ(g.Campo(QStringLiteral("PRLabel150")), QStringLiteral("+"));
    EXPECT_EQ(g.Campo(QStringLiteral("Campo57")).trimmed(), QStringLiteral("54.950,50"));
    EXPECT_EQ(g.Campo(QStringLiteral("PRLabel148")), QStringLiteral("-"));
    // Medical reimbursements 500,00 and the office's receipt 1.000,00.
    EXPECT_EQ(c.valores->Texto(QStringLiteral("lblReembolsoMedico")).trimmed(),
              QStringLiteral("500,00"));
    EXPECT_EQ(g.Campo(QStringLiteral("lblOutrosGanhosC")).trimmed(), QStringLiteral("1.500,00"));
    EXPECT_EQ(g.Campo(QStringLiteral("Campo66")).trimmed(), QStringLiteral("250,50"));
    // Suspended enforceability is left out without the office's option.
    for (const char* campo : {"Campo73", "Campo71", "Campo72"})
        EXPECT_EQ(g.Campo(QString::fromLatin1(campo)), QString()) << campo;
    // Without the spouse the lines and their subtotals read 0,00.
    EXPECT_EQ(g.Campo(QStringLiteral("lblConjugeRendC")).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(g.Campo(QStringLiteral("lblSubConjugeRendC")).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(g.Campo(QStringLiteral("Campo69")), QString());
}

// A taxpayer with no income and a single payment of 3.000,00 must end below zero, and the warning
// has to appear in the complete and in the simplified model alike.
TEST_F(RelatoriosAnaliseTest, SaldoNegativoAvisaNasDuasPaginas)
{
    Opcoes(QStringLiteral("N"));
    Cadastrar(CPF_A);
    auto d = Nova(CPF_A);
    auto& p = d->Pagamentos().Add();
    p.FCodigo = QStringLiteral("10");
    p.FValorPago = QStringLiteral("3.000,00");
    for (const QString& tipo : {QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(tipo.toStdString());
        d->Identificador().FtipoDeclaracao = tipo;
        // Stored anew in each pass, since the type has just changed and the analysis reads the
        // stored copy.
        auto lida = Gravar(*d);
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
        ASSERT_TRUE(a.CalcularAnalise(false).Ok());
        // The precondition of the test: with a balance of zero or more, a missing warning would
        // say nothing about the report.
        ASSERT_TRUE(a.FSaldoCaixa.EhNegativo());
        TValoresAnaliseCaixa v(a);
        TRelatorioAnaliseCaixa rel(a, v);
        const QString arquivo = Em(QStringLiteral("negativo.pdf"));
        // Both passes write to the same path. Stopping on a failure keeps the second pass from
        // reading the page left by the first and taking its warning for its own.
        ASSERT_TRUE(rel.Gerar({}, arquivo).Ok());
        EXPECT_TRUE(Simples(TLeitorPdf(arquivo).TextoPagina(1))
                        .contains(QStringLiteral("ATENÇÃO - Saldo de Caixa NEGATIVO")));
    }
}

// The second page has room for 51 receipts. Entries beyond that are not listed but still count in
// the total, and no third page is opened for them.
TEST_F(RelatoriosAnaliseTest, CinquentaETresRecebimentosSegundaPaginaComCinquentaEUm)
{
    Opcoes(QStringLiteral("N"));
    const qint64 id = Cadastrar(CPF_A);
    // The number is padded to two digits so that no description is contained in another:
    // "Receita1" would also be found inside "Receita10", while "Receita01" is not.
    for (int i = 1; i <= 53; ++i)
        Executar(QStringLiteral("INSERT INTO Outros (ContribuinteId, AnoBase, Descricao, Valor, "
                                "TipoOutros) VALUES (?, '2024', ?, ?, 1)"),
                 {id, QStringLiteral("Receita%1").arg(i, 2, 10, QLatin1Char('0')), 10.0 * i});
    auto d = Gravar(*Nova(CPF_A));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    TValoresAnaliseCaixa v(a);
    TRelatorioAnaliseCaixa rel(a, v);
    const QString arquivo = Em(QStringLiteral("outros.pdf"));
    ASSERT_TRUE(rel.Gerar({}, arquivo).Ok());
    const TLeitorPdf pdf(arquivo);
    ASSERT_EQ(pdf.Paginas(), 2);
    const QString p2 = pdf.TextoPagina(2);
    EXPECT_TRUE(p2.contains(QStringLiteral("OUTROS RENDIMENTOS")));
    // Both sides of the limit are checked in one pass: 1 to 51 must be present, 52 and 53 absent.
    for (int i = 1; i <= 53; ++i)
        EXPECT_EQ(p2.contains(QStringLiteral("Receita%1").arg(i, 2, 10, QLatin1Char('0'))),
                  i <= 51)
            << i;
    // 10 x (1 + ... + 53) = 14.310,00: the total covers every entry.
    EXPECT_TRUE(p2.contains(QStringLiteral("14.310,00")));
    EXPECT_FALSE(p2.contains(QStringLiteral("13.260,00")));   // the 51 listed only
}

// The declaration type chooses the model, its title and the file suffix; the office's option
// changes the payments caption of the simplified model only. The complete model keeps its caption
// even with the option on.
TEST_F(RelatoriosAnaliseTest, ModeloPeloTipoDaDeclaracao)
{
    struct TCasoTipo
    {
        // The type is kept exactly as the declaration may hold it. The second case has the quotes
        // inside the value and must count as complete just like the bare 0.
        const char* tipo;
        const char* desconto;
        const char* sufixo;
        const char* titulo;
        const char* legendaPagamentos;
    };
    const TCasoTipo casos[] = {
        {"0", "S", "DC.pdf", "Declaração Completa", "PAGAMENTOS / DOAÇÕES / OUTROS"},
        {"'0'", "S", "DC.pdf", "Declaração Completa", "PAGAMENTOS / DOAÇÕES / OUTROS"},
        {"1", "S", "DS.pdf", "Declaração Simplificada",
         "DESCONTO CONF. TRIBUTAÇÃO SELECIONADA NO PROGRAMA IRPF"},
        {"1", "N", "DS.pdf", "Declaração Simplificada", "PAGAMENTOS / DOAÇÕES / OUTROS"}};
    for (const TCasoTipo& k : casos) {
        SCOPED_TRACE(k.tipo + std::string(" ") + k.desconto);
        // The option is set before the case is built, so that the calculation and the report run
        // under the same setting.
        Opcoes(QString::fromLatin1(k.desconto));
        TCaso c = CasoA(QString::fromLatin1(k.tipo), false);
        TRelatorioAnaliseCaixa rel(*c.caixa, *c.valores);
        EXPECT_EQ(rel.NomeArquivo(),
                  QStringLiteral("AC2024") + CPF_A + QString::fromLatin1(k.sufixo));
        const QString arquivo = Em(QStringLiteral("tipo.pdf"));
        // The file is overwritten in each pass, so a failed write has to stop the test before the
        // text of the former case is read.
        ASSERT_TRUE(rel.Gerar({}, arquivo).Ok());
        const QString texto = Simples(TLeitorPdf(arquivo).TextoTodo());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(k.titulo)));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(k.legendaPagamentos)));
        // The balance as the tab shows it (without the office's extra values the complete
        // model gives 13.534,31 - 1.000,00 + 250,50).
        const QString saldo = c.valores->Texto(QStringLiteral("lblSaldoCaixa")).trimmed();
        EXPECT_TRUE(texto.contains(saldo)) << saldo.toStdString();
        // A fixed balance is expected for the complete model only. For the simplified one the test
        // asks just that the PDF shows the same balance as the values do, whichever way the option
        // goes.
        if (QString::fromLatin1(k.sufixo) == u"DC.pdf") {
            EXPECT_EQ(saldo, QStringLiteral("12.784,81"));
        }
        // The next pass registers the same CPF again, so the registry is emptied first.
        Executar(QStringLiteral("DELETE FROM Contribuinte"));
    }
}

// The interest line exists from base year 2023 on. The page is drawn directly, without the report
// class, so that the year can be chosen freely while the calculated values stay those of the one
// example.
TEST_F(RelatoriosAnaliseTest, LinhaDeJurosSoDepoisDe2022)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    for (const int ano : {2022, 2023}) {
        SCOPED_TRACE(ano);
        TDadosGabaritoAnalise dados;
        dados.AnoBase = QString::number(ano);
        TfrmGabaritoAnaliseCaixaAnoAtual g(*c.valores, dados);
        g.PreencheGabaritoAnalise();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the painter first and the writer after it. The PDF is complete
            // only then, and its bytes are used right after the block.
            QPdfWriter pdf(&buffer);
            // At 72 dots per inch one painter unit is one point, the unit of the page size and of
            // the word positions measured below.
            pdf.setResolution(72);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&pdf);
            g.DesenharCompleta(p);
        }
        const QString arquivo = Em(QStringLiteral("juros%1.pdf").arg(ano));
        // The bytes are saved under the name that the path above points to, since poppler's tools
        // work on a file and not on memory.
        ASSERT_TRUE(raiz.CriarArquivo(QStringLiteral("juros%1.pdf").arg(ano), bytes) != "");
        const TLeitorPdf pdf(arquivo);
        const QString texto = Simples(pdf.TextoPagina(1));
        EXPECT_EQ(texto.contains(QStringLiteral("Juros ref. aos Rend. Recebidos Acumuladamente")),
                  ano == 2023);
        // "Outros" stands where the interest line stands (2022) or right below it (2023).
        const TPalavraPdf restituicao = pdf.Palavra(QStringLiteral("Restituição"));
        const TPalavraPdf outros = pdf.Palavra(QStringLiteral("Outros"));
        // The distance below means something only if the word was found.
        ASSERT_FALSE(outros.texto.isEmpty());
        // Lines stand 9 points apart. In 2022 "Outros" follows the refund line directly, 9 points
        // down; in 2023 the interest line comes between them and makes it 18. The tolerance
        // absorbs small differences in glyph boxes.
        EXPECT_NEAR(outros.yMin - restituicao.yMin, ano == 2023 ? 18 : 9, 0.6);
    }
}

TEST_F(RelatoriosAnaliseTest, PastaDeGravacaoNaoMarcaDeNovoEEmailSemPaginaDeOutros)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouRAC = 0, Email = ''"));
    // The address is cleared in the loaded taxpayer too, because the analysis was made before the
    // table was changed and the notice about a missing address is checked at the end.
    c.caixa->FContribuinte.FEmail.clear();
    TRelatorioAnaliseCaixa rel(*c.caixa, *c.valores);
    const QString lote = raiz.CriarPasta(QStringLiteral("lote"));
    // A given folder receives the file under the usual name and nothing goes to the taxpayer's PDF
    // folder, but the registry is still marked, going from 0 to 1.
    const Resultado<QString> r = rel.ImprimirPDF(lote, {});
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), QDir(lote).filePath(rel.NomeArquivo()));
    EXPECT_FALSE(QFileInfo::exists(QDir(PastaPdfs()).filePath(rel.NomeArquivo())));
    EXPECT_EQ(GerouRAC(c.id), QStringLiteral("1"));

    // The e-mail's report: the PDF folder of the analysis's exercise (whatever year the
    // process model says), one page, no flag written.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouRAC = 0"));
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2026")).Ok());
    const Resultado<QString> email = rel.GerarPDF();
    ASSERT_TRUE(email.Ok()) << email.Erro().toStdString();
    EXPECT_EQ(email.Valor(), QDir(PastaPdfs()).filePath(rel.NomeArquivo()));
    // The case does have extra entries, so the single page shows that this path leaves the second
    // page out, not that there was nothing to put on it.
    EXPECT_EQ(TLeitorPdf(email.Valor()).Paginas(), 1);
    EXPECT_FALSE(Ler(email.Valor()).contains("/Subtype /Image"));
    // The flag was put back to 0 just before, so a 1 here would mean that the e-mail's path marks
    // the registry as printing does.
    EXPECT_EQ(GerouRAC(c.id), QStringLiteral("0"));
    const TDadosEmailAnalise dados = rel.DadosEmail(email.Valor());
    EXPECT_EQ(dados.Cpf, CPF_A);
    EXPECT_EQ(dados.Ano, QStringLiteral("2024"));
    EXPECT_EQ(dados.ArquivoPdf, email.Valor());
    EXPECT_EQ(dados.AvisoSemEmail, TRelatorioAnaliseCaixa::AvisoSemEmail());
}

// Two kinds of failure are covered: a target that cannot be replaced and a page that cannot be
// drawn. In both, what was on disk before must still be there, and the caller must get an error.
TEST_F(RelatoriosAnaliseTest, GravacaoQueFalhaMantemOAntigoEDizPorque)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    TRelatorioAnaliseCaixa rel(*c.caixa, *c.valores);
    // The target is taken by a folder with a file inside: it cannot be replaced.
    const QString ocupado = raiz.CriarPasta(QStringLiteral("ocupado/") + rel.NomeArquivo());
    // The file inside matters: an empty folder might be removed to make room, a filled one cannot
    // be replaced by a plain file. It also serves as the content that must survive.
    raiz.CriarArquivo(QStringLiteral("ocupado/") + rel.NomeArquivo() + QStringLiteral("/x"),
                      "antigo");
    const Resultado<QString> r = rel.ImprimirPDF(Em(QStringLiteral("ocupado")), {});
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")))
        << r.Erro().toStdString();
    EXPECT_EQ(Ler(ocupado + QStringLiteral("/x")), QByteArray("antigo"));

    // A readable old report stays byte for byte when the new one cannot be drawn.
    TDadosRelatorioComparacao dados;
    dados.Cpf = CPF_A;
    const QString antigo = raiz.CriarArquivo(QStringLiteral("comp.pdf"), "%PDF antigo");
    // The first argument is the chart page counted from 0, and the tests print pages 0 and 3.
    // There is no page 7, so drawing fails before the old file may be touched.
    const ResultadoSimples comp =
        TRelatorioComparacao::Gerar(7, TSelecaoGrafico(), QImage(), dados, antigo);
    EXPECT_FALSE(comp.Ok());
    EXPECT_EQ(Ler(antigo), QByteArray("%PDF antigo"));
    // Page 0 can be drawn, so this time the failure comes from the occupied target, and the error
    // is the comparison's fixed message.
    const ResultadoSimples ocupada =
        TRelatorioComparacao::Gerar(0, TSelecaoGrafico(), QImage(), dados, ocupado);
    ASSERT_FALSE(ocupada.Ok());
    EXPECT_EQ(ocupada.Erro(), TRelatorioComparacao::MensagemFalha());
}

// Chart data.

TEST(DadosGraficosAnalise, NadaMarcadoSoTotalZero)
{
    const QList<TLinhaGrafico> itens = {{QStringLiteral("A"), QStringLiteral("1.000,00"), {}},
                                        {QStringLiteral("B"), QStringLiteral("500,00"), {}}};
    for (const bool percentual : {false, true}) {
        // With no item ticked there is nothing to sum, and the percentage rule would have a total
        // of zero to divide by. Both settings must give the same lone total line.
        const TSelecaoGrafico s =
            TDadosGraficosAnalise::Selecao(1, itens, {false, false}, percentual);
        ASSERT_EQ(s.Linhas.size(), 1);
        EXPECT_EQ(s.Linhas[0].Descricao, QStringLiteral("Total"));
        EXPECT_EQ(s.Linhas[0].Coluna1.trimmed(), QStringLiteral("0,00"));
        EXPECT_EQ(s.Linhas[0].Coluna2.trimmed(), QStringLiteral("0,00"));
        // Itens leaves the total line out, so it is empty although Linhas holds one entry. The
        // charts need it this way, as a total drawn as a slice would count everything twice.
        EXPECT_TRUE(s.Itens().isEmpty());
    }
}

TEST(DadosGraficosAnalise, PorcentagensDasPizzas)
{
    const QList<TLinhaGrafico> itens = {{QStringLiteral("A"), QStringLiteral("  3.000,00"), {}},
                                        {QStringLiteral("B"), QStringLiteral("1.000,00"), {}},
                                        {QStringLiteral("C"), QStringLiteral("-"), {}}};
    // The shares are taken of the ticked items' sum: 3.000 + 1.000 + 0 = 4.000, which gives 75,00
    // and 25,00. The fourth line is the total.
    TSelecaoGrafico s = TDadosGraficosAnalise::Selecao(3, itens, {true, true, true}, true);
    ASSERT_EQ(s.Linhas.size(), 4);
    EXPECT_EQ(s.Cabecalho.at(2), QStringLiteral("%"));
    // Amounts are written anew and not copied: the input had two blanks before "3.000,00", the
    // output is padded to seventeen characters.
    EXPECT_EQ(s.Linhas[0].Coluna1, QStringLiteral("         3.000,00"));
    EXPECT_EQ(s.Linhas[0].Coluna2.trimmed(), QStringLiteral("75,00"));
    EXPECT_EQ(s.Linhas[1].Coluna2.trimmed(), QStringLiteral("25,00"));
    EXPECT_EQ(s.Linhas[2].Coluna1.trimmed(), QStringLiteral("0,00"));   // unreadable: 0
    EXPECT_EQ(s.Linhas[3].Coluna2.trimmed(), QStringLiteral("100,00"));
    // Without the rule the second column keeps the list's (empty) amounts.
    s = TDadosGraficosAnalise::Selecao(3, itens, {true, true, true}, false);
    EXPECT_EQ(s.Cabecalho.at(2), QString());
    EXPECT_EQ(s.Linhas[0].Coluna2.trimmed(), QStringLiteral("0,00"));
    // A zero total gives 0,00 everywhere.
    const QList<TLinhaGrafico> zeros = {{QStringLiteral("A"), QStringLiteral("0,00"), {}},
                                        {QStringLiteral("B"), QStringLiteral("0,00"), {}}};
    s = TDadosGraficosAnalise::Selecao(3, zeros, {true, true}, true);
    // No trimming here: with a zero total the shares are the bare text "0,00", without padding.
    for (const TLinhaGrafico& l : s.Linhas)
        EXPECT_EQ(l.Coluna2, QStringLiteral("0,00"));
    // A share of a zero total is zero by rule, so callers need no check of their own before asking
    // for it.
    EXPECT_EQ(TDadosGraficosAnalise::RetornaPorcentagem(Valor::DeInteiro(5), Valor()), Valor());
}

// The axis step grows with the largest amount in the list. Each case adds one amount to a fixed
// 10,00, so the negative case falls back on the 10,00 and gets the smallest step.
TEST(DadosGraficosAnalise, IncrementoDoEixo)
{
    const struct
    {
        const char* maior;
        int esperado;
    } casos[] = {{"8.500,00", 1000},       {"10.000,99", 1000},   {"10.001,00", 5000},
                 {"75.000,00", 10000},     {"500.000,00", 50000}, {"1.000.000,00", 100000},
                 {"5.000.000,00", 500000}, {"7.000.000,00", 777}, {"-5,00", 1000}};
    for (const auto& c : casos) {
        const QList<TLinhaGrafico> itens = {
            {QStringLiteral("x"), QStringLiteral("10,00"), {}},
            {QStringLiteral("y"), QString::fromLatin1(c.maior), {}}};
        EXPECT_EQ(TDadosGraficosAnalise::IncrementoEixo(itens, 777), c.esperado) << c.maior;
    }
    // The long caption is shortened to fit under its bar. The second check shows that this is not
    // a plain cut at the first blank, since "Saldo do caixa" stays whole.
    EXPECT_EQ(TDadosGraficosAnalise::RotuloBarra(QStringLiteral("Pagamentos e doações")),
              QStringLiteral("Pagamentos"));
    EXPECT_EQ(TDadosGraficosAnalise::RotuloBarra(QStringLiteral("Saldo do caixa")),
              QStringLiteral("Saldo do caixa"));
}

TEST(DadosGraficosAnalise, MarcasGuardadasAteDez)
{
    TRDadosPosGraficos d;
    // Filled with ones so that a position the call writes to can be told from one it leaves alone.
    d.PagtoItem.fill(1);
    TDadosGraficosAnalise::GuardarMarcas(d, 2, {true, false, true});
    EXPECT_EQ(d.PagtoItem[0], 1);
    EXPECT_EQ(d.PagtoItem[1], 0);
    EXPECT_EQ(d.PagtoItem[2], 1);
    EXPECT_EQ(d.PagtoItem[3], 1);   // beyond the list: kept
    // Twelve marks are asked for but ten are stored: the missing two read as unticked and not past
    // the end of the array.
    const QList<bool> marcas = TDadosGraficosAnalise::MarcasGuardadas(d, 2, 12);
    EXPECT_EQ(marcas, (QList<bool>{true, false, true, true, true, true, true, true, true, true,
                                   false, false}));
}

TEST_F(RelatoriosAnaliseTest, ItensDasPaginasEComparativo)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    const QList<TLinhaGrafico> p3 = TDadosGraficosAnalise::Itens(3, *c.valores);
    // Page 3 keeps the sign of the outgoing amounts, as in "-54.950,50", while page 4 gives them
    // without it, so its bars all grow in the same direction.
    ASSERT_EQ(p3.size(), 8);
    EXPECT_EQ(p3[6].Descricao, QStringLiteral("Total geral das aplicações"));
    EXPECT_EQ(p3[6].Coluna1, QStringLiteral("-54.950,50"));
    EXPECT_EQ(p3[7].Coluna1.trimmed(), QStringLiteral("13.534,31"));
    const QList<TLinhaGrafico> p4 = TDadosGraficosAnalise::Itens(4, *c.valores);
    ASSERT_EQ(p4.size(), 5);
    EXPECT_EQ(p4[3].Descricao, QStringLiteral("Pagamentos e doações"));
    EXPECT_FALSE(p4[3].Coluna1.contains(u'-'));
    EXPECT_EQ(TDadosGraficosAnalise::Itens(1, *c.valores)[6].Coluna1, QStringLiteral("0,00"));

    // Taxpayer's income above 0, spouse's 0: shares 100 and 0, also with an item unticked.
    for (const bool pagamentos : {true, false}) {
        SCOPED_TRACE(pagamentos);
        // The fourth item is the payments line. Leaving it out must empty its own cells and leave
        // the shares of the other lines as they are.
        const TSelecaoGrafico s =
            TDadosGraficosAnalise::Selecao(4, p4, {true, true, true, pagamentos, true}, false);
        TfrmRelatorioComparativo t;
        t.AtualizarDadosAnalise(s, QImage(), {});
        EXPECT_EQ(t.Celula(QStringLiteral("lblPercContribrRend")).trimmed(),
                  QStringLiteral("100"));
        EXPECT_EQ(t.Celula(QStringLiteral("lblPercConjRend")).trimmed(), QStringLiteral("0"));
        EXPECT_EQ(t.Celula(QStringLiteral("lbtContribSldCaixa")).trimmed(),
                  QStringLiteral("13.534,31"));
        // Rural result 0 on both sides: 0 and 0.
        EXPECT_EQ(t.Celula(QStringLiteral("lblPercContribrAtvRural")).trimmed(),
                  QStringLiteral("0"));
        // An unticked item has no line in the selection, and its cell then reads 0,00 and not the
        // calculated 14.950,50.
        EXPECT_EQ(t.Celula(QStringLiteral("lbtContribPagtDoacoes")).trimmed(),
                  pagamentos ? QStringLiteral("14.950,50") : QStringLiteral("0,00"));
    }
}

TEST(RelOutrosRendimentosPagtos, ListasTotaisETitulo)
{
    TfrmRelOutrosRendimentosPagtos rel;
    // Empty lists give false, which tells the caller that there is no page to print. The title is
    // set all the same, as the next check shows.
    EXPECT_FALSE(
        rel.CarregaOutrosRendimentosPagtos(QStringLiteral("C"), {}, {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(rel.txtTipoRelatorio, QStringLiteral("Declaração Completa"));
    // Payments and receipts come mixed in one list and are told apart by their type. The amounts
    // are read with a decimal point, as 100.5, and shown with a comma.
    const QList<TLinhaOutros> outros = {
        {1, TOutros::TIPO_PAGAMENTO, QStringLiteral("Aluguel"), *Valor::DeTextoPonto(u"100.5")},
        {2, TOutros::TIPO_RECEBIMENTO, QStringLiteral("Venda"), *Valor::DeTextoPonto(u"2000")},
        {3, TOutros::TIPO_PAGAMENTO, QStringLiteral("Reforma"), *Valor::DeTextoPonto(u"0.25")}};
    EXPECT_TRUE(rel.CarregaOutrosRendimentosPagtos(
        QStringLiteral("S"), outros, QStringLiteral("Fulano"), QStringLiteral("x"),
        QStringLiteral("2025"), QStringLiteral("2024"), {}, {}));
    EXPECT_EQ(rel.txtTipoRelatorio, QStringLiteral("Declaração Simplificada"));
    EXPECT_EQ(rel.txtExercicio, QStringLiteral("Exercício 2025 - Ano Base 2024"));
    // Each kind fills its own rows without gaps: the payments are entries 1 and 3 of the list but
    // take rows 0 and 1. Row 2 exists and stays empty.
    EXPECT_EQ(rel.lblPagtoDesc.mid(0, 3),
              (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Reforma"), QString()}));
    EXPECT_EQ(rel.lblPagtoVl.at(1).trimmed(), QStringLiteral("0,25"));
    // 100,50 + 0,25, with the receipt of 2.000,00 between them left to the other total.
    EXPECT_EQ(rel.txtTotalPagto.trimmed(), QStringLiteral("100,75"));
    EXPECT_EQ(rel.lblRendDesc.at(0), QStringLiteral("Venda"));
    EXPECT_EQ(rel.txtTotalRend, QStringLiteral("      2.000,00"));
}

// The spouse's CPF is held in two places. From exercise 2016 on the taxpayer's data give it;
// before that, or when the exercise is not a number, the spouse's own data do.
TEST(RelatorioComparativo, CpfDoConjugePeloExercicio)
{
    TDeclaracao d;
    // Different numbers in the two places, so the result shows which one was read.
    d.DadosConjuge().FCpfConjuge = QStringLiteral("111.111.111-11");
    d.DadosContribuinte().FCPFConjuge = QStringLiteral("222.222.222-22");
    for (const auto& [exercicio, cpf] :
         {std::pair{"2015", "111.111.111-11"}, std::pair{"2016", "222.222.222-22"},
          std::pair{"xx", "111.111.111-11"}}) {
        d.Identificador().Fexercicio = QString::fromLatin1(exercicio);
        EXPECT_EQ(TfrmRelatorioComparativo::CpfConjuge(d), QString::fromLatin1(cpf)) << exercicio;
    }
}

TEST_F(RelatoriosAnaliseTest, PdfDeComparacao)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    // Starts from 0 so that the last check can show that neither of the two comparison prints set
    // the flag.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouRAC = 0"));
    TDadosRelatorioComparacao dados;
    dados.Nome = QStringLiteral("Fulano de Tal");
    dados.Cpf = QStringLiteral("111.444.777-35");
    dados.AnoBase = QStringLiteral("2024");
    dados.NomeConjuge = QStringLiteral("Beltrana de Tal");
    QImage grafico(200, 100, QImage::Format_RGB32);
    grafico.fill(Qt::red);
    const QList<TLinhaGrafico> p1 = TDadosGraficosAnalise::Itens(1, *c.valores);
    // One mark for each item, sized from the list itself, so the test holds if items are added to
    // the page.
    const TSelecaoGrafico s1 =
        TDadosGraficosAnalise::Selecao(1, p1, QList<bool>(p1.size(), true), true);
    // Mind the two ways of counting: the selection is made for page 1, the print takes the same
    // page as index 0. Further down page 4 goes with index 3.
    const Resultado<QString> r = TRelatorioComparacao::ImprimirPDF(ex, 0, s1, grafico, dados);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(QFileInfo(r.Valor()).fileName(), QStringLiteral("COMP") + CPF_A + ".PDF");
    const TLeitorPdf pdf(r.Valor());
    EXPECT_EQ(pdf.Paginas(), 1);
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("Fiscor 8"))) << pdf.Info().toStdString();
    EXPECT_TRUE(Ler(r.Valor()).contains("Tarvel Tecnologia"));
    const QString texto = Simples(pdf.TextoPagina(1));
    for (const char* t : {"Proporção dos rendimentos", "Análise proporcional dos itens do Caixa",
                          "Contempla os valores do ano base de 2024", "Emitido em 02/05/2025",
                          "Total de rendimentos/origens", "100,00", "Fulano de Tal"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    const QList<TLinhaGrafico> p4 = TDadosGraficosAnalise::Itens(4, *c.valores);
    const TSelecaoGrafico s4 =
        TDadosGraficosAnalise::Selecao(4, p4, QList<bool>(p4.size(), true), false);
    // The file name has no page in it, so this print replaces the first one. The text is then read
    // through the path of the first result, and the table's captions show that the new content is
    // there.
    ASSERT_TRUE(TRelatorioComparacao::ImprimirPDF(ex, 3, s4, grafico, dados).Ok());
    const QString tabela = Simples(TLeitorPdf(r.Valor()).TextoPagina(1));
    for (const char* t : {"Total de Rendimentos", "Total de Pagamentos", "Total Geral",
                          "Beltrana de Tal", "13.534,31"})
        EXPECT_TRUE(tabela.contains(QString::fromUtf8(t))) << t;
    // A comparison never marks the registry.
    EXPECT_EQ(GerouRAC(c.id), QStringLiteral("0"));
}

// The charts tab.

TEST_F(RelatoriosAnaliseTest, AbaDeGraficos)
{
    Opcoes(QStringLiteral("N"));
    TCaso c = CasoA();
    // Nothing of page 1 stored as ticked.
    TRDadosPosGraficos guardado;
    // The stored settings are read first and only the marks of page 1 changed, so the save keeps
    // the other pages as they were.
    ASSERT_TRUE(GetConfigGraficos(ex.Pasta(), QStringLiteral("C"), CPF_A, guardado).Ok());
    guardado.RendItem.fill(0);
    ASSERT_TRUE(SetConfigGraficosContrib(ex.Pasta(), CPF_A, guardado).Ok());
    TfrmGraficosAnalise tela;
    bool graficosAtivos = true;
    // The last function reads the variable by reference, so the test can enter and leave the
    // charts tab later by changing it, without a new context.
    tela.DefinirContexto({[] { return true; }, [] { return QStringLiteral("2024"); },
                          [&graficosAtivos] { return graficosAtivos; }});
    // The stored marks are loaded before the items, so that the lists come up with them and the
    // first drawing already has nothing ticked on page 1.
    tela.CarregaConfigGraficos(ex.Pasta(), CPF_A);
    tela.CarregaDados_ItensCaixa_Graficos(*c.valores);

    // Nothing ticked: only "Total" with 0,00 and an empty pie.
    TSelecaoGrafico s = tela.Selecao(1);
    ASSERT_EQ(s.Linhas.size(), 1);
    EXPECT_EQ(s.Linhas[0].Coluna1.trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(tela.sgSeleGrafico[0]->item(0, 0)->text(), QStringLiteral("Total"));
    auto* pizza = qobject_cast<QPieSeries*>(tela.crtGrafico[0]->chart()->series().value(0));
    ASSERT_NE(pizza, nullptr);
    EXPECT_EQ(pizza->count(), 0);
    EXPECT_EQ(tela.crtGrafico[0]->chart()->title(), QStringLiteral("Rendimentos em 2024"));

    // "Marcar todos": nine slices in percentages, stored ticks.
    tela.CheckAll(1, true);
    s = tela.Selecao(1);
    // Nine items and the total line, while the pie below has nine slices: the total is not drawn.
    ASSERT_EQ(s.Linhas.size(), 10);
    EXPECT_EQ(tela.sgSeleGrafico[0]->horizontalHeaderItem(2)->text(), QStringLiteral("%"));
    EXPECT_EQ(s.Linhas.last().Coluna2.trimmed(), QStringLiteral("100,00"));
    // Fetched again after the redraw. The pointer from before is not used further, as the chart
    // may have been given a new series.
    pizza = qobject_cast<QPieSeries*>(tela.crtGrafico[0]->chart()->series().value(0));
    ASSERT_EQ(pizza->count(), 9);
    EXPECT_EQ(pizza->slices().at(0)->color(), QColor(QStringLiteral("#46A938")));
    EXPECT_EQ(tela.Configuracao().RendItem[8], 1);
    const QString arquivo = ArquivoConfigGraficosContrib(ex.Pasta(), CPF_A);
    EXPECT_TRUE(QFileInfo::exists(arquivo));

    // Unticking one item by its check box redraws and stores.
    tela.sgListaGrafico[0]->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(tela.Selecao(1).Linhas.size(), 9);
    EXPECT_EQ(tela.Configuracao().RendItem[0], 0);
    // Read back from disk and not from the tab, which shows that the single untick was really
    // stored and that its neighbour kept its mark.
    ASSERT_TRUE(GetConfigGraficos(ex.Pasta(), QStringLiteral("C"), CPF_A, guardado).Ok());
    EXPECT_EQ(guardado.RendItem[0], 0);
    EXPECT_EQ(guardado.RendItem[1], 1);

    // Off the charts tab the pies get no percentages.
    graficosAtivos = false;
    // Ticking everything again also forces a new selection, which is the moment the tab's state is
    // asked for. The empty second heading shows that the percentage rule was off.
    tela.CheckAll(1, true);
    EXPECT_EQ(tela.Selecao(1).Cabecalho.at(2), QString());
    graficosAtivos = true;

    // Page 4: all five items ticked by the page change, two bar sets, the axis step.
    tela.pgGraficos->setCurrentIndex(3);
    s = tela.Selecao(4);
    ASSERT_EQ(s.Linhas.size(), 6);
    EXPECT_EQ(s.Cabecalho.at(2), QStringLiteral("Cônjuge"));
    auto* barras = qobject_cast<QBarSeries*>(tela.crtGrafico[3]->chart()->series().value(0));
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->count(), 2);
    // Five values for each of the two sets, one less than the six lines of the selection, because
    // the total gets no bar.
    EXPECT_EQ(barras->barSets().at(0)->count(), 5);
    EXPECT_EQ(barras->barSets().at(0)->label(), QStringLiteral("Contribuinte"));
    EXPECT_EQ(tela.IncrementoEixo(), 10000);   // largest taxpayer amount 68.484,82
    // While page 4 is shown the pies get no percentages; while a pie is shown page 4 gets them.
    EXPECT_EQ(tela.Selecao(1).Cabecalho.at(2), QString());
    // The percentage rule follows the page being shown, not the page asked about, so the selection
    // of page 4 is read once from each side.
    tela.pgGraficos->setCurrentIndex(0);
    EXPECT_EQ(tela.Selecao(4).Cabecalho.at(2), QStringLiteral("%"));
    // Back to page 4 before printing, since the print takes the page shown.
    tela.pgGraficos->setCurrentIndex(3);
    s = tela.Selecao(4);
    EXPECT_EQ(s.Cabecalho.at(2), QStringLiteral("Cônjuge"));

    // The print copy renders and feeds the comparison PDF.
    const QImage imagem = tela.ImagemImpressao(4);
    ASSERT_FALSE(imagem.isNull());
    bool variada = false;
    // Samples every seventh pixel both ways against the corner and stops at the first difference.
    // A copy that was never painted would be one colour throughout.
    for (int y = 0; y < imagem.height() && !variada; y += 7)
        for (int x = 0; x < imagem.width() && !variada; x += 7)
            variada = imagem.pixel(x, y) != imagem.pixel(0, 0);
    EXPECT_TRUE(variada);
    TDadosRelatorioComparacao dados;
    dados.Cpf = CPF_A;
    // With page 4 shown the print is the table of taxpayer and spouse, known by its captions.
    Resultado<QString> r = tela.ImprimirPDF(ex, dados);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    QString texto = Simples(TLeitorPdf(r.Valor()).TextoTodo());
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Rendimentos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("13.534,31")));
    // From a pie page: that chart's page with its percentages.
    tela.pgGraficos->setCurrentIndex(2);
    tela.CheckAll(3, true);
    r = tela.ImprimirPDF(ex, dados);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Both prints use the same taxpayer data, so the text is read again from the path just
    // returned and not kept from the table.
    texto = Simples(TLeitorPdf(r.Valor()).TextoTodo());
    EXPECT_TRUE(texto.contains(QStringLiteral("Proporção do caixa")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo do caixa")));
}
