// Reader of the RTF letter models.

#include "TLeitorRtf.h"

#include <platform/Cp1252.h>

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <QRegularExpression>

#include <cctype>
#include <optional>
#include <set>

// Turns RTF bytes into a QTextDocument, plus a plain list of its lines, in a single pass. Text
// bytes gather in Bytes, decoded text in Pendente, and Descarregar writes them with the format
// held in E, so it has to run before E changes. An opening brace saves a copy of E on Pilha and a
// closing one restores it, which is how formats and skipped destinations end. FimParagrafo gives a
// paragraph its block format, and FimDocumento settles the last one. Input that does not start as
// RTF bypasses the parser and is stored as plain text.
TDocumentoRtf::TDocumentoRtf() : Documento(std::make_unique<QTextDocument>()) {}
// The destructor and moves are defined here because the header only forward-declares
// QTextDocument, and unique_ptr needs the complete type to delete it.
TDocumentoRtf::~TDocumentoRtf() = default;
TDocumentoRtf::TDocumentoRtf(TDocumentoRtf&&) noexcept = default;
TDocumentoRtf& TDocumentoRtf::operator=(TDocumentoRtf&&) noexcept = default;

namespace {

// 1440 twips are 72 points, which is one inch.
constexpr double TWIPS_POR_PONTO = 20.0;

// Says where characters go while a group is open: into the document, a table entry, picture data
// or nowhere.
enum class EDestino
{
    Texto,
    TabelaFontes,
    TabelaCores,
    Imagem,
    Ignorar
};

// Everything that reverts when a group closes. Values that must outlive a group, such as the code
// page or a pending page break, are kept in TAnalisador instead.
struct TEstado
{
    EDestino Destino = EDestino::Texto;
    bool Negrito = false;
    bool Italico = false;
    bool Sublinhado = false;
    // Font size in half points, so 24 is 12 points.
    int MeiosPontos = 24;
    // -1 means no font was chosen, and FormatoCaractere then takes FontePadrao.
    int Fonte = -1;
    // Index into Cores; 0 leaves the text without a colour of its own.
    int Cor = 0;
    Qt::Alignment Alinhamento = Qt::AlignLeft;
    int Esquerda = 0, Direita = 0, Primeira = 0, Antes = 0, Depois = 0;   // twips
    int Uc = 1;
};

// Destinations that are skipped without being laid out.
const std::set<QByteArray> DESTINOS_IGNORADOS = {
    "info",         "stylesheet", "header",     "headerl",  "headerr",   "headerf",
    "footer",       "footerl",    "footerr",    "footerf",  "listtable", "listoverridetable",
    "revtbl",       "rsidtbl",    "generator",  "xmlnstbl", "themedata", "colorschememapping",
    "latentstyles", "datastore",  "nonshppict", "shp",      "object",    "footnote",
    "annotation",   "pntext",     "pntxta",     "pntxtb",   "fldinst",   "bkmkstart",
    "bkmkend",      "filetbl",    "pgdsctbl",   "mmathPr",  "userprops", "docvar",
    "template",     "comment",    "title",      "author",   "operator",  "company"};

// Destinations skipped as a matter of course, not worth a log line.
const std::set<QByteArray> DESTINOS_SILENCIOSOS = {
    "fldinst",  "bkmkstart", "bkmkend", "pntext", "generator", "rsidtbl",
    "xmlnstbl", "panose",    "falt",    "fname",  "fontemb",   "fontfile"};

// Keeps references to the source and the result, so both must outlive it. One object serves one
// run, since Executar does not reset the position or the state.
class TAnalisador
{
public:
    TAnalisador(const QByteArray& fonte, TDocumentoRtf& saida)
        : F(fonte), S(saida), Cursor(saida.Documento.get())
    {}

