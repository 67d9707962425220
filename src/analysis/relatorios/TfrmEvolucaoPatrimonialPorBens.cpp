// The asset-type evolution reports: lines pages built from the template line, then the pies.

#include "TfrmEvolucaoPatrimonialPorBens.h"

#include "TDesenhoRelatorio.h"

#include <analysis/evolucao/TEvolucaoTipos.h>
#include <analysis/evolucao/TGradeEvolucao.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Valor.h>

#include <memory>
#include <utility>

namespace {

// The template line (895 x 19): the description box at 8 (220 wide), then per year a value box
// and a percentage box.
constexpr double ALTURA_LINHA = 19;
constexpr double X_DESCRICAO = 8;
constexpr double LARGURA_DESCRICAO = 220;
constexpr double LARGURA_VALOR = 93;
constexpr double LARGURA_PERCENTUAL = 40;

// Left edge of the value box of year k, counted from 1; the percentage box of the same year starts
// LARGURA_VALOR further right. For k = 1 this is 8 + 220 = 228, for k = 2 it is 361, and for k = 5
// it is 760, whose percentage box ends at 893, just inside the 895 of the template line.
double XValor(int k)
{
    return X_DESCRICAO + LARGURA_DESCRICAO + (k - 1) * (LARGURA_VALOR + LARGURA_PERCENTUAL);
}

}   // namespace

TfrmEvolucaoPatrimonialPorBens::TfrmEvolucaoPatrimonialPorBens(const QStringList& anos)
    : TfrmEvolucaoPatrimonialPorBens(anos, false)
{}

// FAnos keeps the years apart from the header, because AtualizarDadosPorTipo replaces FCabecalho
// as a whole and then puts these years back into it.
TfrmEvolucaoPatrimonialPorBens::TfrmEvolucaoPatrimonialPorBens(const QStringList& anos, bool rural)
    : FRural(rural), FAnos(anos)
{
    FCabecalho.Anos = anos;
}

TfrmEvPatrAtivRuralPBens::TfrmEvPatrAtivRuralPBens(const QStringList& anos)
    : TfrmEvolucaoPatrimonialPorBens(anos, true)
{}

// The chart page has a size of its own, so the asset report mixes lines pages 660 high with a
// chart page 673 high, while the rural report is 673 throughout.
QSizeF TfrmEvolucaoPatrimonialPorBens::Tamanho() const
{
    return FRural ? QSizeF(937, 673) : QSizeF(937, 660);
}

QString TfrmEvolucaoPatrimonialPorBens::Percentual(const QString& valor, const QString& total,
                                                   int coluna) const
{
    const Valor v = ConverteString(valor);
    const Valor t = ConverteString(total);
    // The zero total must be caught before the division; a zero value takes the same way out and
    // shows a bare "0" without decimals, even in the column that otherwise has two.
    if (v.EhZero() || t.EhZero())
        return QStringLiteral("0");
    // Multiplying by 100 before dividing makes the quotient a percentage at once: 250 of 1000 is
    // 25000 / 1000 = 25. A division that yields no result counts as zero.
    const Valor p = v.Vezes(Valor::DeInteiro(100), Arredonda::MeioParaCima)
                        .Dividido(t, Arredonda::MeioParaCima)
                        .value_or(Valor());
    // One third shows as 33.33 in this column and as 33 in the others. Each cell is rounded on its
    // own, so the percentages of a column need not add up to exactly 100.
    if (!FRural && coluna == 1)
        return FormatoN(p, 17, 2, Arredonda::MeioParaCima);
    return FormatoN(p, 3, 0, Arredonda::MeioParaCima);
}

TPizzaEvolucao TfrmEvolucaoPatrimonialPorBens::PizzaTipo(const TGradeEvolucao& grade,
                                                         int coluna) const
{
    TPizzaEvolucao p;
    p.Titulo = QStringLiteral("Evolução Patrimonial por Bens em ") + grade.Celula(0, coluna);
    const QList<QColor>& cores = TEvolucaoTipos::CoresTipos();
    int cor = 0;
    // Row 0 holds the years and the last row the totals, so both stay out of the slices: a grid of
    // 10 rows gives rows 1 to 8.
    for (int r = 1; r <= grade.Linhas() - 2; ++r) {
        const Valor v = ConverteString(grade.Celula(r, coluna));
        // Skipping before the colour advances keeps the colours of the drawn slices consecutive.
        // The same type can therefore have different colours in two years, when a type above it is
        // zero in only one of them.
        if (v.EhZero())
            continue;
        // The label is cut to the first 2 characters of the description in the rural report and 7
        // in the asset report. The modulo starts the palette again when there are more slices than
        // colours.
        p.Fatias << TFatiaPizzaEvolucao{grade.Celula(r, 0).left(FRural ? 2 : 7), v.EmDouble(),
                                        cores.at(cor % cores.size())};
        ++cor;
    }
    return p;
}

