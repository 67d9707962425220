// The fee evolution page driven offscreen: the grid of the worked example with its charts, the
// PDF and the spreadsheet, the e-mail with both files, the taxpayer without an address, the
// logo that is not a JPEG, and the batch's PDF written into a folder without showing.

#include "../reports/LeitorPdf.h"
#include "BaseFaturamento.h"
#include "CapturaTela.h"
#include "LeitorXlsx.h"

#include <analysis/telas/IEnvioEmailAnalise.h>
#include <analysis/telas/IFaturamentoAnalise.h>
#include <analysis/telas/TGraficosEvolucao.h>
#include <billing/InstalarFaturamento.h>
#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/honorarios/THonorario.h>
#include <billing/telas/TfrmEvolucaoFaturamento.h>
#include <controls/telas/TMOButton.h>
#include <data/TParametros.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using E = TEvolucaoFaturamento;
// The folder paths, the file names and the seeded fee in this file are all built from this one
// value, so changing it moves them together.
const QString CPF = QStringLiteral("11144477735");

// Stands in for the e-mail window. It opens nothing and keeps what it was handed, so a test can
// read the request after the click has returned.
class TEmailGravado final : public IEnvioEmailAnalise
{
public:
    bool Disponivel() const override { return true; }
    void EnviarRelatorio(const TPedidoEmailRelatorio& p, QWidget*) override
    {
        // The request is copied, so the entry outlives the caller's object. Both lists grow by one
        // per call, which keeps entry n of Existiam paired with entry n of Pedidos.
        Pedidos << p;
        // The files exist while the window is open.
        Existiam << (QFileInfo::exists(p.ArquivoPDF) && QFileInfo::exists(p.ArquivoXLS));
    }
    QList<TPedidoEmailRelatorio> Pedidos;
    QList<bool> Existiam;
};

// Each test gets a new fixture, so the e-mail record starts empty. The page is opened by the test
// itself through Abrir, because the tests differ in the address and the batch test needs no window
// at all.
class TfrmEvolucaoFaturamentoTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        // The base runs first because everything after it uses the services and the executor of
        // the base fixture.
        BaseFaturamento::SetUp();
        // The lambda reads ex when it is called, not when it is installed, so the services follow
        // the fixture's current executor.
        InstalarFaturamento(servicos, [this] { return ex; });
        // The fixture keeps a share of the recorder it installs, and that is how the tests see the
        // requests made by the page.
        servicos.Instalar<IEnvioEmailAnalise>(email);
        ProgramaComExemplo(CPF);
        // The prices follow the order of the column names, so 150 is the minimum and 50 the hour.
        // The table's number, 4, is repeated in the taxpayer and in the fee below and has to match
        // in all three.
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
        Contribuinte(CPF, QStringLiteral("Ana"), 4);
        THonorario h;
        h.Cpf = CPF;
        h.Nome = QStringLiteral("Ana");
        h.Data = QDate(2025, 6, 1);
        h.AnoBase = QStringLiteral("2024");
        h.PrecogrupoContribId = 4;
        h.QtdeHoras = 2;
        h.ValorHonorario = Valor::DeInteiro(339);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a half-seeded database. TearDown still runs.
        ASSERT_TRUE(h.Incluir(ex).Ok());
        TParametros p(ex);
        // Loaded before being changed, so that saving writes the two new office fields over the
        // existing parameters and not over an empty object.
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FNome = QStringLiteral("ESCRITORIO CONTABIL LTDA");
        p.FEscritorio.FRodape = QStringLiteral("Rua das Flores, 10 - São Paulo");
        ASSERT_TRUE(p.Salvar().Ok());
        // The scripted dialogs are one shared object. Clearing them here lets a test compare whole
        // lists, such as the files opened, from a known empty start.
        Dialogos().Limpar();
    }
    void TearDown() override
    {
        // The page was built on ex, so it goes before the base fixture is torn down.
        tela.reset();
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    TfrmEvolucaoFaturamento& Abrir(const QString& endereco = QStringLiteral("ana@exemplo.com.br"))
    {
        tela = std::make_unique<TfrmEvolucaoFaturamento>(ex, CPF, QStringLiteral("ANA DE TESTE"),
                                                         endereco);
        tela->resize(1100, 700);
        tela->show();
        // Focus and activation depend on an active window, and an offscreen run has no window
        // manager to choose one.
        QApplication::setActiveWindow(tela.get());
        return *tela;
    }
    static void Clicar(TMOButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QString PastaPdf() const
    {
        return raiz.Em(QStringLiteral("RelatoriosCartas/") + CPF + QStringLiteral("/2025/PDFs"));
    }
    QString PastaXls() const
    {
        return raiz.Em(QStringLiteral("RelatoriosCartas/") + CPF + QStringLiteral("/2025/XLS"));
    }
    QString Pdf() const
    {
        return PastaPdf() + QStringLiteral("/REF") + CPF + QStringLiteral(".PDF");
    }
    QString Xls() const
    {
        // The folder is called XLS but the file ends in .xlsx; both spellings are part of the
        // expected path.
        return PastaXls() + QStringLiteral("/EvolucaoFaturamento-") + CPF
               + QStringLiteral(".xlsx");
    }
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }

    std::shared_ptr<TEmailGravado> email = std::make_shared<TEmailGravado>();
    std::unique_ptr<TfrmEvolucaoFaturamento> tela;
};

