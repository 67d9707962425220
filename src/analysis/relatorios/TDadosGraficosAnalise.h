#pragma once
// The data of the four charts of the analysis tab: the items of each list with their amounts
// taken from the cash tab's texts, the selection of the ticked items with its total (and the
// percentages of the pie pages), the bar chart's axis step and the stored ticks.

#include <common/Valor.h>

#include <QList>
#include <QString>
#include <QStringList>

class TValoresAnaliseCaixa;
struct TRDadosPosGraficos;

// One row of a list or of a selection: description and two amount texts.
struct TLinhaGrafico
{
    QString Descricao;
    QString Coluna1;
    QString Coluna2;
};

// The selection of one page: heading, one row per ticked item in list order, then "Total".
struct TSelecaoGrafico
{
    QStringList Cabecalho;         // three headings
    QList<TLinhaGrafico> Linhas;   // items, then the "Total" row
    Valor Soma1;
    Valor Soma2;
    // The items only (without "Total").
    QList<TLinhaGrafico> Itens() const { return Linhas.mid(0, Linhas.size() - 1); }
};

class TDadosGraficosAnalise
{
public:
    static constexpr int PAGINAS = 4;
    static constexpr int PAGINA_CONJUGE = 4;

    // Page n (1 to 4): caption and title word, headings of its list.
    static QString TituloPagina(int n);
    static QStringList Cabecalho(int n);
    // The items of page n in row order, amounts as the cash tab shows them.
    static QList<TLinhaGrafico> Itens(int n, const TValoresAnaliseCaixa& valores);

    // The selection of the ticked items (`marcados[k]` for item k, missing ones unticked).
    // With `percentual` (a pie page shown on the charts tab of a year tab; it goes by the page
    // shown, so page 4's selection then gets it too) the second column is each row's share of
    // the first column's total, with the heading "%".
    static TSelecaoGrafico Selecao(int n, const QList<TLinhaGrafico>& itens,
                                   const QList<bool>& marcados, bool percentual);

    // parte / total x 100, to six places (half up); 0 for a zero total.
    static Valor RetornaPorcentagem(const Valor& parte, const Valor& total);
    // A list amount as the chart's axis takes it: the one place where a chart's amount becomes
    // a floating-point number (the text read as ConverteString reads it; 0 when unreadable).
    static double NoEixo(const QString& texto);
    // "%17.2n".
    static QString Formatar17(const Valor& valor);
    // The value axis step for the largest taxpayer amount of page 4's list; `anterior` above
    // 5.000.000.
    static int IncrementoEixo(const QList<TLinhaGrafico>& itens, int anterior);
    // Label of a bar of the taxpayer's series.
    static QString RotuloBarra(const QString& descricao);
    // The nine slice colours, in order, and the bars' and title's colours.
    static QStringList CoresPizza();
    static QString CorContribuinte() { return QStringLiteral("#0097DF"); }
    static QString CorConjuge() { return QStringLiteral("#F39D34"); }
    static QString CorTitulo() { return QStringLiteral("#35B494"); }

    // The ticks of page n as the taxpayer's chart layout holds them (items 1 to 10; rows
    // beyond unticked).
    static QList<bool> MarcasGuardadas(const TRDadosPosGraficos& config, int n, int linhas);
    // Puts the ticks of page n into the chart layout (only items 1 to 10; the others keep
    // theirs). The caller stores the layout.
    static void GuardarMarcas(TRDadosPosGraficos& config, int n, const QList<bool>& marcados);
};
