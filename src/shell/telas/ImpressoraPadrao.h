#pragma once
// The default printer of the system, as the printing slot of the paged listings.

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QString>

// Prints the document on the system's default printer: false when the system has none (the
// listing then goes to a PDF), a failure with the cause when the job could not be done.
Resultado<bool> ImprimirNaImpressoraPadrao(const QString& documento,
                                           const TDesenhoPaginas& desenhar);
