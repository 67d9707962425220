// The fee receipt pages: header, taxpayer, services, receipt note and payment blocks at their
// fixed places on a 609 x 900 page, scaled onto A4.
#include "TPaginasRecibo.h"

#include "TQrCodePix.h"
#include "TReciboHonorario.h"

#include <platform/GravacaoSegura.h>
#include <reports/TMolduraRelatorio.h>
#include <reports/TPedidoRelatorio.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Lays out the receipt PDF. The drawing helpers work in the receipt's own units and take the top
// of their block as an argument, so one set of functions serves the single page and both halves of
// a two-copy page. Escala must come before them to map those units onto A4. UmaVia and DuasVias
// ask NovaPagina for a page and then draw on the frame's painter, and the output gathers in
// FBuffer until Gravar closes the document and writes the file. Once it is closed, no page can be
// added.
constexpr double A4_LARGURA = 595;
constexpr double A4_ALTURA = 842;
constexpr double ESQ = TPaginasRecibo::MARGEM;                             // 32
constexpr double DIR = TPaginasRecibo::LARGURA - TPaginasRecibo::MARGEM;   // 577
constexpr double TEXTO_ESQ = ESQ + 4;
constexpr double TEXTO_DIR = DIR - 4;

// The font stays on the painter until the next call, and Texto and TextoDireita measure with it,
// so each must run after the Fonte meant for its text.
void Fonte(QPainter& p, double pontos, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    // Letters drawn one by one, so that a search in the PDF finds the texts.
    f.setStyleStrategy(QFont::PreferNoShaping);
    p.setFont(f);
}

// Text placed by its top-left corner.
void Texto(QPainter& p, double x, double y, const QString& texto)
{
    if (texto.isEmpty())
        return;
    // drawText places the baseline, so the ascent is added to turn a top edge into one. Measuring
    // against the painter's device keeps the ascent in step with what is drawn.
    const QFontMetricsF m(p.font(), p.device());
    p.drawText(QPointF(x, y + m.ascent()), texto);
}

// Text ending at x.
void TextoDireita(QPainter& p, double x, double y, const QString& texto)
{
    if (texto.isEmpty())
        return;
    const QFontMetricsF m(p.font(), p.device());
    // Starts the text its own width before x: a text 40 units wide ending at 573 starts at 533.
    Texto(p, x - m.horizontalAdvance(texto), y, texto);
}

void Moldura(QPainter& p, double topo, double altura)
{
    // Without a brush only the outline is drawn, so a frame can't cover what already lies inside
    // it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 0.8));
    // Each frame runs from 32 to 577, 545 units wide, while texts keep 4 units inside it, from 36
    // to 573.
    p.drawRect(QRectF(ESQ, topo, DIR - ESQ, altura));
}

