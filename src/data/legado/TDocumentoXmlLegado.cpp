// Loading and writing the legacy XML stores.

#include "TDocumentoXmlLegado.h"

#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QFile>

namespace {

// The declaration is dropped and rewritten by our writer; comments and processing
// instructions survive the round trip. parse_default keeps the XML attribute normalisation.
constexpr unsigned PARSE = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

const char* const QUEBRA = "\r\n";

// XML 1.0 cannot hold control characters other than tab, line feed and carriage return; they
// are left out so that a saved store always loads again.
bool CaractereValido(unsigned char c)
{
    // The caller passes an unsigned byte, so the bytes of a multi-byte UTF-8 character (0x80 and
    // up) pass the first test; as a signed char they would be negative and accented letters would
    // be lost.
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

// Tab, line feed and carriage return go out as references because the parser turns raw ones inside
// an attribute into spaces: "a", line feed, "b" is written as a&#10;b and loads back unchanged.
void EscaparAtributo(QByteArray& saida, const char* texto)
{
    for (const char* p = texto; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '&': saida += "&amp;"; break;
        case '<': saida += "&lt;"; break;
        case '>': saida += "&gt;"; break;
        case '"': saida += "&quot;"; break;
        case '\t': saida += "&#9;"; break;
        case '\n': saida += "&#10;"; break;
        case '\r': saida += "&#13;"; break;
        default:
            if (CaractereValido(c))
                saida += *p;
        }
    }
}

// Tab and line feed may stay raw in element text, but the parser turns a raw carriage return into
// a line feed, so only that one needs a reference.
void EscaparTexto(QByteArray& saida, const char* texto)
{
    for (const char* p = texto; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '&': saida += "&amp;"; break;
        case '<': saida += "&lt;"; break;
        case '>': saida += "&gt;"; break;
        case '\r': saida += "&#13;"; break;
        default:
            if (CaractereValido(c))
                saida += *p;
        }
    }
}

// How a text node comes back from a load of what the writer gives: the parser drops a text of
// blanks only, so such a text is written with its blanks as character references, and a text
// left empty once the characters XML cannot hold are out is not written at all. Either way the
// second save of a store gives the bytes of the first.
enum class ETexto
{
    Vazio,
    Brancos,
    Texto
};

// One visible character settles the answer, so the loop can stop there; invalid ones are skipped
// and count for nothing. A lone 0x01 gives Vazio, 0x01 plus a space gives Brancos, and a space
// plus "a" gives Texto.
ETexto Conteudo(const char* texto)
{
    ETexto e = ETexto::Vazio;
    for (const char* p = texto; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!CaractereValido(c))
            continue;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return ETexto::Texto;
        e = ETexto::Brancos;
    }
    return e;
}

void EscreverBrancos(QByteArray& saida, const char* texto)
{
    for (const char* p = texto; *p; ++p) {
        switch (*p) {
        case ' ': saida += "&#32;"; break;
        case '\t': saida += "&#9;"; break;
        case '\n': saida += "&#10;"; break;
        case '\r': saida += "&#13;"; break;
        default: break;   // a character XML cannot hold
        }
    }
}

// Whether the writer writes the node at all.
bool Escrito(const pugi::xml_node& no)
{
    switch (no.type()) {
    case pugi::node_element:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi: return true;
    case pugi::node_pcdata: return Conteudo(no.value()) != ETexto::Vazio;
    default: return false;
    }
}

// Decides whether line breaks and margins may be put between the children. Next to text or CDATA
// they would become part of the content on the next load; comments and processing instructions do
// not prevent them.
bool SoElementos(const pugi::xml_node& no)
{
    for (const pugi::xml_node& f : no.children()) {
        if (f.type() == pugi::node_cdata
            || (f.type() == pugi::node_pcdata && Conteudo(f.value()) != ETexto::Vazio))
            return false;
    }
    return true;
}

// An element whose only text is left out must close as "/>", the form it also takes after a
// reload, when that text node is gone.
bool TemFilhoEscrito(const pugi::xml_node& no)
{
    for (const pugi::xml_node& f : no.children()) {
        if (Escrito(f))
            return true;
    }
    return false;
}

void EscreverNo(QByteArray& saida, const pugi::xml_node& no, int nivel, bool recuo);

