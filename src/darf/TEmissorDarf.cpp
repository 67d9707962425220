// The three DARF layouts. Positions are the form's own units (1/600 inch on a blank sheet,
// 1/300 inch on HP printers), so a printer of that resolution gets them unchanged.

#include "TEmissorDarf.h"

#include "TConteudoDarf.h"
#include "TDarf.h"

#include <common/FormatoN.h>
#include <common/Log.h>
#include <platform/GravacaoSegura.h>
#include <reports/TMolduraRelatorio.h>
#include <reports/TPedidoRelatorio.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <array>
#include <cmath>
#include <optional>

namespace {

const QString ORIGEM = QStringLiteral("TEmissorDarf");
// Columns of a continuous-form line. Values on the right are padded with blanks to end at this
// column.
constexpr int LARGURA = 90;

struct TPonto
{
    int x;
    int y;
};

// Where each element of one form (upper or lower) goes.
struct TForma
{
    // Edges, not a width and a height: left, top, right, bottom.
    int extEsq, extTopo, extDir, extBase;   // outer rectangle
    int esqX0, esqX1;                       // left boxes
    // Five borders make four boxes, each starting where the one above ends, so the values must
    // rise: 52, 400, 600, 800, 1300 give 52 to 400, 400 to 600 and so on.
    std::array<int, 5> esqY;                // their four y ranges
    // Box i goes from dirY0 + i * passo to dirY0 + (i + 1) * passo. In HP_SUPERIOR the first is 52
    // to 152 and the ninth 852 to 952.
    int dirX0, dirX1, dirY0, passo;         // nine right boxes, `passo` high each
    TPonto ministerio, secretaria, documento, darf;
    TPonto numero01;
    // Ten numbers for nine boxes: the tenth, "11", falls below the last box. In HP_SUPERIOR that
    // is 62 + 9 * 100 = 962, under the border at 952, next to the bank authentication caption.
    int numerosX, numerosY0;        // "02" to "11", `passo` apart
    int linhaX, linhaY0, linhaY1;   // captions | values
    TPonto nomeTelefone;            // caption of box 01
    int legendasX;                  // captions of boxes 02 to 11 (y of the numbers)
    TPonto encargos;                // second caption line of box 09
    TPonto observacoes;
    TPonto atencao;
    int linhasAtencaoX;
    std::array<int, 6> linhasAtencaoY;
    TPonto validade;
    TPonto nome, telefone, periodo, cpf, codigo, referencia, vencimento;
    // When true, only the y of `referencia` is used and x is worked out from the width of the
    // text; when false, the text starts at `referencia` itself.
    bool referenciaCentrada;       // centred on x 4200 (blank sheet, other DARFs)
    // On the blank sheet the other DARFs start further left (3720 against 4200) and use a wider
    // money format; change the position and the width in DesenharForma together. On HP both
    // positions are 1860.
    int valoresX, valoresXOutro;   // money of quotas and of other DARFs
    int principalY, multaY, jurosY, totalY;
    TPonto observacao;
    // The cut line lies in the gap between the two forms, at y 1350 between 1300 and 1400 on HP.
    // Only the upper form draws it; in the lower ones the three coordinates below are unused
    // zeros.
    bool corte;
    int corteX0, corteY, corteX1;
};

// Every form is listed in full: a lower form is not its upper one moved down by one step (the
// left column, the attention lines and the validity line stand where the form has always put
// them).
// clang-format off
constexpr TForma HP_SUPERIOR{
    .extEsq = 2, .extTopo = 50, .extDir = 2400, .extBase = 1300,
    .esqX0 = 4, .esqX1 = 1200, .esqY = {52, 400, 600, 800, 1300},
    .dirX0 = 1200, .dirX1 = 2400, .dirY0 = 52, .passo = 100,
    .ministerio = {250, 60}, .secretaria = {250, 160}, .documento = {250, 220},
    .darf = {250, 300}, .numero01 = {14, 410}, .numerosX = 1220, .numerosY0 = 62,
    .linhaX = 1800, .linhaY0 = 52, .linhaY1 = 952,
    .nomeTelefone = {70, 415}, .legendasX = 1280, .encargos = {1280, 802},
    .observacoes = {12, 610}, .atencao = {500, 820},
    .linhasAtencaoX = 18, .linhasAtencaoY = {900, 940, 980, 1020, 1060, 1100},
    .validade = {18, 1160}, .nome = {60, 460}, .telefone = {60, 510},
    .periodo = {1860, 72}, .cpf = {1860, 172}, .codigo = {1860, 272},
    .referencia = {1860, 372}, .vencimento = {1860, 472}, .referenciaCentrada = false,
    .valoresX = 1860, .valoresXOutro = 1860,
    .principalY = 572, .multaY = 672, .jurosY = 772, .totalY = 872,
    .observacao = {18, 710}, .corte = true, .corteX0 = 2, .corteY = 1350, .corteX1 = 2400};

// The right-hand column is 1350 below that of HP_SUPERIOR, but name and telephone are 1400 below
// and the OBSERVAÇÕES caption 1410. A position changed in one form must therefore be worked out
// separately for the other.
constexpr TForma HP_INFERIOR{
    .extEsq = 2, .extTopo = 1400, .extDir = 2400, .extBase = 2650,
    .esqX0 = 4, .esqX1 = 1200, .esqY = {1402, 1802, 2002, 2202, 2650},
    .dirX0 = 1200, .dirX1 = 2400, .dirY0 = 1402, .passo = 100,
    .ministerio = {250, 1410}, .secretaria = {250, 1510}, .documento = {250, 1570},
    .darf = {250, 1650}, .numero01 = {14, 1810}, .numerosX = 1220, .numerosY0 = 1412,
    .linhaX = 1800, .linhaY0 = 1402, .linhaY1 = 2302,
    .nomeTelefone = {70, 1820}, .legendasX = 1280, .encargos = {1280, 2152},
    .observacoes = {12, 2020}, .atencao = {500, 2230},
    .linhasAtencaoX = 18, .linhasAtencaoY = {2300, 2340, 2380, 2420, 2460, 2500},
    .validade = {18, 2560}, .nome = {60, 1860}, .telefone = {60, 1910},
    .periodo = {1860, 1422}, .cpf = {1860, 1522}, .codigo = {1860, 1622},
    .referencia = {1860, 1722}, .vencimento = {1860, 1822}, .referenciaCentrada = false,
    .valoresX = 1860, .valoresXOutro = 1860,
    .principalY = 1922, .multaY = 2022, .jurosY = 2122, .totalY = 2222,
    .observacao = {18, 2110}, .corte = false, .corteX0 = 0, .corteY = 0, .corteX1 = 0};

// At 600 units an inch an A4 page is about 4960 by 7016 units, and at HP's 300 about 2480 by 3508.
// Coordinates beyond that fall off the page; the widest here is the cut line, which ends at 4800.
constexpr TForma FOLHA_SUPERIOR{
    .extEsq = 102, .extTopo = 50, .extDir = 4700, .extBase = 2400,
    .esqX0 = 104, .esqX1 = 2500, .esqY = {52, 800, 1200, 1600, 2400},
    .dirX0 = 2500, .dirX1 = 4700, .dirY0 = 52, .passo = 200,
    .ministerio = {600, 120}, .secretaria = {600, 280}, .documento = {600, 400},
    .darf = {600, 560}, .numero01 = {114, 820}, .numerosX = 2520, .numerosY0 = 62,
    .linhaX = 3700, .linhaY0 = 52, .linhaY1 = 1868,
    .nomeTelefone = {280, 830}, .legendasX = 2640, .encargos = {2640, 1542},
    .observacoes = {112, 1220}, .atencao = {1100, 1640},
    .linhasAtencaoX = 130, .linhasAtencaoY = {1800, 1880, 1960, 2040, 2120, 2200},
    .validade = {130, 2300}, .nome = {220, 920}, .telefone = {220, 1020},
    .periodo = {3900, 144}, .cpf = {3900, 340}, .codigo = {4100, 536},
    .referencia = {4200, 732}, .vencimento = {4100, 928}, .referenciaCentrada = true,
    .valoresX = 4200, .valoresXOutro = 3720,
    .principalY = 1124, .multaY = 1320, .jurosY = 1516, .totalY = 1712,
    .observacao = {130, 1420}, .corte = true, .corteX0 = 102, .corteY = 2600, .corteX1 = 4800};

// Stands 2700 below FOLHA_SUPERIOR, except for the last three attention lines and the validity
// line, which are 2680 below. That is why the fourth attention line comes 60 after the third while
// the others are 80 apart.
constexpr TForma FOLHA_INFERIOR{
    .extEsq = 102, .extTopo = 2750, .extDir = 4700, .extBase = 5100,
    .esqX0 = 104, .esqX1 = 2500, .esqY = {2752, 3500, 3900, 4300, 5100},
    .dirX0 = 2500, .dirX1 = 4700, .dirY0 = 2752, .passo = 200,
    .ministerio = {600, 2820}, .secretaria = {600, 2980}, .documento = {600, 3100},
    .darf = {600, 3260}, .numero01 = {114, 3520}, .numerosX = 2520, .numerosY0 = 2762,
    .linhaX = 3700, .linhaY0 = 2752, .linhaY1 = 4568,
    .nomeTelefone = {280, 3530}, .legendasX = 2640, .encargos = {2640, 4242},
    .observacoes = {112, 3920}, .atencao = {1100, 4340},
    .linhasAtencaoX = 130, .linhasAtencaoY = {4500, 4580, 4660, 4720, 4800, 4880},
    .validade = {130, 4980}, .nome = {220, 3620}, .telefone = {220, 3720},
    .periodo = {3900, 2844}, .cpf = {3900, 3040}, .codigo = {4100, 3236},
    .referencia = {4200, 3432}, .vencimento = {4100, 3628}, .referenciaCentrada = true,
    .valoresX = 4200, .valoresXOutro = 3720,
    .principalY = 3824, .multaY = 4020, .jurosY = 4216, .totalY = 4412,
    .observacao = {130, 4120}, .corte = false, .corteX0 = 0, .corteY = 0, .corteX1 = 0};
// clang-format on

const char* const LEGENDAS[] = {
    "PERÍODO DE APURAÇÃO", "NÚMERO DO CPF OU CNPJ",
    "CÓDIGO DA RECEITA",   "NÚMERO DE REFERÊNCIA",
    "DATA DE VENCIMENTO",  "VALOR DO PRINCIPAL",
    "VALOR DA MULTA",      "VALOR DOS JUROS E/OU",
    "VALOR TOTAL",         "AUTENTICAÇÃO BANCÁRIA (Somente nas 1ª e 2ª vias)"};

// One text for each y of linhasAtencaoY. The loop that draws them counts to 6, so the texts, the
// array and the loop must change together.
const char* const LINHAS_ATENCAO[] = {"É vedado o recolhimento de tributos administrados",
                                      "pela Secretaria da Receita Federal do Brasil (RFB)",
                                      "cujo valor total seja inferior a R$ 10,00.",
                                      "Ocorrendo tal situação, adicione esse valor ao tributo",
                                      "de mesmo código de períodos subsequentes, até que o",
                                      "total  seja  igual ou superior a R$ 10,00."};

// Pads on the left and never cuts: "ab" in 5 columns becomes three blanks and "ab", while a text
// longer than the width, or a width below zero, gives the text unchanged.
QString Direita(const QString& texto, int largura)
{
    return texto.rightJustified(largura, u' ');
}

QString Dinheiro(const Valor& v, int largura)
{
    return FormatoN(v, largura, 2, Arredonda::MeioParaCima);
}

// A line of 90 blanks, printed in place of an amount that does not apply.
QString Vazia()
{
    return QString(LARGURA, u' ');
}

// Appends exactly 24 lines, the height of one form. The next copy follows with nothing in between,
// so a line added or dropped here would shift every form after it. FReferencia is not printed in
// this layout.
void LinhasDeUmaCopia(const TConteudoDarf& c, QStringList& linhas)
{
    const QString nome = QStringLiteral("  ") + c.FNome + QStringLiteral(" / ") + c.FTelefone;
    // A quota prints its principal even when it is zero; an other DARF prints it only when above
    // zero. DesenharForma has no such test and prints it in both cases.
    const bool principal = !c.FOutro || c.FPrincipal > Valor();
    const auto valor = [](const std::optional<Valor>& v) {
        return v ? Direita(Dinheiro(*v, 8), LARGURA) : Vazia();
    };
    // clang-format off
    linhas << QString()                                                           // 1
           << Direita(c.FPeriodo, c.FOutro ? LARGURA : 70)                        // 2
           << QString()                                                           // 3
           << Direita(c.FCpf, LARGURA)                                            // 4
           << QString()                                                           // 5
           << Direita(c.FCodigoReceita, LARGURA)                                  // 6
           << QString() << QString() << QString()                                 // 7 to 9
           << nome + Direita(c.FVencimento, LARGURA - static_cast<int>(nome.size()))  // 10
           << QString()                                                           // 11
           << (principal ? Direita(Dinheiro(c.FPrincipal, 8), LARGURA) : Vazia()) // 12
           << QString()                                                           // 13
           << (c.FOutro ? valor(c.FMulta) : QString())                            // 14
           << QStringLiteral("      ") + c.FObservacao                            // 15
           << valor(c.FJuros)                                                     // 16
           << QString()                                                           // 17
           << valor(c.FTotal)                                                     // 18
           << QString() << QString() << QString() << QString()                    // 19 to 22
           << (c.FOutro ? c.FValidade : QString())                                // 23
           << QString();                                                          // 24
    // clang-format on
}

// Text placed by its top-left corner.
void Texto(QPainter& p, int x, int y, const QString& texto)
{
    // drawText expects the baseline, so the ascent is added to y to make it the top of the
    // letters. The metrics are taken for the painter's device because the ascent depends on its
    // resolution; the font must be set before this call.
    const QFontMetricsF m(p.font(), p.device());
    p.drawText(QPointF(x, y + m.ascent()), texto);
}

void Texto(QPainter& p, TPonto ponto, const QString& texto)
{
    Texto(p, ponto.x, ponto.y, texto);
}

// The painter draws in the form's units, `escala` device units each; the font's size is divided
// by that scale so that the letters keep their size in points on paper.
void Fonte(QPainter& p, const QString& familia, int pontos, bool negrito, double escala)
{
    QFont f(familia);
    // On a 1200 dpi device the 600-unit form has a scale of 2: 16 points are set as 8 and the
    // painter's scaling brings them back to 16.
    f.setPointSizeF(pontos / escala);
    f.setBold(negrito);
    // Tells Qt what kind of substitute to look for when the family is not installed: fixed-width
    // for Courier, with serifs for the rest.
    f.setStyleHint(familia.startsWith(QStringLiteral("Courier")) ? QFont::TypeWriter
                                                                 : QFont::Serif);
    // Letters drawn one by one (no ligatures), so that a search in the PDF finds the texts.
    f.setStyleStrategy(QFont::PreferNoShaping);
    p.setFont(f);
}

void Caneta(QPainter& p, int largura)
{
    QPen caneta(Qt::black);
    // The width is in form units and is scaled with the drawing, so 5 is 5/600 inch on the blank
    // sheet and 5/300 inch, twice as thick, on HP.
    caneta.setWidth(largura);
    p.setPen(caneta);
}

void Retangulo(QPainter& p, int esq, int topo, int dir, int base)
{
    // A QRect made from two corners includes both, so 4 to 1200 has a width of 1197 and its right
    // edge is drawn at 1201. The lower edge is likewise one unit past `base`.
    p.drawRect(QRect(QPoint(esq, topo), QPoint(dir, base)));
}

// Draws one whole form: frames, then the fixed captions, then the values of `c`. The painter must
// already be scaled by `escala`, which serves here only to correct the font sizes; `hp` only
// selects the money width, since the positions all come from `f`. Each Fonte call holds until the
// next one, so a text moved to another block changes its letters.
void DesenharForma(QPainter& p, const TConteudoDarf& c, const TForma& f, bool hp, double escala)
{
    const QString times = QStringLiteral("Times New Roman");
    const QString courier = QStringLiteral("Courier New");
    // The boxes are outlines; a brush left on the painter would fill them.
    p.setBrush(Qt::NoBrush);

    Caneta(p, 5);
    Retangulo(p, f.extEsq, f.extTopo, f.extDir, f.extBase);
    Caneta(p, 2);
    for (std::size_t i = 0; i < 4; ++i)
        Retangulo(p, f.esqX0, f.esqY[i], f.esqX1, f.esqY[i + 1]);
    for (int i = 0; i < 9; ++i)
        Retangulo(p, f.dirX0, f.dirY0 + i * f.passo, f.dirX1, f.dirY0 + (i + 1) * f.passo);

    Fonte(p, times, 16, true, escala);
    Texto(p, f.ministerio, QStringLiteral("MINISTÉRIO DA FAZENDA"));
    Fonte(p, times, 8, true, escala);
    Texto(p, f.secretaria, QStringLiteral("SECRETARIA DA RECEITA FEDERAL DO BRASIL"));
    Texto(p, f.documento, QStringLiteral("Documento de Arrecadação de Receitas Federais"));
    Fonte(p, times, 20, true, escala);
    Texto(p, f.darf, QStringLiteral("DARF"));

    Fonte(p, times, 11, true, escala);
    Texto(p, f.numero01, QStringLiteral("01"));
    for (int i = 0; i < 10; ++i)
        Texto(p, f.numerosX, f.numerosY0 + i * f.passo,
              QStringLiteral("%1").arg(i + 2, 2, 10, QChar(u'0')));
    p.drawLine(f.linhaX, f.linhaY0, f.linhaX, f.linhaY1);

    Fonte(p, times, 7, false, escala);
    Texto(p, f.nomeTelefone, QStringLiteral("NOME / TELEFONE"));
    // Caption i belongs to number i + 2 and shares its y, so LEGENDAS must keep the order of the
    // boxes and its ten entries.
    for (int i = 0; i < 10; ++i)
        Texto(p, f.legendasX, f.numerosY0 + i * f.passo, QString::fromUtf8(LEGENDAS[i]));
    Texto(p, f.encargos, QStringLiteral("ENCARGOS DL-1.025/69"));
    Texto(p, f.observacoes, QStringLiteral("OBSERVAÇÕES"));

    Fonte(p, times, 10, true, escala);
    Texto(p, f.atencao, QStringLiteral("ATENÇÃO"));

    Fonte(p, courier, 8, false, escala);
    for (std::size_t i = 0; i < 6; ++i)
        Texto(p, f.linhasAtencaoX, f.linhasAtencaoY[i], QString::fromUtf8(LINHAS_ATENCAO[i]));
    // Quotas have no validity line; its place stays blank.
    if (c.FOutro) {
        Fonte(p, courier, 8, true, escala);
        Texto(p, f.validade, c.FValidade);
    }

    Fonte(p, courier, 9, false, escala);
    Texto(p, f.nome, c.FNome);
    Texto(p, f.telefone, c.FTelefone);
    Texto(p, f.periodo, c.FPeriodo);
    Texto(p, f.cpf, c.FCpf);
    Texto(p, f.codigo, c.FCodigoReceita);
    // The reference box of a quota is left blank too.
    if (c.FOutro) {
        if (f.referenciaCentrada) {
            // Centred on x 4200: (12200 - 3800 - width) / 2, halves to even.
            const double largura =
                QFontMetricsF(p.font(), p.device()).horizontalAdvance(c.FReferencia);
            // The text must be measured in the 9-point Courier set above, the font it is drawn in.
            // A width of 400 gives (8400 - 400) / 2 = 4000, so the text runs from 4000 to 4400,
            // around 4200. A width of 401 gives 3999.5, which also becomes 4000.
            const int x = static_cast<int>(std::nearbyint((12200 - 3800 - largura) / 2));
            Texto(p, x, f.referencia.y, c.FReferencia);
        } else {
            Texto(p, f.referencia, c.FReferencia);
        }
    }
    Texto(p, f.vencimento, c.FVencimento);
    const int x = c.FOutro ? f.valoresXOutro : f.valoresX;
    // The width handed to FormatoN: 16 on HP for both kinds of DARF; on the blank sheet 21 for
    // other DARFs and 8 for quotas, matching the x chosen above.
    const int largura = hp ? 16 : (c.FOutro ? 21 : 8);
    Texto(p, x, f.principalY, Dinheiro(c.FPrincipal, largura));
    // An amount without a value leaves its box empty instead of printing a zero; a value of zero
    // is printed.
    if (c.FMulta)
        Texto(p, x, f.multaY, Dinheiro(*c.FMulta, largura));
    if (c.FJuros)
        Texto(p, x, f.jurosY, Dinheiro(*c.FJuros, largura));
    if (c.FTotal)
        Texto(p, x, f.totalY, Dinheiro(*c.FTotal, largura));
    Texto(p, f.observacao, c.FObservacao);

    if (f.corte)
        p.drawLine(f.corteX0, f.corteY, f.corteX1, f.corteY);
}

}   // namespace

