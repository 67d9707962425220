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
constexpr int ULTIMA_LINHA = 58;

QFont Verdana(int tamanho, bool negrito)
{
    QFont f(QStringLiteral("Verdana"), tamanho);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(negrito);
    return f;
}

// Text with its top-left corner at (x, y), as the printer canvas writes it.
void TextoTopo(QPainter& p, int x, int y, const QString& texto)
{
    p.drawText(x, y + p.fontMetrics().ascent(), texto);
}

// The printed pages: column unit u, line height h, line number l.
class TPaginaImpressa
{
public:
    TPaginaImpressa(QPainter& p, QPagedPaintDevice& d, const QString& data)
        : FP(p), FD(d), FData(data)
    {
        const int dpi = d.logicalDpiY();
        FU = dpi * 12 / 150;
        FH = dpi * 12 / 80;
    }

    void Cabecalho()
    {
        if (FIniciada) {
            Rodape();
            FD.newPage();
        }
        FIniciada = true;
        FL = 2;
        FP.setFont(Verdana(9, true));
        ++FPagina;
        FH = FP.fontMetrics().height();
        const int direita = FD.width() - 15;
        FP.drawRect(QRect(QPoint(4 * FU, 2 * FH), QPoint(direita, 4 * FH)));
        TextoTopo(FP, 4 * FU + 30, 3 * FH - 30,
                  TITULO + QString(29, u' ') + QStringLiteral("Data: ") + FData);
        FP.setFont(Verdana(5, true));
        const int y = (FH + 5) * 4;
        const QList<std::pair<int, QString>> titulos = {
            {4, QStringLiteral("Nome")},          {32, QStringLiteral("CPF")},
            {42, QStringLiteral("E-Mail")},       {62, QStringLiteral("Data Nasc.")},
            {70, QStringLiteral("Situação RFB")}, {80, QStringLiteral("Carta Enviada")},
            {90, QStringLiteral("Nº Recibo")}};
        for (const auto& [coluna, texto] : titulos)
            TextoTopo(FP, coluna * FU, y, texto);
        FP.drawLine(4 * FU, (FH + 5) * 5, direita, (FH + 5) * 5);
        FL = 6;
    }

    void Linha(const TLinhaSituacaoRfb& l)
    {
        FP.setFont(Verdana(5, false));
        const int y = FH * FL;
        TextoTopo(FP, 4 * FU, y, l.Nome.left(42));
        TextoTopo(FP, 32 * FU, y, l.Cpf);
        TextoTopo(FP, 42 * FU, y, l.Email.left(30));
        TextoTopo(FP, 62 * FU, y, l.Nascimento);
        TextoTopo(FP, 70 * FU, y, l.Situacao);
        TextoTopo(FP, 80 * FU, y, l.Carta);
        TextoTopo(FP, 90 * FU, y, l.Recibo);
        ++FL;
        if (FL > ULTIMA_LINHA)
            Cabecalho();
    }

    void Rodape()
    {
        FP.setFont(Verdana(9, true));
        FP.drawLine(4 * FU, FH * FL + 15, FD.width() - 15, FH * FL + 15);
        TextoTopo(FP, 15 * FU, FH * FL + 20, QStringLiteral("Pag.: %1").arg(FPagina));
    }

private:
    QPainter& FP;
    QPagedPaintDevice& FD;
    QString FData;
    int FU = 0;
    int FH = 0;
    int FL = 0;
    int FPagina = 0;
    bool FIniciada = false;
};

// The PDF pages, in points with y growing upwards from the bottom of the page.
class TPaginaPdf
{
public:
    TPaginaPdf(QPainter& p, QPdfWriter& w, const QString& data) : FP(p), FW(w), FData(data)
    {
        FLargura = w.width();
        FAltura = w.height();
    }

    void Cabecalho()
    {
        if (FIniciada) {
            Rodape();
            FW.newPage();
        }
        FIniciada = true;
        FP.setFont(Verdana(9, true));
        FP.setPen(QPen(Qt::black, 3));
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
        FY = 490;
    }

