// The charts tab of the analysis screen, drawn with Qt Charts.

#include "TfrmGraficosAnalise.h"

#include <analysis/TValoresAnaliseCaixa.h>
#include <analysis/evolucao/LayoutEvolucao.h>
#include <analysis/relatorios/TRelatorioComparacao.h>
#include <common/Log.h>

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// Four chart pages run on one chain. The figures become FItens, a tick list shows them, the ticked
// rows become FSelecao, and a visible chart and its hidden print copy are drawn from that
// selection. FConfig holds the ticks and panel heights between rebuilds, and a user's tick or
// splitter move writes them to the taxpayer's settings. A rebuild must go list, selection, chart,
// because each step reads what the one before left behind. FPreenchendo marks changes made by the
// code, so that filling a list does not count as the user ticking it.
const QString ORIGEM = QStringLiteral("TfrmGraficosAnalise");

// Pages count from 1, arrays and tabs from 0, so page 4 is index 3. Nothing is checked here: page
// 0 would give -1, hence the range tests at the start of the public methods that take a page.
int Indice(int pagina)
{
    return pagina - 1;
}

// Object names join the prefix and the page number: "Graf0" and 3 give "Graf03".
QString Nome(const char* prefixo, int pagina)
{
    return QString::fromLatin1(prefixo) + QString::number(pagina);
}

// The stored height of page n's upper panel.
template <typename Layout>
auto Posicao(Layout& d, int n) -> decltype(&d.PosRendimentos)
{
    // The result is const or not according to the layout passed in, so one function serves both
    // reading and writing. Callers dereference it directly, so n must stay within 1 to 4.
    switch (n) {
    case 1: return &d.PosRendimentos;
    case 2: return &d.PosPagamentos;
    case 3: return &d.PosCaixa;
    case 4: return &d.PosComparativoConjuge;
    default: return nullptr;
    }
}

}   // namespace

TfrmGraficosAnalise::TfrmGraficosAnalise(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgGraficos = new QTabWidget(this);
    pgGraficos->setObjectName(QStringLiteral("pgGraficos"));
    pgGraficos->setTabPosition(QTabWidget::West);
    layout->addWidget(pgGraficos);
    // The pages must exist before currentChanged is connected below. Adding the first tab already
    // emits that signal, and CheckAll would then walk through grids that are still null.
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n)
        MontarPagina(n);
    // Every change of chart page ticks all of page 4 again.
    connect(pgGraficos, &QTabWidget::currentChanged, this,
            [this] { CheckAll(TDadosGraficosAnalise::PAGINA_CONJUGE, true); });
}

TfrmGraficosAnalise::~TfrmGraficosAnalise() = default;

// Any of the callbacks may be left unset: Percentual then answers false and the chart titles end
// without a year. Nothing is redrawn here, so the new context shows from the next rebuild on.
void TfrmGraficosAnalise::DefinirContexto(TContextoGraficosAnalise contexto)
{
    FContexto = std::move(contexto);
}