ELayoutDarf TEmissorDarf::LayoutDe(const TDarf& darf)
{
    // HP is tested first, so it wins when both options are "S". Only a capital "S" counts:
    // parameters not yet read, whose options are empty, give the continuous form.
    if (darf.ImprimeHP() == QStringLiteral("S"))
        return ELayoutDarf::HP;
    if (darf.ImprimeFolhaSolta() == QStringLiteral("S"))
        return ELayoutDarf::FolhaSolta;
    return ELayoutDarf::Continuo;
}

// Form units per inch, the divisor of the scale in Desenhar. The continuous form is text and has
// none; its 0 must not reach that division.
int TEmissorDarf::Resolucao(ELayoutDarf layout)
{
    switch (layout) {
    case ELayoutDarf::FolhaSolta: return 600;
    case ELayoutDarf::HP: return 300;
    case ELayoutDarf::Continuo: break;
    }
    return 0;
}

QStringList TEmissorDarf::LinhasContinuo(const QList<TConteudoDarf>& conteudos, int copias)
{
    QStringList linhas;
    for (const TConteudoDarf& c : conteudos) {
        // The copies of one DARF come out together: two DARFs in two copies give A, A, B, B, which
        // is 96 lines. A count below 1 gives no lines, whereas GravarPdf refuses it.
        for (int i = 0; i < copias; ++i)
            LinhasDeUmaCopia(c, linhas);
    }
    return linhas;
}

