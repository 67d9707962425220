// The DARF PDF page drawn with QPainter on a PDF writer of 72 dots per inch: one unit, one point.

#include "TfrmGabaritoDarf.h"

#include "TDarf.h"
#include "TQuotaDarf.h"

#include <common/FormatoN.h>
#include <common/ModeloAno.h>
#include <platform/GravacaoSegura.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace {

// Within the page.
constexpr double PAINEL_X = 16;
constexpr double PAINEL_Y = 21;
constexpr double PAINEL_L = 569;
// A copy is 282 high, so the lower one starting at 311 leaves a gap of 29, and the cut line at 295
// falls inside it. Changing one of the three values means checking the other two.
constexpr double COPIA2 = 311;   // the lower copy, from the panel's top
constexpr double CORTE = 295;    // the cut line, from the panel's top
// Measured from the top of the page, unlike COPIA2 and CORTE. The lower copy ends at 21 + 311 +
// 282 = 614, so the footer at 663 stays clear of it.
constexpr double RODAPE_Y = 663;
constexpr double RODAPE_A = 41;
// Within one copy.
constexpr double ALTURA_COPIA = 282;
constexpr double ESQUERDA_L = 325;
// One less than ESQUERDA_L, so both columns draw the same border; 324 + 245 gives the panel's 569.
constexpr double DIREITA_X = 324;
constexpr double DIREITA_L = 245;
constexpr double PASSO = 22;   // boxes of 23 sharing their borders
constexpr double DIVISA = 466;

const QString FONTE_FIXA = QStringLiteral("Courier New");
const QString FONTE_ARIAL = QStringLiteral("Arial");

// The style hint steers the font substitution: without Courier New the replacement should still be
// a fixed-pitch face.
QFont Fonte(const QString& familia, double tamanho, bool negrito = false)
{
    QFont f(familia);
    f.setPointSizeF(tamanho);
    f.setBold(negrito);
    f.setStyleHint(familia == FONTE_FIXA ? QFont::TypeWriter : QFont::SansSerif);
    return f;
}

// A text with its top-left corner at (x, y).
void Texto(QPainter& p, double x, double y, const QString& texto, const QFont& fonte)
{
    p.setFont(fonte);
    // drawText at a point takes the baseline, so the ascent is added to turn y into the top of the
    // text. The metrics use the painter's device because the PDF's resolution differs from the
    // screen's.
    p.drawText(QPointF(x, y + QFontMetricsF(fonte, p.device()).ascent()), texto);
}

// A text in a box, aligned as asked, vertically centred.
void TextoNaCaixa(QPainter& p, const QRectF& caixa, const QString& texto, const QFont& fonte,
                  Qt::Alignment alinhamento)
{
    p.setFont(fonte);
    p.drawText(caixa, int(alinhamento | Qt::AlignVCenter), texto);
}

struct TCampo
{
    const char* numero;
    const char* legenda;
    const char* legenda2;
};

// The order is tied to the array of values in DesenharCopia, which pairs both by index and also
// picks font and alignment by index. A null second caption means a caption of one line.
const TCampo CAMPOS[] = {
    {"02", "Período da Apuração", nullptr}, {"03", "Número Cpf ou Cnpj", nullptr},
    {"04", "Código da Receita", nullptr},   {"05", "Número da Referência", nullptr},
    {"06", "Data de Vencimento", nullptr},  {"07", "Valor do Principal", nullptr},
    {"08", "Valor da Multa", nullptr},      {"09", "Valor dos Juros e/ou", "Encargos DL-1025/69"},
    {"10", "Valor Total", nullptr},
};

const QString ATENCAO = QStringLiteral(
    "É vedado o recolhimento de tributos administrados pela Secretaria da Receita Federal do "
    "Brasil (RFB) cujo valor total seja inferior a R$ 10,00. Ocorrendo tal situação, adicione "
    "esse valor ao tributo de mesmo código de períodos subsequentes, até que o total seja igual "
    "ou superior a R$ 10,00.");

