// The default printer of the system, as the printing slot of the paged listings.

#include "ImpressoraPadrao.h"

#include <common/Log.h>

#include <QPrinter>
#include <QPrinterInfo>

// Gives the caller's drawing routine a high-resolution printer set on the system's default one,
// keeping "no printer" (false) apart from a failed job, whose message names the document, the
// printer and the cause.
Resultado<bool> ImprimirNaImpressoraPadrao(const QString& documento,
                                           const TDesenhoPaginas& desenhar)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull())
        return false;
    QPrinter impressora(padrao, QPrinter::HighResolution);
    // Set before drawing, because the print job takes its name when painting starts.
    impressora.setDocName(documento);
    const ResultadoSimples r = desenhar(impressora);
    if (!r) {
        RegistrarLog(QStringLiteral("ImpressoraPadrao"), QStringLiteral("Imprimir"), r.Erro());
        return Resultado<bool>::Falha(QStringLiteral("Não foi possível imprimir \"") + documento
                                      + QStringLiteral("\" em ") + padrao.printerName()
                                      + QStringLiteral(": ") + r.Erro());
    }
    return true;
}