QStringList TEmissorDarf::LinhasContinuo(const TConteudoDarf& conteudo, int copias)
{
    return LinhasContinuo(QList<TConteudoDarf>{conteudo}, copias);
}

void TEmissorDarf::Desenhar(QPainter& pintor, const TConteudoDarf& conteudo, ELayoutDarf layout)
{
    // Any layout but HP is drawn as the blank sheet, the continuous one included, so the
    // resolution is 300 or 600 and never 0.
    const int resolucao =
        Resolucao(layout == ELayoutDarf::HP ? ELayoutDarf::HP : ELayoutDarf::FolhaSolta);
    // Device dots per form unit, used for both axes. A 600 dpi device gives 1 for the blank sheet
    // and 2 for HP; a 72 dpi one gives 0.12 and 0.24.
    const double escala = pintor.device()->logicalDpiY() / static_cast<double>(resolucao);
    // Scaling multiplies what the painter already has. Without this save and the restore below, a
    // second page drawn with the same painter at 0.12 would come out at 0.0144; font, pen and
    // brush are put back as well.
    pintor.save();
    pintor.scale(escala, escala);
    if (layout == ELayoutDarf::HP) {
        DesenharForma(pintor, conteudo, HP_SUPERIOR, true, escala);
        DesenharForma(pintor, conteudo, HP_INFERIOR, true, escala);
    } else {
        DesenharForma(pintor, conteudo, FOLHA_SUPERIOR, false, escala);
        DesenharForma(pintor, conteudo, FOLHA_INFERIOR, false, escala);
    }
    pintor.restore();
}

