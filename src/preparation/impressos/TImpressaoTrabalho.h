#pragma once
// One print job of the preparation kit (a worksheet, a letter, a sheet of labels): drawn on the
// default printer through the program's printing slot as a job of its own name, or, where there
// is no printer, written as a PDF at the place the caller gives. The result says where it went.

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QString>

class TImpressaoTrabalho
{
public:
    // `nome` names the job; `pdfSemImpressora` is the file written when no printer takes it.
    TImpressaoTrabalho(QString nome, QString pdfSemImpressora);

    // Draws the whole job once. A failure of the printer or of the drawing comes back with its
    // cause (logged); a PDF is written whole or not at all.
    Resultado<TDestinoImpresso> Executar(const TDesenhoPaginas& desenho) const;

private:
    QString FNome;
    QString FPdf;
};
