// The fee evolution page of the workspace.
#include "TfrmEvolucaoFaturamento.h"

#include <analysis/telas/IEnvioEmailAnalise.h>
#include <analysis/telas/TGraficosEvolucao.h>
#include <billing/acesso/TModeloGradeTexto.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOButton.h>
#include <data/TParametros.h>
#include <platform/GravacaoSegura.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <reports/ExportacaoPlanilhas.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QVBoxLayout>

// Shows a taxpayer's billing figures year by year in a grid with charts, and turns them into a
// PDF, a spreadsheet or an e-mail. FEvolucao computes the figures; the page copies its texts to
// FModelo for the grid and hands the numbers of one chosen row to two chart widgets, one visible
// and one used for the PDF. AtualizarEvolucaoFaturamento has to run before GerarPDF or
// ExportarExcel, since neither of them recomputes anything. sDiretorioSalvar also acts as a mode
// switch: when it is set, GerarPDF saves there and does not open the file.
const QString TfrmEvolucaoFaturamento::MENSAGEM_PDF_ABERTO =
    QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se aberto.");
const QString TfrmEvolucaoFaturamento::MENSAGEM_SEM_EMAIL =
    QStringLiteral("Contribuinte sem e-mail cadastrado.\rCadastre o e-mail em dados dos "
                   "contribuintes.");

namespace {

const QString ROTINA = QStringLiteral("TfrmEvolucaoFaturamento");
using E = TEvolucaoFaturamento;

// Removes dots and hyphens and trims the ends, so "111.222.333-44" becomes "11122233344"; other
// characters stay. The result goes into the file names and the search by CPF, so both depend on
// this one form.
QString SoDigitos(QString cpf)
{
    cpf.remove(QLatin1Char('.'));
    cpf.remove(QLatin1Char('-'));
    return cpf.trimmed();
}

TMOButton* Botao(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* b = new TMOButton(texto, pai);
    b->setObjectName(nome);
    b->SetEnabled(true);
    b->setMinimumSize(130, 28);
    return b;
}

// Author (the maker) and creator of the PDF, with the creation date.
QByteArray Xmp()
{
    // Qt writes this packet in place of the metadata it would generate itself, so the creator has
    // to be repeated here although DesenharPDF also sets it on the writer. %1 receives today's
    // date in ISO form, such as 2024-03-05.
    return QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                          "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description rdf:about=\"\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><dc:creator><rdf:Seq>"
                          "<rdf:li>Tarvel Tecnologia</rdf:li></rdf:Seq></dc:creator>"
                          "<xmp:CreatorTool>Fiscor 10</xmp:CreatorTool><xmp:CreateDate>%1"
                          "</xmp:CreateDate></rdf:Description></rdf:RDF></x:xmpmeta>"
                          "<?xpacket end=\"w\"?>")
        .arg(AgoraLocal().date().toString(Qt::ISODate))
        .toUtf8();
}

// The report page, in points (A4).
constexpr double LARGURA = 595;
constexpr double ALTURA = 842;
// Applied by hand on both sides, which leaves 595 - 2 * 30 = 535 points of usable width.
constexpr double MARGEM = 30;

}   // namespace