// The words of `texto` in lines no wider than `largura`.
QStringList Quebrar(const QString& texto, const QFont& fonte, double largura,
                    QPaintDevice* dispositivo)
{
    const QFontMetricsF m(fonte, dispositivo);
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        const QString tentativa = linha.isEmpty() ? palavra : linha + u' ' + palavra;
        // A line is closed only when it already holds a word, so a single word wider than the
        // limit gets a line of its own instead of leaving an empty line before it.
        if (!linha.isEmpty() && m.horizontalAdvance(tentativa) > largura) {
            linhas << linha;
            linha = palavra;
        } else {
            linha = tentativa;
        }
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

// Takes every position relative to (x0, y0), so Desenhar can call it twice with the same values
// and get two identical copies.
void DesenharCopia(QPainter& p, double x0, double y0, const TPaginaDarf& v)
{
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x0, y0, PAINEL_L, ALTURA_COPIA));
    p.drawRect(QRectF(x0, y0, ESQUERDA_L, ALTURA_COPIA));

    // Left column: the heading block, box 01, the observations and the notice.
    p.drawRect(QRectF(x0, y0, ESQUERDA_L, 79));
    Texto(p, x0 + 8, y0 + 4, QStringLiteral("MINISTÉRIO DA FAZENDA"), Fonte(FONTE_FIXA, 12, true));
    Texto(p, x0 + 8, y0 + 21, QStringLiteral("SECRETARIA DA RECEITA FEDERAL DO BRASIL"),
          Fonte(FONTE_FIXA, 9));
    Texto(p, x0 + 8, y0 + 33, QStringLiteral("Documento de Arrecadação de Receitas Federais"),
          Fonte(FONTE_FIXA, 9));
    Texto(p, x0 + 8, y0 + 48, QStringLiteral("Darf"), Fonte(FONTE_FIXA, 20, true));

    // Each block starts one unit before the previous one ends, so they share a border: the heading
    // ends at 79 and this box starts at 78; it ends at 123 and the next starts at 122.
    p.drawRect(QRectF(x0, y0 + 78, ESQUERDA_L, 45));
    Texto(p, x0 + 4, y0 + 81, QStringLiteral("01"), Fonte(FONTE_FIXA, 12, true));
    Texto(p, x0 + 26, y0 + 83, QStringLiteral("Nome / Telefone"), Fonte(FONTE_FIXA, 8));
    Texto(p, x0 + 8, y0 + 96, v.Nome, Fonte(FONTE_FIXA, 9));
    Texto(p, x0 + 8, y0 + 108, v.Telefone, Fonte(FONTE_FIXA, 9));

    p.drawRect(QRectF(x0, y0 + 122, ESQUERDA_L, 45));
    Texto(p, x0 + 4, y0 + 125, QStringLiteral("Observações"), Fonte(FONTE_FIXA, 8));
    Texto(p, x0 + 8, y0 + 138, v.Observacao, Fonte(FONTE_FIXA, 9));
    Texto(p, x0 + 8, y0 + 151, v.Observacao1, Fonte(FONTE_ARIAL, 10));

    const QFont negrito11 = Fonte(FONTE_FIXA, 11, true);
    TextoNaCaixa(p, QRectF(x0, y0 + 170, ESQUERDA_L, 16), QStringLiteral("ATENÇÃO"), negrito11,
                 Qt::AlignHCenter);
    const QFont fonte9 = Fonte(FONTE_FIXA, 9);
    double y = y0 + 188;
    // The notice wraps at 325 - 12 = 313 units, leaving 6 on either side, and each line moves 14
    // down.
    for (const QString& linha : Quebrar(ATENCAO, fonte9, ESQUERDA_L - 12, p.device())) {
        Texto(p, x0 + 6, y, linha, fonte9);
        y += 14;
    }

    // Right column: boxes 02 to 10 (caption | value) and box 11.
    const double xd = x0 + DIREITA_X;
    const double xv = x0 + DIVISA;
    // Must stay in the order of CAMPOS, boxes 02 to 10; a value left empty simply prints an empty
    // box.
    const QString valores[] = {v.DataApuracao, v.Cpf,   v.Codigo, v.Referencia, v.Vencimento,
                               v.Principal,    v.Multa, v.Juros,  v.Total};
    for (int i = 0; i < 9; ++i) {
        const double yc = y0 + i * PASSO;
        p.drawRect(QRectF(xd, yc, DIREITA_L, 23));
        Texto(p, xd + 3, yc + 4, QString::fromLatin1(CAMPOS[i].numero),
              Fonte(FONTE_FIXA, 12, true));
        if (CAMPOS[i].legenda2) {
            Texto(p, xd + 24, yc + 2, QString::fromUtf8(CAMPOS[i].legenda), Fonte(FONTE_FIXA, 8));
            Texto(p, xd + 24, yc + 11, QString::fromUtf8(CAMPOS[i].legenda2),
                  Fonte(FONTE_FIXA, 8));
        } else {
            Texto(p, xd + 24, yc + 7, QString::fromUtf8(CAMPOS[i].legenda), Fonte(FONTE_FIXA, 8));
        }
        // Indexes 5 to 8 are boxes 07 to 10, the amounts, aligned right so that their decimals
        // line up.
        const bool dinheiro = i >= 5;
        const QFont fonte = i == 3 ? Fonte(FONTE_ARIAL, 10) : Fonte(FONTE_FIXA, 9);
        TextoNaCaixa(p, QRectF(xv + 3, yc, x0 + PAINEL_L - xv - 6, 23), valores[i], fonte,
                     dinheiro ? Qt::AlignRight : Qt::AlignHCenter);
    }
    // The divider ends at 9 * 22 + 1 = 199, the lower border of box 10. Box 11 starts at 198 and
    // takes the remaining 84 units of the copy.
    p.drawLine(QPointF(xv, y0), QPointF(xv, y0 + 9 * PASSO + 1));
    const double y11 = y0 + 9 * PASSO;
    p.drawRect(QRectF(xd, y11, DIREITA_L, ALTURA_COPIA - 9 * PASSO));
    Texto(p, xd + 3, y11 + 4, QStringLiteral("11"), Fonte(FONTE_FIXA, 12, true));
    Texto(p, xd + 24, y11 + 7, QStringLiteral("Autenticação bancária (somente 1ª e 2ª vias)"),
          Fonte(FONTE_FIXA, 8));
}

