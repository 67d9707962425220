#pragma once
// The charts tab of the analysis screen: four pages (incomes, payments, cash and taxpayer
// against spouse), each with the list of items to tick, the selection with its total and the
// chart, plus a hidden print copy of every chart that the comparison PDF takes as a picture.

#include <analysis/relatorios/TDadosGraficosAnalise.h>
#include <analysis/relatorios/TDadosRelatorioComparacao.h>
#include <common/ConfigGraficos.h>
#include <platform/Resultado.h>

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class TExercicio;
class QChart;
class QChartView;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class TValoresAnaliseCaixa;

// What the tab asks the screen that holds it.
struct TContextoGraficosAnalise
{
    // The hosting workspace shows one of its year tabs.
    std::function<bool()> AbaDeAnoAtiva;
    // The caption of that tab (its base year), for the charts' titles.
    std::function<QString()> LegendaAbaAno;
    // The screen shows its charts tab.
    std::function<bool()> AbaGraficosAtiva;
};

class TfrmGraficosAnalise : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGraficosAnalise(QWidget* parent = nullptr);
    ~TfrmGraficosAnalise() override;

    void DefinirContexto(TContextoGraficosAnalise contexto);

    // Loads the stored chart layout of that taxpayer (CPF digits; "" gives the defaults) from
    // the exercise whose data folder is `pastaAno` into this tab's own copy and applies the four
    // upper panels' heights; the ticks are stored back there.
    void CarregaConfigGraficos(const QString& pastaAno, const QString& cpf);
    // Takes the figures of the cash tab and rebuilds the four pages with the stored ticks.
    void CarregaDados_ItensCaixa_Graficos(const TValoresAnaliseCaixa& valores);
    // Takes the figures of the cash tab for the next rebuild (CheckAll) without drawing.
    void DefinirValores(const TValoresAnaliseCaixa& valores);
    // Ticks or unticks every item of page n (1 to 4) after rebuilding all pages, redraws them
    // and stores the ticks.
    void CheckAll(int pagina, bool estado);
    // The layout as this tab holds it (loaded, then changed by its ticks and splitters).
    const TRDadosPosGraficos& Configuracao() const { return FConfig; }
    // The height of page n's upper panel (the list and the selection).
    int AlturaSuperior(int pagina) const;

    // The selection of page n as it stands.
    TSelecaoGrafico Selecao(int pagina) const;
    // The print copy of page n's chart as a picture.
    QImage ImagemImpressao(int pagina) const;
    // Index of the chart page shown (0 to 3).
    int PaginaAtiva() const;
    // The comparison PDF of the page shown, from its selection and print copy (page 4's for
    // the table); gives the file written in the taxpayer's PDF folder.
    Resultado<QString> ImprimirPDF(const TExercicio& exercicio,
                                   const TDadosRelatorioComparacao& dados) const;
    // The bar chart's value axis step.
    int IncrementoEixo() const { return FIncremento; }

    QTabWidget* pgGraficos = nullptr;
    std::array<QSplitter*, 4> Splitter{};
    std::array<QWidget*, 4> pnSupGrafico{};
    std::array<QTableWidget*, 4> sgListaGrafico{};
    std::array<QTableWidget*, 4> sgSeleGrafico{};
    std::array<QChartView*, 4> crtGrafico{};
    std::array<QChartView*, 4> crtGraficoIMP{};

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void MontarPagina(int pagina);
    void AplicarAlturas();
    // The selection grids' even columns (column 0 twice the others).
    void AjustaGrids();
    void PreencherLista(int pagina);
    void LoadSelecao(int pagina);
    void CarregarGrafico(int pagina);
    void DesenharGrafico(int pagina, QChart* grafico);
    void AjustaGraficos();
    QList<bool> Marcas(int pagina) const;
    bool Percentual() const;
    void ListaAlterada(int pagina, QTableWidgetItem* item);

    TContextoGraficosAnalise FContexto;
    std::array<QList<TLinhaGrafico>, 4> FItens;
    std::array<TSelecaoGrafico, 4> FSelecao;
    QString FCpf;
    QString FPastaAno;
    TRDadosPosGraficos FConfig;
    int FIncremento = 1000;
    bool FPreenchendo = false;
};
