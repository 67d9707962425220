// The authorization letter.

#include "CartaAutorizacao.h"

#include "../CartasApresentacao.h"
#include "../DeclaracaoImpressa.h"
#include "../DocumentoPdf.h"
#include "../TLeitorRtf.h"
#include "../VariaveisCarta.h"
#include "TImpressaoTrabalho.h"

#include <common/Log.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/CaminhoArquivo.h>
#include <preparation/NomesArquivosPreparacao.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Produces the authorization letter in two ways, each from its own RTF model.
// Modelo2CartaAutorizacao fills the variables inside the formatted document and paints its pages
// on the device that TImpressaoTrabalho supplies. Modelo2CartaAutorizacaoPDF takes just the
// model's lines of text and draws them on a fixed A4 layout with the office's logo, name and
// title. Both read the model through LerModelo, replace variables with TrataLinha and place their
// PDF in the folder that PastaPDFs gives. A failure at any step is returned at once to the caller.
const QString NOME_TRABALHO = QStringLiteral("Carta de Autorização");
// Lines at the top of the model whose text the PDF letter leaves blank. They still take up room:
// 14 lines of 14 points push the first real line from 272 down to 468.
constexpr int LINHAS_CABECALHO = 14;

Resultado<QByteArray> LerModelo(const QString& caminho)
{
    QFile f(ResolverCaminho(caminho));
    if (!f.open(QIODevice::ReadOnly)) {
        return Resultado<QByteArray>::Falha(
            QStringLiteral("Não foi possível ler o modelo da carta de autorização %1: %2.")
                .arg(QDir::toNativeSeparators(caminho), f.errorString()));
    }
    return f.readAll();
}

// An empty result means that no logo is configured, which the PDF letter accepts.
QString ArquivoLogo(const TParametros& p)
{
    const QString nome = p.FEscritorio.FArquivoLogo.trimmed();
    if (nome.isEmpty())
        return {};
    return ResolverCaminho(QDir::fromNativeSeparators(nome));
}

// Each paragraph through TrataLinha, keeping the format of its first character.
ResultadoSimples PreencherParagrafos(QTextDocument& doc, const str_Declaracao& declaracao,
                                     const TParametros& parametros, const QString& ano,
                                     const QDate& hoje)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString texto = b.text();
        const Resultado<QString> novo = TrataLinha(texto, ano, declaracao, parametros, hoje);
        if (!novo)
            return ResultadoSimples::Falha(novo.Erro());
        // An unchanged paragraph is left untouched, so it keeps its mixed formats and pictures.
        // One that does change is rewritten whole in a single format.
        if (novo.Valor() == texto)
            continue;
        QTextCursor c(b);
        const QTextCharFormat formato =
            b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
        // Selects to the end of the block, so the insertion replaces the text but not the
        // paragraph or its block format.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(novo.Valor(), formato);
    }
    return {};
}

}   // namespace

// This model lives in the exercise's own folder, so each exercise can have its own wording; the
// PDF letter's model does not depend on the exercise.
QString ModeloCartaAutorizacaoImpressa(const TExercicio& exercicio)
{
    return JuntarCaminho(
        {exercicio.Pasta(), QStringLiteral("Dados"), QStringLiteral("Autorizacao.rtf")});
}

QString ModeloCartaAutorizacaoPdf()
{
    return ModeloCartaAutorizacao();
}

