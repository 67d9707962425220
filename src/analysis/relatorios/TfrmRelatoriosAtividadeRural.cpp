// The rural-activity evolution report pages.

#include "TfrmRelatoriosAtividadeRural.h"

#include <analysis/evolucao/TGradeEvolucao.h>

namespace {

// Caption i stands beside the values of grid row i + 1, so inserting or moving one shifts which
// values it labels. The list's length also sets how many rows the page has. The three-line caption
// is last, at top 265, where it has room down to the line chart at 320.
const QStringList& LegendasBrasil()
{
    static const QStringList l = {
        QStringLiteral("Informação do exercício anterior"),
        QStringLiteral("   Saldos prejuízos a compensar"),
        QStringLiteral("Apuração do resultado tributável"),
        QStringLiteral("   Receita bruta total"),
        QStringLiteral("   Desp. custeio e invest. total"),
        QStringLiteral("   Resultado"),
        QStringLiteral("   Limite 20% sobre rec. bruta total"),
        QStringLiteral("   Comp. prejuízos exerc. anteriores"),
        QStringLiteral("   Resultado tributável"),
        QStringLiteral("Informação p/ exercício seguinte"),
        QStringLiteral("   Saldo de prejuízos a compensar"),
        QStringLiteral("Apuração do result. não tributável"),
        QStringLiteral("   Adiant. rec. exerc. venda entr. fut."),
        QStringLiteral("   Adiant rec. até final exerc. anterior\na serem inform. como receitas "
                       "prod.\nentregues no exercício")};
    return l;
}

// Follows the same rule of caption i for grid row i + 1, but with 13 entries: the result appears
// in dollars and in reais, and there are no separate rows for gross income and expenses.
const QStringList& LegendasExterior()
{
    static const QStringList l = {
        QStringLiteral("Informação do exercício anterior"),
        QStringLiteral("   Saldos prej. a compensar (R$)"),
        QStringLiteral("Apuração do resultado tributável"),
        QStringLiteral("   Resultado total (US$)"),
        QStringLiteral("   Resultado total (R$)"),
        QStringLiteral("   Lim. 20% s/ renda bruta total (R$)"),
        QStringLiteral("   Comp. prejuízos exerc. ant. (R$)"),
        QStringLiteral("   Resultado tributável (R$)"),
        QStringLiteral("Informação p/ exercício seguinte"),
        QStringLiteral("   Saldo prej. a compensar (R$)"),
        QStringLiteral("Apuração do result. não tributável"),
        QStringLiteral("   Adiant. rec. exerc. venda entr. fut."),
        QStringLiteral("   Adiant rec. até final exerc. anterior\na serem inform.  receitas prod. "
                       "(R$)\nentregues no exercício (R$)")};
    return l;
}

// The caption column gets whatever the two margins and the five value columns leave. On a page 665
// wide with values of 72 that is 665 - 360 = 305, less both margins.
double Legenda(QSizeF tamanho, double larguraValor)
{
    return tamanho.width() - 2 * MARGEM_EVOLUCAO - 5 * larguraValor;
}

// Appends one row per caption to the page, so it must run once per page; a second call would
// double the rows.
void Preparar(TPaginaEvolucao& p, const QStringList& anos, const QStringList& legendas)
{
    p.FormCreate(anos);
    p.FPagina1 = true;
    // The rows are evenly spaced, with tops at 57, 73, 89 and so on, and are marked as printed
    // from the start. Nothing here hides them later, so a page that was never filled still has its
    // captions, with blank values.
    for (int r = 0; r < legendas.size(); ++r)
        p.FLinhas << TLinhaPaginaEvolucao{legendas.at(r), QStringList(5, QString()), true,
                                          57.0 + 16 * r};
}

// Only the values come from the grid; the captions set by Preparar stay. The page's own row count
// drives the loop, so the grid has to hold its rows in the captions' order, with row 0 and column
// 0 left out.
void Preencher(TPaginaEvolucao& p, const TGradeEvolucao& g, const TCabecalhoEvolucao& c,
               const QImage& linha, const QImage& pizza)
{
    p.DefinirCabecalho(c);
    for (int r = 1; r <= p.FLinhas.size(); ++r)
        for (int k = 1; k <= 5; ++k)
            p.FLinhas[r - 1].Valores[k - 1] = g.Celula(r, k);
    // Both pictures sit at the left, one above the other: the line chart ends at 320 + 190 = 510
    // and the pie starts at 515. The assignment replaces the pictures of an earlier fill.
    p.FImagens = {TImagemPaginaEvolucao{linha, -1, 320, 492, 190},
                  TImagemPaginaEvolucao{pizza, -1, 515, 289, 170}};
}

}   // namespace

TfrmRelatoriosAtividadeRural::TfrmRelatoriosAtividadeRural(const QStringList& anos)
    : TfrmRelatoriosAtividadeRural(anos, QSizeF(665, 842), QSizeF(665, 842), 72)
{}

// The caption width is worked out for each page separately, because the wide twin gives the two
// pages different widths.
TfrmRelatoriosAtividadeRural::TfrmRelatoriosAtividadeRural(const QStringList& anos, QSizeF brasil,
                                                           QSizeF exterior, double larguraValor)
    : prpEvolucaoAtividadeRuralBrasil(QStringLiteral("Evolução da Atividade Rural - Brasil"),
                                      brasil, Legenda(brasil, larguraValor), larguraValor, 11),
      prpEvolucaoAtividadeRuralExterior(QStringLiteral("Evolução da Atividade Rural - Exterior"),
                                        exterior, Legenda(exterior, larguraValor), larguraValor,
                                        11)
{
    // Rows must exist before either update method runs, since Preencher only writes into rows that
    // are already there.
    Preparar(prpEvolucaoAtividadeRuralBrasil, anos, LegendasBrasil());
    Preparar(prpEvolucaoAtividadeRuralExterior, anos, LegendasExterior());
}

// With values of 116, the five columns take 580, which leaves 320 of the Brazil page and 312 of
// the abroad page for captions and margins.
TfrmRelatoriosAtividadeRuralPge::TfrmRelatoriosAtividadeRuralPge(const QStringList& anos)
    : TfrmRelatoriosAtividadeRural(anos, QSizeF(900, 842), QSizeF(892, 842), 116)
{}

// Touches the Brazil page alone; the abroad page keeps its header, values and pictures until its
// own update is called.
void TfrmRelatoriosAtividadeRural::AtualizarRelatAtivRuralBrasil(
    const TGradeEvolucao& grdEvolPatrAtivRuralBrasil, const TCabecalhoEvolucao& cabecalho,
    const QImage& linha, const QImage& pizza)
{
    Preencher(prpEvolucaoAtividadeRuralBrasil, grdEvolPatrAtivRuralBrasil, cabecalho, linha,
              pizza);
}

void TfrmRelatoriosAtividadeRural::AtualizarRelatAtivRuralExterior(
    const TGradeEvolucao& grdEvolPatrAtivRuralExterior, const TCabecalhoEvolucao& cabecalho,
    const QImage& linha, const QImage& pizza)
{
    Preencher(prpEvolucaoAtividadeRuralExterior, grdEvolPatrAtivRuralExterior, cabecalho, linha,
              pizza);
}
