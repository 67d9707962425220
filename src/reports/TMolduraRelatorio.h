#pragma once
// The page frame of the PDF list reports: A4 pages with the title band, the column header
// band, the footer with its messages and page number, page breaks and text placed at (x, y)
// with y growing upwards from the bottom edge of the page.

#include "TPedidoRelatorio.h"

#include <platform/Resultado.h>

#include <QFont>
#include <QPainter>
#include <QString>

#include <memory>

class QIODevice;
class QPdfWriter;

class TMolduraRelatorio
{
public:
    // Layout of every page, in points.
    static constexpr int MARGEM_SUPERIOR = 30;
    static constexpr int MARGEM_DIREITA = 30;
    static constexpr int MARGEM_ESQUERDA = 50;
    static constexpr int MARGEM_INFERIOR = 90;   // bottom limit for rows
    static constexpr int ALTURA_TITULO = 20;
    static constexpr int ALTURA_CAB_COLUNAS = 20;
    static constexpr int ESPACO = 5;

    // The frame's texts, fonts and columns come from the request (kept by reference).
    explicit TMolduraRelatorio(const TPedidoRelatorio& pedido);
    ~TMolduraRelatorio();
    TMolduraRelatorio(const TMolduraRelatorio&) = delete;
    TMolduraRelatorio& operator=(const TMolduraRelatorio&) = delete;

    // Starts the document on `destino` with its first page (not yet framed); line width 0.1.
    ResultadoSimples Iniciar(QIODevice* destino);
    // Finishes the document; false when the writer failed.
    ResultadoSimples Concluir();

    double LarguraPagina() const { return FLargura; }
    double AlturaPagina() const { return FAltura; }
    double TopoTitulo() const { return FAltura - MARGEM_SUPERIOR; }               // 812
    double BaseTitulo() const { return TopoTitulo() - ALTURA_TITULO; }            // 792
    double BaseCabColunas() const { return BaseTitulo() - ALTURA_CAB_COLUNAS; }   // 772
    double LarguraMoldura() const { return FLargura - MARGEM_ESQUERDA - MARGEM_DIREITA; }
    // x of column k (1 to 10): 55 + its offset.
    double Coluna(int k) const;

    // The current line (the baseline of the next row) and the page counter.
    double Y() const { return FY; }
    void DefinirY(double y) { FY = y; }
    void Descer(double pontos) { FY -= pontos; }
    int Pagina() const { return FPagina; }
    void ContarPagina() { ++FPagina; }
    // Bottom of the column band of the last header drawn (772, or 752 with a header text line).
    double BaseColunasAtual() const { return FBaseColunas; }

    // Title band, column band and column titles on the current page; page counter + 1 and the
    // current line at the bottom of the column band.
    void CabecalhoGrafico();
    // Line, the two messages and "Página" with the number, under the current line.
    void RodapeGrafico();
    // Footer on the full page, a new page with its header, row font again.
    void QuebraPagina();
    // A new empty page (no frame).
    void NovaPagina();
    // The painter of the current page, for pages drawn freely rather than framed: one device
    // unit is one point, from the page's top-left corner, y downwards.
    QPainter& Pintor() { return FPintor; }

    // Title and issue date at y = 799, in the title font.
    void TituloEData();
    // Header text at (55, 779) and the column titles at `base` + 7, in the column header font.
    void TitulosColunas(double base);

    void UsarFonte(const TFonteRelatorio& fonte);
    void FonteDetalhe() { UsarFonte(FPedido.FonteDetalhe); }
    // Width of a text in the current font, and that width rounded (halves to even).
    double Largura(const QString& texto) const;
    int LarguraArredondada(const QString& texto) const;
    // x of a text aligned "D" (total - width - margin), "E" (margin) or "C" ((total - width)
    // div 2, truncated).
    int RetornaPosicao(const QString& texto, int total, int margem,
                       const QString& alinhamento) const;

    void Texto(double x, double y, const QString& texto);
    void EspessuraLinha(double largura) { FEspessura = largura; }
    // A line across the frame (x = 50 to 565) at y, dashed 3 on, 3 off or solid.
    void LinhaHorizontal(double y, bool tracejada);
    // A solid rectangle with its lower left corner at (x, y).
    void Retangulo(double x, double y, double largura, double altura);

    // The font used for a family name ("verdana" becomes the stand-in when missing).
    static QFont Fonte(const TFonteRelatorio& fonte);

private:
    QPointF Ponto(double x, double y) const { return QPointF(x, FAltura - y); }
    void DefinirCaneta(bool tracejada);

    const TPedidoRelatorio& FPedido;
    std::unique_ptr<QPdfWriter> FEscritor;
    QPainter FPintor;
    double FLargura = 595;
    double FAltura = 842;
    double FY = 0;
    double FBaseColunas = 772;
    double FEspessura = 0.1;
    int FPagina = 0;
};