    void Executar()
    {
        while (P < F.size()) {
            const char c = F.at(P);
            if (c == '{') {
                ++P;
                // Flushing at both braces keeps each stretch of text with the format of its own
                // group; at the closing brace it must come before FecharGrupo replaces E.
                Descarregar();
                Pilha.append(E);
            } else if (c == '}') {
                ++P;
                Descarregar();
                FecharGrupo();
            } else if (c == '\\') {
                // Bare line breaks in the source are mere layout of the file and add no text; a
                // break after a backslash goes through Simbolo and ends a paragraph.
                ControleOuSimbolo();
            } else if (c == '\r' || c == '\n') {
                ++P;
            } else {
                ++P;
                Caractere(static_cast<unsigned char>(c));
            }
        }
        Descarregar();
        FimDocumento();
    }

private:
    // ---- text ----

    void Caractere(unsigned char c)
    {
        if (Pular > 0) {
            --Pular;
            return;
        }
        if (E.Destino == EDestino::Imagem) {
            // Picture data may be broken over lines or spaced, so anything but a hex digit is
            // dropped.
            if (std::isxdigit(c))
                Hex.append(static_cast<char>(c));
            return;
        }
        if (E.Destino == EDestino::TabelaFontes) {
            // A semicolon closes a font entry, filed under the number that the last "\f" gave.
            if (c == ';') {
                Fontes[FonteDefinida] = QString::fromLatin1(NomeFonte).trimmed();
                NomeFonte.clear();
            } else {
                NomeFonte.append(static_cast<char>(c));
            }
            return;
        }
        if (E.Destino == EDestino::TabelaCores) {
            // An entry with no components is stored as an invalid colour so that later indexes
            // still match. In "{\colortbl;\red255\green0\blue0;}" entry 0 is invalid and entry 1
            // is red.
            if (c == ';') {
                Cores.append(CorDefinida ? QColor(Vermelho, Verde, Azul) : QColor());
                Vermelho = Verde = Azul = 0;
                CorDefinida = false;
            }
            return;
        }
        if (E.Destino != EDestino::Texto)
            return;
        Bytes.append(static_cast<char>(c));
    }

    // Adds text that is already Unicode. The waiting bytes are decoded first, or they would land
    // after it.
    void Texto(const QString& t)
    {
        if (E.Destino != EDestino::Texto || t.isEmpty())
            return;
        DecodificarBytes();
        Pendente += t;
    }

    // Decodes the gathered bytes as one run, because in a multi-byte code page a character can
    // span two of them. A code page that QStringDecoder does not know falls back to 1252.
    void DecodificarBytes()
    {
        if (Bytes.isEmpty())
            return;
        QString t;
        if (PaginaCodigo == 1252) {
            t = DecodificarCp1252(Bytes);
        } else {
            const QByteArray nome = "windows-" + QByteArray::number(PaginaCodigo);
            QStringDecoder dec(nome.constData());
            t = dec.isValid() ? dec.decode(Bytes) : DecodificarCp1252(Bytes);
        }
        Bytes.clear();
        Pendente += t;
    }

    // Writes the text gathered so far with the format in force.
    void Descarregar()
    {
        DecodificarBytes();
        if (Pendente.isEmpty())
            return;
        Cursor.insertText(Pendente, FormatoCaractere());
        LinhaAtual += Pendente;
        Pendente.clear();
        ParagrafoVazio = false;
    }

