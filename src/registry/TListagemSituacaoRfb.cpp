/*
 * Lists taxpayers by declaration status in two independent ways. Imprimir and DesenharImpressa
 * turn the rows into records and hand them, with a layout model, to TListagemPaginada. GravarPdf
 * paints a landscape PDF itself: its page helper shares one painter and one vertical position
 * between header, rows and footer, turns the page when a row no longer fits and needs a header
 * before the first row and a footer after the last. SituacaoDoIcone stands apart and turns a
 * status icon index into its text.
 */
#include "TListagemSituacaoRfb.h"

#include <common/Log.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString TITULO =
    QStringLiteral("LISTAGEM DOS CONTRIBUINTES POR SITUAÇÃO DA DECLARAÇÃO NA RFB");
const QString DOCUMENTO = QStringLiteral("Situação das declarações na RFB");

// The style hint makes Qt fall back to a sans-serif face where Verdana is not installed.
QFont Verdana(int tamanho, bool negrito)
{
    QFont f(QStringLiteral("Verdana"), tamanho);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(negrito);
    return f;
}

// The printed listing's layout for the listing page engine.
TModeloListagem ModeloImpresso()
{
    TModeloListagem m;
    m.Unidade = TUnidadeListagem::Resolucao;
    m.ResolucaoPdf = 600;
    m.Fonte = QStringLiteral("Verdana");
    m.TamanhoCabecalho = 9;
    m.TamanhoTitulos = 5;
    m.TamanhoLinhas = 5;
    m.Titulo = TITULO + QString(29, u' ') + QStringLiteral("Data: ");
    // Seven positions for seven headings, matched by order with the seven cells that Registros
    // builds; a new column has to be added in all three places.
    m.Colunas = {4, 32, 42, 62, 70, 80, 90};
    m.Titulos = {{QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("E-Mail"),
                  QStringLiteral("Data Nasc."), QStringLiteral("Situação RFB"),
                  QStringLiteral("Carta Enviada"), QStringLiteral("Nº Recibo")}};
    m.Documento = DOCUMENTO;
    return m;
}

// Cuts the name to 42 characters and the e-mail to 30, the same limits that the PDF rows use.
QList<TRegistroListagem> Registros(const QList<TLinhaSituacaoRfb>& linhas)
{
    QList<TRegistroListagem> r;
    r.reserve(linhas.size());
    for (const TLinhaSituacaoRfb& l : linhas)
        r.append({{{l.Nome.left(42), l.Cpf, l.Email.left(30), l.Nascimento, l.Situacao, l.Carta,
                    l.Recibo}}});
    return r;
}

// The PDF pages, in points with y growing upwards from the bottom of the page.
class TPaginaPdf
{
public:
    // The page size is read once here, so the writer needs its resolution and layout set
    // beforehand. Painter and writer are held by reference and must outlive this object.
    TPaginaPdf(QPainter& p, QPdfWriter& w, const QString& data) : FP(p), FW(w), FData(data)
    {
        FLargura = w.width();
        FAltura = w.height();
    }

    // Starts a page. On every call but the first it closes the current page with its footer and
    // opens a new one; the first call draws on the page the writer already has.
    void Cabecalho()
    {
        if (FIniciada) {
            Rodape();
            FW.newPage();
        }
        FIniciada = true;
        FP.setFont(Verdana(9, true));
        FP.setPen(QPen(Qt::black, 3));
        // The box spans 540 to 560 points above the bottom, so the title at 550 falls inside it.
        // The thick pen is for this frame only.
        FP.drawRect(QRectF(15, FAltura - 540 - 20, FLargura - 15, 20));
        FP.setPen(QPen(Qt::black, 0.1));
        Texto(200, 550, TITULO + QString(38, u' ') + QStringLiteral("Data: ") + FData);
        Texto(50, 540, QString(115, u'_'));
        Texto(50, 510, QString(115, u'_'));
        FP.setFont(Verdana(7, true));
        const QList<std::pair<int, QString>> titulos = {
            {50, QStringLiteral("Nome")},          {250, QStringLiteral("CPF")},
            {320, QStringLiteral("E-Mail")},       {490, QStringLiteral("Data Nasc.")},
            {570, QStringLiteral("Situação RFB")}, {660, QStringLiteral("Carta Enviada")},
            {740, QStringLiteral("Nº Recibo")}};
        for (const auto& [x, texto] : titulos)
            Texto(x, 520, texto);
        FP.setFont(Verdana(7, false));
        // Rows start at 490 and step down 18 points: the 24th lands at 76, which leaves 58, below
        // the limit of 60, so a 25th row turns the page.
        FY = 490;
    }

