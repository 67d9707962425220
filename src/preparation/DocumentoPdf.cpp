/*
 * Builds a PDF that appears at its final path only once it is complete. The constructor opens a
 * save file, sets up a writer at 72 dpi, so that one unit is one point, and starts the painter
 * when asked. The caller then draws, adds pages and ends with Concluir, which commits the file.
 * The painter, the writer and the file must be closed in that order, because each writes into the
 * next. Without a commit the destructor discards the output, and an existing file stays as it was.
 */
#include "DocumentoPdf.h"

#include <common/Relogio.h>

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

namespace {

QByteArray Metadados(const QString& criador, const QString& autor)
{
    const QString data = AgoraLocal().toString(Qt::ISODate);
    return QStringLiteral(
               "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
               "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
               "   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n"
               "   <xmp:CreatorTool>%2</xmp:CreatorTool>\n"
               "   <xmp:CreateDate>%3</xmp:CreateDate>\n"
               "  </rdf:Description>\n"
               " </rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end=\"w\"?>")
        .arg(autor, criador, data)
        .toUtf8();
}

}   // namespace

TDocumentoPdf::TDocumentoPdf(const QString& arquivo, const QSizeF& pagina, bool pintar,
                             const QString& criador, const QString& titulo, const QString& autor)
    : FArquivo(arquivo), FSaida(arquivo)
{
    // Without the fallback, opening fails when no temporary file can be created, instead of
    // writing straight over the target.
    FSaida.setDirectWriteFallback(false);
    if (!FSaida.open(QIODevice::WriteOnly))
        return;
    FEscritor = std::make_unique<QPdfWriter>(&FSaida);
    FEscritor->setResolution(72);
    FEscritor->setPageLayout(
        QPageLayout(QPageSize(pagina, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    FEscritor->setCreator(criador);
    FEscritor->setTitle(titulo.isEmpty() ? QFileInfo(arquivo).completeBaseName() : titulo);
    FEscritor->setDocumentXmpMetadata(Metadados(criador, autor));
    // Without painting the document counts as open at once; otherwise the painter must start, or
    // Concluir reports the failure.
    FAberto = pintar ? FPintor.begin(FEscritor.get()) : true;
}

TDocumentoPdf::~TDocumentoPdf()
{
    if (FPintor.isActive())
        FPintor.end();
    FEscritor.reset();
    // After a commit the file is already closed, so nothing is cancelled.
    if (FSaida.isOpen())
        FSaida.cancelWriting();
}

void TDocumentoPdf::NovaPagina()
{
    if (FEscritor)
        FEscritor->newPage();
}

ResultadoSimples TDocumentoPdf::Concluir()
{
    if (!FAberto) {
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível criar o arquivo %1: %2.")
                                           .arg(FArquivo, FSaida.errorString()));
    }
    if (FPintor.isActive())
        FPintor.end();
    FEscritor.reset();
    if (!FSaida.commit()) {
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                           .arg(FArquivo, FSaida.errorString()));
    }
    // A second call then fails instead of committing again.
    FAberto = false;
    return {};
}