    void Linha(const TLinhaSituacaoRfb& l)
    {
        Texto(50, FY, l.Nome.left(42));
        Texto(250, FY, l.Cpf);
        Texto(320, FY, l.Email.left(30));
        Texto(490, FY, l.Nascimento);
        Texto(570, FY, l.Situacao);
        Texto(675, FY, l.Carta);
        Texto(740, FY, l.Recibo);
        FY -= 18;
        if (FY < 60)
            Cabecalho();
    }

    void Rodape()
    {
        FP.setFont(Verdana(9, true));
        Texto(50, 50, QString(115, u'_'));
        FP.setFont(Verdana(7, false));
    }

private:
    void Texto(double x, double y, const QString& texto)
    {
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
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível começar a desenhar a listagem."));
    TPaginaImpressa pagina(p, dispositivo, FHoje.toString(QStringLiteral("dd/MM/yyyy")));
    pagina.Cabecalho();
    for (const TLinhaSituacaoRfb& l : linhas)
        pagina.Linha(l);
    pagina.Rodape();
    if (!p.end())
        return ResultadoSimples::Falha(
            QStringLiteral("A impressão da listagem não pôde ser concluída."));
    return {};
}

Resultado<TDestinoImpresso> TListagemSituacaoRfb::Imprimir(const QList<TLinhaSituacaoRfb>& linhas,
                                                           const QString& arquivoPdf,
                                                           const QString& pdfSemImpressora) const
{
    TDestinoImpresso destino;
    destino.Impresso = true;
    if (arquivoPdf.isEmpty()) {
        if (const TImpressoraPadrao impressora = TListagemImpressa::ImpressoraPadrao()) {
            const Resultado<bool> impresso = impressora(
                DOCUMENTO, [&](QPagedPaintDevice& d) { return DesenharImpressa(d, linhas); });
            if (!impresso) {
                RegistrarLog(QStringLiteral("TContribuinte"),
                             QStringLiteral("ListarStatusReceita"),
                             QStringLiteral("Erro : ") + impresso.Erro());
                return Resultado<TDestinoImpresso>::Falha(impresso.Erro());
            }
            if (impresso.Valor())
                return destino;
        }
    }
    destino.ArquivoPdf = arquivoPdf.isEmpty() ? pdfSemImpressora : arquivoPdf;
    ResultadoSimples r;
    {
        QPdfWriter pdf(destino.ArquivoPdf);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        pdf.setTitle(DOCUMENTO);
        pdf.setCreator(QStringLiteral("Fiscor"));
        r = DesenharImpressa(pdf, linhas);
    }
    if (!r) {
        RegistrarLog(QStringLiteral("TContribuinte"), QStringLiteral("ListarStatusReceita"),
                     QStringLiteral("Erro : ") + r.Erro() + u' ' + destino.ArquivoPdf);
        return Resultado<TDestinoImpresso>::Falha(
            QStringLiteral("Não foi possível gravar a listagem em %1.")
                .arg(QDir::toNativeSeparators(destino.ArquivoPdf)));
    }
    return destino;
}

ResultadoSimples TListagemSituacaoRfb::GravarPdf(const QList<TLinhaSituacaoRfb>& linhas,
                                                 const QString& arquivo) const
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(72);
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(DOCUMENTO);
    pdf.setCreator(QStringLiteral("Fiscor"));
    QPainter p;
    if (!p.begin(&pdf))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível gravar a listagem em %1.")
                                           .arg(QDir::toNativeSeparators(arquivo)));
    p.setPen(QPen(Qt::black, 0.1));
    TPaginaPdf pagina(p, pdf, FHoje.toString(QStringLiteral("dd/MM/yyyy")));
    pagina.Cabecalho();
    for (const TLinhaSituacaoRfb& l : linhas)
        pagina.Linha(l);
    pagina.Rodape();
    if (!p.end())
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível gravar a listagem em %1.")
                                           .arg(QDir::toNativeSeparators(arquivo)));
    return {};
}
