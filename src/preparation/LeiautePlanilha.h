#pragma once
// Page layouts of the printed data worksheets: pages of 600 x 800 units (margins 32) made of
// panels with labels, text blocks, frames and rules. The worksheet generators take a page,
// put the taxpayer's values into its named placeholders, repeat its detail panels per item and
// draw it with QPainter on any paged device.

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class TExercicio;

struct TRotuloLeiaute
{
    QString Nome;    // placeholder or label name; empty for fixed captions
    QRectF Caixa;    // inside the panel
    QString Texto;   // design caption (a blank line to fill by hand for placeholders)
    double Tamanho = 9;
    bool Negrito = false;
    Qt::Alignment Alinhamento = Qt::AlignLeft;
    bool Quebra = false;   // a text block that wraps
};

struct TPainelLeiaute
{
    QString Nome;
    QRectF Caixa;   // on the page
    bool Moldura = false;
    QList<TRotuloLeiaute> Rotulos;
    QList<QRectF> Regras;   // rules and frames inside the panel (a height of 1 is a rule)
};

struct TPaginaLeiaute
{
    QString Nome;
    QList<TPainelLeiaute> Paineis;

    // The label of that name on the page; nullptr when there is none.
    TRotuloLeiaute* Rotulo(const QString& nome);
    const TRotuloLeiaute* Rotulo(const QString& nome) const;
    TPainelLeiaute* Painel(const QString& nome);
    // Sets the text of every label of that name; false when the page has none.
    bool DefinirTexto(const QString& nome, const QString& texto);
    // Every text of the page in reading order (panels top to bottom, labels top to bottom and
    // left to right).
    QStringList Textos() const;
};

// Page size and margins of the worksheet pages, in layout units.
inline constexpr double LARGURA_PAGINA_PLANILHA = 600;
inline constexpr double ALTURA_PAGINA_PLANILHA = 800;
inline constexpr double MARGEM_PAGINA_PLANILHA = 32;

// Draws the page on the painter's whole device, the 600 x 800 units scaled to fit it.
void DesenharPaginaPlanilha(const TPaginaLeiaute& pagina, QPainter& pintor);

// Model 1, the complete worksheet ("Planilha de Dados - Modelo 1").
class TfrmPlanilhaModelo1
{
public:
    TfrmPlanilhaModelo1();

    // The year-dependent titles of the exercise `exercicio`: exercise lines and the year columns
    // of assets and debts.
    void AtualizaTitulos(const TExercicio& exercicio, bool exercicioAnterior);

    // Pages: "DadosDeclarante", "FontesPagadorasTitular", "FontesPagadorasDependentes",
    // "PagamentosDoacoes", "RelacaoBens", "RelacaoDividas", "Cartas".
    QStringList NomesPaginas() const;
    TPaginaLeiaute Pagina(const QString& nome) const;
    // The value of a title label (for example "lblExercicioBase3", "lblAnoBaseA1").
    QString Titulo(const QString& nome) const;

    bool FVersaoPreparacao = false;
    QString FExercicio;
    QString FAnoBase;

private:
    QList<TPaginaLeiaute> FPaginas;
};

// Model 2, the simplified worksheet ("Gabarito da Planilha Modelo 2").
class TfrmPlanilhaModelo2
{
public:
    TfrmPlanilhaModelo2();

    void AtualizaTitulos(const TExercicio& exercicio, bool exercicioAnterior);

    // Pages: "DadosDeclarante", "RelacaoFontes", "BensAdquiridos", "RelacaoBens",
    // "CartaAutorizacao".
    QStringList NomesPaginas() const;
    TPaginaLeiaute Pagina(const QString& nome) const;
    QString Titulo(const QString& nome) const;

    bool FVersaoPreparacao = false;
    QString FExercicio;
    QString FAnoBase;

private:
    QList<TPaginaLeiaute> FPaginas;
};