TEST_F(TfrmEvolucaoFaturamentoTest, GradeGraficosPdfEPlanilha)
{
    TfrmEvolucaoFaturamento& t = Abrir();
    QAbstractItemModel* m = t.grdEvolucaoFaturamento->model();
    // A fatal check, because the indexes below reach row 19, the last of the 20.
    ASSERT_EQ(m->rowCount(), 20);
    // Column 0 holds the descriptions and columns 1 to 5 the base years 2020 to 2024, so column 5
    // is the year of the seeded fee.
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("2024"));
    // Two hours at 50 give 100,00. The other items bring the receipt in row 19 to 339,00, and row
    // 18 counts the items.
    EXPECT_EQ(m->index(0, 5).data().toString(), QStringLiteral("100,00"));
    EXPECT_EQ(m->index(18, 5).data().toString(), QStringLiteral("19"));
    EXPECT_EQ(m->index(19, 5).data().toString(), QStringLiteral("339,00"));
    EXPECT_EQ(m->index(19, 0).data().toString(), QStringLiteral("Valor do recibo"));
    // The bit test accepts any vertical flag combined with the right alignment.
    EXPECT_TRUE(m->index(0, 5).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignRight);
    // Shown with the receipt value's row chosen and charted.
    EXPECT_EQ(t.grdEvolucaoFaturamento->currentIndex().row(), 19);
    // The pointer is kept across the click below, so the second title check relies on the page
    // retitling this same chart instead of putting another in its place.
    QChart* linha = t.tcEvolucaoFaturamento->Linha()->chart();
    EXPECT_TRUE(linha->title().contains(QStringLiteral("Valor do recibo")));
    EXPECT_TRUE(linha->title().contains(QStringLiteral("(2020 a 2024)")));
    // A click on a row charts it.
    const QRect celula = t.grdEvolucaoFaturamento->visualRect(m->index(18, 1));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table itself. The cell has to lie inside the visible area, which the size set in Abrir
    // provides for.
    QTest::mouseClick(t.grdEvolucaoFaturamento->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(linha->title().contains(QStringLiteral("Total de itens")));
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    CapturarTela(t, QStringLiteral("EvolucaoFaturamento"));

    Clicar(t.btnGerarPDF);
    ASSERT_TRUE(QFileInfo::exists(Pdf()));
    // Comparing the whole list also proves that opening the page and clicking the grid opened no
    // file.
    EXPECT_EQ(Dialogos().Abertos(), QStringList{Pdf()});
    const QString texto = TLeitorPdf(Pdf()).TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("Evolução do Faturamento")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Contempla os valores dos anos bases de 2020 a 2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Unificação/Separação Declarações")));
    EXPECT_TRUE(texto.contains(QStringLiteral("339,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESCRITORIO CONTABIL LTDA")));
    // This reads the document information, which is separate from the text on the pages.
    EXPECT_TRUE(TLeitorPdf(Pdf()).Info().contains(QStringLiteral("Fiscor 10")));
    CapturarPaginaPdf(Pdf(), QStringLiteral("PdfEvolucaoFaturamento"));

    // The spreadsheet: asked, opened on Yes.
    Dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t.btnExcel);
    ASSERT_TRUE(QFileInfo::exists(Xls()));
    EXPECT_TRUE(Dialogos().Textos().last().startsWith(
        QStringLiteral("Arquivo XLS da evolução patrimonial por tipo foi gerado com sucesso.")));
    // The PDF opened earlier is still in the list, so the spreadsheet is looked for at its end.
    EXPECT_EQ(Dialogos().Abertos().last(), Xls());
    const TLeitorXlsx x(Xls());
    ASSERT_TRUE(x.Ok()) << x.Erro().toStdString();
    EXPECT_EQ(x.Celula(QStringLiteral("A1")).valor, QStringLiteral("Descricao"));
    // Sheet row 1 is the heading, so grid row 19 lands on sheet row 21, and the missing A22 shows
    // that nothing follows the receipt value.
    EXPECT_EQ(x.Celula(QStringLiteral("A21")).valor, QStringLiteral("Valor do recibo"));
    EXPECT_FALSE(x.Existe(QStringLiteral("A22")));
}

