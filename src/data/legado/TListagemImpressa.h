#pragma once
// The two simple printed listings of the legacy taxpayer store (plain taxpayer data and the
// status of the declarations), with their page logic: 58 lines a page, header and footer.
// Pages are drawn with QPainter on any paged device: a PDF through QPdfWriter (Qt Gui only, no
// widgets), or the default printer through the printing slot that the program's screens
// install (printing and its dialogs belong to the screens).

#include <common/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;

// Where a listing went: nothing printed, the default printer, or a PDF file.
struct TDestinoImpresso
{
    bool Impresso = false;
    QString ArquivoPdf;   // empty when it went to the printer
};

// One printed row: the CPF already punctuated; the fourth column is the group, the e-mail or
// the status, depending on the layout.
struct TLinhaListagem
{
    QString Nome;
    QString Cpf;
    QString Telefone;
    QString Quarta;
};

enum class TLayoutListagem
{
    Texto,     // fixed-pitch listing with rules of hyphens
    Grafico,   // boxed title, lines
    Status     // the graphic layout with the status title and column
};

// Draws every page of a document on the device it is given.
using TDesenhoPaginas = std::function<ResultadoSimples(QPagedPaintDevice& dispositivo)>;
// Prints a document on the default printer: true when printed, false when there is no default
// printer (the caller then writes a PDF), a failure with the cause when printing failed.
using TImpressoraPadrao =
    std::function<Resultado<bool>(const QString& documento, const TDesenhoPaginas& desenhar)>;

class TListagemImpressa
{
public:
    // Installs the default-printer slot (the program's screens do, at start-up); an empty
    // function removes it. Without it every listing goes to a PDF.
    static void DefinirImpressoraPadrao(TImpressoraPadrao impressora);
    // The slot installed, empty when none (other listings print through it too).
    static TImpressoraPadrao ImpressoraPadrao();

    explicit TListagemImpressa(TLayoutListagem layout, const QDate& hoje = QDate::currentDate());

    // Prints the rows. To `arquivoPdf` when given; otherwise to the default printer, or to
    // `pdfSemImpressora` where no printer exists (or none is installed). Fails with the cause
    // when the job cannot start.
    Resultado<TDestinoImpresso> Imprimir(const QList<TLinhaListagem>& linhas,
                                         const QString& arquivoPdf,
                                         const QString& pdfSemImpressora) const;

    // "12345678909" as "123.456.789-09" (characters 1-3, 4-6, 7-9, 10-11).
    static QString CpfImpresso(const QString& cpf);

    // Draws the listing of these rows on a paged device.
    ResultadoSimples Desenhar(QPagedPaintDevice& dispositivo,
                              const QList<TLinhaListagem>& linhas) const;

private:
    TLayoutListagem FLayout;
    QDate FHoje;
};