// Builds one page from top to bottom. The lambdas capture n by value, so each page's signals keep
// their own page number after the constructor's loop has moved on.
void TfrmGraficosAnalise::MontarPagina(int n)
{
    const int i = Indice(n);
    auto* pagina = new QWidget(pgGraficos);
    pagina->setObjectName(Nome("Graf0", n));
    auto* layout = new QVBoxLayout(pagina);
    Splitter[i] = new QSplitter(Qt::Vertical, pagina);
    Splitter[i]->setObjectName(Nome("Splitter0", n));
    layout->addWidget(Splitter[i]);

    auto* superior = new QWidget(Splitter[i]);
    superior->setObjectName(Nome("pnSupGrafico0", n));
    pnSupGrafico[i] = superior;
    auto* linha = new QHBoxLayout(superior);
    linha->setContentsMargins(0, 0, 0, 0);
    sgListaGrafico[i] = new QTableWidget(superior);
    sgListaGrafico[i]->setObjectName(Nome("sgListaGrafico0", n));
    sgSeleGrafico[i] = new QTableWidget(superior);
    sgSeleGrafico[i]->setObjectName(Nome("sgSeleGrafico0", n));
    // The list takes the left half of the upper panel, the selection the rest.
    for (QTableWidget* g : {sgListaGrafico[i], sgSeleGrafico[i]}) {
        g->verticalHeader()->hide();
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        linha->addWidget(g, 1);
    }
    sgListaGrafico[i]->horizontalHeader()->setStretchLastSection(true);
    sgSeleGrafico[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The upper panel goes in first and the chart second. AlturaSuperior and AplicarAlturas count
    // on the panel being entry 0 of the splitter's sizes.
    Splitter[i]->addWidget(superior);

    // The view takes ownership of its QChart, so the chart lives as long as the view and redraws
    // reuse it.
    crtGrafico[i] = new QChartView(new QChart(), Splitter[i]);
    crtGrafico[i]->setObjectName(Nome("crtGrafico0", n));
    crtGrafico[i]->setRenderHint(QPainter::Antialiasing);
    crtGrafico[i]->setBackgroundBrush(Qt::white);
    Splitter[i]->addWidget(crtGrafico[i]);
    // A taller or shorter tab changes the chart; the upper panel keeps its stored height.
    Splitter[i]->setStretchFactor(0, 0);
    Splitter[i]->setStretchFactor(1, 1);
    // Dragging the handle stops at a panel's minimum size instead of folding the panel away.
    Splitter[i]->setChildrenCollapsible(false);
    // This signal comes from moving the handle, not from setSizes, so AplicarAlturas does not
    // write the heights it has just applied back to the settings.
    connect(Splitter[i], &QSplitter::splitterMoved, this, [this, n] {
        *Posicao(FConfig, n) = AlturaSuperior(n);
        AjustaGrids();
        AjustaGraficos();
    });
    // The print copy is never shown: it is drawn with the chart and grabbed as a picture.
    crtGraficoIMP[i] = new QChartView(new QChart(), this);
    crtGraficoIMP[i]->setObjectName(Nome("crtGrafico0", n) + QStringLiteral("IMP"));
    crtGraficoIMP[i]->setRenderHint(QPainter::Antialiasing);
    crtGraficoIMP[i]->setBackgroundBrush(Qt::white);
    // No layout manages this view, so its size is set by hand. The printed picture keeps these
    // proportions whatever the size of the window.
    crtGraficoIMP[i]->resize(900, 560);
    crtGraficoIMP[i]->hide();

    // "Marcar todos" / "Desmarcar todos".
    sgListaGrafico[i]->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* marcar = new QAction(QStringLiteral("Marcar todos"), sgListaGrafico[i]);
    auto* desmarcar = new QAction(QStringLiteral("Desmarcar todos"), sgListaGrafico[i]);
    connect(marcar, &QAction::triggered, this, [this, n] { CheckAll(n, true); });
    connect(desmarcar, &QAction::triggered, this, [this, n] { CheckAll(n, false); });
    sgListaGrafico[i]->addAction(marcar);
    sgListaGrafico[i]->addAction(desmarcar);
    // itemChanged fires for changes made by code as well as by the user; ListaAlterada tells them
    // apart through FPreenchendo.
    connect(sgListaGrafico[i], &QTableWidget::itemChanged, this,
            [this, n](QTableWidgetItem* item) { ListaAlterada(n, item); });

    // Pages are added in ascending order, so the tab index equals Indice(n) and PaginaAtiva can be
    // turned into a page by adding 1.
    pgGraficos->addTab(pagina, TDadosGraficosAnalise::TituloPagina(n));
}

// Replaces the layout in memory and applies the heights only. The ticks reach the lists at the
// next PreencherLista, so call this before CarregaDados_ItensCaixa_Graficos.
void TfrmGraficosAnalise::CarregaConfigGraficos(const QString& pastaAno, const QString& cpf)
{
    FCpf = cpf;
    FPastaAno = pastaAno;
    // Resetting first keeps the previous taxpayer's layout from remaining when the load fails; a
    // failure is logged and the tab carries on.
    FConfig = {};
    const ResultadoSimples r = GetConfigGraficos(pastaAno, QStringLiteral("C"), cpf, FConfig);
    if (!r.Ok())
        RegistrarLog(ORIGEM, QStringLiteral("CarregaConfigGraficos"), r.Erro());
    AplicarAlturas();
}

void TfrmGraficosAnalise::AplicarAlturas()
{
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n) {
        QSplitter* divisor = Splitter[static_cast<std::size_t>(Indice(n))];
        // A stored height below 1 is raised to 1. With 200 stored and current sizes of 100 and
        // 500, the total stays 600 and the panels become 200 and 400.
        const int altura = std::max(1, *Posicao(FConfig, n));
        const QList<int> t = divisor->sizes();
        // Before the first layout the sizes can be 0. The total is then altura + 1, which leaves
        // the chart 1 pixel until the splitter shares out its real height.
        const int total = std::max(t.value(0) + t.value(1), altura + 1);
        divisor->setSizes({altura, std::max(1, total - altura)});
    }
}

