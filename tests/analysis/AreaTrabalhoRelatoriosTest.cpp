// The workspace's evolution reports driven by their buttons offscreen: the PDFs in the
// taxpayer's folder (or the save folder, silently), the spreadsheets, the e-mail window's
// request and the portal's virtual printer, with the registry flag of a generated report.

#include "../reports/LeitorPdf.h"
#include "BaseAnalise.h"
#include "CapturaTela.h"
#include "LeitorXlsx.h"
#include "TDialogosRoteirizados.h"

#include <analysis/telas/IEnvioEmailAnalise.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <common/Valor.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/resumo/TResumo.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace {

// Stands for the e-mail window: records the request and which files existed when it opened.
class TEnvioGravador final : public IEnvioEmailAnalise
{
public:
    bool Disponivel() const override { return true; }
    void EnviarRelatorio(const TPedidoEmailRelatorio& p, QWidget*) override
    {
        // Both paths are tested while the request is being handled, so files written only after
        // the window opened would not count. The flag is overwritten by each call and speaks for
        // the latest request alone, while the list keeps them all.
        FPedidos << p;
        FExistiam = QFileInfo::exists(p.ArquivoPDF) && QFileInfo::exists(p.ArquivoXLS);
    }
    QList<TPedidoEmailRelatorio> FPedidos;
    bool FExistiam = false;
};

