#pragma once
// What the evolution report PDFs share: the header data that the workspace hands over, the
// PDF document drawn in memory with page sizes of its own, the wide-form test of a grid, the
// office logo and the page drawn from its header, rows of boxes, charts and footer.

#include <platform/Resultado.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPdfWriter;
class TGradeEvolucao;

// The texts and pictures around the values of every evolution page.
struct TCabecalhoEvolucao
{
    QString Nome;   // the workspace's name and CPF labels as they stand
    QString Cpf;
    QStringList Anos;   // the five base years, oldest first
    QDate Emissao = QDate::currentDate();
    QImage Logo;   // null: none
    QString Rodape;
    QString NomeEscritorio;

    QString Periodo() const;        // "Contempla os valores dos anos bases de A a B"
    QString LinhaEmissao() const;   // "Emitido em dd/mm/yyyy"
};

// A PDF document drawn whole in memory: pages designed at any size (points, 72 to the inch),
// each fitted on an A4 sheet (PaginaA4.h), the creator given and, as the PDF writer has no
// author field, the author and creation date in its XMP metadata.
class TDocumentoEvolucao
{
public:
    explicit TDocumentoEvolucao(const QString& criador);
    ~TDocumentoEvolucao();
    TDocumentoEvolucao(const TDocumentoEvolucao&) = delete;
    TDocumentoEvolucao& operator=(const TDocumentoEvolucao&) = delete;

    // Starts a page designed at that size and gives its painter (one unit is one point of the
    // design, scaled onto the sheet).
    QPainter& NovaPagina(QSizeF tamanho);
    int Paginas() const { return FPaginas; }
    // Ends the document; its bytes, or the failure.
    Resultado<QByteArray> Concluir();

    static QByteArray Xmp(const QString& criador, QDate data);

private:
    QByteArray FBytes;
    QBuffer FSaida;
    std::unique_ptr<QPdfWriter> FEscritor;
    QPainter FPintor;
    QString FCriador;
    int FPaginas = 0;
};

// True when a cell (c, r), c = 1..totalLinhas (a column, despite the name), r = 1..totalColunas
// (a row), trimmed of blanks, is longer than 11 characters. Row 0 and column 0 never count.
bool ContaCaracterCampoGrid(const TGradeEvolucao& grdString, int TotalLinhas, int TotalColunas);

// The office logo, the bytes of its JPEG file as the parameters hold them: a null picture when
// there are none (no file configured, or missing); the reading error, naming the file, when
// they cannot be read.
Resultado<QImage> LerLogoEvolucao(const QByteArray& bytes, const QString& arquivo);

// Writes the document over `arquivo` in one step (a failure keeps any older file).
ResultadoSimples GravarPdfEvolucao(const QString& arquivo, const QByteArray& pdf);

// One row of boxes of a fixed-layout page.
struct TLinhaPaginaEvolucao
{
    QString Legenda;        // may hold line breaks (a taller row)
    QStringList Valores;    // five
    bool Impressa = true;   // hidden: its boxes print empty
    double Topo = 0;        // within the body
};

// A picture of a fixed-layout page.
struct TImagemPaginaEvolucao
{
    QImage Imagem;
    double Esquerda = -1;   // < 0: centred on the page
    double Topo = 0;        // within the body
    double Largura = 0;
    double Altura = 0;
};

// The designed page of the fixed-layout evolution reports: header (logo, title, period, issue),
// the taxpayer lines, the heading row and rows of boxes, the charts and the footer.
class TPaginaEvolucao
{
public:
    TPaginaEvolucao(QString titulo, QSizeF tamanho, double larguraLegenda, double larguraValor,
                    double fonte);

    // The report form's creation: period line and year headings.
    void FormCreate(const QStringList& anos);
    // Name, CPF, issue line, logo, footer and office name.
    void DefinirCabecalho(const TCabecalhoEvolucao& c);

    QSizeF Tamanho() const { return FTamanho; }
    void Desenhar(QPainter& pintor) const;

    QString FTitulo;
    QString FPeriodo;
    QStringList FAnos;
    QString FNome, FCpf, FEmissao, FRodape, FEmpresa;
    QImage FLogo;
    double FTopoCabecalhoLinhas = 41;
    QList<TLinhaPaginaEvolucao> FLinhas;
    QList<TImagemPaginaEvolucao> FImagens;
    bool FPagina1 = false;   // "Página 1" in the footer

private:
    QSizeF FTamanho;
    double FLarguraLegenda;
    double FLarguraValor;
    double FFonte;
};

// The page's margin on all four sides, and the heights of its header and footer panels.
constexpr double MARGEM_EVOLUCAO = 32;
constexpr double ALTURA_CABECALHO_EVOLUCAO = 50;
constexpr double ALTURA_RODAPE_EVOLUCAO = 40;

// Draws the header panel (logo, title, period and issue lines) at the page's top margin.
void DesenharCabecalhoEvolucao(QPainter& pintor, double largura, const QString& titulo,
                               const QString& periodo, const QString& emissao, const QImage& logo);
// Draws the taxpayer lines at `topo`.
void DesenharContribuinteEvolucao(QPainter& pintor, double topo, const QString& nome,
                                  const QString& cpf);
// Draws the footer panel at the page's bottom margin.
void DesenharRodapeEvolucao(QPainter& pintor, QSizeF tamanho, const QString& rodape,
                            const QString& empresa, bool pagina1);
