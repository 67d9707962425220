// The asset evolution report pages of fixed layout.

#include "TfrmRelEvolPatrimonial.h"

#include <analysis/evolucao/TGradeEvolucao.h>

namespace {

// Legend width: what the usable width leaves beside the five value columns.
double Legenda(QSizeF tamanho, double larguraValor)
{
    // With a width of 665 and columns of 77, the values take 385 and the legend gets 280 less the
    // two margins.
    return tamanho.width() - 2 * MARGEM_EVOLUCAO - 5 * larguraValor;
}

// Appends one row per legend, 17 points apart from 57, so five legends end at 125. Each row gets
// five empty texts, which Valores later overwrites by index.
void Linhas(TPaginaEvolucao& p, const QStringList& legendas)
{
    for (int r = 0; r < legendas.size(); ++r)
        p.FLinhas << TLinhaPaginaEvolucao{legendas.at(r), QStringList(5, QString()), true,
                                          57.0 + 17 * r};
}

// The page's rows decide how many grid rows are read. Row and column 0 of the grid are skipped, so
// grid cell (1, 1) goes to the first value of the first row.
void Valores(TPaginaEvolucao& p, const TGradeEvolucao& g)
{
    for (int r = 1; r <= p.FLinhas.size(); ++r)
        for (int k = 1; k <= 5; ++k)
            p.FLinhas[r - 1].Valores[k - 1] = g.Celula(r, k);
}

}   // namespace

TfrmRelEvolPatrimonial::TfrmRelEvolPatrimonial(const QStringList& anos)
    : TfrmRelEvolPatrimonial(anos, QSizeF(665, 842), 77)
{}

// The size and column width come in as parameters so that the wide twin shares this body. The
// legends must stay in the order of grid rows 1 to 5, because Valores pairs them by position
// alone.
TfrmRelEvolPatrimonial::TfrmRelEvolPatrimonial(const QStringList& anos, QSizeF tamanho,
                                               double larguraValor)
    : TPaginaEvolucao(QStringLiteral("Evolução Patrimonial"), tamanho,
                      Legenda(tamanho, larguraValor), larguraValor, 12)
{
    FormCreate(anos);
    Linhas(*this, {QStringLiteral("Bens e direitos - Ano Anterior"),
                   QStringLiteral("Bens e direitos - Ano Atual"),
                   QStringLiteral("Dívidas e Ônus reais - Ano Anterior"),
                   QStringLiteral("Dívidas e Ônus reais - Ano Atual"),
                   QStringLiteral("Variação Patrimonial")});
}

// Only the measures differ from the base page; rows and AtualizarDados are inherited.
TfrmRelEvolPatrimonialPge::TfrmRelEvolPatrimonialPge(const QStringList& anos)
    : TfrmRelEvolPatrimonial(anos, QSizeF(913, 842), 122)
{}

void TfrmRelEvolPatrimonial::AtualizarDados(const TGradeEvolucao& grdEvolucaoPatrimonial,
                                            const TCabecalhoEvolucao& cabecalho,
                                            const QImage& linha, const QImage& pizza)
{
    DefinirCabecalho(cabecalho);
    Valores(*this, grdEvolucaoPatrimonial);
    // Assigning the whole list replaces the pictures of an earlier call. The line chart spans 160
    // to 382 and the pie follows at 395.
    FImagens = {TImagemPaginaEvolucao{linha, -1, 160, 603, 222},
                TImagemPaginaEvolucao{pizza, -1, 395, 270, 170}};
}

TfrmEvPatrAtivRural::TfrmEvPatrAtivRural(const QStringList& anos)
    : TfrmEvPatrAtivRural(anos, QSizeF(665, 842), 77)
{}

TfrmEvPatrAtivRural::TfrmEvPatrAtivRural(const QStringList& anos, QSizeF tamanho,
                                         double larguraValor)
    : TPaginaEvolucao(QStringLiteral("Evolução Patrimonial da Atividade Rural"), tamanho,
                      Legenda(tamanho, larguraValor), larguraValor, 12)
{
    FormCreate(anos);
    Linhas(*this, {QStringLiteral("Bens"), QStringLiteral("Dívidas")});
}

TfrmEvPatrAtivRuralPge::TfrmEvPatrAtivRuralPge(const QStringList& anos)
    : TfrmEvPatrAtivRural(anos, QSizeF(889, 842), 118)
{}

// Takes the pie before the line chart, the reverse of AtualizarDados. Both are QImage, so swapped
// arguments would still compile.
void TfrmEvPatrAtivRural::AtualizarDadosAtivRural(
    const TGradeEvolucao& grdEvolucaoPatrimonialAtivRural, const TCabecalhoEvolucao& cabecalho,
    const QImage& pizza, const QImage& linha)
{
    DefinirCabecalho(cabecalho);
    Valores(*this, grdEvolucaoPatrimonialAtivRural);
    // Both pictures sit 50 points higher than on the general page, as this table has three rows
    // fewer.
    FImagens = {TImagemPaginaEvolucao{linha, -1, 110, 603, 222},
                TImagemPaginaEvolucao{pizza, -1, 345, 270, 170}};
}