// Only lays the page out: Ano and Oculta can be asked at once, but the figures are computed later,
// by the first showEvent or by a direct call to AtualizarEvolucaoFaturamento.
TfrmEvolucaoFaturamento::TfrmEvolucaoFaturamento(const TExercicio& exercicio, const QString& cpf,
                                                 const QString& nome, const QString& email,
                                                 QWidget* pai,
                                                 std::shared_ptr<IUnificacaoFaturamento> u)
    : QWidget(pai), FCpf(SoDigitos(cpf)), sNomeContribuinte(nome), sEmail(email.trimmed()),
      FEvolucao(std::make_unique<TEvolucaoFaturamento>(exercicio, SoDigitos(cpf), std::move(u)))
{
    setObjectName(QStringLiteral("frmEvolucaoFaturamento"));
    setWindowTitle(QStringLiteral("Evolução do Faturamento"));
    auto* l = new QVBoxLayout(this);

    pnSuperior05 = new QFrame(this);
    pnSuperior05->setObjectName(QStringLiteral("pnSuperior05"));
    auto* botoes = new QHBoxLayout(pnSuperior05);
    botoes->setContentsMargins(0, 0, 0, 0);
    btnExcel = Botao(QStringLiteral("btnExcel"), QStringLiteral("Exportar p/ Excel"), this);
    btnGerarPDF = Botao(QStringLiteral("btnGerarPDF"), QStringLiteral("Imprimir / PDF"), this);
    btnEmailFatura =
        Botao(QStringLiteral("btnEmailFatura"), QStringLiteral("&Enviar E-Mail"), this);
    // Asked once, when the page is built; the button does not follow a later change in the e-mail
    // service.
    btnEmailFatura->SetEnabled(EnvioEmailAnalise().Disponivel());
    botoes->addStretch(1);
    botoes->addWidget(btnExcel);
    botoes->addWidget(btnGerarPDF);
    botoes->addWidget(btnEmailFatura);
    l->addWidget(pnSuperior05);

    brdGrid01 = new QGroupBox(this);
    brdGrid01->setObjectName(QStringLiteral("brdGrid01"));
    auto* lg = new QVBoxLayout(brdGrid01);
    QStringList titulos{E::Titulo(0)};
    QList<int> larguras{150};
    for (int c = 1; c <= E::COLUNAS; ++c) {
        titulos << QString::number(FEvolucao->Ano(c));
        // A hidden year gets width 0 in the model as well as being hidden in the view further
        // down, because the spreadsheet export receives the model and not the view.
        larguras << (FEvolucao->Oculta(c) ? 0 : 109);
    }
    FModelo = new TModeloGradeTexto(titulos, larguras, this);
    for (int c = 1; c <= E::COLUNAS; ++c)
        FModelo->Alinhar(c, Qt::AlignRight | Qt::AlignVCenter);
    grdEvolucaoFaturamento = new QTableView(brdGrid01);
    grdEvolucaoFaturamento->setObjectName(QStringLiteral("grdEvolucaoFaturamento"));
    grdEvolucaoFaturamento->setModel(FModelo);
    grdEvolucaoFaturamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEvolucaoFaturamento->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEvolucaoFaturamento->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row r of the grid must remain line r + 1 of FEvolucao, as the click handler and showEvent
    // assume. Sorting would make a click draw the chart of another line.
    grdEvolucaoFaturamento->setSortingEnabled(false);
    grdEvolucaoFaturamento->verticalHeader()->hide();
    grdEvolucaoFaturamento->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* cabecalho = grdEvolucaoFaturamento->horizontalHeader();
    cabecalho->setSortIndicatorShown(false);
    cabecalho->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c <= E::COLUNAS; ++c) {
        grdEvolucaoFaturamento->setColumnWidth(c, 109);
        grdEvolucaoFaturamento->setColumnHidden(c, FEvolucao->Oculta(c));
    }
    lg->addWidget(grdEvolucaoFaturamento);
    l->addWidget(brdGrid01, 3);

    brdGraficos05 = new QGroupBox(this);
    brdGraficos05->setObjectName(QStringLiteral("brdGraficos05"));
    auto* lc = new QVBoxLayout(brdGraficos05);
    tcEvolucaoFaturamento =
        new TGraficosEvolucao(QStringLiteral("EvolucaoFaturamento"), brdGraficos05);
    lc->addWidget(tcEvolucaoFaturamento);
    l->addWidget(brdGraficos05, 2);
    // The PDF's pair is a window of its own that never reaches the screen, laid out at the size
    // of the page's pictures.
    FGraficosPdf = std::make_unique<TGraficosEvolucao>(QStringLiteral("EvolucaoFaturamento2"));
    // A plain alias for use in the code; FGraficosPdf owns the widget, which has no parent to
    // delete it.
    tcEvolucaoFaturamento2 = FGraficosPdf.get();
    // Lets show() lay the widget out without putting it on the screen, which DesenharPDF needs
    // before it takes the pictures.
    tcEvolucaoFaturamento2->setAttribute(Qt::WA_DontShowOnScreen);
    // Keeps this window out of the count Qt uses to quit the application when its last window
    // closes.
    tcEvolucaoFaturamento2->setAttribute(Qt::WA_QuitOnClose, false);
    tcEvolucaoFaturamento2->resize(1020, 400);

    connect(grdEvolucaoFaturamento, &QTableView::clicked, this,
            [this](const QModelIndex& i) { AtualizarGrafico(i.row() + 1); });
    connect(btnGerarPDF, &TMOButton::clicked, this, [this] { GerarPDF(); });
    connect(btnExcel, &TMOButton::clicked, this, [this] { ExportarExcel(); });
    connect(btnEmailFatura, &TMOButton::clicked, this, [this] { EnviarEmail(); });
}

