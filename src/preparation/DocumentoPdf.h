#pragma once
// A PDF of the preparation kit, written whole: pages drawn with QPainter at 72 units an inch
// (one unit a point) on a temporary file that replaces the target only when the document is
// complete. The document names the author "Tarvel Tecnologia" (XMP) and the creator "Fiscor 8".

#include <platform/Resultado.h>
#include <reports/PaginaA4.h>

#include <QPageLayout>
#include <QPainter>
#include <QSaveFile>
#include <QString>

#include <memory>

class QPdfWriter;

class TDocumentoPdf
{
public:
    // `pagina` in points, without margins (the drawing takes the whole page). Without
    // `pintar`, no painter is opened: the caller paints the writer itself.
    TDocumentoPdf(const QString& arquivo, const QSizeF& pagina, bool pintar = true,
                  const QString& criador = QStringLiteral("Fiscor 8"),
                  const QString& titulo = QString(),
                  const QString& autor = QStringLiteral("Tarvel Tecnologia"));
    ~TDocumentoPdf();
    TDocumentoPdf(const TDocumentoPdf&) = delete;
    TDocumentoPdf& operator=(const TDocumentoPdf&) = delete;

    // False when the temporary file could not be made (Concluir then says why).
    bool Aberto() const { return FAberto; }
    // The writer is ready for the caller to paint (a document made without `pintar`).
    bool Pronto() const { return FEscritor != nullptr; }
    QPainter& Pintor() { return FPintor; }
    QPdfWriter& Escritor() { return *FEscritor; }
    // Starts the next page (the first page is open from the start).
    void NovaPagina();
    // Ends the document and puts it in place of the target.
    ResultadoSimples Concluir();

private:
    QString FArquivo;
    QSaveFile FSaida;
    std::unique_ptr<QPdfWriter> FEscritor;
    QPainter FPintor;
    bool FAberto = false;
};

// The letters' page as designed, in points; written and printed fitted on the sheet.
inline constexpr QSizeF TAMANHO_CARTA(776, 900);

// The author and creator of the kit's PDFs.
inline const QString AUTOR_PDF_PREPARACAO = QStringLiteral("Tarvel Tecnologia");
inline const QString CRIADOR_PDF_PREPARACAO = QStringLiteral("Fiscor 8");
