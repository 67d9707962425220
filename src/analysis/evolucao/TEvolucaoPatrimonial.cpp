// The asset and rural-activity evolution grids.

#include "TEvolucaoPatrimonial.h"

#include <common/Conversoes.h>
#include <common/Valor.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>

#include <functional>

namespace {

// Fills three text grids that set five years of declarations side by side: assets and debts, rural
// assets and debts, and the rural result computation. Each Carregar takes the same path: Iniciar,
// set the row count, write the year headings and captions, put slots 0 to 4 into columns 1 to 5,
// then Recarregado, which ends the Qt model reset. Cell changes therefore belong between those two
// calls. The chart titles are built afterwards from the heading row and the caption column, so
// they are meaningful only once a grid has been filled.
const QString QUEBRA = QStringLiteral("\r\n");

}   // namespace

TEvolucaoPatrimonial::TEvolucaoPatrimonial(QObject* pai) : TGradeEvolucao(pai)
{
    FLarguras = {300, 150, 150, 150, 150, 150};
}

// Each column is worked out from its own declaration alone: both the previous-year and the
// current-year totals come from the same slot, so a gap in one year does not disturb its
// neighbours.
void TEvolucaoPatrimonial::Carregar(const TSlotsEvolucao& colunas, const QStringList& anos)
{
    Iniciar();
    DefinirLinhas(6);
    DefinirCabecalho(anos);
    DefinirCelula(1, 0, QStringLiteral("Bens e Direitos - Ano Anterior"));
    DefinirCelula(2, 0, QStringLiteral("Bens e Direitos - Ano Atual"));
    DefinirCelula(3, 0, QStringLiteral("Dividas e Ônus Reais - Ano Anterior"));
    DefinirCelula(4, 0, QStringLiteral("Dividas e Ônus Reais - Ano Atual"));
    DefinirCelula(5, 0, QStringLiteral("Variação Patrimonial"));
    for (int k = 0; k < 5; ++k) {
        const int c = k + 1;
        const TDeclaracao* d = colunas.at(k).FDeclaracao;
        const QString vazio;
        // A slot without a declaration passes an empty text through the same conversion instead of
        // being skipped. The cell is thus rewritten on every load and cannot keep a figure from an
        // earlier one.
        DefinirCelula(
            1, c, TextoEvolucao(ConverteString(d ? d->Bens().TotalExercicioAnterior() : vazio)));
        DefinirCelula(2, c,
                      TextoEvolucao(ConverteString(d ? d->Bens().TotalExercicioAtual() : vazio)));
        DefinirCelula(
            3, c,
            TextoEvolucao(ConverteString(d ? d->Dividas().TotalExercicioAnterior() : vazio)));
        DefinirCelula(
            4, c, TextoEvolucao(ConverteString(d ? d->Dividas().TotalExercicioAtual() : vazio)));
        // From the cells as shown, two decimals.
        const Valor variacao = (ConverteString(Celula(2, c)) - ConverteString(Celula(1, c)))
                               + (ConverteString(Celula(3, c)) - ConverteString(Celula(4, c)));
        // Growth in assets plus reduction in debts. With assets going from 100,00 to 150,00 and
        // debts from 40,00 to 30,00 this is (150 - 100) + (40 - 30) = 60,00. Rows 1 to 4 of the
        // column must already be written, since they are read back here, and the row has to agree
        // with LINHA_VARIACAO.
        DefinirCelula(5, c, TextoEvolucao(variacao));
    }
    Recarregado();
}

QString TEvolucaoPatrimonial::TituloGrafico(int linha) const
{
    // A row outside the grid yields an empty caption, leaving just the period and the line break.
    return TituloPeriodo(QStringLiteral("Evolução Patrimonial ")) + QUEBRA + Celula(linha, 0);
}

TEvolucaoAtivRural::TEvolucaoAtivRural(QObject* pai) : TGradeEvolucao(pai)
{
    FLarguras = {300, 150, 150, 150, 150, 150};
}

