// The cash-balance evolution report page.

#include "TfrmRelatorioEvolucaoPatrimonial.h"

#include <analysis/evolucao/TGradeEvolucao.h>

namespace {

// Tops of the 20 row places within the body.
constexpr double TOPOS[20] = {57,  72,  87,  102, 118, 133, 147, 162, 177, 192,
                              208, 222, 237, 252, 267, 282, 297, 312, 327, 342};

}   // namespace

// One caption for each of the 20 places in TOPOS, in the same order; the constructor reads both
// lists by the same index. They are only starting texts, because AtualizarDadosAnalise replaces
// them with the grid's captions in the rows it fills.
const QStringList& TfrmRelatorioEvolucaoPatrimonial::LegendasDesenho()
{
    static const QStringList l = {QStringLiteral("= RENDIMENTOS/ORIGENS"),
                                  QStringLiteral("+Rendimentos Tributáveis"),
                                  QStringLiteral("+Rend. Isentos/Não Trib"),
                                  QStringLiteral("+Rendi. Trib. Exclusiva"),
                                  QStringLiteral("+Rend. Trib. c/Exig. Suspen"),
                                  QStringLiteral("+Reembolsos Médicos"),
                                  QStringLiteral("+Outros Recebimentos"),
                                  QStringLiteral("+ RESULTADO DA ATIVIDADE RURAL"),
                                  QStringLiteral("+- RESULTADO DO CÔNJUGE"),
                                  QStringLiteral("+ VARIAÇÃO PATRIMONIAL"),
                                  QStringLiteral("=PAGAMENTOS E DOAÇÕES"),
                                  QStringLiteral("-Impostos Pagos"),
                                  QStringLiteral("-Pgtos/Doações/Dep. ou D.Simp."),
                                  QStringLiteral("-Doações Partidos Políticos"),
                                  QStringLiteral("-Perdas"),
                                  QStringLiteral("-Prejuízos na Atividade Rural"),
                                  QStringLiteral("-Outros Gastos ou Perdas"),
                                  QStringLiteral("=SALDO DO CAIXA"),
                                  QStringLiteral("=MÉDIA MENSAL"),
                                  QStringLiteral("IMPOSTO A PAGAR / RESTITUIR")};
    return l;
}

TfrmRelatorioEvolucaoPatrimonial::TfrmRelatorioEvolucaoPatrimonial(const QStringList& anos)
    : TfrmRelatorioEvolucaoPatrimonial(anos, QSizeF(665, 842), 70)
{}

TfrmRelatorioEvolucaoPatrimonial::TfrmRelatorioEvolucaoPatrimonial(const QStringList& anos,
                                                                   QSizeF tamanho,
                                                                   double larguraValor)
    : TPaginaEvolucao(QStringLiteral("Evolução Análise do Caixa"), tamanho, 258, larguraValor, 10)
{
    FormCreate(anos);
    // All 20 rows get five empty values up front, because AtualizarDadosAnalise writes into them
    // by index and never adds any.
    for (int r = 0; r < 20; ++r) {
        TLinhaPaginaEvolucao l;
        l.Legenda = LegendasDesenho().at(r);
        l.Valores = QStringList(5, QString());
        l.Topo = TOPOS[r];
        FLinhas << l;
    }
}

// Only the page width and the value column width change; rows, tops and filling are shared with
// the normal page.
TfrmRelatorioEvolucaoPatrimonialPge::TfrmRelatorioEvolucaoPatrimonialPge(const QStringList& anos)
    : TfrmRelatorioEvolucaoPatrimonial(anos, QSizeF(921, 842), 116)
{}

void TfrmRelatorioEvolucaoPatrimonial::OcultaCelulasCamposRelEvoPatrimonial()
{
    // The rows stay in the list with their captions and values; only the print flag is cleared.
    for (TLinhaPaginaEvolucao& l : FLinhas)
        l.Impressa = false;
}

void TfrmRelatorioEvolucaoPatrimonial::AtualizarDadosAnalise(
    const TGradeEvolucao& grdEvolucaoAnalise, int qtdeLinhasRelEvoPatri,
    const TCabecalhoEvolucao& cabecalho, const QImage& linha, const QImage& pizza)
{
    DefinirCabecalho(cabecalho);
    // Hiding everything first keeps rows of an earlier, longer fill from printing again when the
    // new one has fewer.
    OcultaCelulasCamposRelEvoPatrimonial();
    // Grid row 0 is skipped, and the loop ends at the smallest of three limits: the 20 places, the
    // requested count and the grid's last row. With a count of 18 and a grid of 21 rows, rows 1 to
    // 18 fill places 0 to 17, and the last two places stay hidden.
    for (int r = 1; r <= 20 && r <= qtdeLinhasRelEvoPatri && r < grdEvolucaoAnalise.Linhas();
         ++r) {
        TLinhaPaginaEvolucao& l = FLinhas[r - 1];
        l.Legenda = grdEvolucaoAnalise.Celula(r, 0);
        for (int k = 1; k <= 5; ++k)
            l.Valores[k - 1] = grdEvolucaoAnalise.Celula(r, k);
        l.Impressa = true;
    }
    // The pie reaches into the footer's band: it keeps to the right, away from its texts.
    const double util = Tamanho().width() - 2 * MARGEM_EVOLUCAO;
    // Assigning the list drops the pictures of an earlier fill. The line chart ends at 361 + 190 =
    // 551, just above the pie at 557. Because the pie starts at `util` - 289 and is 289 wide, its
    // right edge meets the end of the usable width on both the normal and the wide page.
    FImagens = {TImagemPaginaEvolucao{linha, -1, 361, 492, 190},
                TImagemPaginaEvolucao{pizza, util - 289, 557, 289, 174}};
}
