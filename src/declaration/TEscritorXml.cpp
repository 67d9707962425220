// Our writer of the declaration file's canonical form.

#include "TEscritorXml.h"

#include <array>
#include <cstring>

namespace {

// Characters XML 1.0 does not allow at all, even written as a reference.
bool CaractereProibido(char32_t c)
{
    // Tab, line feed and carriage return are the only characters below 0x20 that pass. Surrogates
    // are not tested here; TamanhoUtf8Valido and Escapar deal with them on their own.
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

// ASCII characters that are escaped or refused in a value.
constexpr auto PRECISA_TRATAR = [] {
    // Built at compile time and indexed by the character, so a caller must first make sure it is
    // below 0x80. Tab and line breaks are marked as well, because they go out as references.
    std::array<bool, 128> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = true;
    for (char c : {'&', '<', '>', '"'})
        t[static_cast<std::size_t>(c)] = true;
    return t;
}();

}   // namespace

// Returns the length, 2 to 4, of the valid multi-byte sequence starting at p, or 0. A plain ASCII
// byte also gives 0, so callers handle those beforehand. Example: C3 A7 starts with c = 3, takes
// in 0x27 to become 0xE7, and returns 2.
int TamanhoUtf8Valido(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    int n;
    char32_t c;
    // C0 and C1 are left out because they could only encode characters below 0x80; with them gone,
    // the two-byte form needs no further length check below.
    if (b[0] >= 0xC2 && b[0] <= 0xDF) {
        n = 2;
        c = b[0] & 0x1F;
    } else if (b[0] >= 0xE0 && b[0] <= 0xEF) {
        n = 3;
        c = b[0] & 0x0F;
    } else if (b[0] >= 0xF0 && b[0] <= 0xF4) {
        n = 4;
        c = b[0] & 0x07;
    } else {
        return 0;
    }
    // A zero ends the text before the sequence does: it fails the continuation test.
    for (int i = 1; i < n; ++i) {
        if ((b[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b[i] & 0x3F);
    }
    // Refuses characters written with more bytes than needed, surrogates and values past the end
    // of Unicode. F4 90 80 80, for instance, decodes to 0x110000 and is turned down.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF))
        || (c >= 0xD800 && c <= 0xDFFF) || CaractereProibido(c))
        return 0;
    return n;
}

TEscritorXml::TEscritorXml()
{
    FSaida.reserve(64 * 1024);
}

void TEscritorXml::Declaracao()
{
    FSaida += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

// Leaves the tag unfinished so that attributes can follow; FecharVazio or FecharAbertura must then
// end it. The name is kept for the message that Falha composes.
void TEscritorXml::Abrir(const char* nome)
{
    FSaida += '<';
    FSaida += nome;
    FElementoAtual = nome;
}

void TEscritorXml::Atributo(const char* nome, const QString& valor)
{
    FSaida += ' ';
    FSaida += nome;
    FSaida += "=\"";
    // constData(), not utf16(): the latter copies a shared text to end it with a zero.
    Escapar(reinterpret_cast<const char16_t*>(valor.constData()), valor.size(), nome);
    FSaida += '"';
}

// Takes the name's length to avoid measuring it, but the name must still end in a zero, since
// Escapar hands it to Falha as a plain C string.
void TEscritorXml::Atributo(const char* nome, std::size_t tamanhoNome, const QString& valor)
{
    // ' nome="' in one step.
    const std::size_t antes = FSaida.size();
    // The three extra places are the space, the equals sign and the quote: "cpf" takes six
    // characters. The pointer below is valid only until the text grows again, so it is not used
    // after Escapar.
    FSaida.resize(antes + tamanhoNome + 3);
    char* destino = FSaida.data() + antes;
    destino[0] = ' ';
    std::memcpy(destino + 1, nome, tamanhoNome);
    destino[tamanhoNome + 1] = '=';
    destino[tamanhoNome + 2] = '"';
    Escapar(reinterpret_cast<const char16_t*>(valor.constData()), valor.size(), nome);
    FSaida += '"';
}

// For values already in UTF-8; the flag passed on makes quotes, tabs and line feeds go out escaped
// as well.
void TEscritorXml::AtributoUtf8(const char* nome, const char* valor)
{
    FSaida += ' ';
    FSaida += nome;
    FSaida += "=\"";
    EscaparUtf8(valor, true, nome);
    FSaida += '"';
}

void TEscritorXml::FecharVazio()
{
    FSaida += "/>";
}

void TEscritorXml::FecharAbertura()
{
    FSaida += '>';
}

void TEscritorXml::Fechar(const char* nome)
{
    FSaida += "</";
    FSaida += nome;
    FSaida += '>';
}

// Writes a node and everything under it in document order, using the links between nodes instead
// of a stack. A null node writes nothing.
void TEscritorXml::NoLido(pugi::xml_node no)
{
    // Walked without recursion, so that no nesting of the kept content can exhaust the stack.
    pugi::xml_node n = no;
    for (;;) {
        switch (n.type()) {
        case pugi::node_element:
            Abrir(n.name());
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                AtributoUtf8(a.name(), a.value());
            if (n.first_child()) {
                FecharAbertura();
                n = n.first_child();
                continue;
            }
            FecharVazio();
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            // A CDATA section cannot hold "]]>", so its text goes out escaped instead.
            EscaparUtf8(n.value(), false, nullptr);
            break;
        default: break;   // the loader keeps no other kind of node
        }
        // Up to the next node to write, closing the elements left behind.
        for (;;) {
            // Tested before looking for a sibling, so the walk ends at the starting node and never
            // strays to its neighbours.
            if (n == no)
                return;
            if (const pugi::xml_node irmao = n.next_sibling()) {
                n = irmao;
                break;
            }
            // Going up means that the parent's children are all written, so its closing tag is
            // due. For a holding an empty b and then c with text, the text leads up to close c,
            // then up again to close a, where the walk ends.
            n = n.parent();
            Fechar(n.name());
        }
    }
}

void TEscritorXml::Falha(const char* atributo, const QString& motivo)
{
    // Only the first failure is kept. Writing goes on after it with the offending character
    // dropped, so FErro must be consulted before the text is used.
    if (!FErro.isEmpty())
        return;
    FErro = QStringLiteral("o valor do atributo \"%1\" do elemento \"%2\" %3")
                .arg(QString::fromUtf8(atributo ? atributo : "(texto)"),
                     QString::fromStdString(FElementoAtual), motivo);
}

void TEscritorXml::Escapar(const char16_t* p, qsizetype n, const char* atributo)
{
    // Plain ASCII without anything to escape, most values, is copied in one go.
    qsizetype simples = 0;
    // The range test must come before the table lookup, which has only 128 places.
    while (simples < n && p[simples] < 0x80 && !PRECISA_TRATAR[p[simples]])
        ++simples;
    if (simples > 0) {
        const std::size_t antes = FSaida.size();
        FSaida.resize(antes + static_cast<std::size_t>(simples));
        char* destino = FSaida.data() + antes;
        for (qsizetype i = 0; i < simples; ++i)
            destino[i] = static_cast<char>(p[i]);
    }
    for (qsizetype i = simples; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            switch (c) {
            // Line breaks and tabs become references because an XML parser turns the bare
            // characters into spaces inside an attribute.
            case '&': FSaida += "&amp;"; break;
            case '<': FSaida += "&lt;"; break;
            case '>': FSaida += "&gt;"; break;
            case '"': FSaida += "&quot;"; break;
            case '\r': FSaida += "&#13;"; break;
            case '\n': FSaida += "&#10;"; break;
            case '\t': FSaida += "&#9;"; break;
            default:
                if (CaractereProibido(c)) {
                    Falha(atributo, QStringLiteral("contém um caractere de controle (código %1)")
                                        .arg(static_cast<unsigned>(c)));
                    break;
                }
                FSaida += static_cast<char>(c);
            }
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
                // Joins the two halves of a pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra step of i skips the second half; a half without its partner
                // is reported and left out.
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00);
                ++i;
            } else {
                Falha(atributo, QStringLiteral("contém um caractere inválido"));
                continue;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            Falha(atributo, QStringLiteral("contém um caractere inválido"));
            continue;
        }
        if (CaractereProibido(c)) {
            Falha(atributo, QStringLiteral("contém um caractere inválido"));
            continue;
        }
        // The size of the character decides the number of bytes, two, three or four. 0xE7 is
        // written as C3 A7.
        if (c < 0x800) {
            FSaida += static_cast<char>(0xC0 | (c >> 6));
            FSaida += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            FSaida += static_cast<char>(0xE0 | (c >> 12));
            FSaida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            FSaida += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            FSaida += static_cast<char>(0xF0 | (c >> 18));
            FSaida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            FSaida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            FSaida += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Copies in stretches: inicio marks the first byte not yet written, and each replacement or
// refused byte first sends out what lies before it. In element text (atributo false) quotes, tabs
// and line feeds stay as they are, but a carriage return is still escaped, since a parser would
// read it back as a line feed.
void TEscritorXml::EscaparUtf8(const char* p, bool atributo, const char* nomeAtributo)
{
    // Text kept as read: copied as it stands, but only valid UTF-8 holding characters that XML
    // allows goes out (the loader refuses others; this keeps the file sound whatever it missed).
    const char* inicio = p;
    for (; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            const int n = TamanhoUtf8Valido(p);
            if (n == 0) {
                // Only the one bad byte is skipped; the next is examined afresh, so valid text
                // after it is kept.
                FSaida.append(inicio, static_cast<size_t>(p - inicio));
                inicio = p + 1;
                Falha(nomeAtributo, QStringLiteral("contém um caractere inválido"));
                continue;
            }
            // One less than the length, because the loop itself advances by one.
            p += n - 1;
            continue;
        }
        const char* troca = nullptr;
        switch (c) {
        case '&': troca = "&amp;"; break;
        case '<': troca = "&lt;"; break;
        case '>': troca = "&gt;"; break;
        case '"': troca = atributo ? "&quot;" : nullptr; break;
        case '\r': troca = "&#13;"; break;
        case '\n': troca = atributo ? "&#10;" : nullptr; break;
        case '\t': troca = atributo ? "&#9;" : nullptr; break;
        default:
            if (c < 0x20) {
                FSaida.append(inicio, static_cast<size_t>(p - inicio));
                inicio = p + 1;
                Falha(nomeAtributo, QStringLiteral("contém um caractere de controle (código %1)")
                                        .arg(static_cast<unsigned>(c)));
            }
            continue;
        }
        if (!troca)
            continue;
        FSaida.append(inicio, static_cast<size_t>(p - inicio));
        FSaida += troca;
        inicio = p + 1;
    }
    // Sends out the last stretch, which is the whole value when nothing had to be replaced.
    FSaida.append(inicio, static_cast<size_t>(p - inicio));
}