int TfrmGraficosAnalise::AlturaSuperior(int pagina) const
{
    if (pagina < 1 || pagina > TDadosGraficosAnalise::PAGINAS)
        return 0;
    return Splitter[static_cast<std::size_t>(Indice(pagina))]->sizes().value(0);
}

void TfrmGraficosAnalise::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    AjustaGrids();
}

// Widths are worked out from the viewport, so this has to run again after a resize, a splitter
// move or a change in the number of columns.
void TfrmGraficosAnalise::AjustaGrids()
{
    for (QTableWidget* g : sgSeleGrafico) {
        const QList<int> larguras = EquiSizeColumns(g->viewport()->width(), g->columnCount(), 1);
        for (int c = 0; c < larguras.size(); ++c)
            g->setColumnWidth(c, larguras.at(c));
    }
}

// Only FItens changes. The lists, selections and charts keep the old figures until a rebuild reads
// them.
void TfrmGraficosAnalise::DefinirValores(const TValoresAnaliseCaixa& valores)
{
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n)
        FItens[static_cast<std::size_t>(Indice(n))] = TDadosGraficosAnalise::Itens(n, valores);
}

void TfrmGraficosAnalise::CarregaDados_ItensCaixa_Graficos(const TValoresAnaliseCaixa& valores)
{
    DefinirValores(valores);
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n) {
        // LoadSelecao takes the ticks from the list widget, not from FConfig, so the list must be
        // filled first. The chart in turn reads the selection.
        PreencherLista(n);
        LoadSelecao(n);
        CarregarGrafico(n);
    }
}

void TfrmGraficosAnalise::PreencherLista(int n)
{
    const std::size_t i = static_cast<std::size_t>(Indice(n));
    QTableWidget* g = sgListaGrafico[i];
    const QList<TLinhaGrafico>& itens = FItens[i];
    // The item count is passed along because the loop below reads one mark for each item; the
    // returned list must be at least that long.
    const QList<bool> marcas = TDadosGraficosAnalise::MarcasGuardadas(FConfig, n, itens.size());
    // Each setItem emits itemChanged. Without this flag ListaAlterada would save the ticks of a
    // half-filled list over the stored ones.
    FPreenchendo = true;
    // clear drops the header captions along with the cells, which is why the labels are set again
    // afterwards.
    g->clear();
    const QStringList cabecalho = TDadosGraficosAnalise::Cabecalho(n);
    g->setColumnCount(n == TDadosGraficosAnalise::PAGINA_CONJUGE ? 3 : 2);
    g->setHorizontalHeaderLabels(cabecalho.mid(0, g->columnCount()));
    g->setRowCount(static_cast<int>(itens.size()));
    for (int k = 0; k < itens.size(); ++k) {
        auto* descricao = new QTableWidgetItem(itens.at(k).Descricao);
        // Leaving out the editable flag lets the user tick and select a description but not retype
        // it.
        descricao->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        descricao->setCheckState(marcas.at(k) ? Qt::Checked : Qt::Unchecked);
        g->setItem(k, 0, descricao);
        auto* valor = new QTableWidgetItem(itens.at(k).Coluna1.trimmed());
        valor->setFlags(Qt::ItemIsEnabled);
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(k, 1, valor);
        if (g->columnCount() > 2) {
            auto* conjuge = new QTableWidgetItem(itens.at(k).Coluna2.trimmed());
            conjuge->setFlags(Qt::ItemIsEnabled);
            g->setItem(k, 2, conjuge);
        }
    }
    // The list shows the check boxes and descriptions only.
    g->setColumnHidden(1, true);
    if (g->columnCount() > 2)
        g->setColumnHidden(2, true);
    FPreenchendo = false;
}