// Fixture over the base one's temporary root and database. A test prepares its data first
// (ComApartamento, parameters, services that must exist from the start) and then calls Abrir,
// which registers the taxpayer, stores two declarations and returns the shown window. After that
// it clicks buttons by object name and reads back three things: the dialogs recorded, the files on
// disk and the GerouEP column.
class AreaTrabalhoRelatoriosTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        // Three earlier yearly programs, each with its data folder and an empty irpf.jar, recorded
        // under its IRPF name. The 2025 program is left out here, because Abrir adds it only when
        // asked and one test depends on its absence.
        for (const char* ano : {"2023", "2022", "2021"}) {
            const QString a = QString::fromLatin1(ano);
            const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF") + a);
            raiz.CriarPasta(QStringLiteral("IRPF") + a + QStringLiteral("/aplicacao/dados"));
            raiz.CriarArquivo(QStringLiteral("IRPF") + a + QStringLiteral("/irpf.jar"), "");
            GravarDiretorioIRPF(QStringLiteral("IRPF") + a, pasta);
        }
        // The recorder is reached through a static accessor rather than being a member of the
        // fixture, so what an earlier test left in it has to go before each test.
        dialogos().Limpar();
    }
    // The type tables of the yearly database with one type, and the 2025 declaration holding
    // an apartment of that type.
    void ComApartamento()
    {
        // Must run before Abrir, which looks at comApartamento while it builds the declaration.
        // Creating the tables only if absent and emptying them first gives the same single row in
        // each, whatever the database held.
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        for (const char* sql :
             {"CREATE TABLE IF NOT EXISTS GrupoTipoBem22 (GrupoTipoBem22Id INTEGER PRIMARY KEY, "
              "Codigo TEXT, Descricao TEXT)",
              "CREATE TABLE IF NOT EXISTS TipoBem22 (TipoBem22Id INTEGER PRIMARY KEY, "
              "CodGrupoTipoId INTEGER, Codigo TEXT, Descricao TEXT, AnoAnt TEXT)",
              "DELETE FROM TipoBem22", "DELETE FROM GrupoTipoBem22",
              "INSERT INTO GrupoTipoBem22 VALUES (1, '01', 'Imóveis')",
              "INSERT INTO TipoBem22 VALUES (1, 1, '11', 'Apartamento', '11')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        // Reached only when every statement worked: a failed ASSERT_TRUE leaves this helper, not
        // the test that called it, and Abrir then stores the declaration without the apartment.
        comApartamento = true;
    }
    bool comApartamento = false;
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    void ProgramaAtualComDeclaracoes()
    {
        // Gives the 2025 program's data folder an index with one declaration item, its receipt
        // number empty and its rectifying mark 0.
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/iddeclaracoes.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes><item "
                          "cpf=\"111.444.777-35\" numReciboTransmitido=\"\" "
                          "declaracaoRetificadora=\"0\"/></declaracoes>");
    }
    // The taxpayer with the example declaration of 2025 and a refund in 2024.
    std::unique_ptr<TfrmAnaliseCaixa> Abrir(bool programaAtual = true,
                                            const QString& email = QString(), int numero = 0)
    {
        // Written before the window is constructed. With it the cash report covers base years 2020
        // to 2024; without it the range moves back to 2019 to 2023.
        if (programaAtual)
            ProgramaAtualComDeclaracoes();
        const qint64 id = Cadastrar(CPF_A, QStringLiteral("Fulano de Tal"));
        // GerouEP starts at 0 so that a later 1 can only come from a generated report. The user
        // code 321 comes back in the JSON handed to the virtual printer. The values are bound by
        // position: the e-mail first, then the id.
        Executar(QStringLiteral("UPDATE Contribuinte SET Email = ?, GerouEP = 0, "
                                "INTEGRACAO_CODIGO_USUARIO = 321 WHERE ContribuinteId = ?"),
                 {email, id});
        auto atual = DeclaracaoExemploA();
        // Tax to pay counts against the balance: this 1.234,56 shows as -1.234,56 in the cash
        // grid's 2024 column, since exercise 2025 reports base year 2024.
        atual->Resumo().CalculoImposto().FSaldoImpostoPagar = QStringLiteral("1.234,56");
        if (comApartamento) {
            TBem& b = atual->Bens().Add();
            b.FCodigo = QStringLiteral("11");
            b.FGrupo = QStringLiteral("01");
            // The asset goes from 100,00 to 160,00, a growth of 60,00 within the year.
            b.FValorExercicioAnterior = QStringLiteral("100,00");
            b.FValorExercicioAtual = QStringLiteral("160,00");
        }
        Gravar(*atual);
        auto anterior = Nova(CPF_A, QStringLiteral("2024"));
        // The refund of exercise 2024 belongs to base year 2023, so it lands one column to the
        // left of the tax above, as a positive 98.
        anterior->Resumo().CalculoImposto().FImpostoRestituir = QStringLiteral("98,00");
        Gravar(*anterior);
        auto w = std::make_unique<TfrmAnaliseCaixa>(ex, CPF_A, numero, nullptr);
        w->resize(1366, 700);
        w->show();
        // Lets the pending show and layout events run before a test clicks anything.
        QCoreApplication::processEvents();
        // The process model on another year once the workspace is open: its reports and sheets
        // go to the folders of the exercise it was given.
        EXPECT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2026")).Ok());
        return w;
    }
    // The search covers the whole window, so finding a button does not depend on the current tab;
    // what the button reports on may well depend on it. The click is delivered before the call
    // returns, so dialogs and files can be checked right after it. A missing button fails the test
    // but only leaves this helper.
    static void Clicar(TfrmAnaliseCaixa& w, const char* botao)
    {
        auto* b = w.findChild<TMOFlatButton*>(QString::fromLatin1(botao));
        ASSERT_NE(b, nullptr) << botao;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // No filter by taxpayer: it relies on Abrir having registered a single one in the test's
    // database.
    QString GerouEP() { return Um(QStringLiteral("SELECT GerouEP FROM Contribuinte")); }
    // The exercise is spelled out as 2025 although Abrir moves the process model to 2026, so a
    // report written to the folder of the wrong year is not found here. On an error the folder is
    // empty and the checks on the file fail.
    static QString PastaPdfs() { return DiretorioGravacaoPDFs(CPF_A, "2025").ValorOu({}); }
    static QString PastaXls() { return DiretorioGravacaoXLS(CPF_A, "2025").ValorOu({}); }
    static QString Pdf(const char* prefixo)
    {
        return QDir(PastaPdfs()).filePath(QString::fromLatin1(prefixo) + CPF_A + ".PDF");
    }
    // Looks for the line of the document information that starts with "Creator:", drops those 8
    // characters and trims the padding: "Creator:   abc" gives "abc". With no such line the result
    // is empty.
    static QString Criador(const QString& arquivo)
    {
        for (const QString& l : TLeitorPdf(arquivo).Info().split(u'\n'))
            if (l.startsWith(QStringLiteral("Creator:")))
                return l.mid(8).trimmed();
        return {};
    }
};

TEST_F(AreaTrabalhoRelatoriosTest, ImprimirAbreOPdfDeCadaAbaEMarcaOCadastro)
{
    // Declared before the window because the callback holds a reference to it: locals are
    // destroyed in reverse order, so the list is still there while the window closes.
    QStringList eventos;
    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[&](const QString& l, bool) { eventos << l; }}));
    ComApartamento();
    auto w = Abrir();
    // Ticks the first asset type, whose line is looked for in the REPT report at the end of the
    // test.
    w->findChild<QTableWidget*>(QStringLiteral("grdTipo5"))
        ->item(0, 0)
        ->setCheckState(Qt::Checked);
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    Clicar(*w, "btnGerarPDFAnalise");
    // Checked first, and with the texts in the failure message, so that an unexpected notice
    // explains why no PDF was opened below.
    EXPECT_TRUE(dialogos().Textos().isEmpty()) << dialogos().Textos().join(u'|').toStdString();
    ASSERT_EQ(dialogos().Abertos(), QStringList{Pdf("REAC")});
    EXPECT_EQ(Criador(Pdf("REAC")), QStringLiteral("Fiscor 24"));
    const QString texto = TLeitorPdf(Pdf("REAC")).TextoTodo();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Contempla os valores dos anos bases de 2020 a 2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fulano de Tal")));
    // The charts drawn for the page at a size of their own, not grabbed from the window.
    int maisLarga = 0;
    // Starting from 0, a report with no image at all fails the check as well.
    for (const TImagemPdf& i : TLeitorPdf(Pdf("REAC")).Imagens())
        maisLarga = std::max(maisLarga, i.largura);
    EXPECT_GE(maisLarga, 1000);
    CapturarPaginaPdf(Pdf("REAC"), QStringLiteral("PdfEvolucaoSaldoCaixa"));
    EXPECT_EQ(GerouEP(), QStringLiteral("1"));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("Analise Caixa-Evolução do Saldo de Caixa)")});

    // Each page of the asset tab its own report; the rural activity by its page.
    struct Caso
    {
        // A subpagina of 0 or more is the inner page of the asset tab, with pagina choosing the
        // outer one. A negative subpagina means the rural activity tab, where pagina is the page
        // of pagRural.
        int pagina, subpagina;
        const char* botao;
        const char* prefixo;
    };
    // The first four cases count on this tab being current and do not select it themselves. The
    // two rural cases switch tabs and nothing switches back, so they have to stay last in the
    // list.
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    for (const Caso& c :
         {Caso{0, 0, "btnGerarPDF", "REP"}, Caso{0, 1, "btnGerarPDF", "REPT"},
          Caso{1, 0, "btnGerarPDF", "REPAtivRural"}, Caso{1, 1, "btnGerarPDF", "REPTRural"},
          Caso{0, -1, "butGeraPDFAtivRural", "REARB"},
          Caso{1, -1, "butGeraPDFAtivRural", "REARE"}}) {
        SCOPED_TRACE(c.prefixo);
        // Without this the list of opened files would still hold the previous report and the
        // comparison with a single name would fail.
        dialogos().Limpar();
        if (c.subpagina < 0) {
            w->PageControl2->setCurrentWidget(w->tabEvolPatrAtivRural);
            w->pagRural->setCurrentIndex(c.pagina);
        } else {
            w->pagEvolPatrimonial->setCurrentIndex(c.pagina);
            (c.pagina == 0 ? w->pagDeclaracoes : w->pagRuralGeral)->setCurrentIndex(c.subpagina);
        }
        Clicar(*w, c.botao);
        EXPECT_EQ(dialogos().Abertos(), QStringList{Pdf(c.prefixo)});
        EXPECT_EQ(Criador(Pdf(c.prefixo)), QStringLiteral("Fiscor 8"));
        // A4 sheets, each page's words inside them.
        const TLeitorPdf pdf(Pdf(c.prefixo));
        const QStringList tamanhos = pdf.TamanhosPaginas();
        CapturarPaginaPdf(Pdf(c.prefixo), QStringLiteral("Pdf") + QString::fromLatin1(c.prefixo),
                    tamanhos.size());
        // Sizes are in PDF points: 595 by 842 is A4 upright, 842 by 595 the same sheet lying down.
        for (const QString& t : tamanhos)
            EXPECT_TRUE(t == u"595 x 842" || t == u"842 x 595") << t.toStdString();
        // Page numbers start at 1 and the list of sizes at 0. The width is the text before the
        // first space, so "842 x 595" allows a right edge below 842. A page without a size would
        // give a width of 0 and fail instead of reading past the list.
        for (const TPalavraPdf& p : pdf.Palavras())
            EXPECT_LT(p.xMax, tamanhos.value(p.pagina - 1).section(u' ', 0, 0).toDouble())
                << p.texto.toStdString();
    }
    // The ticked type's line, 100 per cent of its year in the newest year.
    const TLeitorPdf tipos(Pdf("REPT"));
    EXPECT_EQ(tipos.Paginas(), 2);
    // G01 and C11 are the group and the code that Abrir gave the asset.
    EXPECT_TRUE(tipos.TextoPagina(1).contains(QStringLiteral("G01\\C11 - Apartamento")));
    EXPECT_TRUE(tipos.TextoPagina(1).contains(QStringLiteral("60,00")));
    EXPECT_TRUE(tipos.TextoPagina(2).contains(QStringLiteral("Emitido em ")));
    EXPECT_TRUE(TLeitorPdf(Pdf("REARB")).TextoTodo().contains(QStringLiteral("Página 1")));
}