void DesenharRodape(QPainter& p, const TRodapeDarf& r)
{
    const double x = PAINEL_X;
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(x, RODAPE_Y), QPointF(x + PAINEL_L, RODAPE_Y));
    // RODAPE_A is a double, so each of the three footer lines gets about 13.67 units, with nothing
    // lost to integer division.
    const double altura = RODAPE_A / 3;
    TextoNaCaixa(p, QRectF(x, RODAPE_Y + 1, PAINEL_L, altura), r.FTexto1,
                 Fonte(FONTE_ARIAL, 9, true), Qt::AlignHCenter);
    TextoNaCaixa(p, QRectF(x, RODAPE_Y + 1 + altura, PAINEL_L, altura), r.FTexto2,
                 Fonte(FONTE_ARIAL, 9), Qt::AlignHCenter);
    TextoNaCaixa(p, QRectF(x, RODAPE_Y + 1 + 2 * altura, PAINEL_L, altura), r.FTexto3,
                 Fonte(FONTE_ARIAL, 9), Qt::AlignHCenter);
}

// Cuts the surplus decimals instead of rounding them: 12,349 gives 12,34.
QString Dinheiro(const Valor& v)
{
    return FormatoN(v, 8, 2, Arredonda::Truncar);
}

}   // namespace

// Fields not assigned here stay empty and print as blank boxes. With its option off, interest or
// total is therefore blank, which differs from a printed 0,00.
TPaginaDarf TfrmGabaritoDarf::Preencher(const QString& nome, const QString& telefone,
                                        const QString& cpf, const TQuotaDarf& quota,
                                        const TDarf& darf, bool imprimeJuros, bool imprimeTotal,
                                        const TRodapeDarf& rodape)
{
    TPaginaDarf p;
    p.DataApuracao = QStringLiteral("31/12/") + darf.Exercicio().AnoBase();
    p.Codigo = darf.CodigoReceita();
    p.Vencimento = quota.FVencimento;
    p.Principal = Dinheiro(quota.FPrincipal);
    if (imprimeJuros)
        p.Juros = Dinheiro(quota.FJuros);
    if (imprimeTotal)
        p.Total = Dinheiro(quota.FTotal);
    p.Observacao = quota.FDescricao;
    p.Nome = nome;
    p.Telefone = telefone;
    p.Cpf = cpf;
    p.Rodape = rodape;
    return p;
}