// Row k of the result belongs to item k of FItens. A row without an item counts as unticked, and
// an empty list gives an empty result.
QList<bool> TfrmGraficosAnalise::Marcas(int n) const
{
    QList<bool> marcas;
    const QTableWidget* g = sgListaGrafico[static_cast<std::size_t>(Indice(n))];
    for (int k = 0; k < g->rowCount(); ++k)
        marcas.append(g->item(k, 0) && g->item(k, 0)->checkState() == Qt::Checked);
    return marcas;
}

// The answer depends on the page on screen, not on the page being loaded. Indexes 0 to 2 (pages 1
// to 3) can give true; page 4 has index 3 and gives false.
bool TfrmGraficosAnalise::Percentual() const
{
    const bool anoAtivo = FContexto.AbaDeAnoAtiva && FContexto.AbaDeAnoAtiva();
    const bool graficos = FContexto.AbaGraficosAtiva && FContexto.AbaGraficosAtiva();
    const int pagina = PaginaAtiva();
    return anoAtivo && graficos && pagina >= 0 && pagina <= 2;
}

void TfrmGraficosAnalise::LoadSelecao(int n)
{
    const std::size_t i = static_cast<std::size_t>(Indice(n));
    // The result is kept because the chart, the print copy and the PDF all read it; they show
    // exactly what this grid shows.
    FSelecao[i] = TDadosGraficosAnalise::Selecao(n, FItens[i], Marcas(n), Percentual());
    const TSelecaoGrafico& s = FSelecao[i];
    QTableWidget* g = sgSeleGrafico[i];
    g->clear();
    g->setColumnCount(3);
    g->setHorizontalHeaderLabels(s.Cabecalho);
    g->setRowCount(static_cast<int>(s.Linhas.size()));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(8);
    for (int k = 0; k < s.Linhas.size(); ++k) {
        const TLinhaGrafico& l = s.Linhas.at(k);
        const QString textos[3] = {l.Descricao, l.Coluna1.trimmed(), l.Coluna2.trimmed()};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The last row, which holds the total, keeps the grid's own font. With four rows, rows
            // 0 to 2 get the small Tahoma and row 3 does not.
            if (k + 1 < s.Linhas.size())
                item->setFont(fonte);
            g->setItem(k, c, item);
        }
    }
    AjustaGrids();
}

// Both charts are drawn from the same FSelecao, so the picture in the PDF matches the screen.
void TfrmGraficosAnalise::CarregarGrafico(int n)
{
    const std::size_t i = static_cast<std::size_t>(Indice(n));
    DesenharGrafico(n, crtGrafico[i]->chart());
    DesenharGrafico(n, crtGraficoIMP[i]->chart());
    crtGrafico[i]->setVisible(true);
}

