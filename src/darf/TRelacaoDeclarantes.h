#pragma once
// The declarant lists of the DARF centre: the cash balance of every declarant, the declarants
// with tax to pay and those with tax to refund, drawn in "Courier New" on a grid of character
// columns and lines computed from the device's resolution (the two tax lists also in a graphic
// style with a boxed title and ruled lines). Printed on the default printer, or written as a PDF
// where there is none.

#include "TCentralDarf.h"

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class TExercicio;

enum class ERelacaoDeclarantes
{
    SaldoCaixa,
    ImpostoPagar,
    ImpostoRestituir
};

struct TPedidoRelacaoDeclarantes
{
    ERelacaoDeclarantes FTipo = ERelacaoDeclarantes::SaldoCaixa;
    bool FGrafico = false;         // the tax lists only
    bool FComAutomatico = false;   // first filter box: automatic debit (or credit) chosen
    bool FSemAutomatico = false;   // second filter box: not chosen
    QList<TLinhaDarf> FLinhas;     // every row of the grid, in its order
    QDate FHoje;
};

class TRelacaoDeclarantes
{
public:
    // Column and line units of the text grid at `dpi` dots per inch (12/150 and 12/80 inch).
    static int UnidadeColuna(int dpi) { return dpi * 12 / 150; }
    static int UnidadeLinha(int dpi) { return dpi * 12 / 80; }
    // Where a list goes without a printer: RelatoriosCartas/RelacaoDeclarantes.PDF.
    static QString ArquivoSemImpressora();

    // Draws the list on the device. The cash balance list computes and stores each declarant's
    // analysis of the exercise `exercicio`.
    static ResultadoSimples Desenhar(QPagedPaintDevice& dispositivo, const TExercicio& exercicio,
                                     const TPedidoRelacaoDeclarantes& pedido);
    // Prints the list on the default printer, or writes the PDF without a printer.
    static Resultado<TDestinoImpresso> Imprimir(const TExercicio& exercicio,
                                                const TPedidoRelacaoDeclarantes& pedido);
};