// Defined here because std::unique_ptr needs the complete type of what it deletes, and this file
// includes the chart class.
TfrmEvolucaoFaturamento::~TfrmEvolucaoFaturamento() = default;

void TfrmEvolucaoFaturamento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Every showing rebuilds the grid, with the receipt value's row chosen.
    grdEvolucaoFaturamento->selectRow(E::ValorRecibo - 1);
    AtualizarEvolucaoFaturamento(E::ValorRecibo);
    // Chosen again after the model was refilled, so the highlighted row is the one whose chart has
    // just been drawn.
    grdEvolucaoFaturamento->selectRow(E::ValorRecibo - 1);
}

// Computes the figures and replaces all rows of the model in one go. An error from Montar is only
// logged; the grid is still filled with the texts FEvolucao gives. Each row starts with its title,
// followed by one text per year.
void TfrmEvolucaoFaturamento::PreencheGridEvolucao()
{
    const ResultadoSimples r = FEvolucao->Montar();
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("PreencheGridEvolucao"), r.Erro());
    QList<QStringList> linhas;
    for (int linha = 1; linha <= E::LINHAS; ++linha) {
        QStringList l{E::Titulo(linha)};
        for (int c = 1; c <= E::COLUNAS; ++c)
            l << FEvolucao->Texto(linha, c);
        linhas << l;
    }
    FModelo->Definir(linhas);
}

void TfrmEvolucaoFaturamento::AtualizarEvolucaoFaturamento(int linha)
{
    Aparencia::AplicaLayout(this);
    // Comes before the chart, which reads the numbers computed by this step.
    PreencheGridEvolucao();
    AtualizarGrafico(linha);
}

// Lines outside 1 to E::LINHAS are ignored and the previous chart stays. An invalid model index
// has row -1, which the click handler would turn into 0 and so end here.
void TfrmEvolucaoFaturamento::AtualizarGrafico(int linha)
{
    if (linha <= 0 || linha > E::LINHAS)
        return;
    FLinhaGrafico = linha;
    QStringList anos;
    QList<double> valores;
    for (int c = 1; c <= E::COLUNAS; ++c) {
        anos << QString::number(FEvolucao->Ano(c));
        valores << FEvolucao->Numero(linha, c).EmDouble();
    }
    const QString titulo = FEvolucao->TituloGrafico() + QStringLiteral("\r\n") + E::Titulo(linha);
    tcEvolucaoFaturamento->Desenhar(titulo, anos, valores);
    // The PDF's charts get the same title and values as the visible ones, so the report shows the
    // line last chosen on the page.
    tcEvolucaoFaturamento2->Desenhar(titulo, anos, valores);
}