TEST_F(TfrmEvolucaoFaturamentoTest, EmailLevaOsDoisArquivosEOsBotoesVoltamAoNormal)
{
    TfrmEvolucaoFaturamento& t = Abrir();
    ASSERT_TRUE(t.btnEmailFatura->GetEnabled());
    Clicar(t.btnEmailFatura);
    ASSERT_EQ(email->Pedidos.size(), 1);
    // A reference into the recorder's list. It stays valid because no further e-mail is requested
    // in this test.
    const TPedidoEmailRelatorio& p = email->Pedidos.first();
    // This was noted during the call, so it proves that both files were written before the e-mail
    // window was asked for, which a check made now could not tell.
    EXPECT_TRUE(email->Existiam.first());
    // Both sides are cleaned so that a doubled separator or a dot segment does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(p.ArquivoPDF), QDir::cleanPath(Pdf()));
    EXPECT_EQ(QDir::cleanPath(p.ArquivoXLS), QDir::cleanPath(Xls()));
    EXPECT_EQ(p.TipoMensagem, QStringLiteral("EVOFAT"));
    EXPECT_EQ(p.ArquivoMensagem, QStringLiteral("Emailevofat.Html"));
    EXPECT_EQ(p.Assunto, QStringLiteral("Relatórios de Evolução do Faturamento do Imposto de "
                                        "Renda do Exercício 9998 - Ano Base 9997"));
    EXPECT_EQ(p.EmailContribuinte, QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(p.NomeContribuinte, QStringLiteral("ANA DE TESTE"));
    EXPECT_EQ(p.Titulo, QStringLiteral("Relatório evolução do faturamento"));
    // The PDF was not opened, the new spreadsheet was, without a question.
    EXPECT_EQ(Dialogos().Abertos(), QStringList{Xls()});
    EXPECT_TRUE(Dialogos().Textos().isEmpty());

    // Afterwards the buttons behave as before: the PDF opens, the spreadsheet asks.
    EXPECT_TRUE(t.DiretorioSalvar().isEmpty());
    Clicar(t.btnGerarPDF);
    EXPECT_EQ(Dialogos().Abertos().last(), Pdf());
    Clicar(t.btnExcel);
    // The list was empty after the e-mail, so the single text here is the question asked by this
    // click.
    ASSERT_EQ(Dialogos().Textos().size(), 1);
}

TEST_F(TfrmEvolucaoFaturamentoTest, SemEmailELogoQueNaoEJpeg)
{
    // The explicit empty string replaces the default address of Abrir.
    TfrmEvolucaoFaturamento& t = Abrir(QString());
    Clicar(t.btnEmailFatura);
    EXPECT_EQ(Dialogos().Textos(), QStringList{TfrmEvolucaoFaturamento::MENSAGEM_SEM_EMAIL});
    EXPECT_TRUE(email->Pedidos.isEmpty());
    // Neither file exists after the refusal, so the missing address stops the work before anything
    // is generated.
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
    EXPECT_FALSE(QFileInfo::exists(Xls()));

    // The first message has to go, because the count further down expects exactly one dialog.
    Dialogos().Limpar();
    // A picture, but a PNG.
    QImage png(20, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString logo = raiz.Em(QStringLiteral("logo.jpg"));
    // The explicit format overrides the extension: the bytes are PNG although the name says .jpg.
    // Refusing it therefore takes a look at the content, since the name alone would pass.
    ASSERT_TRUE(png.save(logo, "PNG"));
    TParametros p(ex);
    ASSERT_TRUE(p.Carregar(QString()).Ok());
    p.FEscritorio.FArquivoLogo = logo;
    // Saved while the page is already open, so the refusal below shows that the logo is read when
    // the PDF is requested, not when the page is built.
    ASSERT_TRUE(p.Salvar().Ok());
    Clicar(t.btnGerarPDF);
    ASSERT_EQ(Dialogos().Pedidos().size(), 1);
    EXPECT_EQ(Dialogos().Pedidos().first().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(Dialogos().Textos().first().contains(QStringLiteral("JPEG")));
    // The refusal leaves no partial PDF behind, and nothing is opened.
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
    EXPECT_TRUE(Dialogos().Abertos().isEmpty());
}

TEST_F(TfrmEvolucaoFaturamentoTest, LoteGravaNaPastaSemMostrarNada)
{
    // The batch writes straight into the folder it is given, without the year and PDFs levels of
    // the page's own path.
    const QString pasta = raiz.CriarPasta(QStringLiteral("lote/") + CPF);
    IFaturamentoAnalise& f = FaturamentoAnalise();
    ASSERT_TRUE(f.GerarPDFEvolucaoFaturamento(CPF, QStringLiteral("ANA"), pasta).Ok());
    const QString arquivo = pasta + QStringLiteral("/REF") + CPF + QStringLiteral(".PDF");
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(TLeitorPdf(arquivo).TextoTodo().contains(QStringLiteral("339,00")));
    EXPECT_TRUE(Dialogos().Pedidos().isEmpty());
    EXPECT_TRUE(Dialogos().Abertos().isEmpty());

    // Without a price table: no file.
    const QString outro = QStringLiteral("52998224725");
    Contribuinte(outro, QStringLiteral("Bruno"));
    // The result is Ok although no file is written, so a caller must not take Ok as proof that the
    // PDF exists.
    ASSERT_TRUE(f.GerarPDFEvolucaoFaturamento(outro, QStringLiteral("BRUNO"), pasta).Ok());
    EXPECT_FALSE(
        QFileInfo::exists(pasta + QStringLiteral("/REF") + outro + QStringLiteral(".PDF")));

    // The workspace's page through the same service.
    QWidget pai;
    // The test does not delete the page. In Qt a parent deletes its children, and pai leaves scope
    // at the end of the test.
    QWidget* pagina = f.CriarEvolucaoFaturamento(CPF, QStringLiteral("ANA"), QString(), &pai);
    auto* evolucao = qobject_cast<TfrmEvolucaoFaturamento*>(pagina);
    // qobject_cast gives null for a page of another class, so the check is fatal before the
    // pointer is used.
    ASSERT_NE(evolucao, nullptr);
    // The page is never shown here, so the value read next cannot depend on a show event.
    f.AtualizarEvolucaoFaturamento(pagina);
    EXPECT_EQ(evolucao->Modelo().Texto(19, 5), QStringLiteral("339,00"));
}

}   // namespace