    QTextCharFormat FormatoCaractere() const
    {
        QTextCharFormat f;
        f.setFontWeight(E.Negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(E.Italico);
        f.setFontUnderline(E.Sublinhado);
        f.setFontPointSize(E.MeiosPontos / 2.0);
        // A font number missing from the table gives an empty family, and the document's default
        // font then stays in use.
        const int fonte = E.Fonte >= 0 ? E.Fonte : FontePadrao;
        const QString familia = Fontes.value(fonte);
        if (!familia.isEmpty())
            f.setFontFamilies({familia});
        if (E.Cor > 0 && E.Cor < Cores.size() && Cores.at(E.Cor).isValid())
            f.setForeground(Cores.at(E.Cor));
        return f;
    }

    // Paragraph format from the state in force when the paragraph ends, not when it began, since
    // RTF lets the settings change up to the paragraph mark.
    QTextBlockFormat FormatoBloco() const
    {
        QTextBlockFormat b;
        b.setAlignment(E.Alinhamento);
        b.setLeftMargin(E.Esquerda / TWIPS_POR_PONTO);
        b.setRightMargin(E.Direita / TWIPS_POR_PONTO);
        b.setTextIndent(E.Primeira / TWIPS_POR_PONTO);
        b.setTopMargin(E.Antes / TWIPS_POR_PONTO);
        b.setBottomMargin(E.Depois / TWIPS_POR_PONTO);
        if (QuebraAntes)
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return b;
    }

    // Formats the current block and only then opens the next. QuebraAntes is replaced after
    // FormatoBloco has used it, because pagina speaks of the paragraph about to start.
    void FimParagrafo(bool pagina)
    {
        Descarregar();
        Cursor.setBlockFormat(FormatoBloco());
        Cursor.insertBlock();
        S.Linhas.append(LinhaAtual);
        LinhaAtual.clear();
        QuebraAntes = pagina;
        ParagrafoVazio = true;
    }

    void FimDocumento()
    {
        // By now the outer brace has put back the initial state, so the one saved in Final is
        // needed to format a last paragraph that has no mark.
        if (Final)
            E = *Final;
        // The mark of the last paragraph leaves an empty one behind it: drop it.
        if (ParagrafoVazio && !QuebraAntes && Cursor.block().previous().isValid())
            Cursor.deletePreviousChar();
        else
            Cursor.setBlockFormat(FormatoBloco());
        // Reached with text only when the last line had no "\par" to add it to Linhas.
        if (!LinhaAtual.isEmpty())
            S.Linhas.append(LinhaAtual);
    }

    // ---- groups ----

    void FecharGrupo()
    {
        if (Pilha.isEmpty())
            return;   // unbalanced: ignored
        const TEstado anterior = Pilha.takeLast();
        // The picture is complete once the group that began it closes. A group nested inside the
        // picture data has Imagem on both sides and does not trigger this.
        if (E.Destino == EDestino::Imagem && anterior.Destino != EDestino::Imagem)
            InserirImagem(anterior);
        // The document's own group closes: a last paragraph without its mark keeps the
        // formatting it had there.
        if (Pilha.isEmpty())
            Final = E;
        E = anterior;
        AsteriscoPendente = false;
        Pular = 0;
    }

    // Skips the rest of the current group: Palavra and Caractere discard what they get until
    // FecharGrupo brings back the outer destination. The name is recorded once unless it is one of
    // the silent ones.
    void Ignorar(const QByteArray& nome)
    {
        E.Destino = EDestino::Ignorar;
        if (DESTINOS_SILENCIOSOS.count(nome) == 0) {
            const QString n = QString::fromLatin1(nome);
            if (!S.DestinosIgnorados.contains(n))
                S.DestinosIgnorados.append(n);
        }
    }

    void InserirImagem(const TEstado& fora)
    {
        // No supported format was declared, so the picture counts as a skipped destination.
        if (TipoImagem.isEmpty()) {
            Ignorar(QByteArrayLiteral("pict"));
            Hex.clear();
            return;
        }
        QImage imagem;
        const QByteArray dados = QByteArray::fromHex(Hex);
        Hex.clear();
        if (!imagem.loadFromData(dados, TipoImagem.constData()))
            return;
        if (fora.Destino != EDestino::Texto)
            return;
        ++S.Imagens;
        const QString nome = QStringLiteral("rtf-imagem-%1").arg(S.Imagens);
        S.Documento->addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
        QTextImageFormat f;
        f.setName(nome);
        // The size comes from the goal in twips when there is one, otherwise from the pixels at
        // 0.75 point each, and is then scaled. A goal of 2880 with a scale of 50 gives 144 points,
        // then 72; an image 400 pixels wide without a goal gives 300.
        const double largura =
            LarguraMeta > 0 ? LarguraMeta / TWIPS_POR_PONTO : imagem.width() * 0.75;
        const double altura =
            AlturaMeta > 0 ? AlturaMeta / TWIPS_POR_PONTO : imagem.height() * 0.75;
        f.setWidth(largura * EscalaX / 100.0);
        f.setHeight(altura * EscalaY / 100.0);
        Descarregar();
        Cursor.insertImage(f);
        ParagrafoVazio = false;
    }

    // ---- control words ----

    void ControleOuSimbolo()
    {
        ++P;   // the backslash
        if (P >= F.size())
            return;
        const char c = F.at(P);
        // The cast matters: std::isalpha is undefined for the negative values a plain char can
        // hold.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++P;
            Simbolo(c);
            return;
        }
        const qsizetype inicio = P;
        while (P < F.size() && std::isalpha(static_cast<unsigned char>(F.at(P))))
            ++P;
        const QByteArray palavra = F.mid(inicio, P - inicio);
        std::optional<int> parametro;
        const qsizetype inicioNumero = P;
        if (P < F.size() && F.at(P) == '-')
            ++P;
        while (P < F.size() && std::isdigit(static_cast<unsigned char>(F.at(P))))
            ++P;
        // A hyphen counts as a sign only with digits after it; otherwise the position goes back
        // and the hyphen is read as text. "\fi-720" yields the word "fi" and -720. Digits beyond
        // the range of int yield 0.
        if (P > inicioNumero && !(P == inicioNumero + 1 && F.at(inicioNumero) == '-'))
            parametro = F.mid(inicioNumero, P - inicioNumero).toInt();
        else
            P = inicioNumero;
        // One space ends the control word and is part of it; a second one is text.
        if (P < F.size() && F.at(P) == ' ')
            ++P;
        Palavra(palavra, parametro);
    }

