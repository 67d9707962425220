// Runs poppler's pdfinfo and pdftotext on a report and parses what they print.

#include "LeitorPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Each query starts a poppler tool on the file, waits for it and picks the values out of its text
// with regular expressions or column positions. Nothing is cached, so every call runs the tool
// again. A failed run is recorded as a test failure and yields empty text, which the parsers turn
// into an empty list, -1 pages or an empty word.
QString Executar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // Waits up to 60 seconds; a tool that cannot be started also ends here, since waitForFinished
    // then returns false.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString()
                      << " falhou: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Desescapar(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand goes last: "&amp;lt;" must become "&lt;", and replacing it first would turn it
    // into "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

}   // namespace

QString TLeitorPdf::Info() const
{
    return Executar(QStringLiteral("pdfinfo"), {FArquivo});
}

QStringList TLeitorPdf::TamanhosPaginas() const
{
    // Without a page range pdfinfo prints a single unnumbered size, which the pattern would not
    // match. The max keeps the range valid when Paginas() gives -1.
    const QString info = Executar(QStringLiteral("pdfinfo"),
                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QString::number(std::max(1, Paginas())), FArquivo});
    static const QRegularExpression re(
        QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+ x [0-9.]+) pts"));
    QStringList tamanhos;
    for (auto it = re.globalMatch(info); it.hasNext();)
        tamanhos << it.next().captured(1);
    return tamanhos;
}

QList<TImagemPdf> TLeitorPdf::Imagens() const
{
    // page num type width height ...
    QList<TImagemPdf> imagens;
    const QStringList linhas =
        Executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), FArquivo}).split(u'\n');
    // Skips the heading and the dashed rule; empty output has fewer lines, so the loop does not
    // run.
    for (const QString& l : linhas.mid(2)) {
        // Collapses the column padding, so that splitting at one space gives page 0, type 2, width
        // 3 and height 4.
        const QStringList c = l.simplified().split(u' ');
        if (c.size() < 5 || c.at(2) == u"smask" || c.at(2) == u"mask")
            continue;
        imagens << TImagemPdf{c.at(0).toInt(), c.at(3).toInt(), c.at(4).toInt()};
    }
    return imagens;
}

int TLeitorPdf::Paginas() const
{
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(Info());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TLeitorPdf::TextoPagina(int pagina) const
{
    // The same first and last page selects one page, and the final "-" sends the text to standard
    // output instead of a file.
    return Executar(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                     QString::number(pagina), FArquivo, QStringLiteral("-")});
}

QString TLeitorPdf::TextoTodo() const
{
    return Executar(QStringLiteral("pdftotext"), {FArquivo, QStringLiteral("-")});
}

QList<TPalavraPdf> TLeitorPdf::Palavras() const
{
    const QString html = Executar(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), FArquivo, QStringLiteral("-")});
    static const QRegularExpression rePagina(QStringLiteral("<page "));
    static const QRegularExpression rePalavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    QList<TPalavraPdf> r;
    int pagina = 0;
    for (const QString& linha : html.split(QLatin1Char('\n'))) {
        // Counted before the words that follow it, so the first page is 1.
        if (linha.contains(rePagina))
            ++pagina;
        const auto m = rePalavra.match(linha);
        if (!m.hasMatch())
            continue;
        TPalavraPdf p;
        p.pagina = pagina;
        p.xMin = m.captured(1).toDouble();
        p.yMin = m.captured(2).toDouble();
        p.xMax = m.captured(3).toDouble();
        p.yMax = m.captured(4).toDouble();
        p.texto = Desescapar(m.captured(5));
        r.append(p);
    }
    return r;
}

TPalavraPdf TLeitorPdf::Palavra(const QString& texto, int pagina) const
{
    for (const TPalavraPdf& p : Palavras()) {
        // Pages start at 1, which leaves 0 free to mean any page.
        if (p.texto == texto && (pagina == 0 || p.pagina == pagina))
            return p;
    }
    return {};
}