void Linha(QPainter& p, double x0, double y, double x1, bool tracejada = false)
{
    QPen caneta(Qt::black, 0.6);
    if (tracejada)
        caneta.setStyle(Qt::DashLine);
    p.setPen(caneta);
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

void Cabecalho(QPainter& p, const TReciboHonorario& r, double topo)
{
    Moldura(p, topo, 58);
    const QRectF caixa(TEXTO_ESQ, topo + 8, 129, 42);
    // With no logo, or with bytes that QImage can't decode, the box stays blank and the office's
    // texts keep their place.
    if (!r.Logo.isEmpty()) {
        const QImage logo = QImage::fromData(r.Logo);
        if (!logo.isNull()) {
            // The logo grows or shrinks to the largest size that fits 129 x 42 without distortion
            // and sits at the box's top left: a 300 x 100 picture becomes 126 x 42.
            const QSize s = logo.size().scaled(caixa.size().toSize(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(caixa.topLeft(), QSizeF(s)), logo);
        }
    }
    p.setPen(Qt::black);
    // The text column starts at 172, 7 units right of the logo box, which ends at 165.
    const double x = TEXTO_ESQ + 136;
    Fonte(p, 12, true);
    Texto(p, x, topo + 3, QStringLiteral("RECIBO DE HONORÁRIOS"));
    Fonte(p, 9, true);
    Texto(p, x, topo + 19, r.Cabecalho[0]);
    Fonte(p, 7, false);
    Texto(p, x, topo + 30, r.Cabecalho[1]);
    Texto(p, x, topo + 39, r.Cabecalho[2]);
    Texto(p, x, topo + 48, r.Cabecalho[3]);
}

void Contribuinte(QPainter& p, const TReciboHonorario& r, double topo)
{
    Moldura(p, topo, 41);
    p.setPen(Qt::black);
    Fonte(p, 10, true);
    Texto(p, TEXTO_ESQ, topo + 4, r.Nome);
    TextoDireita(p, TEXTO_DIR, topo + 4, r.LinhaCpf);
    Fonte(p, 10, false);
    Texto(p, TEXTO_ESQ, topo + 16, r.Endereco);
    Texto(p, TEXTO_ESQ, topo + 27, r.BairroCidade);
}

void Detalhe(QPainter& p, const TReciboHonorario& r, double topo)
{
    // The frame stops where the receipt note begins (the note starts at 366 on a two-copy page).
    Moldura(p, topo, 252);
    p.setPen(Qt::black);
    Fonte(p, 12, true);
    Texto(p, TEXTO_ESQ, topo + 3, r.Titulo());
    Fonte(p, 10, true);
    TextoDireita(p, TEXTO_DIR, topo + 4, r.Vencimento);
    Texto(p, TEXTO_ESQ, topo + 21, QStringLiteral("Qtde"));
    Texto(p, TEXTO_ESQ + 40, topo + 21, QStringLiteral("Descrição dos Serviços"));
    TextoDireita(p, TEXTO_DIR, topo + 21, QStringLiteral("Valor (R$)"));
    Linha(p, ESQ, topo + 35, DIR);
    // Row 15 first, then rows 1 to 14.
    double y = topo + 38;
    for (int k = 0; k < TReciboHonorario::LINHAS; ++k) {
        // k = 0 gives index 14, k = 1 gives 0 and k = 14 gives 13. Calcular puts the summary line
        // of a short receipt at index 14, so this order prints it at the top of the table.
        const int i = k == 0 ? TReciboHonorario::LINHAS - 1 : k - 1;
        const TLinhaDetalheRecibo& l = r.Linhas[static_cast<size_t>(i)];
        p.setPen(Qt::black);
        Fonte(p, 9, false);
        TextoDireita(p, TEXTO_ESQ + 24, y + 1, l.Qtde);
        Fonte(p, 10, false);
        Texto(p, TEXTO_ESQ + 40, y, l.Descricao);
        TextoDireita(p, TEXTO_DIR, y, l.Valor.trimmed());
        // Fifteen rows of 11 units run from topo + 38 to topo + 203, just above the totals line at
        // topo + 204. A taller row would run into it.
        y += 11;
    }
    Linha(p, 420, topo + 204, DIR);
    const struct
    {
        const char* rotulo;
        QString valor;
        bool negrito;
    } totais[] = {{"Total", r.TextoTotal(), false},
                  {"Desconto", r.TextoDesconto(), false},
                  {"IRF", r.TextoIrf(), false},
                  {"Total", r.TextoLiquido(), true}};
    // Four rows of 11 units end at topo + 250, inside the frame's 252.
    y = topo + 206;
    p.setPen(Qt::black);
    for (const auto& t : totais) {
        Fonte(p, 10, t.negrito);
        Texto(p, 430, y, QString::fromUtf8(t.rotulo));
        TextoDireita(p, TEXTO_DIR, y, t.valor.trimmed());
        y += 11;
    }
}

void Nota(QPainter& p, double topo)
{
    Moldura(p, topo, 37);
    p.setPen(Qt::black);
    Fonte(p, 10, false);
    Texto(p, TEXTO_ESQ, topo + 4, QStringLiteral("Recebemos:"));
    Linha(p, TEXTO_ESQ + 60, topo + 26, 400);
    p.setPen(Qt::black);
    Texto(p, 404, topo + 14, QStringLiteral(",  "));
    Texto(p, 420, topo + 14, QStringLiteral("   /   /   "));
}

// The four numbers are the tops of the blocks on the page, not offsets from one another, so moving
// a copy means changing all four.
void Recibo(QPainter& p, const TReciboHonorario& r, double cab, double contr, double det,
            double nota)
{
    Cabecalho(p, r, cab);
    Contribuinte(p, r, contr);
    Detalhe(p, r, det);
    Nota(p, nota);
}

void Pagamentos(QPainter& p, const TPagamentoRecibo& g, double topo)
{
    if (g.Vazio())
        return;
    p.setPen(Qt::black);
    Fonte(p, 10, true);
    Texto(p, TEXTO_ESQ, topo + 2, g.Cabecalho);
    // The PIX, transfer and other blocks are all measured from here, below the heading;
    // TopoTransferencia and TopoOutros are offsets from this line, not page positions.
    const double base = topo + 18;
    const QString separador(TPagamentoRecibo::LINHA_SEPARADORA, u'_');
    if (g.TemPix) {
        // value() gives an empty string past the end of the list and Texto skips empty strings, so
        // a short list leaves a gap instead of failing.
        const QStringList& l = g.LinhasPix;
        Fonte(p, 10, true);
        Texto(p, TEXTO_ESQ, base, l.value(0));
        // The area reserves 166 units of width but the code is drawn in a 151 square at its left,
        // so the texts at x = 212 stand 25 units clear of the square's edge at 187.
        const QRectF qr(TEXTO_ESQ, base + 14, 166, 151);
        if (!g.QrCode.isNull())
            TQrCodePix::Desenhar(p, g.QrCode, QRectF(qr.x(), qr.y(), 151, 151));
        const double x = qr.right() + 10;
        Fonte(p, 10, true);
        Texto(p, x, base + 18, l.value(1));
        Fonte(p, 10, false);
        Texto(p, x, base + 32, l.value(2));
        Texto(p, x, base + 44, l.value(3));
        Texto(p, x, base + 56, l.value(4));
        if (!g.QrCode.isNull()) {
            // The PIX mark in its 120 x 50 box.
            const QRectF marca(x, base + 74, 120, 50);
            Fonte(p, 26, true);
            p.setPen(QColor(0x32, 0xBC, 0xAD));
            p.drawText(marca, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("pix"));
            // Text takes the pen's colour, so black must return before the information line and
            // the blocks that follow.
            p.setPen(Qt::black);
            Fonte(p, 10, false);
            Texto(p, x, base + 134, g.InfoPix);
        }
        Fonte(p, 8, false);
        Texto(p, TEXTO_ESQ, base + 176, separador);
    }
    if (g.TemTransferencia) {
        // Placed by its own offset, so this block doesn't depend on the PIX block having been
        // drawn.
        const double y = base + g.TopoTransferencia;
        const QStringList& l = g.LinhasTransferencia;
        Fonte(p, 10, true);
        Texto(p, TEXTO_ESQ, y, l.value(0));
        Fonte(p, 10, false);
        Texto(p, TEXTO_ESQ, y + 14, l.value(1));
        Texto(p, TEXTO_ESQ, y + 28, l.value(2));
        Fonte(p, 8, false);
        Texto(p, TEXTO_ESQ, y + 80, separador);
    }
    if (g.TemOutros) {
        // The last block, so no separator follows. Its lines step by 11 from y + 14: the third one
        // is at y + 36.
        const double y = base + g.TopoOutros;
        Fonte(p, 10, true);
        Texto(p, TEXTO_ESQ, y, g.TituloOutros);
        Fonte(p, 8, false);
        for (int i = 0; i < g.LinhasOutros.size(); ++i)
            Texto(p, TEXTO_ESQ, y + 14 + 11 * i, g.LinhasOutros[i]);
    }
}

// The receipt's units onto the A4 page, centred.
void Escala(QPainter& p)
{
    // The smaller ratio keeps the whole page visible: 595 / 609 is about 0.977 and 842 / 900 about
    // 0.936, so the height decides. The page becomes about 570 wide, with some 12.6 points of
    // margin on each side and none above or below.
    const double s =
        std::min(A4_LARGURA / TPaginasRecibo::LARGURA, A4_ALTURA / TPaginasRecibo::ALTURA);
    // The shift comes before the scale so that it counts in A4 points; after it, the margins would
    // be scaled too.
    p.translate((A4_LARGURA - TPaginasRecibo::LARGURA * s) / 2,
                (A4_ALTURA - TPaginasRecibo::ALTURA * s) / 2);
    p.scale(s, s);
}

}   // namespace

TPaginasRecibo::TPaginasRecibo() : FPedido(std::make_unique<TPedidoRelatorio>())
{
    FPedido->TextoTitulo = QStringLiteral("Recibo de Honorários");
}

TPaginasRecibo::~TPaginasRecibo()
{
    // The frame goes first, while the request and the buffer it was given still exist.
    FMoldura.reset();
}

void TPaginasRecibo::DesenharUmaVia(QPainter& p, const TReciboHonorario& recibo)
{
    // Saving and restoring gives the caller's painter back with its own transform, pen and font.
    p.save();
    Escala(p);
    // The note starts at 370, 4 units below the services frame that ends at 366, and ends at 407,
    // which leaves room before the payment block at 423.
    Recibo(p, recibo, 18, 74, 114, 370);
    Pagamentos(p, recibo.Pagamento, 423);
    p.restore();
}

void TPaginasRecibo::DesenharDuasVias(QPainter& p, const TReciboHonorario& a,
                                      const TReciboHonorario* b)
{
    p.save();
    Escala(p);
    Recibo(p, a, 18, 74, 114, 366);
    Linha(p, 0, 456, LARGURA, true);
    // Without b the lower half stays blank, but the cut line is still drawn.
    if (b)
        Recibo(p, *b, 471, 527, 567, 818);
    p.restore();
}

ResultadoSimples TPaginasRecibo::NovaPagina()
{
    if (FConcluido)
        return ResultadoSimples::Falha(QStringLiteral("O documento PDF já foi concluído."));
    // The frame is made with the first page, so an object that never gets a page opens no
    // document. Iniciar opens the document together with its first page; later pages only ask the
    // frame for another.
    if (!FMoldura) {
        FBuffer.open(QIODevice::WriteOnly);
        FMoldura = std::make_unique<TMolduraRelatorio>(*FPedido);
        const ResultadoSimples r = FMoldura->Iniciar(&FBuffer);
        if (!r)
            return r;
    } else {
        FMoldura->NovaPagina();
    }
    // Counted only once the page has started, so a failed start leaves the count at zero and
    // Gravar refuses.
    ++FPaginas;
    return {};
}

ResultadoSimples TPaginasRecibo::UmaVia(const TReciboHonorario& recibo)
{
    const ResultadoSimples r = NovaPagina();
    if (!r)
        return r;
    DesenharUmaVia(FMoldura->Pintor(), recibo);
    return {};
}

ResultadoSimples TPaginasRecibo::DuasVias(const TReciboHonorario& a, const TReciboHonorario* b)
{
    const ResultadoSimples r = NovaPagina();
    if (!r)
        return r;
    DesenharDuasVias(FMoldura->Pintor(), a, b);
    return {};
}

ResultadoSimples TPaginasRecibo::Gravar(const QString& arquivo)
{
    // The frame is stored before Iniciar has succeeded, so its presence doesn't prove there is a
    // page; the count does.
    if (!FMoldura || FPaginas == 0)
        return ResultadoSimples::Falha(QStringLiteral("O documento não tem páginas."));
    if (!FConcluido) {
        // The document is ended once, on the first call. A later Gravar writes the finished bytes
        // again, to another file if wanted, and NovaPagina refuses from here on.
        FConcluido = true;
        const ResultadoSimples r = FMoldura->Concluir();
        if (!r)
            return r;
    }
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, FBuffer.data());
    if (!gravacao)
        return ResultadoSimples::Falha(gravacao.Erro());
    return {};
}