TEST_F(AreaTrabalhoRelatoriosTest, SemOProgramaAtualOsAnosRecuamNoConjugeDoisEventos)
{
    QStringList eventos;
    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[&](const QString& l, bool) { eventos << l; }}));
    // The spouse's slot records a second event after each print.
    auto w = Abrir(false, QString(), 1);
    Clicar(*w, "btnGerarPDFAnalise");
    EXPECT_TRUE(
        TLeitorPdf(Pdf("REAC"))
            .TextoTodo()
            .contains(QStringLiteral("Contempla os valores dos anos bases de 2019 a 2023")));
    Clicar(*w, "btnGerarPDF");
    Clicar(*w, "butGeraPDFAtivRural");
    const QString c = QStringLiteral("Analise Caixa\\Conjuge-");
    // Three clicks give six entries: each print records its own event first and the spouse's right
    // after it, so the order matters as much as the texts.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("Analise Caixa-Evolução do Saldo de Caixa)"),
                                    c + QStringLiteral("Evolução do Saldo de Caixa"),
                                    QStringLiteral("Analise Caixa-Evolução Patrimonial"),
                                    c + QStringLiteral("Evolução Patrimonial"),
                                    QStringLiteral("Analise Caixa-Evolução da Atividade Rural"),
                                    c + QStringLiteral("Evolução da Atividade Rural")}));
}