// Unlike PizzaTipo, a year whose total is zero keeps its slice here, so year k has colour k - 1 in
// every case. The palette must hold at least five colours, since at() does not accept an index
// past the end.
TPizzaEvolucao TfrmEvolucaoPatrimonialPorBens::PizzaGeral(const TGradeEvolucao& grade) const
{
    TPizzaEvolucao p;
    p.Titulo =
        QStringLiteral("Evolução Patrimonial (%1 a %2)").arg(FAnos.value(0), FAnos.value(4));
    const QList<QColor>& cores = TEvolucaoTipos::CoresTipos();
    const int total = grade.Linhas() - 1;
    for (int k = 1; k <= 5; ++k)
        p.Fatias << TFatiaPizzaEvolucao{grade.Celula(0, k),
                                        ConverteString(grade.Celula(total, k)).EmDouble(),
                                        cores.at(k - 1)};
    return p;
}

// Draws one page: header, taxpayer, headings, the given grid rows and footer. `linhas` holds grid
// row numbers, and the percentages are taken against the grid's last row, whichever page that row
// is printed on.
void TfrmEvolucaoPatrimonialPorBens::DesenharLinhas(QPainter& pintor, const TGradeEvolucao& grade,
                                                    const QList<int>& linhas) const
{
    const QSizeF tamanho = Tamanho();
    const QString titulo = FRural ? QStringLiteral("Evolução Patrimonial da Atividade Rural")
                                  : QStringLiteral("Evolução Patrimonial");
    // The asset lines page shows the date alone.
    const QString emissao = FRural ? FCabecalho.LinhaEmissao()
                                   : FCabecalho.Emissao.toString(QStringLiteral("dd/MM/yyyy"));
    DesenharCabecalhoEvolucao(pintor, tamanho.width(), titulo, FCabecalho.Periodo(), emissao,
                              FCabecalho.Logo);
    DesenharContribuinteEvolucao(pintor, MARGEM_EVOLUCAO + ALTURA_CABECALHO_EVOLUCAO + 40,
                                 FCabecalho.Nome, FCabecalho.Cpf);

    const double esquerda = FRural ? 32 : 18;
    const double topo = FRural ? 169 : 161;
    const int corte = FRural ? 45 : 42;
    TDesenhoRelatorio d(pintor);
    // The line's left is measured from the page's edge, its tops from the top margin.
    d.Origem(QPointF(esquerda, MARGEM_EVOLUCAO));
    // Column headings just above the first line.
    const double yTitulo = topo - 16;
    d.Texto(X_DESCRICAO + 3, yTitulo, QStringLiteral("Descrição"), 10, true);
    for (int k = 1; k <= 5; ++k) {
        d.Centro(XValor(k), LARGURA_VALOR, yTitulo, FAnos.value(k - 1), 10, true);
        d.Centro(XValor(k) + LARGURA_VALOR, LARGURA_PERCENTUAL, yTitulo, QStringLiteral("%"), 8,
                 true);
    }
    const int total = grade.Linhas() - 1;
    // Lines advance by 18 points, so a full asset page has its tops from 161 to 161 + 21 * 18 =
    // 539 and ends at 558, measured from the top margin. A larger LINHAS_PAGINA has to leave room
    // for the footer.
    double y = topo;
    for (const int r : linhas) {
        // Each line overlaps the previous by one point, so the borders coincide.
        d.Caixa(X_DESCRICAO, y, LARGURA_DESCRICAO, ALTURA_LINHA);
        d.Texto(X_DESCRICAO + 3, y + 4, grade.Celula(r, 0).left(corte), 10);
        for (int k = 1; k <= 5; ++k) {
            d.Caixa(XValor(k), y, LARGURA_VALOR, ALTURA_LINHA);
            d.Caixa(XValor(k) + LARGURA_VALOR, y, LARGURA_PERCENTUAL, ALTURA_LINHA);
            d.Direita(XValor(k), LARGURA_VALOR - 3, y + 4, grade.Celula(r, k), 10);
            // For the totals row both arguments are the same cell, so it shows 100, or "0" in a
            // year without assets.
            d.Direita(XValor(k) + LARGURA_VALOR, LARGURA_PERCENTUAL - 3, y + 4,
                      Percentual(grade.Celula(r, k), grade.Celula(total, k), k), 10);
        }
        y += ALTURA_LINHA - 1;
    }
    DesenharRodapeEvolucao(pintor, tamanho, FCabecalho.Rodape, FCabecalho.NomeEscritorio, false);
}