// Resolves the folder, loads the logo, draws the document in memory and only then writes the file.
// Returns the path of the PDF, or the cause of the failure.
Resultado<QString> TfrmEvolucaoFaturamento::GerarPDF()
{
    RegistrarImpressao(QStringLiteral("Evolução Faturamento"), false);
    NotificarEvento(
        QStringLiteral("UtilizacaoGraficos"),
        {{},
         {},
         {QStringLiteral("Gráfico do faturamento"), QStringLiteral("Evolução do faturamento"),
          FEvolucao->Exercicio().AnoBase()}});
    const bool lote = !sDiretorioSalvar.isEmpty();
    // Shared exit for failures of folder, drawing and writing. The log and the caller receive the
    // real cause, while the user sees the general message about an open PDF, and in batch mode no
    // message from here.
    const auto falhar = [&](const QString& causa) -> Resultado<QString> {
        RegistrarLog(ROTINA, QStringLiteral("btnGerarPDFClick"), causa);
        if (!lote)
            MostrarAviso(MENSAGEM_PDF_ABERTO);
        return Resultado<QString>::Falha(causa);
    };
    QString pasta = sDiretorioSalvar;
    if (!lote) {
        // Without a given folder, the taxpayer's own PDF folder is used.
        const Resultado<QString> p = FEvolucao->Exercicio().PastaPDFs(FCpf);
        if (!p)
            return falhar(p.Erro());
        pasta = p.Valor();
    }
    // The name depends on the CPF alone, for example REF11122233344.PDF, so a new report replaces
    // the previous one. EnviarEmail composes the same name by itself; the two must change
    // together.
    const QString arquivo =
        QDir(pasta).filePath(QStringLiteral("REF") + FCpf + QStringLiteral(".PDF"));

    TParametros parametros(FEvolucao->Exercicio());
    // Not fatal: the report goes on with the parameters as they are after the failed read.
    if (const ResultadoSimples r = parametros.Atualizar(); !r)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), r.Erro());
    // The parameters keep the logo's bytes when its file holds a picture.
    QImage logo;
    const QString arquivoLogo = parametros.FEscritorio.FArquivoLogo.trimmed();
    // The last condition also does the loading. With no file name or no bytes it is never reached,
    // and the report is drawn without a logo; only bytes that fail to load as a picture stop the
    // report.
    if (!arquivoLogo.isEmpty() && !parametros.FEscritorio.FLogo.isEmpty()
        && !logo.loadFromData(parametros.FEscritorio.FLogo, "JPG")) {
        const QString mensagem =
            QStringLiteral("O arquivo do logotipo não é uma imagem JPEG válida:\r")
            + QDir::toNativeSeparators(arquivoLogo);
        RegistrarLog(ROTINA, QStringLiteral("Logotipo"), mensagem);
        MostrarAviso(mensagem);
        return Resultado<QString>::Falha(mensagem);
    }

    // Drawing into memory first means that a failure halfway leaves an earlier PDF on disk as it
    // was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const ResultadoSimples r = DesenharPDF(buffer, logo); !r)
        return falhar(r.Erro());
    buffer.close();
    if (const ResultadoSimples r = GravarArquivoAtomico(arquivo, buffer.data()); !r)
        return falhar(r.Erro());
    // Opened only when the user asked for the PDF directly; in batch mode the caller just gets the
    // path.
    if (!lote && QFileInfo::exists(arquivo))
        Dialogos().AbrirArquivo(arquivo);
    return arquivo;
}