TEST_F(AreaTrabalhoRelatoriosTest, FalhaDoPdfGuardaOAnteriorENaoMarca)
{
    auto w = Abrir();
    // Something that is not a file holds the report's name: the write cannot replace it.
    QDir().mkpath(Pdf("REAC") + QStringLiteral("/anterior"));
    Clicar(*w, "btnGerarPDFAnalise");
    EXPECT_EQ(dialogos().Textos(),
              QStringList{
                  QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se aberto.")});
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    // The failed attempt must leave what was there untouched.
    EXPECT_TRUE(QFileInfo(Pdf("REAC") + QStringLiteral("/anterior")).isDir());
    EXPECT_EQ(GerouEP(), QStringLiteral("0"));

    // With a save folder: silent.
    const QString salvar = raiz.CriarPasta(QStringLiteral("lote"));
    // The same obstacle inside the save folder, where the report goes straight under the folder
    // with no taxpayer or year below it.
    QDir().mkpath(salvar + QStringLiteral("/REAC") + CPF_A + QStringLiteral(".PDF/x"));
    // A non-empty save folder changes two things at once: where the file is written and whether
    // the user is told or shown anything.
    w->sDiretorioSalvar = salvar;
    // Drops the notice of the first attempt, so the empty list below speaks for the silent one.
    dialogos().Limpar();
    Clicar(*w, "btnGerarPDFAnalise");
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_EQ(GerouEP(), QStringLiteral("0"));
    // A writable save folder: the file there, nothing opened, the flag set.
    w->sDiretorioSalvar = raiz.CriarPasta(QStringLiteral("lote2"));
    Clicar(*w, "btnGerarPDFAnalise");
    EXPECT_TRUE(QFileInfo::exists(w->sDiretorioSalvar + QStringLiteral("/REAC") + CPF_A + ".PDF"));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    EXPECT_EQ(GerouEP(), QStringLiteral("1"));
}

TEST_F(AreaTrabalhoRelatoriosTest, LogoIlegivelAvisaEImprimeSemLogo)
{
    // The first four bytes are those a JPEG file starts with, and plain text follows, so the file
    // looks like an image but cannot be decoded. The length of 12 is 4 escaped bytes plus 8
    // letters.
    const QString logo =
        raiz.CriarArquivo(QStringLiteral("logo.jpg"), QByteArray("\xFF\xD8\xFF\xE0quebrado", 12));
    TParametros p(ex);
    ASSERT_TRUE(p.Carregar(QString()).Ok());
    p.FEscritorio.FArquivoLogo = logo;
    // Saved before the window is opened, so the logo is already in the stored parameters when the
    // report is made.
    ASSERT_TRUE(p.Salvar().Ok());
    auto w = Abrir();
    Clicar(*w, "btnGerarPDFAnalise");
    // Exactly one dialog: the notice about the logo does not stop the report, which is still
    // opened below.
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    EXPECT_EQ(dialogos().Pedidos().first().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(dialogos().Textos().first().contains(QStringLiteral("logo.jpg")));
    EXPECT_EQ(dialogos().Abertos(), QStringList{Pdf("REAC")});
}

TEST_F(AreaTrabalhoRelatoriosTest, ExportarGradeParaPlanilha)
{
    auto w = Abrir();
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    dialogos().Responder(RespostaDialogo::Nao);
    Clicar(*w, "btnExcel");
    const QString arquivo =
        QDir(PastaXls()).filePath(QStringLiteral("EvolucaoSaldoCaixa-") + CPF_A + ".xlsx");
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("RelatoriosCartas/") + CPF_A
                                 + QStringLiteral("/2025/XLS/EvolucaoSaldoCaixa-") + CPF_A
                                 + QStringLiteral(".xlsx")));
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Arquivo XLS da evolução do saldo de caixa foi gerado "
                                         "com sucesso.\r\n")
                          + QDir::toNativeSeparators(arquivo)
                          + QStringLiteral("\r\nDeseja visualizá-lo?")});
    // Answering No only skips the opening: the spreadsheet stays on disk and the flag is set all
    // the same.
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    EXPECT_EQ(GerouEP(), QStringLiteral("1"));
    const TLeitorXlsx x(arquivo);
    ASSERT_TRUE(x.Ok()) << x.Erro().toStdString();
    EXPECT_EQ(x.Celula(QStringLiteral("A1")).valor, QStringLiteral("Descrição"));
    EXPECT_EQ(x.Celula(QStringLiteral("F1")).valor, QStringLiteral("2024"));
    // The grid's amounts as numbers (a sum over a year adds up), the minus sign kept.
    EXPECT_EQ(w->EvolucaoCaixa().Celula(20, 5).trimmed(), QStringLiteral("-1.234,56"));
    EXPECT_EQ(x.Celula(QStringLiteral("F21")).valor, QStringLiteral("-1234.56"));
    EXPECT_EQ(x.Celula(QStringLiteral("F21")).formato, QStringLiteral("#,##0.00"));
    EXPECT_EQ(x.Celula(QStringLiteral("E21")).valor, QStringLiteral("98"));
    // In the xlsx format a cell without a type is a number; text carries a type of its own.
    EXPECT_EQ(x.Celula(QStringLiteral("E21")).tipo, QString());

    // "Declaração" > "Geral": two CRs before the question; Yes opens the file.
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(*w, "btnExportar");
    const QString geral =
        QDir(PastaXls()).filePath(QStringLiteral("EvolucaoPatrimonialGeral-") + CPF_A + ".xlsx");
    ASSERT_EQ(dialogos().Textos().size(), 1);
    // Only the end of the message is compared: the path and the question.
    EXPECT_TRUE(dialogos().Textos().first().endsWith(
        QDir::toNativeSeparators(geral) + QStringLiteral("\r\rDeseja visualizá-lo?")));
    EXPECT_EQ(dialogos().Abertos(), QStringList{geral});
    // Its amounts are numbers too (the spreadsheet shows them in the reader's notation).
    {
        const QString naGrade = w->EvolucaoPatrimonial().Celula(2, 5).trimmed();
        // Makes sure the grid cell really holds an amount; an empty one would make the comparison
        // below meaningless.
        ASSERT_TRUE(naGrade.contains(QLatin1Char(','))) << naGrade.toStdString();
        const TLeitorXlsx g(geral);
        ASSERT_TRUE(g.Ok()) << g.Erro().toStdString();
        EXPECT_EQ(g.Celula(QStringLiteral("F3")).tipo, QString());
        EXPECT_EQ(g.Celula(QStringLiteral("F3")).formato, QStringLiteral("#,##0.00"));
        // Each text is read in its own notation and the values are compared, so a stored 98 would
        // equal a displayed 98,00.
        EXPECT_EQ(*Valor::DeTextoPonto(g.Celula(QStringLiteral("F3")).valor),
                  *Valor::DeTextoBR(naGrade));
    }

    // A file that cannot be written: no question, the flag as it was.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouEP = 0"));
    w->PageControl2->setCurrentWidget(w->tabEvolPatrAtivRural);
    // A directory takes the spreadsheet's name, as with the PDFs, so the file cannot be created.
    QDir().mkpath(QDir(PastaXls())
                      .filePath(QStringLiteral("EvolucaoAtividadeRuralBrasil-") + CPF_A
                                + QStringLiteral(".xlsx/x")));
    dialogos().Limpar();
    Clicar(*w, "butExpExcelAtivRural");
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_EQ(GerouEP(), QStringLiteral("0"));
}

