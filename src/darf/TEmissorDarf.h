#pragma once
// DARF slips out of their contents: the 24 lines of the continuous pre-printed form, the drawn
// form of a blank sheet or of an HP printer, and PDFs of the drawn form.

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class TDarf;
struct TConteudoDarf;

enum class ELayoutDarf
{
    Continuo,     // continuous pre-printed form, plain text lines
    FolhaSolta,   // the whole form drawn on a blank sheet, 1/600 inch units
    HP,           // the same drawing for HP printers, 1/300 inch units
};

class TEmissorDarf
{
public:
    static constexpr int LINHAS_POR_COPIA = 24;

    // The layout the parameters choose: HP when ticked (it wins), else the blank sheet when
    // ticked, else the continuous form.
    static ELayoutDarf LayoutDe(const TDarf& darf);
    // Units per inch of a drawn layout (600 blank sheet, 300 HP); 0 for the continuous form.
    static int Resolucao(ELayoutDarf layout);

    // The lines of the continuous form: 24 per copy, copies one after another, the slips of
    // one request in order (one print job).
    static QStringList LinhasContinuo(const QList<TConteudoDarf>& conteudos, int copias);
    static QStringList LinhasContinuo(const TConteudoDarf& conteudo, int copias);

    // Draws one page: the upper and the lower form with the cut line between them, from the
    // page's top-left corner, y downwards, each text placed by its top-left corner. The form's
    // units (1/600 inch on a blank sheet, 1/300 inch for HP) are scaled to the device's
    // resolution, so a printer of that resolution gets them unchanged.
    static void Desenhar(QPainter& pintor, const TConteudoDarf& conteudo, ELayoutDarf layout);

    // Writes a PDF at `arquivo` through the reports' page engine: A4 portrait without margins,
    // one page per copy of each slip.
    // The file is replaced only when the whole document was made; on failure any old file
    // stays and the message says why.
    static ResultadoSimples GravarPdf(const QString& arquivo,
                                      const QList<TConteudoDarf>& conteudos, ELayoutDarf layout,
                                      int copias);
    static ResultadoSimples GravarPdf(const QString& arquivo, const TConteudoDarf& conteudo,
                                      ELayoutDarf layout, int copias);
};
