// The cover letter from the office's RTF model.

#include "CartasApresentacao.h"
#include "NomesArquivosPreparacao.h"

#include "DeclaracaoImpressa.h"
#include "DocumentoPdf.h"
#include "TLeitorRtf.h"
#include "VariaveisCarta.h"
#include "impressos/TImpressaoTrabalho.h"

#include <common/Log.h>
#include <common/ModelosDocumento.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/CaminhoArquivo.h>
#include <platform/Cp1252.h>
#include <platform/RaizInstalacao.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <array>
#include <functional>
#include <utility>

namespace {

const QString ORIGEM = QStringLiteral("CartaApresentacaoPDF");

// `descricao` completes the sentence of the error message, so it carries its own article ("o
// modelo da carta..."). The message shows the path as the caller gave it, not the resolved one
// that was opened.
Resultado<QByteArray> LerArquivo(const QString& caminho, const QString& descricao)
{
    QFile f(ResolverCaminho(caminho));
    if (!f.open(QIODevice::ReadOnly)) {
        return Resultado<QByteArray>::Falha(
            QStringLiteral("Não foi possível ler %1 (%2): %3.")
                .arg(descricao, QDir::toNativeSeparators(caminho), f.errorString()));
    }
    return f.readAll();
}

// The office's logo file when it names one that exists; empty otherwise.
QString ArquivoLogo(const TParametros& p)
{
    const QString nome = p.FEscritorio.FArquivoLogo.trimmed();
    if (nome.isEmpty())
        return {};
    const QString caminho = ResolverCaminho(QDir::fromNativeSeparators(nome));
    // A configured logo that is not there counts as no logo, and the letter goes out without it. A
    // file that exists but cannot be read or decoded fails the letter instead, in LerLogo().
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

Resultado<QImage> LerLogo(const QString& arquivo, QByteArray* bytes = nullptr)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return Resultado<QImage>::Falha(
            QStringLiteral("Não foi possível ler o logotipo %1: %2.")
                .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    }
    const QByteArray dados = f.readAll();
    QImage imagem;
    if (!imagem.loadFromData(dados, "JPG")) {
        return Resultado<QImage>::Falha(
            QStringLiteral("O logotipo %1 não é uma imagem JPEG válida.")
                .arg(QDir::toNativeSeparators(arquivo)));
    }
    // The caller's buffer is written only after the image has decoded. InserirLogoRTF() needs the
    // file's own bytes to embed them unchanged, while the decoded image gives it only the
    // dimensions.
    if (bytes)
        *bytes = dados;
    return imagem;
}

// ASCII case-insensitive search and replacement in an RTF source.
QByteArray Trocar(const QByteArray& texto, const QByteArray& marca, const QByteArray& valor,
                  bool qualquerCaixa)
{
    QByteArray r;
    r.reserve(texto.size());
    // The lower-case copy has the same length as the source, so a position found in it is valid in
    // `texto`, from which the output is taken with its letter case kept.
    const QByteArray busca = qualquerCaixa ? texto.toLower() : QByteArray();
    const QByteArray marcaBusca = qualquerCaixa ? marca.toLower() : marca;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype achado =
            qualquerCaixa ? busca.indexOf(marcaBusca, i) : texto.indexOf(marca, i);
        if (achado < 0)
            break;
        r += texto.mid(i, achado - i);
        r += valor;
        // The search goes on after the mark in the source, so the value just inserted is not
        // searched in this pass and a value holding its own mark cannot loop. `marca` must not be
        // empty, or `i` would not advance.
        i = achado + marca.size();
    }
    r += texto.mid(i);
    return r;
}

// One log line per file for the parts of a model that were not laid out.
void RegistrarIgnorados(const TDocumentoRtf& lido, const QString& passo, const QString& arquivo)
{
    if (lido.DestinosIgnorados.isEmpty())
        return;
    RegistrarLog(ORIGEM, passo,
                 QStringLiteral("Partes do modelo não impressas: %1 (%2)")
                     .arg(lido.DestinosIgnorados.join(QStringLiteral(", ")), arquivo));
}

}   // namespace