void TfrmEvolucaoPatrimonialPorBens::AtualizarDadosPorTipo(
    TDocumentoEvolucao& documento, const TGradeEvolucao& grade,
    const TCabecalhoEvolucao& cabecalho,
    const std::function<QImage(const TPizzaEvolucao&)>& desenharPizza)
{
    FCabecalho = cabecalho;
    FCabecalho.Anos = FAnos;
    // The count leaves out the heading row but includes the totals row, which therefore takes one
    // of the 22 places of a page.
    const int n = grade.Linhas() - 1;
    QList<int> pagina;
    for (int d = 1; d <= n; ++d) {
        // The full page is drawn only when another row is waiting, so 22 rows give one page and 23
        // give two, never an empty last one. The call after the loop draws what remains, and with
        // no rows at all it still gives one page with headings.
        if (pagina.size() == LINHAS_PAGINA) {
            DesenharLinhas(documento.NovaPagina(Tamanho()), grade, pagina);
            pagina.clear();
        }
        pagina << d;
    }
    DesenharLinhas(documento.NovaPagina(Tamanho()), grade, pagina);

    std::unique_ptr<TfrmEvolucaoPatrimonialPorBensGrafico> graficos;
    if (FRural)
        graficos = std::make_unique<TfrmRelEvPatrAtivRuralPBens>(FAnos);
    else
        graficos = std::make_unique<TfrmEvolucaoPatrimonialPorBensGrafico>(FAnos);
    QList<QImage> pizzas;
    // Without a drawing function null images fill the list, so it still has six entries and the
    // positions used by the chart page stay valid.
    for (int y = 1; y <= 5; ++y)
        pizzas << (desenharPizza ? desenharPizza(PizzaTipo(grade, y)) : QImage());
    pizzas << (desenharPizza ? desenharPizza(PizzaGeral(grade)) : QImage());
    graficos->Preencher(FCabecalho, pizzas);
    graficos->Desenhar(documento.NovaPagina(graficos->Tamanho()));
}

TfrmEvolucaoPatrimonialPorBensGrafico::TfrmEvolucaoPatrimonialPorBensGrafico(
    const QStringList& anos)
    : TfrmEvolucaoPatrimonialPorBensGrafico(anos, QStringLiteral("Evolução Patrimonial"))
{}

TfrmEvolucaoPatrimonialPorBensGrafico::TfrmEvolucaoPatrimonialPorBensGrafico(
    const QStringList& anos, QString titulo)
    : FTitulo(std::move(titulo))
{
    // The temporary header serves only to turn the years into the period text. That text is fixed
    // here, so the header later given to Preencher does not change it.
    TCabecalhoEvolucao c;
    c.Anos = anos;
    FPeriodo = c.Periodo();
}

TfrmRelEvPatrAtivRuralPBens::TfrmRelEvPatrAtivRuralPBens(const QStringList& anos)
    : TfrmEvolucaoPatrimonialPorBensGrafico(anos,
                                            QStringLiteral("Evolução Patrimonial da Atividade "
                                                           "Rural"))
{}

// Has to run before Desenhar, which otherwise finds a default header and no images.
void TfrmEvolucaoPatrimonialPorBensGrafico::Preencher(const TCabecalhoEvolucao& cabecalho,
                                                      const QList<QImage>& pizzas)
{
    FCabecalho = cabecalho;
    FPizzas = pizzas;
}

void TfrmEvolucaoPatrimonialPorBensGrafico::Desenhar(QPainter& pintor) const
{
    DesenharCabecalhoEvolucao(pintor, Tamanho().width(), FTitulo, FPeriodo,
                              FCabecalho.LinhaEmissao(), FCabecalho.Logo);
    DesenharContribuinteEvolucao(pintor, MARGEM_EVOLUCAO + ALTURA_CABECALHO_EVOLUCAO + 4,
                                 FCabecalho.Nome, FCabecalho.Cpf);
    TDesenhoRelatorio d(pintor);
    d.Origem(QPointF(MARGEM_EVOLUCAO, MARGEM_EVOLUCAO));
    // The columns start at 11, 301 and 591 and the last ends at 871. The rows cover 110 to 330 and
    // 335 to 555, so boxes are 10 points apart sideways and 5 downwards.
    constexpr double L = 280, A = 220, PASSO = 290, X0 = 11, Y1 = 110, Y2 = 335;
    // Left: the newest year above the totals; middle: years 1 and 2; right: years 3 and 4.
    const struct
    {
        int pizza;
        double x, y;
    } lugares[6] = {{4, X0, Y1},
                    {5, X0, Y2},
                    {0, X0 + PASSO, Y1},
                    {1, X0 + PASSO, Y2},
                    {2, X0 + 2 * PASSO, Y1},
                    {3, X0 + 2 * PASSO, Y2}};
    for (const auto& l : lugares) {
        d.Caixa(l.x, l.y, L, A, Qt::lightGray);
        // value() returns a null image for a position beyond the list, so a short list does not
        // stop the page.
        d.Imagem(l.x, l.y, L, A, FPizzas.value(l.pizza));
    }
    DesenharRodapeEvolucao(pintor, Tamanho(), FCabecalho.Rodape, FCabecalho.NomeEscritorio, false);
}