// Without a declaration both figures stay at their default Valor and are still formatted, unlike
// the rural computation grid, which leaves such cells empty.
void TEvolucaoAtivRural::Carregar(const TSlotsEvolucao& colunas, const QStringList& anos)
{
    Iniciar();
    DefinirLinhas(3);
    DefinirCabecalho(anos);
    DefinirCelula(1, 0, QStringLiteral("Bens"));
    DefinirCelula(2, 0, QStringLiteral("Dívidas"));
    for (int k = 0; k < 5; ++k) {
        const int c = k + 1;
        Valor bens;
        Valor dividas;
        if (const TDeclaracao* d = colunas.at(k).FDeclaracao) {
            const TAtividadeRural& r = d->AtividadeRural();
            bens = ConverteString(r.Bens().TotalBensRurais());
            // Rural debts are kept apart for Brazil and abroad, while the assets come from a
            // single list; the two debt totals are added as values before the sum is formatted.
            dividas = ConverteString(r.Brasil().Dividas().TotalContraidaAteExercicioAtual())
                      + ConverteString(r.Exterior().Dividas().TotalContraidaAteExercicioAtual());
        }
        DefinirCelula(1, c, TextoEvolucao(bens));
        DefinirCelula(2, c, TextoEvolucao(dividas));
    }
    Recarregado();
}

QString TEvolucaoAtivRural::TituloGrafico(int linha) const
{
    return TituloPeriodo(QStringLiteral("Evolução Patrimonial da Atividade Rural ")) + QUEBRA
           + Celula(linha, 0);
}

// The choice between Brazil and abroad is made once here; it selects both the row table in
// Carregar and the wording of the chart title.
TEvolucaoApuracaoRural::TEvolucaoApuracaoRural(bool exterior, QObject* pai)
    : TGradeEvolucao(pai), FExterior(exterior)
{
    FLarguras = {500, 150, 150, 150, 150, 150};
}

namespace {

// Describes one grid row: the caption and the getter that gives its text. Carregar turns the
// position in the list into the grid row, so reordering entries reorders the grid.
struct TLinhaApuracao
{
    QString FLegenda;
    // Null for a section heading.
    std::function<QString(const TAtividadeRural&)> FValor;
};

// Gives 14 entries, which with the heading row make a grid of 15. Leading spaces in a caption
// indent it below its section heading.
QList<TLinhaApuracao> LinhasBrasil()
{
    // Wraps a getter on the computation into one on the whole rural activity. The getter is
    // captured by copy because the returned function outlives this call.
    auto p = [](auto campo) {
        return std::function<QString(const TAtividadeRural&)>(
            [campo](const TAtividadeRural& r) { return campo(r.Brasil().Apuracao()); });
    };
    return {
        {QStringLiteral("Informação do exercício anterior"), nullptr},
        {QStringLiteral("   Saldo(s) de prejuízo(s) a compensar de exercício(s) anterior(es)"),
         p([](const auto& a) { return a.PrejuizoExercicioAnterior(); })},
        {QStringLiteral("Apuração do resultado tributável"), nullptr},
        {QStringLiteral("   Receita bruta total"),
         p([](const auto& a) { return a.ReceitaBrutaTotal(); })},
        {QStringLiteral("   Despesa de custeio e investimento total"),
         p([](const auto& a) { return a.DespesaCusteio(); })},
        {QStringLiteral("   Resultado"), p([](const auto& a) { return a.ResultadoI(); })},
        {QStringLiteral("   Limite de 20% sobre a receita bruta total"),
         p([](const auto& a) { return a.LimiteVintePorCentoReceitaBruta(); })},
        {QStringLiteral("   Compensação de prejuízos de exercícios anteriores"),
         p([](const auto& a) { return a.CompensacaoPrejuizoExerciciosAnteriores(); })},
        {QStringLiteral("   Resultado tributável"),
         p([](const auto& a) { return a.ResultadoTributavel(); })},
        {QStringLiteral("Informação para o exercício seguinte"), nullptr},
        {QStringLiteral("   Saldo de prejuízos a compensar"),
         p([](const auto& a) { return a.PrejuizoCompensar(); })},
        {QStringLiteral("Apuração do resultado não tributável"), nullptr},
        {QStringLiteral("   Adiantamento(s) recebido(s) no exercício por conta de venda para "
                        "entrega futura"),
         p([](const auto& a) { return a.ReceitaRecebidaContaVenda(); })},
        {QStringLiteral("   Adiantamento(s) recebido(s) até o final do exercício anterior a "
                        "ser(em) informado(s)\r\n como receita(s) de produto(s) entregue(s) no "
                        "exercício"),
         p([](const auto& a) { return a.ValorAdiantamento(); })},
    };
}

// Gives 13 entries, one fewer than for Brazil: gross revenue and expenses are replaced by the
// total result in dollars and in reais. The remaining captions carry their currency because the
// two are mixed in one grid.
QList<TLinhaApuracao> LinhasExterior()
{
    auto p = [](auto campo) {
        return std::function<QString(const TAtividadeRural&)>(
            [campo](const TAtividadeRural& r) { return campo(r.Exterior().Apuracao()); });
    };
    return {
        {QStringLiteral("Informação do exercício anterior"), nullptr},
        {QStringLiteral("   Saldo(s) de prejuízo(s) a compensar de exercício(s) anterior(es) "
                        "(R$)"),
         p([](const auto& a) { return a.PrejuizoExercicioAnterior(); })},
        {QStringLiteral("Apuração do resultado tributável"), nullptr},
        {QStringLiteral("   Resultado total (US$)"),
         p([](const auto& a) { return a.ResultadoI_EmDolar(); })},
        {QStringLiteral("   Resultado total (R$)"),
         p([](const auto& a) { return a.ResultadoI_EmReais(); })},
        {QStringLiteral("   Limite de 20% sobre a receita bruta total (R$)"),
         p([](const auto& a) { return a.LimiteVintePorCentoReceitaBruta(); })},
        {QStringLiteral("   Compensação de prejuízos de exercícios anteriores (R$)"),
         p([](const auto& a) { return a.CompensacaoPrejuizoExerciciosAnteriores(); })},
        {QStringLiteral("   Resultado tributável (R$)"),
         p([](const auto& a) { return a.ResultadoTributavel(); })},
        {QStringLiteral("Informação para o exercício seguinte"), nullptr},
        {QStringLiteral("   Saldo de prejuízos a compensar (R$)"),
         p([](const auto& a) { return a.PrejuizoCompensar(); })},
        {QStringLiteral("Apuração do resultado não tributável"), nullptr},
        {QStringLiteral("   Adiantamento(s) recebido(s) no exercício por conta de venda para "
                        "entrega futura (R$)"),
         p([](const auto& a) { return a.ReceitaRecebidaContaVenda(); })},
        {QStringLiteral("   Adiantamento(s) recebido(s) até o final do exercício anterior a "
                        "ser(em) informado(s)\r\n como receita(s) de produto(s) entregue(s) no "
                        "exercício (R$)"),
         p([](const auto& a) { return a.ValorAdiantamento(); })},
    };
}

}   // namespace