QString ModeloCartaApresentacao()
{
    return JuntarCaminho(
        {RaizInstalacao(), QStringLiteral("Modelos"), QStringLiteral("Apresentacao.rtf")});
}

QString ModeloCartaAutorizacao()
{
    return JuntarCaminho(
        {RaizInstalacao(), QStringLiteral("Modelos"), QStringLiteral("Autorizacao.rtf")});
}

// Makes a plain value fit to stand inside RTF source: what would open a group, close one or start
// a control word is escaped, and the output is pure ASCII. Control characters other than the line
// feed and the tab are dropped.
QByteArray TextoRtf(const QString& valor)
{
    QByteArray r;
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += '\\';
            r += static_cast<char>(u);
        } else if (u == u'\n') {
            // The space ends the control word and is not printed; without it a following letter
            // would be read as part of the word.
            r += "\\line ";
        } else if (u == u'\r') {
            // With the carriage return dropped, a CR LF pair gives one line break, not two.
            continue;
        } else if (u == u'\t') {
            r += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x20) {
            continue;
        } else {
            const QByteArray ansi = CodificarCp1252(QString(c));
            // A real question mark was already taken by the ASCII branch, so a "?" here is read as
            // a character the code page lacks. One that it has, such as "é", becomes \'e9.
            if (ansi.size() == 1 && ansi != "?") {
                r += "\\'";
                r += ansi.toHex();
            } else {
                r += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
            }
        }
    }
    return r;
}

QByteArray SubstituirVariaveisRTF(const TExercicio& anos, const QByteArray& modelo,
                                  const str_Declaracao& declaracao, const TParametros& parametros,
                                  const QDate& hoje)
{
    const QString exercicio = anos.Exercicio();
    const QString base = anos.AnoBase();
    // For the exercise "2019" the next one is 2020 and $CINCO_ANOS gives 2024. Text that is not a
    // number counts as 0, which would print 1 and 5.
    const int ano = exercicio.toInt();
    const TEscritorio& e = parametros.FEscritorio;
    struct TTroca
    {
        const char* marca;
        QString valor;
        bool qualquerCaixa;
    };
    // The order matters, because each replacement runs over the whole text, values already
    // inserted included. $ANO comes last since it begins $ANO_BASE and $ANO_EXERCICIO: done
    // earlier, it would leave "2020_BASE" in the letter. For the same reason a title that holds
    // $NOME gets the name filled in, while one that holds $DIA keeps it, as that entry has already
    // run. The flag tells whether the mark is found in any letter case.
    const std::array<TTroca, 13> trocas = {{
        {"$MUNICIPIO", e.FMunicipio, false},
        {"$DIA", hoje.toString(QStringLiteral("dd")), false},
        {"$MES", NomeMes(hoje.month()), false},
        {"$TITULO", parametros.FPreparacao.FTitulo, false},
        {"$NOME", declaracao.Nome, false},
        {"$EMITENTE", e.FNome, true},
        {"[ANO_BASE]", base, true},
        {"[ANO_EXERCICIO]", exercicio, true},
        {"$ANO_BASE", base, true},
        {"$ANO_EXERCICIO", exercicio, true},
        {"$PROXIMO_EXERCICIO", QString::number(ano + 1), true},
        {"$CINCO_ANOS", QString::number(ano + 5), true},
        {"$ANO", hoje.toString(QStringLiteral("yyyy")), false},
    }};
    QByteArray r = modelo;
    // Values are escaped here and the model is not, so a brace in a name prints as a brace and
    // does not disturb the model's groups.
    for (const TTroca& t : trocas)
        r = Trocar(r, QByteArray(t.marca), TextoRtf(t.valor), t.qualquerCaixa);
    return r;
}