// Checks the arguments, builds the whole PDF in memory and only then writes the file. Each failure
// goes through `falha`, so the log and the caller get the same text.
ResultadoSimples TEmissorDarf::GravarPdf(const QString& arquivo,
                                         const QList<TConteudoDarf>& conteudos, ELayoutDarf layout,
                                         int copias)
{
    const QString prefixo =
        QStringLiteral("Não foi possível gerar o DARF em PDF %1: ").arg(arquivo);
    const auto falha = [&](const QString& causa) {
        RegistrarLog(ORIGEM, QStringLiteral("GravarPdf"), prefixo + causa);
        return ResultadoSimples::Falha(prefixo + causa);
    };
    if (layout == ELayoutDarf::Continuo)
        return falha(QStringLiteral("o formulário contínuo é impresso em texto, não em PDF."));
    if (copias < 1)
        return falha(QStringLiteral("o número de cópias deve ser ao menos 1."));
    if (conteudos.isEmpty())
        return falha(QStringLiteral("não há DARF a gerar."));

    // The pages go to memory first: when the page engine fails to start or to finish, the function
    // returns before `arquivo` is touched, and a PDF already there stays as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The reports' page engine: A4 portrait without margins, in points from the top-left
        // corner; the form is drawn on its pages unframed.
        TPedidoRelatorio pedido;
        pedido.TextoTitulo = QStringLiteral("DARF");
        // Draws into `buffer`, which has to outlive it; the enclosing block ends this object
        // before the bytes are read.
        TMolduraRelatorio paginas(pedido);
        const ResultadoSimples inicio = paginas.Iniciar(&buffer);
        if (!inicio)
            return falha(inicio.Erro());
        bool primeira = true;
        for (const TConteudoDarf& c : conteudos) {
            for (int i = 0; i < copias; ++i) {
                // The first form uses the page that Iniciar opened, so a new page is asked for
                // only from the second on: two DARFs in three copies make six pages with five
                // calls.
                if (!primeira)
                    paginas.NovaPagina();
                primeira = false;
                Desenhar(paginas.Pintor(), c, layout);
            }
        }
        // Must come before the buffer is read, since a PDF is complete only once its closing part
        // is written.
        const ResultadoSimples fim = paginas.Concluir();
        if (!fim)
            return falha(fim.Erro());
    }
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, buffer.data());
    if (!gravacao)
        return falha(gravacao.Erro());
    return {};
}

ResultadoSimples TEmissorDarf::GravarPdf(const QString& arquivo, const TConteudoDarf& conteudo,
                                         ELayoutDarf layout, int copias)
{
    return GravarPdf(arquivo, QList<TConteudoDarf>{conteudo}, layout, copias);
}