TEST_F(AreaTrabalhoRelatoriosTest, EmailFazOsDoisArquivosEmSilencio)
{
    // No e-mail window in the program: the notice and nothing made.
    auto w = Abrir(true, QString());
    // Neither the service nor an address exists here, and the only notice is about the service:
    // that check comes before the one on the address.
    Clicar(*w, "EmailEvolSaldoCx");
    EXPECT_EQ(dialogos().Textos(),
              QStringList{ServicoNaoInstalado(QStringLiteral("Janelas de e-mail das análises"))});

    auto envio = std::make_shared<TEnvioGravador>();
    // Installed with the window already open, so the click has to look the service up each time
    // instead of keeping what it found at construction.
    servicos.Instalar<IEnvioEmailAnalise>(envio);
    dialogos().Limpar();
    Clicar(*w, "EmailEvolSaldoCx");
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Contribuinte sem e-mail cadastrado.\rCadastre o e-mail "
                                         "em dados dos contribuintes.")});
    // The missing address is noticed before any work, so there is no PDF left behind and no
    // request sent.
    EXPECT_FALSE(QFileInfo::exists(Pdf("REAC")));
    EXPECT_TRUE(envio->FPedidos.isEmpty());

    // Changed in the database behind the open window: the address must be read when the button is
    // clicked.
    Executar(QStringLiteral("UPDATE Contribuinte SET Email = 'fulano@exemplo.com.br'"));
    dialogos().Limpar();
    Clicar(*w, "EmailEvolSaldoCx");
    EXPECT_TRUE(dialogos().Textos().isEmpty()) << dialogos().Textos().join(u'|').toStdString();
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    ASSERT_EQ(envio->FPedidos.size(), 1);
    EXPECT_TRUE(envio->FExistiam);
    const TPedidoEmailRelatorio& p = envio->FPedidos.first();
    EXPECT_EQ(p.ArquivoPDF, Pdf("REAC"));
    EXPECT_EQ(p.ArquivoXLS,
              QDir(PastaXls()).filePath(QStringLiteral("EvolucaoSaldoCaixa-") + CPF_A + ".xlsx"));
    EXPECT_EQ(p.TipoMensagem, QStringLiteral("EVOSDCX"));
    EXPECT_EQ(p.ArquivoMensagem, QStringLiteral("Emailevosdcx.Html"));
    EXPECT_EQ(p.Titulo, QStringLiteral("Relatório evolução saldo de caixa"));
    // The subject is expected with the years 9998 and 9997 as they stand, while the real exercise
    // and base year travel in the two fields checked next.
    EXPECT_TRUE(p.Assunto.contains(QStringLiteral("Exercício 9998 - Ano Base 9997")));
    EXPECT_EQ(p.Exercicio, QStringLiteral("2025"));
    EXPECT_EQ(p.AnoBase, QStringLiteral("2024"));
    EXPECT_EQ(p.EmailContribuinte, QStringLiteral("fulano@exemplo.com.br"));
    EXPECT_EQ(p.NomeContribuinte, QStringLiteral("Fulano de Tal"));
    EXPECT_TRUE(p.Informacao.contains(QStringLiteral("\"Compactar (.ZIP) \"")));
    EXPECT_EQ(GerouEP(), QStringLiteral("1"));
    // The files are made silently, and the save folder must be empty again afterwards. If it
    // stayed filled, the next print would go there and open nothing, which the click below
    // confirms does not happen.
    EXPECT_TRUE(w->sDiretorioSalvar.isEmpty());

    // Afterwards "Imprimir / PDF" opens its file again.
    Clicar(*w, "btnGerarPDFAnalise");
    EXPECT_EQ(dialogos().Abertos(), QStringList{Pdf("REAC")});

    // The asset tab's set follows its page.
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    // The second page of the declaration tab is the report by type, so the request must carry REPT
    // and not REP.
    w->pagDeclaracoes->setCurrentIndex(1);
    Clicar(*w, "btnEmailEPatrimonial");
    ASSERT_EQ(envio->FPedidos.size(), 2);
    EXPECT_EQ(envio->FPedidos.last().ArquivoPDF, Pdf("REPT"));
    EXPECT_EQ(envio->FPedidos.last().TipoMensagem, QStringLiteral("EVO"));
    EXPECT_TRUE(envio->FExistiam);
}