Resultado<QByteArray> InserirLogoRTF(const QByteArray& rtf, const QString& arquivoLogo,
                                     const QString& nomeEscritorio)
{
    QByteArray jpeg;
    const Resultado<QImage> logo = LerLogo(arquivoLogo, &jpeg);
    if (!logo)
        return Resultado<QByteArray>::Falha(logo.Erro());
    const int w = logo.Valor().width();
    const int h = logo.Valor().height();
    QByteArray r;
    // Each byte of the image takes two hexadecimal digits; the rest covers the header and the
    // office's name.
    r.reserve(rtf.size() + jpeg.size() * 2 + 256);
    // The whole model is nested, its own header included, in a new outer group that the last brace
    // closes. The goal sizes are in twips, 1440 to the inch, so 15 per pixel prints the logo at 96
    // pixels per inch: 200 pixels give 3000 twips, a little over two inches.
    r += "{\\rtf1\\ansi\r\n\\par\r\n{\\pict\\jpegblip\\picw" + QByteArray::number(w) + "\\pich"
         + QByteArray::number(h) + "\\picwgoal" + QByteArray::number(w * 15) + "\\pichgoal"
         + QByteArray::number(h * 15) + ' ' + jpeg.toHex() + "}\\  " + TextoRtf(nomeEscritorio)
         + "\r\n\\brdrb\\brdrs\\brdrw10\r\n\\par\r\n" + rtf + '}';
    return r;
}

Resultado<QByteArray> FonteCartaPersonalizada(const TExercicio& exercicio,
                                              const QByteArray& modelo,
                                              const str_Declaracao& declaracao,
                                              const TParametros& parametros, const QDate& hoje)
{
    const QByteArray preenchido =
        SubstituirVariaveisRTF(exercicio, modelo, declaracao, parametros, hoje);
    // The logo goes in after the variables are filled, so neither the image's digits nor the
    // office's name above the letter is searched for marks.
    const QString logo = ArquivoLogo(parametros);
    if (logo.isEmpty())
        return preenchido;
    return InserirLogoRTF(preenchido, logo, parametros.FEscritorio.FNome);
}

