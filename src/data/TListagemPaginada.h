#pragma once
// The page engine of the office's simple printed listings: entries laid out in columns, 58 lines
// a page, header and "Pag.: n" footer on each page, drawn with QPainter on any paged device.
// Listings go to a PDF through QPdfWriter (Qt Gui only, no widgets) or to the default printer
// through the printing slot the program's screens install (printing and its dialogs belong to
// the screens).

#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPdfWriter;

// Where a listing went: nothing printed, the default printer, or a PDF file.
struct TDestinoImpresso
{
    bool Impresso = false;
    QString ArquivoPdf;   // empty when it went to the printer
};

// Draws every page of a document on the device it is given.
using TDesenhoPaginas = std::function<ResultadoSimples(QPagedPaintDevice& dispositivo)>;
// Prints a document on the default printer: true when printed, false when there is no default
// printer (the caller then writes a PDF), a failure with the cause when printing failed.
using TImpressoraPadrao =
    std::function<Resultado<bool>(const QString& documento, const TDesenhoPaginas& desenhar)>;
// The default printer of the listings, a service of the program's services object (the
// program's screens install it). Without it every listing goes to a PDF.
struct TImpressoraListagens
{
    TImpressoraPadrao Imprimir;
};

enum class TEstiloListagem
{
    Grafico,   // boxed title, caption line and rule, rows in a proportional font
    Texto      // fixed-pitch lines between rules of hyphens
};

// Where the column unit comes from.
enum class TUnidadeListagem
{
    FonteInicial,   // width of "M" in the canvas's starting font (8-point sans serif), less
                    // when the last column would not fit the page
    Resolucao       // 12/150 inch from the device's resolution, fonts sized as at 600 dpi
};

// The layout of a listing. Positions are in column units; text lines are one header line
// height apart (the graphic caption line and its rule: that height + 5).
struct TModeloListagem
{
    TEstiloListagem Estilo = TEstiloListagem::Grafico;
    TUnidadeListagem Unidade = TUnidadeListagem::FonteInicial;
    QString Titulo;               // followed by the date dd/mm/yyyy
    QString Fonte;                // family of every text
    int TamanhoCabecalho = 9;     // bold header font, whose height is the line height
    int TamanhoTitulos = 8;       // bold caption font of the graphic style
    int TamanhoLinhas = 8;        // entries
    int XTitulo = -1;             // device x of the graphic title; -1: 4 units + 30
    int MargemDireita = 15;       // the box and the rules end this far from the right edge
    QList<int> Colunas;           // where the texts of a caption or entry line start
    QList<int> ColunasTitulos;    // where the caption texts start, when not at Colunas
    QList<QStringList> Titulos;   // caption lines, one text per column
    QString Regua;                // the rule of the text style
    QString Documento = QStringLiteral("Listagem de contribuintes");   // print-job name
    int ResolucaoPdf = 1200;                                           // dots per inch of the PDF
};

// One entry of a listing: its lines, each with one text per column of the layout.
struct TRegistroListagem
{
    QList<QStringList> Linhas;
};

class TListagemPaginada
{
public:
    // The default printer of the running program's services, empty when none.
    static TImpressoraPadrao ImpressoraPadrao();

    // "12345678909" as "123.456.789-09" (characters 1-3, 4-6, 7-9, 10-11).
    static QString CpfImpresso(const QString& cpf);
    // A PDF written whole: `desenhar` draws it in memory, then the bytes go over `arquivo`
    // through a temporary file beside it, so a failure, a full disk or a killed program keeps
    // the older file as it was (the temporary files such a kill leaves are removed by the next
    // write). Fails with the cause.
    static ResultadoSimples
    GravarPdf(const QString& arquivo,
              const std::function<ResultadoSimples(QPdfWriter&)>& desenhar);

    explicit TListagemPaginada(TModeloListagem modelo, const QDate& hoje = QDate::currentDate());

    // Prints the entries as one job. To `arquivoPdf` when given; otherwise to the default
    // printer, or to `pdfSemImpressora` where no printer exists (or none is installed). Fails
    // with the cause when the job cannot be done; a printer's failure is passed on.
    Resultado<TDestinoImpresso> Imprimir(const QList<TRegistroListagem>& registros,
                                         const QString& arquivoPdf,
                                         const QString& pdfSemImpressora) const;

    // Draws every page of the listing on a paged device.
    ResultadoSimples Desenhar(QPagedPaintDevice& dispositivo,
                              const QList<TRegistroListagem>& registros) const;

private:
    TModeloListagem FModelo;
    QDate FHoje;
};
