#pragma once
// The listings of taxpayers by the status of their declaration at the tax authority: the
// printed one (58 lines a page, header, "Pag.: n" footer) on the default printer or a PDF
// where there is none, and the landscape PDF laid out in points (24 rows a page).

#include <platform/Resultado.h>

#include <data/TListagemPaginada.h>

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;

struct TLinhaSituacaoRfb
{
    QString Nome;
    QString Cpf;   // punctuated
    QString Email;
    QString Nascimento;
    QString Situacao;
    QString Carta;   // "Sim" or ""
    QString Recibo;
};

class TListagemSituacaoRfb
{
public:
    explicit TListagemSituacaoRfb(const QDate& hoje) : FHoje(hoje) {}

    // The printed listing: to the default printer, or to `pdfSemImpressora` where there is none
    // (or to `arquivoPdf` when given).
    Resultado<TDestinoImpresso> Imprimir(const QList<TLinhaSituacaoRfb>& linhas,
                                         const QString& arquivoPdf,
                                         const QString& pdfSemImpressora) const;
    ResultadoSimples DesenharImpressa(QPagedPaintDevice& dispositivo,
                                      const QList<TLinhaSituacaoRfb>& linhas) const;
    // The landscape PDF listing written to `arquivo`.
    ResultadoSimples GravarPdf(const QList<TLinhaSituacaoRfb>& linhas,
                               const QString& arquivo) const;

    // The status text of a list item's status icon ("" for an unknown icon).
    static QString SituacaoDoIcone(int icone);

private:
    QDate FHoje;
};