ResultadoSimples ExportRTFToPDF(const QByteArray& rtf, const QString& arquivoPdf)
{
    TDocumentoRtf lido = TLeitorRtf::Ler(rtf);
    RegistrarIgnorados(lido, QStringLiteral("ExportRTFToPDF"), QFileInfo(arquivoPdf).fileName());
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    // The model's paper is used only when both sides exceed one inch (72 points); a missing or
    // tiny size falls back to A4.
    const QSizeF papel = (lido.Papel.width() > 72 && lido.Papel.height() > 72) ? lido.Papel : a4;
    // 2 cm in points, about 56.7, for the four margins when the model sets none.
    const double doisCm = 72.0 * 2 / 2.54;
    const QMarginsF margens =
        lido.TemMargens ? lido.Margens : QMarginsF(doisCm, doisCm, doisCm, doisCm);

    TDocumentoPdf pdf(arquivoPdf, papel);
    if (!pdf.Aberto())
        return pdf.Concluir();
    QTextDocument& doc = *lido.Documento;
    // Set before the page size and the page count, so that lines are measured with the metrics of
    // the PDF they are drawn on. Measured for another device, they could break elsewhere.
    doc.documentLayout()->setPaintDevice(&pdf.Escritor());
    // Qt adds a margin of its own by default; without it the text fills exactly the area the
    // margins leave.
    doc.setDocumentMargin(0);
    QFont padrao(QStringLiteral("Arial"));
    padrao.setPointSizeF(12);
    doc.setDefaultFont(padrao);
    // Margins wider than the paper would give a zero or negative area, so each side keeps at least
    // one inch. A4 (595 x 842 points) with 2 cm margins leaves about 481.6 x 728.6.
    const QSizeF area(std::max(72.0, papel.width() - margens.left() - margens.right()),
                      std::max(72.0, papel.height() - margens.top() - margens.bottom()));
    doc.setPageSize(area);
    const int paginas = doc.pageCount();
    QPainter& p = pdf.Pintor();
    for (int i = 0; i < paginas; ++i) {
        // The first page already exists when the document is opened, so a new one is asked for
        // only from the second on.
        if (i > 0)
            pdf.NovaPagina();
        p.save();
        // The laid-out document is one tall strip, with page i starting at i times the area's
        // height. Moving the origin up by that much brings the page to the top margin: with the A4
        // figures above, the second page moves by 56.7 - 728.6 = -671.9. The save and restore
        // around it keep the moves from adding up.
        p.translate(margens.left(), margens.top() - i * area.height());
        const QRectF visivel(0, i * area.height(), area.width(), area.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = visivel;
        // The rectangle is in the strip's coordinates, so it is set after the move. It keeps lines
        // of the neighbouring pages out of this page's margins.
        p.setClipRect(visivel);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
    }
    return pdf.Concluir();
}

Resultado<QStringList> LinhasCartaPadrao(const TExercicio& exercicio, const QByteArray& modelo,
                                         const str_Declaracao& declaracao,
                                         const TParametros& parametros, const QDate& hoje)
{
    const TDocumentoRtf lido = TLeitorRtf::Ler(modelo);
    // The log names the standard model whatever source was passed in, because only the bytes reach
    // this function.
    RegistrarIgnorados(lido, QStringLiteral("LinhasCartaPadrao"),
                       QFileInfo(ModeloCartaApresentacao()).fileName());
    const TDadosEscritorio escritorio{parametros.FEscritorio.FNome,
                                      parametros.FEscritorio.FMunicipio};
    QStringList linhas;
    const auto anos = [&](const QString& t) {
        return TrocaAnosDocto(t, exercicio.Exercicio(), exercicio.AnoBase(), escritorio, hoje);
    };
    const auto variaveis = [&](const QString& t) {
        return TrataLinha(t, exercicio.Exercicio(), declaracao, parametros, hoje);
    };
    // As the letter is composed: the years twice, the variables twice (a value that holds a
    // variable is filled once more), the years again on the page and the variables once more
    // line by line; so a variable inside a value is filled whatever its letter case.
    const std::function<Resultado<QString>(const QString&)> passos[] = {
        anos, anos, variaveis, variaveis, anos, variaveis};
    for (const QString& original : lido.Linhas) {
        // Each line of the model gives one line of the result, empty ones included;
        // MontarCartaPadrao() is what skips those. Each step works on the text the previous one
        // returned.
        Resultado<QString> l = original;
        for (const auto& passo : passos) {
            // The first step that fails ends the line, and then the whole letter fails with that
            // error, so no partly filled letter is returned.
            if (!l)
                break;
            l = passo(l.Valor());
        }
        if (!l)
            return Resultado<QStringList>::Falha(l.Erro());
        linhas.append(l.Valor());
    }
    return linhas;
}

namespace {

// The standard page's slots, filled from the model's non-empty lines.
struct TCartaPadrao
{
    QString cabecalho, titulo, corpo, emitente, responsavel, email, site;
};

TCartaPadrao MontarCartaPadrao(const QStringList& linhas)
{
    // The slots in the order they take the model's non-empty lines; slot 8 frees slot 6.
    enum ESlot
    {
        Cabecalho,
        Titulo,
        Corpo1,
        Corpo2,
        Descarte5,
        Descarte6,
        Emitente,
        Responsavel,
        Email,
        Site,
        QUANTIDADE
    };
    std::array<bool, QUANTIDADE> usado{};
    TCartaPadrao c;
    // The body starts with a line break, so its first paragraph is drawn one line below the top of
    // its box, even when the model has no body lines.
    c.corpo = QStringLiteral("\n");
    QString &cabecalho = c.cabecalho, &titulo = c.titulo, &corpo = c.corpo, &emitente = c.emitente,
            &responsavel = c.responsavel, &email = c.email, &site = c.site;
    for (const QString& linha : linhas) {
        // Only a truly empty line is skipped: one made of spaces takes a slot and shifts the lines
        // after it.
        if (linha.isEmpty())
            continue;
        int slot = 0;
        while (slot < QUANTIDADE && usado[static_cast<std::size_t>(slot)])
            ++slot;
        if (slot == QUANTIDADE)
            break;
        usado[static_cast<std::size_t>(slot)] = true;
        const QString aparada = linha.trimmed();
        switch (slot) {
        // The heading keeps the line's own spaces after the fixed indent, while the lines of the
        // signature block are trimmed because they are drawn centred.
        case Cabecalho: cabecalho = QString(21, u' ') + linha; break;
        case Titulo: titulo += linha; break;
        case Corpo1: corpo += linha; break;
        case Corpo2: corpo += QStringLiteral("\n\n") + linha; break;
        case Emitente: emitente = aparada; break;
        case Responsavel:
            responsavel = aparada;
            usado[Descarte6] = false;
            break;
        case Email: email = aparada; break;
        case Site: site = aparada; break;
        default: break;
        }
    }

    return c;
}

// Success with a null image means the office has no logo, and the drawing then leaves its place
// blank. Failure is kept for a file that exists but cannot be used.
Resultado<QImage> LogoCarta(const TParametros& parametros)
{
    QImage logo;
    const QString arquivoLogo = ArquivoLogo(parametros);
    if (!arquivoLogo.isEmpty()) {
        const Resultado<QImage> lido = LerLogo(arquivoLogo);
        if (!lido)
            return Resultado<QImage>::Falha(lido.Erro());
        logo = lido.Valor();
    }

    return logo;
}

// Draws the standard page (776 x 900 units) on the painter.
void DesenharCartaPadrao(QPainter& p, const TCartaPadrao& c, const TParametros& parametros,
                         const QImage& logo)
{
    const QString &cabecalho = c.cabecalho, &titulo = c.titulo, &corpo = c.corpo,
                  &emitente = c.emitente, &responsavel = c.responsavel, &email = c.email,
                  &site = c.site;
    // The coordinates below are relative to this panel. The caller must already have set the
    // transform that scales the page to its device, because this move is added to it.
    p.translate(16, 18);   // the page's panel
    auto fonte = [](int tamanho, bool negrito) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(tamanho);
        f.setBold(negrito);
        return f;
    };
    // The image is stretched to this rectangle whatever its proportions.
    if (!logo.isNull())
        p.drawImage(QRectF(18, 8, 129, 42), logo);
    p.setFont(fonte(14, true));
    p.drawText(QRectF(155, 36, 547, 18), Qt::AlignLeft | Qt::AlignTop,
               parametros.FEscritorio.FNome);
    p.fillRect(QRectF(18, 58, 703, 1), Qt::black);

    p.setFont(fonte(10, true));
    // The boxes have fixed heights and Qt cuts text that does not fit, so a long heading, title or
    // body loses its last lines and does not push down what follows.
    p.drawText(QRectF(18, 109, 703, 58), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               cabecalho);
    p.drawText(QRectF(18, 205, 703, 57), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, titulo);
    p.setFont(fonte(10, false));
    p.drawText(QRectF(18, 299, 703, 183), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, corpo);

    // The signature block shares one column, from 434 to 702, so the rule, the names and the
    // contacts are centred on each other.
    const auto centrado = [&p](double topo, double altura, const QString& texto) {
        p.drawText(QRectF(434, topo, 268, altura), Qt::AlignHCenter | Qt::AlignTop, texto);
    };
    p.setFont(fonte(10, true));
    centrado(547, 17, QString(55, u'_'));
    centrado(570, 17, emitente);
    centrado(588, 17, responsavel);
    p.setFont(fonte(9, false));
    centrado(615, 19, email);
    centrado(629, 19, site);
}

}   // namespace