TEST_F(AreaTrabalhoRelatoriosTest, PublicarPelaImpressoraVirtual)
{
    // No online services at all (as on a machine without the portal's settings): publishing
    // needs the virtual printer alone.
    auto w = Abrir();
    const QString registro = raiz.Em(QStringLiteral("chamadas.txt"));
    const QString programa =
        raiz.CriarArquivo(QStringLiteral("Impressora/impressora.sh"),
                          QStringLiteral("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '%1'\n")
                              .arg(registro)
                              .toUtf8());
    // The file is created as plain data and must be made executable before it can be started. It
    // is not registered yet, so the window still takes the printer as absent.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);

    // Without the printer: the download question; No, then Yes.
    const QString pergunta = QStringLiteral(
        "Para utilizar este recurso é necessário possuir a impressora virtual do Qubera. Deseja "
        "baixar o instalador da impressora agora?");
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Nao);
    Clicar(*w, "btnPublicarEvCaixa");
    EXPECT_EQ(dialogos().Textos(),
              (QStringList{pergunta, QStringLiteral("Sem a impressora virtual não será possível "
                                                    "publicar este documento.")}));
    dialogos().Limpar();
    // Yes without a stored download address ends in a notice instead of opening anything.
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(*w, "btnPublicarEvCaixa");
    EXPECT_EQ(
        dialogos().Textos(),
        (QStringList{pergunta, QStringLiteral("Endereço não configurado neste computador.")}));
    // Stored while the window is open, and the very next click uses it.
    ConfiguracoesMaquina().Gravar(
        QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"),
        QStringLiteral("ImpressoraVirtual"),
        QStringLiteral("https://arquivos.exemplo.com.br/impressora.exe"));
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(*w, "btnPublicarEvCaixa");
    ASSERT_EQ(dialogos().Enderecos().size(), 1);
    EXPECT_EQ(dialogos().Enderecos().first().toString(),
              QStringLiteral("https://arquivos.exemplo.com.br/impressora.exe"));
    // Three clicks without the printer and still no PDF: the printer is looked for before the
    // report is made.
    EXPECT_FALSE(QFileInfo::exists(Pdf("REAC")));

    // With the printer: the PDF, then two calls of one argument each.
    ConfiguracoesMaquina().Gravar(
        QStringLiteral("SOFTWARE/Classes/*/shell/VezazaPublication/command"), QString(), programa);
    dialogos().Limpar();
    Clicar(*w, "btnPublicarEvCaixa");
    EXPECT_TRUE(dialogos().Textos().isEmpty()) << dialogos().Textos().join(u'|').toStdString();
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    // The creator text differs from the one the print button leaves in a file of the same name, so
    // this also shows that the publishing route made it.
    EXPECT_EQ(Criador(Pdf("REAC")), QStringLiteral("Fiscor 8"));
    // The log does not exist until the first call, and then the list is empty. Skipping empty
    // parts drops the piece after the last line break, so the size is the number of calls.
    const auto lerChamadas = [&] {
        QFile f(registro);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    };
    // The printer runs as a process of its own, so its lines may arrive after the click has
    // returned. The wait ends at the second line or after 100 rounds of 50 ms, about 5 seconds.
    for (int i = 0; i < 100 && lerChamadas().size() < 2; ++i)
        QTest::qWait(50);
    // The order is part of the check: first the PDF's path, then the JSON with the user code 321
    // stored by Abrir.
    EXPECT_EQ(
        lerChamadas(),
        (QStringList{QStringLiteral("1|") + Pdf("REAC"),
                     QStringLiteral("1|{\"UsuarioId\": 321, \"CodigoMerrinOskand\": 4001}")}));
    EXPECT_EQ(GerouEP(), QStringLiteral("1"));

    // The asset tab publishes only "Declaração" > "Geral".
    QFile::remove(registro);
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    w->pagDeclaracoes->setCurrentIndex(1);
    Clicar(*w, "btnPublicarEvPat");
    // Nothing earlier in this test makes REP, so its absence shows that the click on the second
    // page published nothing.
    EXPECT_FALSE(QFileInfo::exists(Pdf("REP")));
    w->pagDeclaracoes->setCurrentIndex(0);
    Clicar(*w, "btnPublicarEvPat");
    EXPECT_EQ(Criador(Pdf("REP")), QStringLiteral("Fiscor 10"));
    for (int i = 0; i < 100 && lerChamadas().size() < 2; ++i)
        QTest::qWait(50);
    // An empty log gives an empty text here, so a printer that was never called fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(lerChamadas().value(0), QStringLiteral("1|") + Pdf("REP"));
}

}   // namespace