// Draws one page from top to bottom: y is the current height, and each block moves it down by the
// space it used. The table texts come from FEvolucao as it stands, and the charts show the last
// line passed to AtualizarGrafico.
ResultadoSimples TfrmEvolucaoFaturamento::DesenharPDF(QIODevice& destino, const QImage& logo) const
{
    TParametros parametros(FEvolucao->Exercicio());
    parametros.Atualizar();
    // Declared before the painter, so on an early return the painter is destroyed first, while its
    // device still exists.
    QPdfWriter pdf(&destino);
    // At 72 dots per inch one unit is one point, the measure LARGURA, ALTURA and the font sizes
    // below are written in.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // No margins in the writer, so the origin is the corner of the paper and MARGEM is not added
    // twice.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setCreator(QStringLiteral("Fiscor 10"));
    pdf.setTitle(QStringLiteral("Evolução do Faturamento"));
    pdf.setDocumentXmpMetadata(Xmp());
    QPainter p;
    if (!p.begin(&pdf))
        return ResultadoSimples::Falha(QStringLiteral("O documento PDF não pôde ser iniciado."));

    const QColor verde(0x35, 0xB4, 0x94);
    auto fonte = [&](int tamanho, bool negrito) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(tamanho);
        f.setBold(negrito);
        p.setFont(f);
    };
    const double largura = LARGURA - 2 * MARGEM;

    // Header: the office's logo, the title and the issue date.
    double y = MARGEM;
    if (!logo.isNull()) {
        // Fitted into 140 by 50 points without distortion: a logo of 280 by 50 is drawn as 140 by
        // 25.
        const QImage l = logo.scaled(140, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QPointF(MARGEM, y), l);
    }
    fonte(16, true);
    p.setPen(verde);
    // Logo, title and issue date share the same band and are kept apart by alignment: left, centre
    // and right.
    p.drawText(QRectF(MARGEM, y, largura, 24), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Evolução do Faturamento"));
    fonte(8, false);
    p.setPen(Qt::black);
    p.drawText(QRectF(MARGEM, y, largura, 12), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("Emitido em ")
                   + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy")));
    // Leaves room for a logo of the full 50 points plus a gap of 8.
    y += 58;
    fonte(9, true);
    p.drawText(QRectF(MARGEM, y, largura, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Contribuinte: ") + sNomeContribuinte);
    p.drawText(QRectF(MARGEM, y, largura, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("CPF: ") + FCpf);
    y += 18;
    p.setPen(QPen(verde, 1));
    p.drawLine(QPointF(MARGEM, y), QPointF(LARGURA - MARGEM, y));
    y += 8;

    // The two charts of the chosen row.
    // The charts lay out their last drawing before the pictures.
    tcEvolucaoFaturamento2->show();
    // Desenhar may leave layout requests in the queue, and the event loop does not run between
    // here and the pictures. Delivering them now makes the pictures show the current layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const double alturaGraficos = 190;
    // The line chart takes 60% of the width and the pie 40%, each giving up 5 points for the gap.
    // With 535 points, the line chart runs from 30 to 346 and the pie from 356 to 565, which is
    // exactly the right margin.
    const QRectF caixaLinha(MARGEM, y, largura * 0.6 - 5, alturaGraficos);
    const QRectF caixaPizza(MARGEM + largura * 0.6 + 5, y, largura * 0.4 - 5, alturaGraficos);
    // Laid out at twice the boxes' size (the proportions of their texts), whatever the
    // window's charts measure.
    const QImage linha = tcEvolucaoFaturamento2->ImagemLinha(caixaLinha.size() * 2);
    const QImage pizza = tcEvolucaoFaturamento2->ImagemPizza(caixaPizza.size() * 2);
    tcEvolucaoFaturamento2->hide();
    p.drawImage(caixaLinha, linha);
    p.drawImage(caixaPizza, pizza);
    y += alturaGraficos + 12;

    // The twenty rows by the five years, oldest first.
    const double alturaLinha = 17;
    const double colunaTitulo = 215;
    // What the titles leave is shared equally: (535 - 215) / 5 = 64 points per year. The first
    // year therefore starts at 245 and the second at 309; the 4 points taken off each cell keep
    // the right-aligned numbers away from the next column.
    const double colunaAno = (largura - colunaTitulo) / E::COLUNAS;
    p.fillRect(QRectF(MARGEM, y, largura, alturaLinha), verde);
    fonte(9, true);
    p.setPen(Qt::white);
    p.drawText(QRectF(MARGEM + 4, y, colunaTitulo, alturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Descrição"));
    for (int c = 1; c <= E::COLUNAS; ++c)
        p.drawText(
            QRectF(MARGEM + colunaTitulo + (c - 1) * colunaAno, y, colunaAno - 4, alturaLinha),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(FEvolucao->Ano(c)));
    y += alturaLinha;
    p.setPen(Qt::black);
    for (int l = 1; l <= E::LINHAS; ++l) {
        // Even lines get a grey band, painted before the texts so that it does not cover them.
        if (l % 2 == 0)
            p.fillRect(QRectF(MARGEM, y, largura, alturaLinha), QColor(0xF0, 0xF0, 0xF0));
        // The receipt value is the one line in bold, the same line showEvent selects.
        fonte(8, l == E::ValorRecibo);
        p.drawText(QRectF(MARGEM + 4, y, colunaTitulo, alturaLinha),
                   Qt::AlignLeft | Qt::AlignVCenter, E::TituloRelatorio(l));
        for (int c = 1; c <= E::COLUNAS; ++c)
            p.drawText(
                QRectF(MARGEM + colunaTitulo + (c - 1) * colunaAno, y, colunaAno - 4, alturaLinha),
                Qt::AlignRight | Qt::AlignVCenter, FEvolucao->Texto(l, c));
        // The twenty rows end at 673 and the note below them at 697, while the footer line is at
        // 782. That leaves space for five more rows of 17 points before the note would reach the
        // footer.
        y += alturaLinha;
    }
    p.setPen(QPen(verde, 1));
    p.drawLine(QPointF(MARGEM, y), QPointF(LARGURA - MARGEM, y));
    y += 10;
    fonte(8, false);
    p.setPen(Qt::black);
    p.drawText(QRectF(MARGEM, y, largura, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Contempla os valores dos anos bases de ")
                   + QString::number(FEvolucao->Ano(1)) + QStringLiteral(" a ")
                   + QString::number(FEvolucao->Ano(E::COLUNAS)));

    // Footer: the office's text and name.
    const double rodape = ALTURA - MARGEM - 30;
    // The footer is placed from the bottom edge and not from y: its line is at 842 - 30 - 30 =
    // 782, and its two texts end at 809, inside the margin.
    p.setPen(QPen(verde, 1));
    p.drawLine(QPointF(MARGEM, rodape), QPointF(LARGURA - MARGEM, rodape));
    p.setPen(Qt::black);
    fonte(7, false);
    p.drawText(QRectF(MARGEM, rodape + 3, largura, 12), Qt::AlignLeft | Qt::AlignVCenter,
               parametros.FEscritorio.FRodape);
    fonte(8, true);
    p.drawText(QRectF(MARGEM, rodape + 15, largura, 12), Qt::AlignLeft | Qt::AlignVCenter,
               parametros.FEscritorio.FNome);
    // Ended explicitly, because the painter's destructor could not report a document that failed
    // to finish.
    if (!p.end())
        return ResultadoSimples::Falha(QStringLiteral("O documento PDF não pôde ser concluído."));
    return {};
}

// Saves the model as it was last filled, so the spreadsheet carries the same titles and formatted
// texts as the grid. The file name depends on the CPF alone, and a failure is both logged and
// shown to the user.
Resultado<QString> TfrmEvolucaoFaturamento::ExportarExcel()
{
    const Resultado<QString> pasta = FEvolucao->Exercicio().PastaXLS(FCpf);
    if (!pasta) {
        RegistrarLog(ROTINA, QStringLiteral("btnExcelClick"), pasta.Erro());
        MostrarAviso(pasta.Erro());
        return pasta;
    }
    const QString arquivo =
        QDir(pasta.Valor())
            .filePath(QStringLiteral("EvolucaoFaturamento-") + FCpf + QStringLiteral(".xlsx"));
    const ResultadoSimples r = SalvaGridXLSSemMascara(*FModelo, arquivo);
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("btnExcelClick"), r.Erro());
        MostrarAviso(r.Erro());
        return Resultado<QString>::Falha(r.Erro());
    }
    if (!QFileInfo::exists(arquivo))
        return arquivo;
    if (!sDiretorioSalvar.isEmpty()) {
        Dialogos().AbrirArquivo(arquivo);
    } else if (PerguntarSimNao(
                   QStringLiteral("Arquivo XLS da evolução patrimonial por tipo foi gerado com "
                                  "sucesso.\n")
                   + QDir::toNativeSeparators(arquivo)
                   + QStringLiteral("\nDeseja visualizá-lo?"))) {
        Dialogos().AbrirArquivo(arquivo);
    }
    return arquivo;
}

// Produces the PDF and the spreadsheet anew and passes their paths to the e-mail window. The
// address is checked first, so nothing is generated for a taxpayer without one.
void TfrmEvolucaoFaturamento::EnviarEmail()
{
    if (sEmail.isEmpty()) {
        MostrarInformacao(MENSAGEM_SEM_EMAIL);
        return;
    }
    const Resultado<QString> pasta = FEvolucao->Exercicio().PastaPDFs(FCpf);
    if (!pasta) {
        RegistrarLog(ROTINA, QStringLiteral("btnEmailFaturaClick"), pasta.Erro());
        MostrarAviso(pasta.Erro());
        return;
    }
    // The files of the e-mail go to the PDF folder without questions; the buttons behave as
    // before once the window is closed.
    const QString anterior = sDiretorioSalvar;
    sDiretorioSalvar = pasta.Valor();
    // Puts the former folder back when the method ends, by whatever path. If it was empty, as in
    // normal use of the page, the buttons return to their interactive mode; without this, later
    // PDFs would be saved silently.
    struct TRestaurar
    {
        QString& pasta;
        QString valor;
        ~TRestaurar() { pasta = valor; }
    } restaurar{sDiretorioSalvar, anterior};

    // A spreadsheet from an earlier run is removed first, so it cannot pass for the new one if the
    // export fails.
    if (const Resultado<QString> xls = FEvolucao->Exercicio().PastaXLS(FCpf); xls) {
        const QString velho =
            QDir(xls.Valor())
                .filePath(QStringLiteral("EvolucaoFaturamento-") + FCpf + QStringLiteral(".xlsx"));
        if (QFileInfo::exists(velho))
            QFile::remove(velho);
    }
    static_cast<void>(GerarPDF());
    const Resultado<QString> planilha = ExportarExcel();
    TPedidoEmailRelatorio pedido;
    // A failed export leaves the path empty, and the request still goes on to the e-mail window.
    pedido.ArquivoXLS = planilha ? planilha.Valor() : QString();
    pedido.ArquivoPDF =
        QDir(sDiretorioSalvar).filePath(QStringLiteral("REF") + FCpf + QStringLiteral(".PDF"));
    pedido.TipoMensagem = QStringLiteral("EVOFAT");
    pedido.ArquivoMensagem = QStringLiteral("Emailevofat.Html");
    pedido.Informacao =
        QStringLiteral("Selecione o formato desejado de arquivo, para envio do relatório.\r"
                       "Marcar a opção \"Compactar (.ZIP) \" otimiza o tempo de envio do \r"
                       "e-mail.");
    pedido.Assunto = QStringLiteral("Relatórios de Evolução do Faturamento do Imposto de Renda do "
                                    "Exercício 9998 - Ano Base 9997");
    pedido.EmailContribuinte = sEmail;
    pedido.NomeContribuinte = sNomeContribuinte;
    pedido.Titulo = QStringLiteral("Relatório evolução do faturamento");
    EnvioEmailAnalise().EnviarRelatorio(pedido, this);
}

// Creates the report without showing the page. showEvent does not run in that case, so the row is
// chosen and the figures are computed by hand before GerarPDF.
ResultadoSimples GerarPDFEvolucaoFaturamento(const TExercicio& exercicio, const QString& cpf,
                                             const QString& nome, const QString& pasta)
{
    TContribuinte contribuinte(exercicio);
    const Resultado<QString> id = contribuinte.PesquisarCpf(SoDigitos(cpf));
    // A CPF that is not found, or a taxpayer without a price table, counts as nothing to do: the
    // result is success although no file is written. FIdTabelaPreco is tested only after the
    // search, which has to load the taxpayer first.
    if (!id || contribuinte.FIdTabelaPreco <= 0)
        return {};
    TfrmEvolucaoFaturamento f(exercicio, cpf, nome, QString());
    // A folder that is not empty switches GerarPDF to batch mode, so the finished file is not
    // opened. With an empty one it would use the taxpayer's PDF folder and open the result.
    f.DefinirDiretorioSalvar(pasta);
    f.grdEvolucaoFaturamento->selectRow(TEvolucaoFaturamento::ValorRecibo - 1);
    f.AtualizarEvolucaoFaturamento(TEvolucaoFaturamento::ValorRecibo);
    const Resultado<QString> pdf = f.GerarPDF();
    if (!pdf)
        return ResultadoSimples::Falha(pdf.Erro());
    return {};
}