ResultadoSimples CartaPadraoPDF(const QStringList& linhas, const TParametros& parametros,
                                const QString& arquivoPdf)
{
    // The logo is read before the PDF is opened, so an unusable one fails the letter before any
    // output is begun.
    const Resultado<QImage> logo = LogoCarta(parametros);
    if (!logo)
        return ResultadoSimples::Falha(logo.Erro());
    TDocumentoPdf pdf(arquivoPdf, PAGINA_A4);
    if (!pdf.Aberto())
        return pdf.Concluir();
    // The 776 x 900 page scaled onto the A4 sheet, as it prints.
    pdf.Pintor().setTransform(EncaixeNaPagina(TAMANHO_CARTA, PAGINA_A4));
    DesenharCartaPadrao(pdf.Pintor(), MontarCartaPadrao(linhas), parametros, logo.Valor());
    return pdf.Concluir();
}

// Sends the standard page to a print job, whatever FTipoImpressaoAP says; only
// CartaApresentacaoPDF() looks at that choice. The model, the lines, the logo and the folder are
// all obtained first, so a failure in one of them returns before the job is started.
Resultado<TDestinoImpresso> CartaApresentacao(const TExercicio& exercicio,
                                              const str_Declaracao& declaracao,
                                              const TParametros& parametros, const QDate& hoje)
{
    const Resultado<QByteArray> modelo =
        LerArquivo(ModeloCartaApresentacao(), QStringLiteral("o modelo da carta de apresentação"));
    if (!modelo)
        return Resultado<TDestinoImpresso>::Falha(modelo.Erro());
    const Resultado<QStringList> linhas =
        LinhasCartaPadrao(exercicio, modelo.Valor(), declaracao, parametros, hoje);
    if (!linhas)
        return Resultado<TDestinoImpresso>::Falha(linhas.Erro());
    const Resultado<QImage> logo = LogoCarta(parametros);
    if (!logo)
        return Resultado<TDestinoImpresso>::Falha(logo.Erro());
    const Resultado<QString> pasta = exercicio.PastaPDFs(declaracao.CPF);
    if (!pasta)
        return Resultado<TDestinoImpresso>::Falha(pasta.Erro());
    const QString nome = QStringLiteral("Carta de Apresentação");
    // The job gets its title and a PDF path in the taxpayer's folder, named with the CPF of the
    // declaration.
    const TImpressaoTrabalho trabalho(
        nome, JuntarCaminho({pasta.Valor(),
                             nome + QLatin1Char(' ') + declaracao.CPF + QStringLiteral(".pdf")}));
    const TCartaPadrao carta = MontarCartaPadrao(linhas.Valor());
    // The drawing is passed as a function because the job supplies the device. It holds the page
    // and the logo by reference, so it must run before this function returns.
    return trabalho.Executar([&](QPagedPaintDevice& dispositivo) -> ResultadoSimples {
        QPainter p;
        if (!p.begin(&dispositivo))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível iniciar a impressão da carta de apresentação."));
        // The 776 x 900 page scaled to the device's page.
        p.setTransform(
            EncaixeNaPagina(TAMANHO_CARTA, QSizeF(dispositivo.width(), dispositivo.height())));
        DesenharCartaPadrao(p, carta, parametros, logo.Valor());
        // Painting is ended explicitly before success is reported to the job, which owns the
        // device.
        p.end();
        return {};
    });
}