// Fills the model completely before any output starts, so a bad year or an unreadable model stops
// it before a device is involved. The painting function holds references to local objects such as
// doc and margens, which must be alive whenever it runs.
Resultado<TDestinoImpresso> Modelo2CartaAutorizacao(const TExercicio& exercicio,
                                                    const str_Declaracao& declaracao,
                                                    const TParametros& parametros,
                                                    const QString& ano, const QDate& hoje)
{
    const Resultado<QByteArray> modelo = LerModelo(ModeloCartaAutorizacaoImpressa(exercicio));
    if (!modelo)
        return Resultado<TDestinoImpresso>::Falha(modelo.Erro());
    TDocumentoRtf lido = TLeitorRtf::Ler(modelo.Valor());
    QTextDocument& doc = *lido.Documento;
    const ResultadoSimples preenchido =
        PreencherParagrafos(doc, declaracao, parametros, ano, hoje);
    if (!preenchido)
        return Resultado<TDestinoImpresso>::Falha(preenchido.Erro());

    const Resultado<QString> pasta = exercicio.PastaPDFs(declaracao.CPF);
    if (!pasta)
        return Resultado<TDestinoImpresso>::Falha(pasta.Erro());
    const QString pdf =
        JuntarCaminho({pasta.Valor(), NOME_TRABALHO + QLatin1Char(' ') + declaracao.CPF
                                          + QStringLiteral(".pdf")});
    // 2 cm in points, about 56.7, used on the four sides when the model names no margin.
    const double doisCm = 72.0 * 2 / 2.54;
    const QMarginsF margens =
        lido.TemMargens ? lido.Margens : QMarginsF(doisCm, doisCm, doisCm, doisCm);
    const TImpressaoTrabalho trabalho(NOME_TRABALHO, pdf);
    return trabalho.Executar([&](QPagedPaintDevice& dispositivo) -> ResultadoSimples {
        // A letter is printed upright, whatever the printer was left at.
        dispositivo.setPageOrientation(QPageLayout::Portrait);
        // Points of the template to units of the device.
        const double escala = dispositivo.logicalDpiX() / 72.0;
        // The printable box in device units, measured after the orientation is set because that
        // can change width and height. At 600 dpi the scale is 8.33, so a margin of 56.7 points
        // takes about 472 units.
        const QRectF pagina(margens.left() * escala, margens.top() * escala,
                            dispositivo.width() - (margens.left() + margens.right()) * escala,
                            dispositivo.height() - (margens.top() + margens.bottom()) * escala);
        // The layout must measure its fonts for this device before it is split into pages; at the
        // screen's resolution, lines and pages would break elsewhere. The document margin is
        // zeroed because pagina already leaves the margins out.
        doc.documentLayout()->setPaintDevice(&dispositivo);
        doc.setDocumentMargin(0);
        doc.setPageSize(pagina.size());
        QPainter p;
        if (!p.begin(&dispositivo))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível iniciar a impressão da carta de autorização."));
        const int paginas = doc.pageCount();
        for (int i = 0; i < paginas; ++i) {
            // The first page exists as soon as the painter begins, so a new one is asked for from
            // the second on.
            if (i > 0)
                dispositivo.newPage();
            p.save();
            // The layout is one tall strip, and each page shows a slice of it. With a height of
            // 1000, page index 2 moves the strip up by 2000, so the slice from 2000 to 3000 falls
            // inside the margins. The save and restore around it keep the shifts from adding up.
            p.translate(pagina.left(), pagina.top() - i * pagina.height());
            const QRectF visivel(0, i * pagina.height(), pagina.width(), pagina.height());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = visivel;
            // Set after the translation, so the clip is in document coordinates and hides the
            // neighbouring slices that would otherwise run into the margins.
            p.setClipRect(visivel);
            doc.documentLayout()->draw(&p, ctx);
            p.restore();
        }
        p.end();
        return {};
    });
}

