// The comparison PDF of the analysis tab, drawn in memory and written in one step.

#include "TRelatorioComparacao.h"

#include "TfrmRelCompara.h"
#include "TfrmRelatorioComparativo.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <data/TExercicio.h>
#include <platform/GravacaoSegura.h>

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Produces the comparison PDF, either a chart page or the table, as a chain of static methods that
// keep no state between calls. ImprimirPDF finds the folder and name, Gerar writes the file, and
// Documento draws the single page into memory. The page index travels unchanged down to Documento,
// which checks it and picks the form to draw. Causes of failure are logged on the way, and the
// caller gets a message to show.
const QString ORIGEM = QStringLiteral("TRelatorioComparacao");
const QString AUTOR = QStringLiteral("Tarvel Tecnologia");
// Used for the writer's creator field and for the XMP packet, so the two places in the PDF agree.
const QString CRIADOR = QStringLiteral("Fiscor 8");

// The document's metadata: the author, the creating program and today's date (the PDF
// writer keeps its own information dictionary without an author).
QByteArray Metadados()
{
    const QString data = AgoraLocal().toString(Qt::ISODate);
    // The three values are put in as they stand, without XML escaping. The author and creator
    // constants must therefore stay free of characters such as & and <, or the packet would no
    // longer be well-formed.
    const QString xmp =
        QStringLiteral(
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
            .arg(AUTOR, CRIADOR, data);
    return xmp.toUtf8();
}

}   // namespace

QString TRelatorioComparacao::NomeArquivo(const QString& cpf)
{
    // Stripping again does no harm when the number is already bare, as it is when ImprimirPDF
    // calls. 123.456.789-01 gives COMP12345678901.PDF.
    return QStringLiteral("COMP") + RemoverPontoTraco(cpf) + QStringLiteral(".PDF");
}

// Gerar returns this text when the write fails. A drawing failure keeps the message that Documento
// gave.
QString TRelatorioComparacao::MensagemFalha()
{
    return QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se aberto.");
}

Resultado<QByteArray> TRelatorioComparacao::Documento(int pagina, const TSelecaoGrafico& selecao,
                                                      const QImage& grafico,
                                                      const TDadosRelatorioComparacao& dados)
{
    // Indexes 0 to 3 pass. Others, such as -1 or 4, are refused before any PDF is begun.
    if (pagina < 0 || pagina > PAGINA_TABELA)
        return Resultado<QByteArray>::Falha(QStringLiteral("Arquivo PDF não foi gerado. "));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // At 72 dots per inch one painter unit is one point, the unit in which the pages are laid
        // out. Another resolution would shrink or enlarge the drawing on the sheet.
        pdf.setResolution(72);
        pdf.setCreator(CRIADOR);
        pdf.setDocumentXmpMetadata(Metadados());
        // With zero margins the painter's origin is the corner of the sheet. The layout is set
        // before the painter begins because the first page takes its size from it at that moment.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter pintor;
        if (!pintor.begin(&pdf))
            return Resultado<QByteArray>::Falha(
                QStringLiteral("O documento PDF não pôde ser iniciado."));
        if (pagina < PAGINA_TABELA) {
            TfrmRelCompara rel;
            // The chart form counts its pages from 1, so index 0 becomes 1 and index 2 becomes 3.
            // Index 3 never gets here, as it takes the table branch.
            rel.CarregaRelComparativos(pagina + 1, selecao, grafico, dados);
            rel.Desenhar(pintor);
        } else {
            TfrmRelatorioComparativo rel;
            rel.AtualizarDadosAnalise(selecao, grafico, dados);
            rel.Desenhar(pintor);
        }
        // Ending the painter completes the PDF and tells whether that worked. Left to the
        // destructor, a failure would go unnoticed.
        if (!pintor.end())
            return Resultado<QByteArray>::Falha(
                QStringLiteral("O documento PDF não pôde ser concluído."));
    }
    // Painter and writer are gone by now, so the bytes hold the finished document.
    return bytes;
}

ResultadoSimples TRelatorioComparacao::Gerar(int pagina, const TSelecaoGrafico& selecao,
                                             const QImage& grafico,
                                             const TDadosRelatorioComparacao& dados,
                                             const QString& caminho)
{
    // Drawing comes first, so a bad index or a failed painter returns before the file at `caminho`
    // is touched.
    const Resultado<QByteArray> pdf = Documento(pagina, selecao, grafico, dados);
    if (!pdf.Ok()) {
        RegistrarLog(ORIGEM, QStringLiteral("Gerar"), pdf.Erro());
        return ResultadoSimples::Falha(pdf.Erro());
    }
    const ResultadoSimples gravacao = GravarArquivoAtomico(caminho, pdf.Valor());
    if (!gravacao) {
        // The path and real cause go to the log, since the message returned to the user names
        // neither.
        RegistrarLog(ORIGEM, QStringLiteral("Gerar"),
                     QDir::toNativeSeparators(caminho) + QStringLiteral(": ") + gravacao.Erro());
        return ResultadoSimples::Falha(MensagemFalha());
    }
    return {};
}

Resultado<QString> TRelatorioComparacao::ImprimirPDF(const TExercicio& exercicio, int pagina,
                                                     const TSelecaoGrafico& selecao,
                                                     const QImage& grafico,
                                                     const TDadosRelatorioComparacao& dados)
{
    // The stripped number serves both the folder lookup and the file name, so the two cannot
    // differ through punctuation.
    const QString cpf = RemoverPontoTraco(dados.Cpf);
    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta.Ok()) {
        RegistrarLog(ORIGEM, QStringLiteral("ImprimirPDF"), pasta.Erro());
        return pasta;
    }
    const QString arquivo = QDir(pasta.Valor()).filePath(NomeArquivo(cpf));
    const ResultadoSimples r = Gerar(pagina, selecao, grafico, dados, arquivo);
    if (!r.Ok())
        return Resultado<QString>::Falha(r.Erro());
    // The path is returned only after the write has succeeded, so the caller may open it straight
    // away.
    return arquivo;
}