void EscreverFilhos(QByteArray& saida, const pugi::xml_node& no, int nivel, bool recuo)
{
    for (const pugi::xml_node& f : no.children())
        EscreverNo(saida, f, nivel, recuo);
}

// `nivel` gives the margin at two spaces a level, so level 2 starts after four. EscreverFilhos and
// this function call each other down the tree, so the stack grows with the nesting depth.
void EscreverNo(QByteArray& saida, const pugi::xml_node& no, int nivel, bool recuo)
{
    const QByteArray margem = recuo ? QByteArray(nivel * 2, ' ') : QByteArray();
    const char* fim = recuo ? QUEBRA : "";
    switch (no.type()) {
    case pugi::node_element: {
        saida += margem;
        saida += '<';
        saida += no.name();
        for (const pugi::xml_attribute& a : no.attributes()) {
            saida += ' ';
            saida += a.name();
            saida += "=\"";
            EscaparAtributo(saida, a.value());
            saida += '"';
        }
        if (!TemFilhoEscrito(no)) {
            saida += "/>";
            saida += fim;
            return;
        }
        saida += '>';
        // Once indentation is off it stays off for the whole subtree, since whitespace added
        // deeper inside mixed content would alter it too. For a root "a" holding "b" with text
        // "x", "a" breaks its lines and "b" goes out as one line with a two-space margin, "x"
        // tight between its tags.
        const bool recuoFilhos = recuo && SoElementos(no);
        if (recuoFilhos)
            saida += QUEBRA;
        EscreverFilhos(saida, no, nivel + 1, recuoFilhos);
        if (recuoFilhos)
            saida += margem;
        saida += "</";
        saida += no.name();
        saida += '>';
        saida += fim;
        return;
    }
    case pugi::node_pcdata:
        if (Conteudo(no.value()) == ETexto::Brancos)
            EscreverBrancos(saida, no.value());
        else
            EscaparTexto(saida, no.value());
        return;
    case pugi::node_cdata:
        saida += "<![CDATA[";
        saida += no.value();
        saida += "]]>";
        return;
    case pugi::node_comment:
        saida += margem;
        saida += "<!--";
        saida += no.value();
        saida += "-->";
        saida += fim;
        return;
    case pugi::node_pi:
        saida += margem;
        saida += "<?";
        saida += no.name();
        if (*no.value()) {
            saida += ' ';
            saida += no.value();
        }
        saida += "?>";
        saida += fim;
        return;
    default:   // the declaration and the doctype are not written back
        return;
    }
}

}   // namespace

const char* const TDocumentoXmlLegado::NAMESPACE = "http://www.tarvel.com.br/fiscor";

// The old tree is dropped first, so a failed load leaves the document empty, and node handles
// taken earlier are invalid in either case. False does not tell a missing file from an unreadable
// or malformed one.
bool TDocumentoXmlLegado::Carregar(const QString& arquivo)
{
    FDoc.reset();
    QFile f(ResolverCaminho(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // readAll has no failure result of its own; without the error check a partial read would reach
    // the parser as if it were the whole file.
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    const pugi::xml_parse_result r = FDoc.load_buffer(
        bytes.constData(), static_cast<size_t>(bytes.size()), PARSE, pugi::encoding_auto);
    // A failed parse can leave the nodes read so far in the tree, hence the second reset.
    if (!r || !FDoc.document_element()) {
        FDoc.reset();
        return false;
    }
    return true;
}

ResultadoSimples TDocumentoXmlLegado::Gravar(const QString& arquivo) const
{
    return GravarArquivoAtomico(ResolverCaminho(arquivo), Serializar());
}

// Discards the whole current tree, so handles into it must not be used afterwards. To pugixml
// xmlns is an ordinary attribute, and elements are still found by their plain names.
pugi::xml_node TDocumentoXmlLegado::NovaRaiz(const char* raiz)
{
    FDoc.reset();
    pugi::xml_node no = FDoc.append_child(raiz);
    no.append_attribute("xmlns") = NAMESPACE;
    return no;
}

// A missing list comes back as a null handle, over which a loop simply runs zero times.
pugi::xml_node TDocumentoXmlLegado::Lista(const char* nome) const
{
    return Raiz().child(nome);
}

// A list made here has no counter attribute; NovoItem takes that as an empty store and starts at
// 1.
pugi::xml_node TDocumentoXmlLegado::ListaOuNova(const char* nome)
{
    pugi::xml_node lista = Raiz().child(nome);
    return lista ? lista : Raiz().append_child(nome);
}

// Comments and processing instructions are kept on load and are children too, so only elements are
// counted.
bool TDocumentoXmlLegado::RaizTemFilhos() const
{
    return static_cast<bool>(
        Raiz().find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; }));
}