void TfrmGraficosAnalise::DesenharGrafico(int n, QChart* grafico)
{
    const std::size_t i = static_cast<std::size_t>(Indice(n));
    const TSelecaoGrafico& s = FSelecao[i];
    // The chart object is reused for each drawing. Without clearing it, the new series and axes
    // would be added beside the old ones.
    grafico->removeAllSeries();
    for (QAbstractAxis* eixo : grafico->axes())
        grafico->removeAxis(eixo);
    const QString ano = FContexto.LegendaAbaAno ? FContexto.LegendaAbaAno() : QString();
    grafico->setTitle(TDadosGraficosAnalise::TituloPagina(n) + QStringLiteral(" em ") + ano);
    QFont titulo(QStringLiteral("Tahoma"));
    titulo.setPointSize(12);
    grafico->setTitleFont(titulo);
    grafico->setTitleBrush(QColor(TDadosGraficosAnalise::CorTitulo()));
    grafico->setBackgroundBrush(Qt::white);
    grafico->setBackgroundPen(QPen(Qt::white, 1));
    grafico->setBackgroundRoundness(0);
    grafico->legend()->setVisible(true);

    if (n != TDadosGraficosAnalise::PAGINA_CONJUGE) {
        auto* pizza = new QPieSeries(grafico);
        const QStringList cores = TDadosGraficosAnalise::CoresPizza();
        int cor = 0;
        for (const TLinhaGrafico& l : s.Itens()) {
            QPieSlice* fatia =
                pizza->append(l.Descricao, TDadosGraficosAnalise::NoEixo(l.Coluna2));
            // The remainder makes the colours start again when there are more slices than colours:
            // with 5 colours the sixth slice gets the first one.
            fatia->setColor(QColor(cores.at(cor % cores.size())));
            fatia->setLabelVisible(false);
            ++cor;
        }
        grafico->addSeries(pizza);
        const QScreen* tela = QGuiApplication::primaryScreen();
        grafico->legend()->setAlignment(Qt::AlignRight);
        // primaryScreen can return null, and then the narrow margin applies. A width of 1440
        // already gets 5, one of 1439 gets 2.
        grafico->legend()->setContentsMargins(0, tela && tela->size().width() >= 1440 ? 5 : 2, 0,
                                              0);
        // A pie has no axes; everything below is for the bar chart of page 4.
        return;
    }

    auto* contribuinte = new QBarSet(QStringLiteral("Contribuinte"));
    contribuinte->setColor(QColor(TDadosGraficosAnalise::CorContribuinte()));
    auto* conjuge = new QBarSet(QStringLiteral("Cônjuge"));
    conjuge->setColor(QColor(TDadosGraficosAnalise::CorConjuge()));
    QStringList categorias;
    // Both bar sets and the categories grow in the same pass, so position k means the same item in
    // all three.
    for (const TLinhaGrafico& l : s.Itens()) {
        contribuinte->append(TDadosGraficosAnalise::NoEixo(l.Coluna1));
        conjuge->append(TDadosGraficosAnalise::NoEixo(l.Coluna2));
        categorias << TDadosGraficosAnalise::RotuloBarra(l.Descricao);
    }
    auto* barras = new QBarSeries(grafico);
    barras->append(contribuinte);
    barras->append(conjuge);
    barras->setLabelsVisible(true);
    barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    barras->setLabelsFormat(QStringLiteral("@value"));
    contribuinte->setLabelColor(Qt::black);
    conjuge->setLabelColor(Qt::black);
    grafico->addSeries(barras);
    auto* eixoX = new QBarCategoryAxis(grafico);
    // QBarCategoryAxis ignores a repeated category, so the labels must differ or later bars would
    // stand under the wrong name.
    eixoX->append(categorias);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    // An axis can be attached only once both it and the series belong to the chart, hence
    // addSeries and addAxis come first.
    barras->attachAxis(eixoX);
    auto* eixoY = new QValueAxis(grafico);
    // The step is computed from all the items, ticked or not, and from the previous step. The
    // print copy is drawn second, so it starts from the step the visible chart has just set.
    FIncremento = TDadosGraficosAnalise::IncrementoEixo(FItens[i], FIncremento);
    // Ticks fall on multiples of the step counted from 0: a step of 1000 puts them at 0, 1000,
    // 2000 and so on.
    eixoY->setTickType(QValueAxis::TicksDynamic);
    eixoY->setTickAnchor(0);
    eixoY->setTickInterval(FIncremento);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    grafico->addAxis(eixoY, Qt::AlignLeft);
    barras->attachAxis(eixoY);
    grafico->legend()->setAlignment(Qt::AlignBottom);
}