void TEvolucaoApuracaoRural::Carregar(const TSlotsEvolucao& colunas, const QStringList& anos)
{
    Iniciar();
    const QList<TLinhaApuracao> linhas = FExterior ? LinhasExterior() : LinhasBrasil();
    DefinirLinhas(1 + static_cast<int>(linhas.size()));
    // DefinirLinhas keeps the contents of rows that survive, and the loop below skips columns that
    // do not qualify, so old figures would remain visible without this clearing.
    for (int c = 0; c < 6; ++c)
        for (int l = 1; l < Linhas(); ++l)
            DefinirCelula(l, c, QString());
    DefinirCabecalho(anos);
    // Row numbers here count the heading as row 0. The set is rebuilt on each load, then receives
    // the section rows found below.
    FNegrito = {0};
    for (int i = 0; i < linhas.size(); ++i) {
        const int l = i + 1;
        DefinirCelula(l, 0, linhas.at(i).FLegenda);
        // An empty std::function tests false. Leaving the row here also prevents calling it, which
        // would throw.
        if (!linhas.at(i).FValor) {
            FNegrito.insert(l);
            continue;
        }
        for (int k = 0; k < 5; ++k) {
            const TSlotEvolucao& s = colunas.at(k);
            // The newest column needs just a declaration; the four older ones must also be flagged
            // FVinculada. The getter's text goes in as it is, without passing through
            // TextoEvolucao.
            if (s.FDeclaracao && (s.FVinculada || k == 4))
                DefinirCelula(l, k + 1, linhas.at(i).FValor(s.FDeclaracao->AtividadeRural()));
        }
    }
    Recarregado();
}

QString TEvolucaoApuracaoRural::TituloGrafico(int linha) const
{
    // The caption is used unchanged, so its indentation, and the line break inside the longest
    // one, also reach the title.
    return TituloPeriodo(FExterior ? QStringLiteral("Evolução da Atividade Rural - Exterior ")
                                   : QStringLiteral("Evolução da Atividade Rural - Brasil "))
           + QUEBRA + Celula(linha, 0);
}