// Saves and restores the painter because Documento draws all its pages with the same one; pen,
// brush and font changes do not leak into the next page.
void TfrmGabaritoDarf::Desenhar(QPainter& pintor, const TPaginaDarf& pagina)
{
    pintor.save();
    DesenharCopia(pintor, PAINEL_X, PAINEL_Y, pagina);
    QPen traco(Qt::black, 0.6, Qt::DashDotDotLine);
    pintor.setPen(traco);
    // Drawn 600 units wide although A4 has about 595 points, so the line reaches both edges of the
    // sheet. The framed content ends at 16 + 569 = 585.
    pintor.drawLine(QPointF(0, PAINEL_Y + CORTE), QPointF(LARGURA, PAINEL_Y + CORTE));
    DesenharCopia(pintor, PAINEL_X, PAINEL_Y + COPIA2, pagina);
    DesenharRodape(pintor, pagina.Rodape);
    pintor.restore();
}

// Builds the whole document in memory, so a failure while drawing leaves nothing on disk.
Resultado<QByteArray> TfrmGabaritoDarf::Documento(const QList<TPaginaDarf>& paginas)
{
    if (paginas.isEmpty())
        return Resultado<QByteArray>::Falha(QStringLiteral("Não há páginas de DARF a gravar."));
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this inner block so that both are finished and destroyed
        // before the buffer is read below.
        QPdfWriter pdf(&memoria);
        pdf.setResolution(72);
        // The 600 x 800 drawing keeps its content inside the A4 sheet's width.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf.setTitle(QStringLiteral("Gabarito DARF"));
        pdf.setCreator(QStringLiteral("Fiscor"));
        QPainter p;
        if (!p.begin(&pdf))
            return Resultado<QByteArray>::Falha(
                QStringLiteral("Não foi possível começar o PDF do DARF."));
        bool primeira = true;
        for (const TPaginaDarf& pagina : paginas) {
            // The writer already starts on a first page; calling newPage for it too would put a
            // blank sheet in front.
            if (!primeira)
                pdf.newPage();
            primeira = false;
            Desenhar(p, pagina);
        }
        if (!p.end())
            return Resultado<QByteArray>::Falha(
                QStringLiteral("Não foi possível concluir o PDF do DARF."));
    }
    return memoria.data();
}

// The document is complete before the disk is touched, so a drawing failure neither clears
// temporary files nor replaces the existing PDF.
ResultadoSimples TfrmGabaritoDarf::Gravar(const QString& arquivo,
                                          const QList<TPaginaDarf>& paginas)
{
    const Resultado<QByteArray> documento = Documento(paginas);
    if (!documento)
        return ResultadoSimples::Falha(documento.Erro());
    RemoverTemporariosAntigos(arquivo);
    return GravarArquivoAtomico(arquivo, documento.Valor());
}