    void Linha(const TLinhaSituacaoRfb& l)
    {
        // A full page turns when another row comes, so the last page is never only a header.
        if (FY < 60)
            Cabecalho();
        Texto(50, FY, l.Nome.left(42));
        Texto(250, FY, l.Cpf);
        Texto(320, FY, l.Email.left(30));
        Texto(490, FY, l.Nascimento);
        Texto(570, FY, l.Situacao);
        Texto(675, FY, l.Carta);
        Texto(740, FY, l.Recibo);
        FY -= 18;
    }

    // Leaves the small regular font selected.
    void Rodape()
    {
        FP.setFont(Verdana(9, true));
        Texto(50, 50, QString(115, u'_'));
        FP.setFont(Verdana(7, false));
    }

private:
    void Texto(double x, double y, const QString& texto)
    {
        // Qt measures y downwards from the top, so the height is mirrored: on a page 595 points
        // high, y = 50 is drawn at 545.
        FP.drawText(QPointF(x, FAltura - y), texto);
    }

    QPainter& FP;
    QPdfWriter& FW;
    QString FData;
    double FLargura = 0;
    double FAltura = 0;
    double FY = 0;
    bool FIniciada = false;
};

}   // namespace

QString TListagemSituacaoRfb::SituacaoDoIcone(int icone)
{
    // The keys equal the image indexes of the Acompanhamento grid in TModeloGradeContribuintes, so
    // both tables have to change together; -1, a cell without an image, reads as not transmitted.
    static const QHash<int, QString> textos{
        {-1, QStringLiteral("Não transmitida")},   {9, QStringLiteral("Transmitida")},
        {25, QStringLiteral("Processadas")},       {23, QStringLiteral("Em Processamento")},
        {24, QStringLiteral("Com pendência")},     {22, QStringLiteral("Em análise")},
        {26, QStringLiteral("Retificada")},        {19, QStringLiteral("Cancelada")},
        {27, QStringLiteral("Tratamento manual")}, {21, QStringLiteral("Creditada")}};
    return textos.value(icone);
}

ResultadoSimples
TListagemSituacaoRfb::DesenharImpressa(QPagedPaintDevice& dispositivo,
                                       const QList<TLinhaSituacaoRfb>& linhas) const
{
    return TListagemPaginada(ModeloImpresso(), FHoje).Desenhar(dispositivo, Registros(linhas));
}

Resultado<TDestinoImpresso> TListagemSituacaoRfb::Imprimir(const QList<TLinhaSituacaoRfb>& linhas,
                                                           const QString& arquivoPdf,
                                                           const QString& pdfSemImpressora) const
{
    const Resultado<TDestinoImpresso> r =
        TListagemPaginada(ModeloImpresso(), FHoje)
            .Imprimir(Registros(linhas), arquivoPdf, pdfSemImpressora);
    // A failure is logged and still returned, so the caller has to handle it as well.
    if (!r)
        RegistrarLog(QStringLiteral("TContribuinte"), QStringLiteral("ListarStatusReceita"),
                     QStringLiteral("Erro : ") + r.Erro());
    return r;
}

ResultadoSimples TListagemSituacaoRfb::GravarPdf(const QList<TLinhaSituacaoRfb>& linhas,
                                                 const QString& arquivo) const
{
    const QString falha = QStringLiteral("Não foi possível gravar a listagem em %1.")
                              .arg(QDir::toNativeSeparators(arquivo));
    const ResultadoSimples r = TListagemPaginada::GravarPdf(arquivo, [&](QPdfWriter& pdf) {
        // At 72 dots per inch one device unit is one point, which the fixed coordinates of the
        // page helper rely on. Resolution and layout come before the painter begins.
        pdf.setResolution(72);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        pdf.setTitle(DOCUMENTO);
        pdf.setCreator(QStringLiteral("Fiscor"));
        const ResultadoSimples naoDesenhado =
            ResultadoSimples::Falha(QStringLiteral("O documento PDF não pôde ser desenhado."));
        QPainter p;
        if (!p.begin(&pdf))
            return naoDesenhado;
        p.setPen(QPen(Qt::black, 0.1));
        TPaginaPdf pagina(p, pdf, FHoje.toString(QStringLiteral("dd/MM/yyyy")));
        pagina.Cabecalho();
        for (const TLinhaSituacaoRfb& l : linhas)
            pagina.Linha(l);
        // Cabecalho closes only the pages it leaves, so the last one gets its footer here. With no
        // rows the result is one page with header and footer.
        pagina.Rodape();
        if (!p.end())
            return naoDesenhado;
        return ResultadoSimples();
    });
    if (!r)
        return ResultadoSimples::Falha(falha + QLatin1Char(' ') + r.Erro());
    return {};
}