    void Simbolo(char c)
    {
        switch (c) {
        case '\'': {
            // Both digits are consumed even when they are not valid hex, in which case no
            // character is added. At the end of the source P may pass the size, which the bounds
            // tests in the loops allow for.
            const QByteArray hh = F.mid(P, 2);
            P += 2;
            bool ok = false;
            const int v = hh.toInt(&ok, 16);
            if (ok)
                Caractere(static_cast<unsigned char>(v));
            return;
        }
        case '\\':
        case '{':
        case '}': Caractere(static_cast<unsigned char>(c)); return;
        case '~': Texto(QString(QChar(0x00A0))); return;
        case '_': Texto(QStringLiteral("-")); return;
        // With a "\r\n" after the backslash, the "\r" ends the paragraph and the main loop skips
        // the "\n", so just one paragraph ends.
        case '\r':
        case '\n':
            if (E.Destino == EDestino::Texto)
                FimParagrafo(false);
            return;
        case '*': AsteriscoPendente = true; return;
        default: return;   // "\-" (optional hyphen), "\:" and the like
        }
    }

    // Acts on a control word by the current destination, and leaves what is not about tables,
    // pictures or page size to Formatacao. The order of the tests matters: table and picture words
    // are caught first, so an "\f" inside the font table defines a font instead of selecting one.
    void Palavra(const QByteArray& w, std::optional<int> n)
    {
        // A word without a number counts as 1; Formatacao also gets n, to tell "\b" from "\b0".
        const int v = n.value_or(1);
        const bool destinoDoAsterisco = AsteriscoPendente;
        AsteriscoPendente = false;
        // Any other control word cuts short the fallback still being skipped, so a short fallback
        // does not eat later text.
        if (w != "u")
            Pular = 0;

        if (E.Destino == EDestino::Ignorar)
            return;
        // "\*" marks a destination that a reader may skip if unknown. "shppict" is let through
        // because it wraps the usable picture, while its "nonshppict" twin is on the ignored list,
        // so the picture is not inserted twice.
        if (destinoDoAsterisco && w != "shppict") {
            Descarregar();
            Ignorar(w);
            return;
        }
        if (DESTINOS_IGNORADOS.count(w) != 0) {
            Descarregar();
            Ignorar(w);
            return;
        }

        // Document and tables.
        if (w == "ansicpg") {
            PaginaCodigo = v;
        } else if (w == "deff") {
            FontePadrao = v;
        } else if (w == "fonttbl") {
            E.Destino = EDestino::TabelaFontes;
        } else if (w == "colortbl") {
            E.Destino = EDestino::TabelaCores;
        } else if (E.Destino == EDestino::TabelaFontes) {
            if (w == "f")
                FonteDefinida = v;
        } else if (E.Destino == EDestino::TabelaCores) {
            CorDefinida = true;
            if (w == "red")
                Vermelho = v;
            else if (w == "green")
                Verde = v;
            else if (w == "blue")
                Azul = v;
        } else if (w == "pict") {
            // Text before the picture is written first, and values left by an earlier picture are
            // cleared so that they do not size this one.
            Descarregar();
            E.Destino = EDestino::Imagem;
            TipoImagem.clear();
            Hex.clear();
            LarguraMeta = AlturaMeta = 0;
            EscalaX = EscalaY = 100;
        } else if (E.Destino == EDestino::Imagem) {
            if (w == "jpegblip")
                TipoImagem = "JPG";
            else if (w == "pngblip")
                TipoImagem = "PNG";
            else if (w == "picwgoal")
                LarguraMeta = v;
            else if (w == "pichgoal")
                AlturaMeta = v;
            else if (w == "picscalex")
                EscalaX = v;
            else if (w == "picscaley")
                EscalaY = v;
            else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "dibitmap"
                     || w == "wbitmap" || w == "pmmetafile")
                Ignorar(w);
        } else if (w == "paperw") {
            S.Papel.setWidth(v / TWIPS_POR_PONTO);
        } else if (w == "paperh") {
            S.Papel.setHeight(v / TWIPS_POR_PONTO);
        } else if (w == "margl") {
            S.Margens.setLeft(v / TWIPS_POR_PONTO);
            S.TemMargens = true;
        } else if (w == "margr") {
            S.Margens.setRight(v / TWIPS_POR_PONTO);
            S.TemMargens = true;
        } else if (w == "margt") {
            S.Margens.setTop(v / TWIPS_POR_PONTO);
            S.TemMargens = true;
        } else if (w == "margb") {
            S.Margens.setBottom(v / TWIPS_POR_PONTO);
            S.TemMargens = true;
        } else {
            Formatacao(w, n, v);
        }
    }

