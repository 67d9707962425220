/*
 * Draws one job on the default printer or, when no printer takes it, into an A4 PDF. The printer
 * routine gets the first try and has three answers: a failure ends the job, true means printed,
 * and false falls through to the PDF. Both ways fill the same result, but only the PDF way sets
 * its file path.
 */
#include "TImpressaoTrabalho.h"

#include "../DocumentoPdf.h"

#include <common/Log.h>

#include <QPageSize>
#include <QPdfWriter>

#include <utility>

TImpressaoTrabalho::TImpressaoTrabalho(QString nome, QString pdfSemImpressora)
    : FNome(std::move(nome)), FPdf(std::move(pdfSemImpressora))
{}

Resultado<TDestinoImpresso> TImpressaoTrabalho::Executar(const TDesenhoPaginas& desenho) const
{
    TDestinoImpresso destino;
    if (const TImpressoraPadrao impressora = TListagemPaginada::ImpressoraPadrao()) {
        const Resultado<bool> impresso = impressora(FNome, desenho);
        if (!impresso) {
            RegistrarLog(QStringLiteral("TImpressaoTrabalho"), FNome, impresso.Erro());
            return Resultado<TDestinoImpresso>::Falha(impresso.Erro());
        }
        if (impresso.Valor()) {
            destino.Impresso = true;
            return destino;
        }
    }
    TDocumentoPdf pdf(FPdf, QPageSize(QPageSize::A4).size(QPageSize::Point), false);
    // A document that is not ready skips the drawing but still reaches Concluir, whose result then
    // decides the outcome.
    if (pdf.Pronto()) {
        const ResultadoSimples desenhado = desenho(pdf.Escritor());
        if (!desenhado) {
            RegistrarLog(QStringLiteral("TImpressaoTrabalho"), FNome, desenhado.Erro());
            return Resultado<TDestinoImpresso>::Falha(desenhado.Erro());
        }
    }
    const ResultadoSimples gravado = pdf.Concluir();
    if (!gravado) {
        RegistrarLog(QStringLiteral("TImpressaoTrabalho"), FNome, gravado.Erro());
        return Resultado<TDestinoImpresso>::Falha(gravado.Erro());
    }
    destino.Impresso = true;
    destino.ArquivoPdf = FPdf;
    return destino;
}