Resultado<QString> CartaApresentacaoPDF(const TExercicio& exercicio, const QString& cpf,
                                        const str_Declaracao& declaracao,
                                        const TParametros& parametros, const QDate& hoje)
{
    const Resultado<QByteArray> modelo =
        LerArquivo(ModeloCartaApresentacao(), QStringLiteral("o modelo da carta de apresentação"));
    if (!modelo)
        return Resultado<QString>::Falha(modelo.Erro());
    // The folder and the file name come from the `cpf` argument, while the text is filled from
    // `declaracao`; the caller must pass a matching pair.
    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta)
        return Resultado<QString>::Falha(pasta.Erro());
    const QString arquivo = JuntarCaminho({pasta.Valor(), NomeCartaApresentacao(cpf)});

    ResultadoSimples escrito;
    // Type 1 lays out the office's RTF model itself, with its own formatting and paper. Any other
    // value takes only the text lines of the same model and draws them on the fixed standard page.
    if (parametros.FTipoImpressaoAP == 1) {
        const Resultado<QByteArray> fonte =
            FonteCartaPersonalizada(exercicio, modelo.Valor(), declaracao, parametros, hoje);
        if (!fonte)
            return Resultado<QString>::Falha(fonte.Erro());
        escrito = ExportRTFToPDF(fonte.Valor(), arquivo);
    } else {
        const Resultado<QStringList> linhas =
            LinhasCartaPadrao(exercicio, modelo.Valor(), declaracao, parametros, hoje);
        if (!linhas)
            return Resultado<QString>::Falha(linhas.Erro());
        escrito = CartaPadraoPDF(linhas.Valor(), parametros, arquivo);
    }
    // The path is returned only once the file has been written, so a caller that gets one can go
    // on to use the letter.
    if (!escrito)
        return Resultado<QString>::Falha(escrito.Erro());
    return arquivo;
}