    void Formatacao(const QByteArray& w, std::optional<int> n, int v)
    {
        if (w == "par") {
            FimParagrafo(false);
        } else if (w == "page") {
            // The flush must come before the test, since it is what marks the paragraph as not
            // empty. In "abc\page" the text may still be waiting in Bytes.
            Descarregar();
            if (ParagrafoVazio)
                QuebraAntes = true;   // the break comes before this paragraph
            else
                FimParagrafo(true);
        } else if (w == "line") {
            Texto(QString(QChar::LineSeparator));
            Descarregar();
            // The separator stays in the document, but chopped(1) keeps it out of the list of
            // lines.
            S.Linhas.append(LinhaAtual.chopped(1));
            LinhaAtual.clear();
        } else if (w == "tab") {
            Texto(QStringLiteral("\t"));
        } else if (w == "u") {
            const int codigo = v < 0 ? v + 65536 : v;
            Texto(QString(QChar(static_cast<char16_t>(codigo))));
            Pular = E.Uc;
            return;
        } else if (w == "uc") {
            E.Uc = v;
        } else if (w == "emdash") {
            Texto(QString(QChar(0x2014)));
        } else if (w == "endash") {
            Texto(QString(QChar(0x2013)));
        } else if (w == "bullet") {
            Texto(QString(QChar(0x2022)));
        } else if (w == "lquote") {
            Texto(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            Texto(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            Texto(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            Texto(QString(QChar(0x201D)));
        } else {
            // The words below change E, so text already gathered is written with the old format
            // first. Unknown words also end here and change nothing.
            Descarregar();
            // A switch word turns its style on unless its number is 0: "\b" and "\b1" start bold,
            // "\b0" ends it.
            const bool liga = !n.has_value() || *n != 0;
            if (w == "b")
                E.Negrito = liga;
            else if (w == "i")
                E.Italico = liga;
            else if (w == "ul")
                E.Sublinhado = liga;
            else if (w == "ulnone")
                E.Sublinhado = false;
            else if (w == "fs")
                E.MeiosPontos = v > 0 ? v : 24;
            else if (w == "f")
                E.Fonte = v;
            else if (w == "cf")
                E.Cor = v;
            else if (w == "plain") {
                // Back to the starting character format; paragraph settings are left alone, as
                // "\pard" leaves the characters.
                E.Negrito = E.Italico = E.Sublinhado = false;
                E.MeiosPontos = 24;
                E.Fonte = -1;
                E.Cor = 0;
            } else if (w == "pard") {
                E.Alinhamento = Qt::AlignLeft;
                E.Esquerda = E.Direita = E.Primeira = E.Antes = E.Depois = 0;
            } else if (w == "ql")
                E.Alinhamento = Qt::AlignLeft;
            else if (w == "qc")
                E.Alinhamento = Qt::AlignHCenter;
            else if (w == "qr")
                E.Alinhamento = Qt::AlignRight;
            else if (w == "qj")
                E.Alinhamento = Qt::AlignJustify;
            else if (w == "li")
                E.Esquerda = v;
            else if (w == "ri")
                E.Direita = v;
            else if (w == "fi")
                E.Primeira = v;
            else if (w == "sb")
                E.Antes = v;
            else if (w == "sa")
                E.Depois = v;
        }
    }

    const QByteArray& F;
    TDocumentoRtf& S;
    QTextCursor Cursor;
    qsizetype P = 0;
    QList<TEstado> Pilha;
    TEstado E;
    std::optional<TEstado> Final;   // the state as the document's group closed
    bool AsteriscoPendente = false;
    int Pular = 0;
    int PaginaCodigo = 1252;
    // Raw characters not yet decoded; they always come after the text in Pendente.
    QByteArray Bytes;
    QString Pendente;
    // Text of the line being built for Linhas. It is emptied at a line break as well as at a
    // paragraph end, unlike the document's block.
    QString LinhaAtual;
    // The current paragraph starts a new page.
    bool QuebraAntes = false;
    // True until text or a picture enters the current paragraph.
    bool ParagrafoVazio = true;

    QMap<int, QString> Fontes;
    int FontePadrao = 0;
    int FonteDefinida = 0;
    QByteArray NomeFonte;

    QList<QColor> Cores;
    int Vermelho = 0, Verde = 0, Azul = 0;
    bool CorDefinida = false;

    QByteArray Hex;
    QByteArray TipoImagem;
    int LarguraMeta = 0, AlturaMeta = 0, EscalaX = 100, EscalaY = 100;
};

}   // namespace

TDocumentoRtf TLeitorRtf::Ler(const QByteArray& fonte)
{
    TDocumentoRtf saida;
    // Leading blanks are ignored for this test.
    if (!fonte.trimmed().startsWith("{\\rtf")) {
        const QString texto = DecodificarAnsiOuUtf8(fonte);
        saida.Documento->setPlainText(texto);
        // "\r\n" comes first in the pattern so that it is not split as two breaks. A final break
        // leaves an empty last item, removed below: "a\r\n" gives one line, and an empty source
        // gives none.
        saida.Linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!saida.Linhas.isEmpty() && saida.Linhas.last().isEmpty())
            saida.Linhas.removeLast();
        return saida;
    }
    TAnalisador(fonte, saida).Executar();
    return saida;
}
