// The cash-balance evolution grid.

#include "TEvolucaoCaixa.h"

#include <analysis/TAnaliseCaixa.h>
#include <common/Conversoes.h>
#include <common/Valor.h>
#include <declaration/TDeclaracao.h>
#include <declaration/resumo/TResumo.h>

// Fills a grid with one row per cash-analysis figure and one column per year, for five years.
// Carregar optionally recalculates the analyses, writes legends and amounts, adds the tax row from
// each declaration, and can then drop the rows that are all zero. Legends, values and grid rows
// are matched by index alone, so a change of order in one must be made in the others.
const QStringList& TEvolucaoCaixa::Legendas()
{
    // The empty first entry stands for the heading row, so that an index here equals the grid row.
    static const QStringList legendas = {
        QString(),
        QStringLiteral(" = RENDIMENTOS/ORIGENS"),
        QStringLiteral("    + Rendimentos Tributáveis"),
        QStringLiteral("    + Rend. Isentos/Não Trib"),
        QStringLiteral("    + Rend. Trib. Exclusiva"),
        QStringLiteral("    + Rend. Trib. c/Exig. Suspen"),
        QStringLiteral("    + Reembolsos Médicos"),
        QStringLiteral("    + Outros Recebimentos"),
        QStringLiteral(" + RESULTADO DA ATIVIDADE RURAL"),
        QStringLiteral(" + RESULTADO DO CÔNJUGE"),
        QStringLiteral(" + VARIAÇÃO PATRIMONIAL"),
        QStringLiteral(" = PAGAMENTOS E DOAÇÕES"),
        QStringLiteral("   - Impostos Pagos"),
        QStringLiteral("   - Pgtos / Doações / Dep. ou Desconto simplificado"),
        QStringLiteral("   - Doações Partidos Políticos"),
        QStringLiteral("   - Perdas de Capital - Origem Rendas Variáveis"),
        QStringLiteral("   - Prejuízos na Atividade Rural"),
        QStringLiteral("   - Outros Gastos ou Perdas"),
        QStringLiteral(" = SALDO DO CAIXA"),
        QStringLiteral(" = MÉDIA MENSAL"),
        QStringLiteral(" Imposto a pagar / restituir"),
    };
    return legendas;
}

TEvolucaoCaixa::TEvolucaoCaixa(QObject* pai) : TGradeEvolucao(pai)
{
    FLarguras = {250, 140, 140, 140, 140, 140};
    DefinirLinhas(LINHAS);
}

namespace {

// Rows 1 to 19 of one analysis.
QList<Valor> Valores(TAnaliseCaixa& x)
{
    // The leading empty amount keeps indices equal to grid rows, as in Legendas.
    return {
        Valor(),
        x.FTotalRendimentos,
        x.FRendTributavel.FRendimentoTributavel,
        x.FRendIsentos.FRendimentoIsentos,
        x.FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva,
        x.FRendTribExigSusp.FRendTribComExigibilidadeSuspensa,
        x.FReembolsosMedicos,
        x.FOutrosRendimentos,
        x.FResAtivRural.FResultadoAtividadeRural,
        x.FResultadoConjuge.FResultadoConjuge,
        x.FVarPatrimonial.FVariacaoPatrimonial,
        x.CalcularPagamentosDoacoes(),
        x.FImpostosPagos.FTotalImpostosPagos,
        x.FPagamentos.FTotalPagamentos,
        x.FDoacoesPartidos,
        x.FGanhoCapital,
        x.FOutrosValoresPrejAtivRural,
        x.FOutrosPagamentos,
        x.FSaldoCaixa,
        x.FMediaSaldoCaixa,
    };
}

}   // namespace

QString TEvolucaoCaixa::Carregar(const TSlotsEvolucao& colunas, const QStringList& anos,
                                 bool refazer, bool excluirZeradas)
{
    Iniciar();
    QString erro;
    // An earlier load with excluirZeradas may have shrunk the grid, so the full row count is
    // restored before writing.
    DefinirLinhas(LINHAS);
    if (refazer) {
        DefinirCabecalho(anos);
        // The older years first, then the newest one (the only one that is stored).
        for (int k = 0; k < 5; ++k) {
            const TSlotEvolucao& s = colunas.at(k);
            // The fifth slot is recalculated even when not linked; the other four need FVinculada.
            if (!s.FAnalise || !(s.FVinculada || k == 4))
                continue;
            const ResultadoSimples r = s.FAnalise->CalcularAnalise(true);
            // Only the first error is kept, and the remaining years are still calculated and
            // shown.
            if (!r.Ok() && erro.isEmpty())
                erro = r.Erro();
        }
    }
    for (int linha = 1; linha < LINHAS; ++linha)
        DefinirCelula(linha, 0, Legendas().at(linha));
    for (int k = 0; k < 5; ++k) {
        const TSlotEvolucao& s = colunas.at(k);
        const int coluna = k + 1;
        // Unlike the recalculation above, this shows any analysis present, linked or not.
        if (s.FAnalise) {
            const QList<Valor> v = Valores(*s.FAnalise);
            for (int linha = 1; linha < LINHA_IMPOSTO; ++linha)
                DefinirCelula(linha, coluna,
                              TextoEvolucao(v.at(linha), linha == 7 || linha == 17 ? 15 : 17));
        }
        QString imposto = QStringLiteral("0,00");
        if (s.FDeclaracao && (s.FVinculada || k == 4)) {
            const auto& calculo = s.FDeclaracao->Resumo().CalculoImposto();
            // Tax payable is shown as negative and a refund as positive: "150,00" payable becomes
            // "-150,00". With neither, or no usable declaration, the cell stays "0,00".
            if (ConverteString(calculo.SaldoImpostoPagar()) > Valor())
                imposto = QLatin1Char('-') + calculo.SaldoImpostoPagar();
            else if (ConverteString(calculo.ImpostoRestituir()) > Valor())
                imposto = calculo.ImpostoRestituir();
        }
        DefinirCelula(LINHA_IMPOSTO, coluna, imposto);
    }
    qtdeLinhasRelEvoPatri = LINHAS - 1;
    if (excluirZeradas) {
        qtdeLinhasRelEvoPatri = 0;
        int alvo = 1;
        QList<QStringList> mantidas;
        for (int linha = 1; linha < LINHAS; ++linha) {
            bool zerada = true;
            // The cell texts are converted back to numbers, and one non-zero year is enough to
            // keep the row; column 0 is skipped because it holds the legend.
            for (int c = 1; c <= 5 && zerada; ++c)
                zerada = ConverteString(Celula(linha, c)).EhZero();
            if (zerada)
                continue;
            QStringList l;
            for (int c = 0; c < 6; ++c)
                l.append(Celula(linha, c));
            // Kept rows are copied out before the grid is resized and rewritten from row 1.
            mantidas.append(l);
            // Ends as the number of kept rows: if only rows 1, 2 and 18 have amounts it is 3, and
            // if none has it stays 0.
            qtdeLinhasRelEvoPatri = alvo++;
        }
        DefinirLinhas(1 + static_cast<int>(mantidas.size()));
        for (int i = 0; i < mantidas.size(); ++i)
            for (int c = 0; c < 6; ++c)
                DefinirCelula(i + 1, c, mantidas.at(i).at(c));
    }
    Recarregado();
    return erro;
}

QString TEvolucaoCaixa::TituloGrafico(int linha) const
{
    // The legend comes from the grid, not from Legendas, because row numbers shift once zero rows
    // are dropped.
    return TituloPeriodo(QStringLiteral("Evolução do Saldo de Caixa ")) + QStringLiteral("\r\n")
           + Celula(linha, 0);
}