// Copies the ticks of all four lists into FConfig, whichever page changed, then saves them with
// the heights. The lists must therefore already be filled from the current layout.
void TfrmGraficosAnalise::AjustaGraficos()
{
    std::array<QList<bool>, 4> marcas;
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n) {
        marcas[static_cast<std::size_t>(Indice(n))] = Marcas(n);
        TDadosGraficosAnalise::GuardarMarcas(FConfig, n,
                                             marcas[static_cast<std::size_t>(Indice(n))]);
    }
    // Without a CPF the changes stay in FConfig for this session and nothing is written.
    if (FCpf.isEmpty())
        return;
    // Only this tab's four groups, into the taxpayer's file as it stands now: the workspace's
    // groups stay as that workspace stored them.
    const TRDadosPosGraficos meu = FConfig;
    // The callback edits the layout handed to it rather than replacing it whole. If saving fails,
    // the error is logged and FConfig still has the new values.
    const ResultadoSimples r =
        AlterarConfigGraficosContrib(FPastaAno, FCpf, [&](TRDadosPosGraficos& d) {
            for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n) {
                *Posicao(d, n) = *Posicao(meu, n);
                TDadosGraficosAnalise::GuardarMarcas(d, n,
                                                     marcas[static_cast<std::size_t>(Indice(n))]);
            }
        });
    if (!r.Ok())
        RegistrarLog(ORIGEM, QStringLiteral("AjustaGraficos"), r.Erro());
}

void TfrmGraficosAnalise::ListaAlterada(int n, QTableWidgetItem* item)
{
    // Only column 0 has check boxes; changes made while a list is being filled stop here too.
    if (FPreenchendo || !item || item->column() != 0)
        return;
    AjustaGraficos();
    LoadSelecao(n);
    CarregarGrafico(n);
}

// Ticks or unticks one page, but rebuilds all of them, which is how figures left by DefinirValores
// reach the screen.
void TfrmGraficosAnalise::CheckAll(int pagina, bool estado)
{
    if (pagina < 1 || pagina > TDadosGraficosAnalise::PAGINAS)
        return;
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n)
        PreencherLista(n);
    QTableWidget* g = sgListaGrafico[static_cast<std::size_t>(Indice(pagina))];
    // Held while the boxes change, otherwise each changed row would save the settings and redraw
    // the chart by itself. The single save comes at the end.
    FPreenchendo = true;
    for (int k = 0; k < g->rowCount(); ++k)
        g->item(k, 0)->setCheckState(estado ? Qt::Checked : Qt::Unchecked);
    FPreenchendo = false;
    for (int n = 1; n <= TDadosGraficosAnalise::PAGINAS; ++n) {
        LoadSelecao(n);
        CarregarGrafico(n);
    }
    AjustaGraficos();
}

TSelecaoGrafico TfrmGraficosAnalise::Selecao(int pagina) const
{
    if (pagina < 1 || pagina > TDadosGraficosAnalise::PAGINAS)
        return {};
    return FSelecao[static_cast<std::size_t>(Indice(pagina))];
}

// grab renders the view although it is hidden. A page outside the range gives a null image.
QImage TfrmGraficosAnalise::ImagemImpressao(int pagina) const
{
    if (pagina < 1 || pagina > TDadosGraficosAnalise::PAGINAS)
        return {};
    return crtGraficoIMP[static_cast<std::size_t>(Indice(pagina))]->grab().toImage();
}

int TfrmGraficosAnalise::PaginaAtiva() const
{
    return pgGraficos->currentIndex();
}

Resultado<QString> TfrmGraficosAnalise::ImprimirPDF(const TExercicio& exercicio,
                                                    const TDadosRelatorioComparacao& dados) const
{
    const int indice = PaginaAtiva();
    // The report takes the 0-based tab index, while Selecao and ImagemImpressao take the 1-based
    // page: index 2 goes with page 3. For the table index, page 4 supplies both.
    const int pagina = indice == TRelatorioComparacao::PAGINA_TABELA
                           ? TDadosGraficosAnalise::PAGINA_CONJUGE
                           : indice + 1;
    return TRelatorioComparacao::ImprimirPDF(exercicio, indice, Selecao(pagina),
                                             ImagemImpressao(pagina), dados);
}