// Text, logo and folder are all settled before the TDocumentoPdf is created, so their failures
// come before any drawing. The cpf argument names the folder and file, while declaracao feeds the
// variables.
Resultado<QString> Modelo2CartaAutorizacaoPDF(const TExercicio& exercicio, const QString& cpf,
                                              const str_Declaracao& declaracao,
                                              const TParametros& parametros, const QString& ano,
                                              const QDate& hoje)
{
    const Resultado<QByteArray> modelo = LerModelo(ModeloCartaAutorizacaoPdf());
    if (!modelo)
        return Resultado<QString>::Falha(modelo.Erro());
    const TDocumentoRtf lido = TLeitorRtf::Ler(modelo.Valor());
    QStringList corpo;
    for (qsizetype i = 0; i < lido.Linhas.size(); ++i) {
        if (i < LINHAS_CABECALHO) {
            corpo.append(QString());
            continue;
        }
        const Resultado<QString> l =
            TrataLinha(lido.Linhas.at(i), ano, declaracao, parametros, hoje);
        if (!l)
            return Resultado<QString>::Falha(l.Erro());
        corpo.append(l.Valor());
    }

    QImage logo;
    const QString arquivoLogo = ArquivoLogo(parametros);
    // No configured logo is fine and the image stays null; a configured one that cannot be read as
    // JPEG fails the whole letter.
    if (!arquivoLogo.isEmpty()) {
        if (!logo.load(arquivoLogo, "JPG")) {
            return Resultado<QString>::Falha(
                QStringLiteral("O logotipo %1 não pôde ser lido como imagem JPEG.")
                    .arg(QDir::toNativeSeparators(arquivoLogo)));
        }
    }

    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta)
        return Resultado<QString>::Falha(pasta.Erro());
    const QString arquivo = JuntarCaminho({pasta.Valor(), NomeCartaAutorizacao(cpf)});

    TDocumentoPdf pdf(arquivo, PAGINA_A4);
    if (!pdf.Aberto()) {
        // Concluir is called here for its error text, which becomes the reason returned.
        const ResultadoSimples r = pdf.Concluir();
        return Resultado<QString>::Falha(r.Erro());
    }
    QPainter& p = pdf.Pintor();
    p.setTransform(EncaixeNaPagina(TAMANHO_CARTA, PAGINA_A4));   // the letter's page on A4
    // Applied after the fit to A4, so the shift is in the letter's own units and is scaled with
    // the rest.
    p.translate(40, 16);   // the page's panel
    const auto fonte = [](int tamanho, bool negrito) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(tamanho);
        f.setBold(negrito);
        return f;
    };
    // The logo is stretched to this box whatever its proportions.
    if (!logo.isNull())
        p.drawImage(QRectF(18, 8, 129, 42), logo);
    p.fillRect(QRectF(18, 58, 703, 1), Qt::black);
    p.setFont(fonte(14, true));
    p.drawText(QRectF(155, 36, 502, 18), Qt::AlignLeft | Qt::AlignTop,
               parametros.FEscritorio.FNome);
    p.setFont(fonte(16, true));
    p.drawText(QRectF(18, 178, 703, 20), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("AUTORIZAÇÃO"));
    p.setFont(fonte(12, true));
    p.drawText(QRectF(309, 183, 124, 20), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("__________________"));
    // The body: Arial 10 on lines 14 points apart, wrapped to the box's width and kept inside
    // its height (272 to 745); what does not fit is left out and logged.
    QFont corpoFonte = fonte(10, false);
    p.setFont(corpoFonte);
    // Measures on the PDF device, since widths taken for the screen would give other wrapping
    // points.
    const QFontMetricsF medida(corpoFonte, &pdf.Escritor());
    constexpr double FIM_CORPO = 272 + 473;
    int foraDoCorpo = 0;
    double y = 272;
    for (const QString& linha : std::as_const(corpo)) {
        QStringList partes;
        QString atual;
        for (const QString& palavra : linha.split(u' ')) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            // A word that would pass 703 starts a new part. The test for an empty atual lets a
            // word wider than the box stand alone, unbroken, instead of adding an empty part
            // before it.
            if (!atual.isEmpty() && medida.horizontalAdvance(tentativa) > 703) {
                partes.append(atual);
                atual = palavra;
            } else {
                atual = tentativa;
            }
        }
        // Also runs for an empty line, which therefore still takes its 14 points; the blanked
        // heading lines rely on this.
        partes.append(atual);
        for (const QString& parte : std::as_const(partes)) {
            // The box holds 33 lines: the last starts at 720 and ends at 734, and the next would
            // end at 748, past 745. From there y stays put, so later parts are dropped too, and
            // the ones with text are counted.
            if (y + 14 > FIM_CORPO) {
                if (!parte.trimmed().isEmpty())
                    ++foraDoCorpo;
                continue;
            }
            p.drawText(QRectF(18, y, 703, 14), Qt::AlignLeft | Qt::AlignTop, parte);
            y += 14;
        }
    }
    if (foraDoCorpo > 0)
        RegistrarLog(QStringLiteral("Modelo2CartaAutorizacaoPDF"), cpf,
                     QStringLiteral("O texto do modelo %1 não coube no corpo da carta: %2 "
                                    "linha(s) ficaram de fora.")
                         .arg(QDir::toNativeSeparators(ModeloCartaAutorizacaoPdf()))
                         .arg(foraDoCorpo));
    // The path is returned only after Concluir reports success.
    const ResultadoSimples gravado = pdf.Concluir();
    if (!gravado)
        return Resultado<QString>::Falha(gravado.Erro());
    return arquivo;
}
