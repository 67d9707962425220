#pragma once
// The layouts of the two simple printed listings of the legacy taxpayer store (plain taxpayer
// data and the status of the declarations), drawn by the shared listing page engine.

#include <data/TListagemPaginada.h>

#include <QDate>
#include <QList>
#include <QString>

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

class TListagemImpressa
{
public:
    // The default printer of every listing (see TListagemPaginada), empty when none.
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
    TListagemPaginada FListagem;
};