// Works on a document of its own. The counter starts at "0" so that the first NovoItem gives
// number 1; the cause of a failed write is reduced to false.
bool TDocumentoXmlLegado::CriarLista(const QString& arquivo, const TFormatoLista& formato)
{
    TDocumentoXmlLegado doc;
    doc.NovaRaiz(formato.Raiz).append_child(formato.Lista).append_attribute(formato.Contador) =
        "0";
    return doc.Gravar(arquivo).Ok();
}

// An existing file is accepted without looking at its content.
bool TDocumentoXmlLegado::GarantirLista(const QString& arquivo, const TFormatoLista& formato)
{
    return CaminhoExiste(arquivo) || CriarLista(arquivo, formato);
}

// With the counter at "7" the new item and the counter both get 8. A counter that is not a number
// throws before the item is appended, leaving the tree as it was. The change stays in memory until
// Gravar.
pugi::xml_node TDocumentoXmlLegado::NovoItem(const TFormatoLista& formato, QString& numero)
{
    pugi::xml_node lista = ListaOuNova(formato.Lista);
    const QString total = AtributoXmlOu(lista, formato.Contador, QString());
    numero = QString::number(total.isEmpty() ? 1 : NumeroXml(total) + 1);
    pugi::xml_node item = lista.append_child(formato.Item);
    DefinirAtributoXml(item, formato.Numero, numero);
    DefinirAtributoXml(lista, formato.Contador, numero);
    return item;
}

// Numbers are compared as text, so "07" does not match "7", and an item without a number met
// before the match throws. The counter is left alone, which keeps a removed number from being
// given out again.
void TDocumentoXmlLegado::RemoverItem(const TFormatoLista& formato, const QString& numero)
{
    pugi::xml_node lista = Lista(formato.Lista);
    for (pugi::xml_node item : lista.children(formato.Item)) {
        if (AtributoXml(item, formato.Numero) == numero) {
            // The loop must end here: its iterator stands on the node just freed.
            lista.remove_child(item);
            return;
        }
    }
}

QByteArray TDocumentoXmlLegado::Serializar() const
{
    QByteArray saida("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    saida += QUEBRA;
    EscreverFilhos(saida, FDoc, 0, true);
    return saida;
}

// Throws only when the attribute is absent; one that is present but empty gives an empty text.
QString AtributoXml(const pugi::xml_node& no, const char* nome)
{
    const pugi::xml_attribute a = no.attribute(nome);
    if (!a)
        throw TDocumentoXmlLegado::TErro{
            QStringLiteral("O atributo \"%1\" não existe no elemento \"%2\".")
                .arg(QString::fromUtf8(nome), QString::fromUtf8(no.name()))};
    return QString::fromUtf8(a.value());
}

// The default replaces an absent attribute, not an empty one, which is why NovoItem still tests
// for empty text.
QString AtributoXmlOu(const pugi::xml_node& no, const char* nome, const QString& padrao)
{
    const pugi::xml_attribute a = no.attribute(nome);
    return a ? QString::fromUtf8(a.value()) : padrao;
}

// The node is a handle, so passing it by value still changes the document. pugixml copies the
// text, so the temporary UTF-8 buffer may go away after the call.
void DefinirAtributoXml(pugi::xml_node no, const char* nome, const QString& valor)
{
    pugi::xml_attribute a = no.attribute(nome);
    if (!a)
        a = no.append_attribute(nome);
    a.set_value(valor.toUtf8().constData());
}

int NumeroXml(const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok, 10);
    // toInt alone would accept surrounding blanks and a plus sign: " 7" and "+7" are refused here,
    // while "-7" and "007" pass. Empty text and values outside the range of int already fail in
    // toInt.
    if (!ok || texto.trimmed() != texto || texto.startsWith(u'+'))
        throw TDocumentoXmlLegado::TErro{
            QStringLiteral("O valor \"%1\" não é um número inteiro.").arg(texto)};
    return n;
}
