// One income-tax declaration in memory: load, save and the root of the section tree.

#include "TDeclaracao.h"

#include "TEscritorXml.h"
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TEspolio.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/cadastro/TSaida.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/ganhocapital/TGanhoCapital.h>
#include <declaration/moedaestrangeira/TMoedaEstrangeira.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesECA.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TComparativo.h>
#include <declaration/resumo/TResumo.h>

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ServicosDeclaracao.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

namespace {

// The namespace the tax program writes on the root of its own declaration files, written on a
// declaration that was not loaded from a file (a loaded one writes back the namespace it
// carried).
constexpr const char* XMLNS_PADRAO = "http://www.receita.fazenda.gov.br/declaracao";
// Escrever puts this fixed name on the root; the classeJava value that a load stores in
// FClasseJava is not what gets written.
constexpr const char* CLASSE_JAVA = "serpro.ppgd.irpf.DeclaracaoIRPF";
// The tipoItens value that marks a "doacoes" element as electoral donations. CarregarXml compares
// it to send that element to the DoacoesEleitorais section instead of Doacoes.
constexpr const char* TIPO_DOACAO_ELEITORAL = "serpro.ppgd.irpf.eleicoes.Doacao";
// Negative, so it cannot be mistaken for an index into FSecoes; code that turns a row into a
// section tests for it first.
constexpr int SEM_SECAO = -1;

// One child of the root, in the order the tax program writes them.
struct TSecaoRaiz
{
    // Matched exactly, case included, against the child's name on load, and passed to EscreverXml
    // as the element name on save.
    const char* Elemento;
    // A real value doubles as the section's index in FSecoes, which is not the same number as the
    // position of its row in this table.
    int Secao;                // ESecao, or SEM_SECAO for an element the model never reads
    // Called by the constructor to fill FSecoes and by CriarSecao to make a detached section.
    TFabricaSecao Fabrica;    // nullptr: not modelled yet, carried through as read
    // A partial load skips the rows marked false, so their sections stay cleared, and the
    // declaration then refuses to be saved.
    bool Parcial;             // read by a partial load
    // Appended to the output as it stands, with no escaping, so it must be a complete, well-formed
    // element.
    const char* FormaVazia;   // written when not modelled and absent from the file
};

// Gives the number under which a section is stored in FSecoes, in a form that the constant table
// can hold.
constexpr int S(ESecao s)
{
    return static_cast<int>(s);
}

// Each instantiation has the same signature whatever T is, so the factories of unrelated section
// classes fit one column of the table.
template <class T>
std::unique_ptr<TMOBase> Criar()
{
    return std::make_unique<T>();
}

// The root table: adding a section is replacing the nullptr of its row by its factory.
const TSecaoRaiz SECOES_RAIZ[] = {
    {"contribuinte", S(ESecao::DadosContribuinte), &Criar<TDadosContribuinte>, false, nullptr},
    {"dependentes", S(ESecao::Dependentes), &Criar<TDependentes>, true, nullptr},
    {"alimentandos", S(ESecao::Alimentandos), &Criar<TAlimentandos>, false, nullptr},
    {"conjuge", S(ESecao::DadosConjuge), &Criar<TDadosConjuge>, false, nullptr},
    {"rendPJ", S(ESecao::RendimentosPJ), &Criar<TRendPJ>, false, nullptr},
    {"rendPJComExigibilidade", S(ESecao::RendimentosPJES), &Criar<TRendPJES>, false, nullptr},
    {"rendPFTitular", S(ESecao::RendimentosPF), &Criar<TRendPF>, false, nullptr},
    {"rendPFDependente", S(ESecao::RendPFDep), &Criar<TRendPFDependentes>, false, nullptr},
    {"rendAcm", S(ESecao::RendAcm), &Criar<TRendAcm>, false, nullptr},
    {"rendIsentos", S(ESecao::RendIsentos), &Criar<TRendIsentos>, false, nullptr},
    {"rendTributacaoExclusiva", S(ESecao::RendTribExclusiva), &Criar<TRendTribExclusiva>, false,
     nullptr},
    {"impostoPago", S(ESecao::ImpostoPago), &Criar<TImpostoPago>, false, nullptr},
    {"herdeiros", SEM_SECAO, nullptr, false,
     "<herdeiros tipoItens=\"serpro.ppgd.irpf.herdeiros.Herdeiro\"/>"},
    {"pagamentos", S(ESecao::Pagamentos), &Criar<TPagamentos>, false, nullptr},
    {"doacoes", S(ESecao::Doacoes), &Criar<TDoacoes>, false, nullptr},
    {"bens", S(ESecao::Bens), &Criar<TBens>, false, nullptr},
    {"dividas", S(ESecao::Dividas), &Criar<TDividas>, false, nullptr},
    {"espolio", S(ESecao::Espolio), &Criar<TEspolio>, false, nullptr},
    {"resumo", S(ESecao::Resumo), &Criar<TResumo>, true, nullptr},
    {"colecaoEstatutoCriancaAdolescente", S(ESecao::DoacoesECA), &Criar<TDoacoesECA>, false,
     nullptr},
    {"comparativo", S(ESecao::Comparativo), &Criar<TComparativo>, false, nullptr},
    {"doacoesEleitorais", S(ESecao::DoacoesEleitorais), &Criar<TDoacoesEleitorais>, false,
     nullptr},
    {"saida", S(ESecao::Saida), &Criar<TSaida>, false, nullptr},
    {"rendaVariavel", S(ESecao::RendaVariavel), &Criar<TRendaVariavel>, false, nullptr},
    {"rendaVariavelDependente", S(ESecao::RendaVariavelDependentes),
     &Criar<TRendaVariavelDependentes>, false, nullptr},
    {"fundosInvestimentos", S(ESecao::FundoInvestimento), &Criar<TFundoInvestimento>, false,
     nullptr},
    {"fundosInvestimentosDependente", S(ESecao::FundoInvestimentoDependente),
     &Criar<TFundoInvestimentoDependente>, false, nullptr},
    {"atividadeRural", S(ESecao::AtividadeRural), &Criar<TAtividadeRural>, false, nullptr},
    {"gcap", S(ESecao::GanhoCapital), &Criar<TGanhoCapital>, false, nullptr},
    {"moedaEstrangeira", S(ESecao::MoedaEstrangeira), &Criar<TMoedaEstrangeira>, false, nullptr},
    {"copiaIdentificador", S(ESecao::Identificador), &Criar<TIdentificador>, true, nullptr},
};
// The table has 31 rows, so valid rows run from 0 to 30. FNaoModelados has one list per row and
// must keep this size.
constexpr int QTD_RAIZ = static_cast<int>(std::size(SECOES_RAIZ));

// provavel: the row after the last one read (a file in the tax program's order matches it).
int LinhaRaiz(const char* nome, int provavel)
{
    // The guess may fall outside the table: after "copiaIdentificador" (row 30) the caller passes
    // 31, so the range is tested before the row is read.
    if (provavel >= 0 && provavel < QTD_RAIZ
        && std::strcmp(SECOES_RAIZ[provavel].Elemento, nome) == 0)
        return provavel;
    // The guess failed, because the file skips a section or has another order, so the whole table
    // is searched from its start.
    for (int i = 0; i < QTD_RAIZ; ++i) {
        if (std::strcmp(SECOES_RAIZ[i].Elemento, nome) == 0)
            return i;
    }
    // The caller takes -1 as an element unknown to the table and keeps its node to be written
    // back.
    return -1;
}

// Goes from a section to its row, the reverse of reading the Secao column. The result indexes
// SECOES_RAIZ and FNaoModelados, not FSecoes; -1 means that no row has the section.
int LinhaDaSecao(ESecao s)
{
    for (int i = 0; i < QTD_RAIZ; ++i) {
        if (SECOES_RAIZ[i].Secao == S(s))
            return i;
    }
    return -1;
}

// The encoding the XML declaration names, in lower case ("" when none).
QByteArray CodificacaoDeclarada(const QByteArray& bytes)
{
    // The declaration must be at the very first byte, which is why LerComoUtf8 drops a byte-order
    // mark before asking.
    if (!bytes.startsWith("<?xml"))
        return {};
    // The search is confined to what comes before "?>", so the word "encoding" further down in the
    // data cannot be taken for the declaration's.
    const qsizetype fim = bytes.indexOf("?>");
    if (fim < 0)
        return {};
    const QByteArray decl = bytes.left(fim);
    qsizetype p = decl.indexOf("encoding");
    if (p < 0)
        return {};
    p = decl.indexOf('=', p);
    if (p < 0)
        return {};
    ++p;
    while (p < decl.size() && (decl[p] == ' ' || decl[p] == '\t'))
        ++p;
    // XML allows either quote. The one found here must also close the value, so the search below
    // looks for that same character.
    if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\''))
        return {};
    const char aspa = decl[p];
    const qsizetype q = decl.indexOf(aspa, p + 1);
    if (q < 0)
        return {};
    // With encoding="ISO-8859-1", p is at the opening quote and q at the closing one, 11 positions
    // later; q - p - 1 = 10 characters are taken, giving "iso-8859-1".
    return decl.mid(p + 1, q - p - 1).toLower();
}

// True when the file declares a one-byte encoding (ISO-8859-1 or Windows-1252).
bool DeclaraAnsi(const QByteArray& bytes)
{
    // The names are compared in lower case because CodificacaoDeclarada has already lowered them.
    // An empty result, for a file that declares nothing, matches none of them.
    const QByteArray cod = CodificacaoDeclarada(bytes);
    return cod == "iso-8859-1" || cod == "iso8859-1" || cod == "latin1" || cod == "latin-1"
           || cod == "windows-1252" || cod == "cp1252";
}

// Copies the bytes and tells whether they are valid UTF-8, in one pass over them; plain ASCII,
// the usual case, is checked and copied 64 bytes at a time. On false the copy is incomplete.
bool CopiarValidandoUtf8(char* destino, const char* origem, std::size_t tamanho)
{
    // p moves past whole characters that were already copied, so p - inicio is at once the offset
    // read and the offset written. The destination needs room for tamanho bytes, and no terminator
    // is added.
    const auto* inicio = reinterpret_cast<const unsigned char*>(origem);
    const auto* p = inicio;
    const auto* fim = p + tamanho;
    auto copiar = [&](std::size_t n) { std::memcpy(destino + (p - inicio), p, n); };
    while (p < fim) {
#if defined(__SSE2__)
        // The blocks have no alignment guarantee, hence the unaligned loads and stores. A tail
        // shorter than 64 bytes goes on to the smaller steps below.
        if (fim - p >= 64) {
            const auto* b = reinterpret_cast<const __m128i*>(p);
            const __m128i v0 = _mm_loadu_si128(b);
            const __m128i v1 = _mm_loadu_si128(b + 1);
            const __m128i v2 = _mm_loadu_si128(b + 2);
            const __m128i v3 = _mm_loadu_si128(b + 3);
            const __m128i juntos = _mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3));
            // The mask collects the top bit of each byte. As the four vectors were joined by OR,
            // zero proves that none of the 64 bytes is 0x80 or above, so they are ASCII and can be
            // stored unchanged.
            if (_mm_movemask_epi8(juntos) == 0) {
                auto* d = reinterpret_cast<__m128i*>(destino + (p - inicio));
                _mm_storeu_si128(d, v0);
                _mm_storeu_si128(d + 1, v1);
                _mm_storeu_si128(d + 2, v2);
                _mm_storeu_si128(d + 3, v3);
                p += 64;
                continue;
            }
        }
#endif
        // The same test on ordinary integers, for builds without SSE2 and for blocks that the
        // 64-byte step turned down. Reading through memcpy avoids both misaligned access and
        // aliasing trouble.
        if (fim - p >= 32) {
            std::uint64_t b[4];
            std::memcpy(b, p, 32);
            if (((b[0] | b[1] | b[2] | b[3]) & 0x8080808080808080ULL) == 0) {
                copiar(32);
                p += 32;
                continue;
            }
        }
        // Narrows the search further: when a 32-byte block holds an accent, the plain text before
        // it can still go 8 bytes at a time.
        if (fim - p >= 8) {
            std::uint64_t bloco;
            std::memcpy(&bloco, p, 8);
            if ((bloco & 0x8080808080808080ULL) == 0) {
                copiar(8);
                p += 8;
                continue;
            }
        }
        // Reached near a non-ASCII byte or within the last 7 bytes. One character is handled here,
        // and then the loop tries the large blocks again.
        const unsigned char c = *p;
        if (c < 0x80) {
            copiar(1);
            ++p;
            continue;
        }
        int n;
        char32_t cp;
        // n is the number of continuation bytes to follow, and cp starts with the payload bits of
        // the lead byte. C0 and C1 are left out because they could only start an overlong form of
        // an ASCII character.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            // What is left is a continuation byte with no lead (80 to BF), C0, C1, or F5 and
            // above, which would pass U+10FFFF.
            return false;
        }
        // fim - p counts the lead byte too, so a complete character needs at least n + 1 bytes.
        // This also keeps the loop below from reading past the end.
        if (fim - p <= n)
            return false;
        // Each continuation byte must look like 10xxxxxx and adds six bits. For C3 A7, cp starts
        // as 3 and becomes (3 << 6) | 0x27 = 0xE7, the letter ç.
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the Unicode limit: E0 80 80 gives 0,
        // ED A0 80 gives 0xD800 and F4 90 80 80 gives 0x110000. Two-byte forms need no such test,
        // as a lead of C2 or more already gives at least 0x80.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        copiar(static_cast<std::size_t>(n) + 1);
        p += n + 1;
    }
    return true;
}

// True when the bytes may hold a character that a value cannot: a control character other than
// tab and line breaks, a character reference ("&#"), or U+FFFE / U+FFFF (EF BF BE/BF). Only then
// are the parsed values checked one by one. Plain blocks are passed 16 bytes at a time.
bool PodeTerCaractereInvalido(const char* texto, std::size_t tamanho)
{
    const auto* p = reinterpret_cast<const unsigned char*>(texto);
    const auto* fim = p + tamanho;
    // Decides on one position, looking up to two bytes ahead but not past fim. The bound is the
    // end of the text and not of a block, so a sequence that straddles two 16-byte blocks is still
    // recognised.
    auto suspeito = [&](const unsigned char* q) {
        const unsigned char c = *q;
        if (c < 0x20)
            return c != 0x09 && c != 0x0A && c != 0x0D;
        // A named reference such as &amp; is harmless here; a numeric one could decode to a
        // character that the raw bytes do not show.
        if (c == '&')
            return q + 1 < fim && q[1] == '#';
        if (c == 0xEF)
            return q + 2 < fim && q[1] == 0xBF && (q[2] == 0xBE || q[2] == 0xBF);
        return false;
    };
#if defined(__SSE2__)
    const __m128i limite = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8(0x09);
    const __m128i lf = _mm_set1_epi8(0x0A);
    const __m128i cr = _mm_set1_epi8(0x0D);
    const __m128i e = _mm_set1_epi8('&');
    const __m128i ef = _mm_set1_epi8(static_cast<char>(0xEF));
    while (fim - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // SSE2 has no unsigned "less than" for bytes. The larger of a byte and 0x1F equals 0x1F
        // exactly when the byte is 0x1F or below, which picks out the control characters.
        const __m128i controle = _mm_cmpeq_epi8(_mm_max_epu8(v, limite), limite);
        const __m128i branco = _mm_or_si128(
            _mm_cmpeq_epi8(v, tab), _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        // A coarse filter: control characters that are not tab, LF or CR, plus every '&' and every
        // EF byte. The last two are often innocent, so each candidate still goes through suspeito.
        const __m128i olhar =
            _mm_or_si128(_mm_andnot_si128(branco, controle),
                         _mm_or_si128(_mm_cmpeq_epi8(v, e), _mm_cmpeq_epi8(v, ef)));
        auto bits = static_cast<unsigned>(_mm_movemask_epi8(olhar));
        // Visits the candidates from the lowest bit up. With the mask 10100 in binary, position 2
        // is tested, its bit is cleared, and position 4 follows.
        while (bits) {
            if (suspeito(p + __builtin_ctz(bits)))
                return true;
            bits &= bits - 1;
        }
        p += 16;
    }
#endif
    // Takes the last 15 bytes at most, or the whole text in a build without SSE2.
    for (; p < fim; ++p) {
        if (suspeito(p))
            return true;
    }
    return false;
}

// The offset of the first character reference that names no character XML allows (a surrogate,
// U+FFFE, U+FFFF, a control character, beyond U+10FFFF), or -1.
std::ptrdiff_t ReferenciaInvalida(const char* texto, std::size_t tamanho)
{
    // Works on the raw text, so it must run before the in-place parse, which overwrites references
    // with the characters they stand for.
    const char* fim = texto + tamanho;
    for (const char* p = texto; p + 1 < fim; ++p) {
        // Jumps straight to the next '&'. The loop condition guarantees at least two bytes left,
        // so the length passed is positive.
        p = static_cast<const char*>(std::memchr(p, '&', static_cast<std::size_t>(fim - p)));
        if (!p || p + 1 >= fim)
            break;
        if (p[1] != '#')
            continue;
        const char* q = p + 2;
        // XML accepts a lower-case x alone as the hexadecimal mark. With "&#X41;" the X is then
        // met as a bad digit, and the reference is reported.
        const bool hexa = q < fim && *q == 'x';
        if (hexa)
            ++q;
        std::uint64_t c = 0;
        bool algum = false;
        for (; q < fim && *q != ';'; ++q) {
            int d;
            if (*q >= '0' && *q <= '9')
                d = *q - '0';
            else if (hexa && *q >= 'a' && *q <= 'f')
                d = *q - 'a' + 10;
            else if (hexa && *q >= 'A' && *q <= 'F')
                d = *q - 'A' + 10;
            else
                break;
            // For "&#x1F;" c goes 1, then 1 * 16 + 15 = 31, a control character, so it is refused;
            // "&#10;" gives 10, a line feed, and passes.
            c = c * (hexa ? 16 : 10) + static_cast<std::uint64_t>(d);
            algum = true;
            // Stopping at the first value above the Unicode limit keeps a long run of digits from
            // overflowing c. The value then fails the range test below and is reported.
            if (c > 0x10FFFF)
                break;
        }
        const bool caractere = c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF)
                               || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        // A reference with no digits, with no closing semicolon or cut off by the end of the text
        // is reported in the same way as one to a forbidden character.
        if (!algum || q >= fim || *q != ';' || !caractere)
            return p - texto;
    }
    return -1;
}

// The first value of the parsed document (attribute or text) that holds a character a value
// cannot (as the writer refuses them): a control character other than tab and line breaks,
// broken UTF-8, a surrogate, U+FFFE or U+FFFF. Its element path, the attribute ("" for text)
// and the value's offset in the parsed copy are given; false when every value is sound.
bool ValorInvalido(const pugi::xml_document& doc, const char* base, std::string& caminho,
                   std::string& atributo, std::ptrdiff_t& posicao)
{
    // Goes through a zero-terminated value. An empty one passes at once, so the offsets computed
    // below belong to values with text in them.
    auto ruim = [](const char* v) {
        for (const char* p = v; *p; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x20) {
                if (c != 0x09 && c != 0x0A && c != 0x0D)
                    return true;
            } else if (c >= 0x80) {
                const int n = TamanhoUtf8Valido(p);
                if (n == 0)
                    return true;
                // Skips the rest of the character; the loop's own ++p accounts for the remaining
                // byte.
                p += n - 1;
            }
        }
        return false;
    };
    const pugi::xml_node raiz = doc.document_element();
    pugi::xml_node n = raiz;
    // Walks the tree depth first without recursion, so deeply nested input does not use up the
    // stack.
    while (n) {
        if (n.type() == pugi::node_element) {
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                if (ruim(a.value())) {
                    caminho = CaminhoElemento(n);
                    atributo = a.name();
                    // The subtraction is meaningful because the document was parsed in place: the
                    // value is a pointer into the same buffer that base starts. Parsing from a
                    // copy made by pugixml would break this.
                    posicao = a.value() - base;
                    return true;
                }
            }
        } else if (ruim(n.value())) {
            // A text node has no name of its own, so the path given is that of the element around
            // it.
            caminho = CaminhoElemento(n.parent());
            atributo.clear();
            posicao = n.value() - base;
            return true;
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // With no child to enter, climbs to the nearest ancestor that has a next sibling. The
        // climb stops at the root, so nodes beside the root are not visited.
        while (n && n != raiz && !n.next_sibling())
            n = n.parent();
        n = n && n != raiz ? n.next_sibling() : pugi::xml_node();
    }
    return false;
}

// A parsed file: pugixml parses our own copy of the bytes in place (sparing the copy of its own)
// and the nodes kept as read point into it, so the two live and die together. The copy ends in
// FOLGA zero bytes that are not parsed, so the readers may compare names a word at a time.
struct TArquivoLido
{
    // The same constant is passed to TContextoCarga in CarregarXml; the padding made here and the
    // padding promised there have to agree.
    static constexpr qsizetype FOLGA = static_cast<qsizetype>(TContextoCarga::FOLGA_NOMES);

    explicit TArquivoLido(const QByteArray& bytes)
        : Texto(bytes.size() + FOLGA, Qt::Uninitialized),
          Tamanho(static_cast<std::size_t>(bytes.size()))
    {
        // The buffer starts uninitialised and is filled here. When this gives false the rest of it
        // holds no meaningful data, and LerComoUtf8 discards the object without parsing it.
        Utf8 = CopiarValidandoUtf8(Texto.data(), bytes.constData(), Tamanho);
        std::memset(Texto.data() + Tamanho, 0, static_cast<std::size_t>(FOLGA));
    }

    // Must not be resized or altered once Documento is parsed, since names and values point into
    // it. Being declared before Documento, it is also destroyed after it.
    QByteArray Texto;
    // The length to parse, without the padding; Texto.size() is larger by FOLGA.
    std::size_t Tamanho;
    bool Utf8 = false;   // the bytes were valid UTF-8 (else the copy is incomplete)
    // Offset of a character reference to no character, -1 for none; the values are checked
    // after the parse when the bytes may hold a character a value cannot.
    std::ptrdiff_t ReferenciaRuim = -1;
    bool Verificar = false;
    pugi::xml_document Documento;
};

// The file's bytes as UTF-8 and the padded copy that the load parses: files saved in ISO-8859-1
// or Windows-1252 (declared so, or simply not valid UTF-8) are converted; a UTF-8 byte-order
// mark is dropped.
std::shared_ptr<TArquivoLido> LerComoUtf8(QByteArray& bytes)
{
    // bytes is changed for the caller too, who ends up with the same UTF-8 text that is parsed,
    // without the mark or the padding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // A declared one-byte encoding is believed without testing the bytes, even if they would also
    // pass as UTF-8.
    if (DeclaraAnsi(bytes)) {
        bytes = DecodificarCp1252(bytes).toUtf8();
        return std::make_shared<TArquivoLido>(bytes);
    }
    // Without such a declaration UTF-8 is tried first, and this object is returned as it is in the
    // usual case, so the bytes are gone over once.
    auto lido = std::make_shared<TArquivoLido>(bytes);
    if (lido->Utf8)
        return lido;
    // Fallback for files with no usable declaration. For example, "ça" saved as E7 61 fails,
    // because E7 needs two continuation bytes and 61 is not one; read as Windows-1252 it gives the
    // two letters.
    bytes = DecodificarCp1252(bytes).toUtf8();
    return std::make_shared<TArquivoLido>(bytes);
}

// Ends in a space because the cause is appended directly to it, by both GerarXml and SalvarXML.
const QString PREFIXO_ERRO_GRAVACAO =
    QStringLiteral("Não foi possível gerar o arquivo devido ao erro ");

}   // namespace

// Builds a fresh section that belongs to the caller and is not linked to this declaration's own.
// The result is nullptr when the section has no row or its row has no factory, so callers must
// test it.
std::unique_ptr<TMOBase> TDeclaracao::CriarSecao(ESecao s)
{
    const int linha = LinhaDaSecao(s);
    if (linha < 0 || !SECOES_RAIZ[linha].Fabrica)
        return nullptr;
    return SECOES_RAIZ[linha].Fabrica();
}

// Creates the modelled sections once, at construction. Later loads, clears and assignments work on
// these same objects instead of replacing them.
TDeclaracao::TDeclaracao()
{
    for (const TSecaoRaiz& r : SECOES_RAIZ) {
        if (r.Secao != SEM_SECAO && r.Fabrica)
            FSecoes[static_cast<std::size_t>(r.Secao)] = r.Fabrica();
    }
    // Indexed by table row, unlike FSecoes, which is indexed by ESecao.
    FNaoModelados.resize(QTD_RAIZ);
}

// Delegates first, so the sections exist whichever constructor is used. A blank text leaves
// FEhConjuge at its default; any other is stored untrimmed.
TDeclaracao::TDeclaracao(const QString& sConjuge) : TDeclaracao()
{
    if (!sConjuge.trimmed().isEmpty())
        FEhConjuge = sConjuge;
}

TDeclaracao::~TDeclaracao() = default;

// A default description shared by all declarations: the root's attributes are not described in a
// table but read by CarregarXml and written by Escrever directly.
const TDescricaoElemento& TDeclaracao::Descricao() const
{
    static const TDescricaoElemento d;
    return d;
}

// Empties the declaration without dropping its section objects, so references obtained from the
// accessors remain valid. The CPF, the path, the spouse mark and the load messages are not
// touched; CarregarXml decides what happens to the CPF and the messages.
void TDeclaracao::LimparDados()
{
    FDataHoraSalvamento.clear();
    FClasseJava.clear();
    FXmlNs.clear();
    for (auto& s : FSecoes) {
        if (s)
            s->LimparDados();
    }
    // Clears the inner lists and not the outer vector, which must keep one entry per row. The kept
    // nodes are handles into the parsed document, so they are dropped before FXml is released.
    for (auto& nos : FNaoModelados)
        nos.clear();
    FRaizExtras.clear();
    FRaizAtributosExtras.clear();
    FXml.reset();
    FArquivoLido.reset();
    FValorNegRendaVariavel = Valor();
    FTemValorNegRendaVariavel = false;
    // Back to the state in which a save is allowed, as there is no longer a file whose data could
    // be lost.
    FEstado = EEstadoCarga::Novo;
}

// Copies the sections by value but shares the parsed document. A change to a section of one
// declaration does not show in the other.
void TDeclaracao::Assign(const TDeclaracao& origem)
{
    if (&origem == this)
        return;
    FCPF = origem.FCPF;
    FCpfSemPontuacao = origem.FCpfSemPontuacao;
    FDataHoraSalvamento = origem.FDataHoraSalvamento;
    FClasseJava = origem.FClasseJava;
    FXmlNs = origem.FXmlNs;
    FEhConjuge = origem.FEhConjuge;
    FArquivo = origem.FArquivo;
    // Both arrays are filled from the same table, so the same index holds the same class on both
    // sides, as AssignBase requires.
    for (std::size_t i = 0; i < FSecoes.size(); ++i) {
        if (FSecoes[i] && origem.FSecoes[i])
            FSecoes[i]->AssignBase(*origem.FSecoes[i]);
    }
    // These are copies of node handles that still point into the source's document. Sharing FXml
    // below is what keeps them valid after the source is cleared or destroyed.
    FNaoModelados = origem.FNaoModelados;
    FRaizExtras = origem.FRaizExtras;
    FRaizAtributosExtras = origem.FRaizAtributosExtras;
    FXml = origem.FXml;
    FArquivoLido = origem.FArquivoLido;
    FEstado = origem.FEstado;
    FErroCarga = origem.FErroCarga;
    FAvisosCarga = origem.FAvisosCarga;
    FValorNegRendaVariavel = origem.FValorNegRendaVariavel;
    FTemValorNegRendaVariavel = origem.FTemValorNegRendaVariavel;
}

// The cast is unchecked: the argument has to be a TDeclaracao.
void TDeclaracao::AssignBase(const TMOBase& origem)
{
    Assign(static_cast<const TDeclaracao&>(origem));
}

// Reads the current file again and returns the code of CarregarXml. With no file set, it clears
// the declaration and returns 0.
int TDeclaracao::Atualizar()
{
    // A copy, so that the parameter of the load does not refer to a field of the object being
    // reloaded.
    const QString arquivo = FArquivo;
    return CarregarXml(arquivo);
}

// Returns 0 on success and 10 on failure, with the reason in FErroCarga. A blank path also gives 0
// and leaves an empty, new declaration. The old contents are cleared before the file is looked at,
// so a failed load does not bring them back.
int TDeclaracao::CarregarXml(const QString& arquivo, bool parcial)
{
    // The CPF outlives clearing (a failed reload of the same file keeps it), not another file.
    if (arquivo != FArquivo) {
        FCPF.clear();
        FCpfSemPontuacao.clear();
    }
    LimparDados();
    FErroCarga.clear();
    FAvisosCarga.clear();
    if (arquivo.trimmed().isEmpty())
        return 0;

    // Set before the first thing that can go wrong, so that the early returns and the catch below
    // leave this state behind without setting it themselves. Saving is refused while it lasts.
    FEstado = EEstadoCarga::Falhou;
    const QFileInfo info(arquivo);
    if (!info.exists() || info.isDir()) {
        FErroCarga = QStringLiteral("O arquivo %1 não existe.").arg(arquivo);
        return 10;
    }
    // Recorded as soon as the file is known to exist, so Atualizar can try the same path again
    // after a failure further down.
    FArquivo = arquivo;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        FErroCarga =
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString());
        return 10;
    }
    QByteArray bytes = f.readAll();
    f.close();

    try {
        // The untouched bytes stay in `bytes`: the reader of empty elements looks at them.
        auto lido = LerComoUtf8(bytes);
        // A quick scan of the raw bytes decides whether the slower checks are needed. It has to
        // come before the parse, which modifies Texto.
        if (PodeTerCaractereInvalido(lido->Texto.constData(), lido->Tamanho)) {
            lido->Verificar = true;
            lido->ReferenciaRuim = ReferenciaInvalida(lido->Texto.constData(), lido->Tamanho);
        }
        // The pointer leads to Documento but shares ownership of the whole TArquivoLido, so
        // whoever holds the document also keeps its text buffer alive.
        std::shared_ptr<pugi::xml_document> doc(lido, &lido->Documento);
        // The encoding is fixed because the text is UTF-8 by now, whatever the file's own
        // declaration says; detection could follow that declaration and decode it twice.
        const pugi::xml_parse_result r = doc->load_buffer_inplace(
            lido->Texto.data(), lido->Tamanho, OPCOES_XML, pugi::encoding_utf8);
        if (!r) {
            FErroCarga = QStringLiteral("O arquivo %1 não é um XML válido (posição %2): %3")
                             .arg(arquivo)
                             .arg(r.offset)
                             .arg(QString::fromUtf8(r.description()));
            return 10;
        }
        const pugi::xml_node raiz = doc->document_element();
        if (!raiz) {
            FErroCarga = QStringLiteral("O arquivo %1 não tem elemento raiz.").arg(arquivo);
            return 10;
        }
        // A value the save could not write back (or would write as broken UTF-8) stops the load
        // here, naming where it is, rather than the save later.
        std::string caminho;
        std::string atributo;
        std::ptrdiff_t posicao = -1;
        // Tried before the reference check because it can name the element and attribute, which
        // helps the user more than a bare position.
        if (lido->Verificar
            && ValorInvalido(*doc, lido->Texto.constData(), caminho, atributo, posicao)) {
            const QString onde =
                atributo.empty()
                    ? QStringLiteral("no texto do elemento \"%1\"")
                          .arg(QString::fromStdString(caminho))
                    : QStringLiteral("no atributo \"%1\" do elemento \"%2\"")
                          .arg(QString::fromStdString(atributo), QString::fromStdString(caminho));
            FErroCarga = QStringLiteral("O arquivo %1 tem um caractere inválido %2 "
                                        "(posição %3).")
                             .arg(arquivo, onde)
                             .arg(posicao);
            RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Leitura"), FErroCarga);
            return 10;
        }
        // Reached when the raw scan found a bad reference that did not show up in a parsed value;
        // by now the offset is the one clue to give.
        if (lido->ReferenciaRuim >= 0) {
            FErroCarga = QStringLiteral("O arquivo %1 tem uma referência a um caractere "
                                        "inválido (posição %2).")
                             .arg(arquivo)
                             .arg(lido->ReferenciaRuim);
            RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Leitura"), FErroCarga);
            return 10;
        }
        // Only the presence of the three attributes is required; an empty value is accepted.
        for (const char* nome : {"dataHoraSalvamento", "classeJava", "xmlns"}) {
            if (!raiz.attribute(nome)) {
                FErroCarga = QStringLiteral("O elemento raiz do arquivo %1 não tem o atributo "
                                            "\"%2\".")
                                 .arg(arquivo, QString::fromUtf8(nome));
                return 10;
            }
        }
        FDataHoraSalvamento = QString::fromUtf8(raiz.attribute("dataHoraSalvamento").value());
        FClasseJava = QString::fromUtf8(raiz.attribute("classeJava").value());
        FXmlNs = QString::fromUtf8(raiz.attribute("xmlns").value());
        // Signals a repeated attribute by an exception, which the catch below turns into a failed
        // load.
        VerificarAtributosRepetidos(raiz);
        // A partial load cannot be saved, so it has no use for attributes that are kept just to be
        // written back.
        if (!parcial) {
            for (pugi::xml_attribute a = raiz.first_attribute(); a; a = a.next_attribute()) {
                if (std::strcmp(a.name(), "dataHoraSalvamento") != 0
                    && std::strcmp(a.name(), "classeJava") != 0
                    && std::strcmp(a.name(), "xmlns") != 0)
                    FRaizAtributosExtras.push_back(a);
            }
        }

        TContextoCarga contexto(doc, bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                TContextoCarga::FOLGA_NOMES);
        // The row of the last known child, -1 before the first. It gives LinhaRaiz its guess and
        // gives unknown nodes their place.
        int ultima = -1;
        // The key pairs the row with the element name, because "doacoes" with the electoral type
        // and "doacoesEleitorais" lead to the same row under different names and are not to be
        // reported as a repetition.
        QSet<QPair<int, QString>> lidas;
        QStringList repetidas;
        for (pugi::xml_node filho = raiz.first_child(); filho; filho = filho.next_sibling()) {
            // Comments, text and other nodes that are not elements get -1 and are treated like
            // unknown elements.
            int linha =
                filho.type() == pugi::node_element ? LinhaRaiz(filho.name(), ultima + 1) : -1;
            // The name alone would choose row 14, the ordinary donations. The type of the items
            // moves such an element to row 21, and the next guess becomes 22.
            if (linha >= 0 && std::strcmp(filho.name(), "doacoes") == 0
                && std::strcmp(filho.attribute("tipoItens").value(), TIPO_DOACAO_ELEITORAL) == 0)
                linha = LinhaDaSecao(ESecao::DoacoesEleitorais);
            if (linha < 0) {
                if (!parcial) {
                    contexto.PrepararNoLido(filho);
                    // Remembers which row the node came after. A comment between "bens" (row 15)
                    // and "dividas" is stored with 15, and Escrever puts it back right after row
                    // 15.
                    FRaizExtras.push_back({ultima, filho});
                }
                continue;
            }
            // Updated even when the row is skipped just below, so the guess for the next child
            // remains right in a partial load.
            ultima = linha;
            const TSecaoRaiz& linhaRaiz = SECOES_RAIZ[linha];
            if (parcial && !linhaRaiz.Parcial)
                continue;
            TMOBase* secao = linhaRaiz.Secao != SEM_SECAO
                                 ? FSecoes[static_cast<std::size_t>(linhaRaiz.Secao)].get()
                                 : nullptr;
            // The row is known but has no class, as with "herdeiros". The node is kept for
            // Escrever; there may be several, and they stay in file order.
            if (!secao) {
                contexto.PrepararNoLido(filho);
                FNaoModelados[static_cast<std::size_t>(linha)].push_back(filho);
                continue;
            }
            // A section twice in one file (the tax program writes each once): the last copy is
            // the one read, and the user and the log are told, as the next save keeps only it.
            const QString nome = QString::fromUtf8(filho.name());
            if (lidas.contains({linha, nome})) {
                const QString aviso =
                    QStringLiteral("O arquivo %1 tem a seção \"%2\" repetida: só a última "
                                   "cópia foi lida.")
                        .arg(arquivo, nome);
                RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Leitura"), aviso);
                repetidas << aviso;
            }
            lidas.insert({linha, nome});
            secao->CarregarDados(filho, contexto);
            // The CPF fields are copies taken from this section at load time. Its row is marked
            // for partial loads, so they are filled in those as well.
            if (linhaRaiz.Secao == S(ESecao::Identificador)) {
                FCPF = Identificador().cpf();
                FCpfSemPontuacao = ExtrairNumeros(FCPF);
            }
        }
        // Assigned before the move on the next line, which leaves doc empty.
        FArquivoLido = doc;
        FXml = std::move(doc);
        // A file without this value leaves the field as cleared at the start, and the free
        // function below is then not called.
        if (contexto.TemPerdaRendaVariavel()) {
            FValorNegRendaVariavel = contexto.PerdaRendaVariavel();
            FTemValorNegRendaVariavel = true;
            ::DefinirValorNegRendaVariavel(FValorNegRendaVariavel);
        }
        // Warnings raised while reading the sections come first, then the ones about repeated
        // sections.
        FAvisosCarga = contexto.Avisos() + repetidas;
    } catch (const std::exception& e) {
        // Some sections may already be filled when this is reached. They are left as they are, and
        // the Falhou state set earlier keeps them from being saved.
        FErroCarga = QStringLiteral("Erro ao ler o arquivo %1: %2")
                         .arg(arquivo, QString::fromUtf8(e.what()));
        RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Leitura"), FErroCarga);
        return 10;
    }
    // The last step of a load, so neither of these states can be seen on a declaration that was
    // read halfway.
    FEstado = parcial ? EEstadoCarga::Parcial : EEstadoCarga::Completo;
    return 0;
}

// Exchanges the whole parsed file for a small document with just the nodes and attributes that a
// save has to write back. The sections are not touched, and Escrever gives the same text before
// and after.
void TDeclaracao::LiberarArquivoLido()
{
    // Nothing was loaded, or an earlier call already released a file that had nothing to keep.
    if (!FXml)
        return;
    bool guardados = !FRaizExtras.empty() || !FRaizAtributosExtras.empty();
    for (const auto& nos : FNaoModelados)
        guardados = guardados || !nos.empty();
    if (!guardados) {
        FXml.reset();
        return;
    }
    // Copies of the kept nodes, whose texts the new document owns.
    auto copia = std::make_shared<pugi::xml_document>();
    // The loop variables are references, so each stored handle is redirected to its copy. The old
    // document must still be alive here, and for that reason FXml is replaced at the very end.
    for (auto& nos : FNaoModelados) {
        for (pugi::xml_node& no : nos)
            no = copia->append_copy(no);
    }
    for (TNoGuardado& n : FRaizExtras)
        n.No = copia->append_copy(n.No);
    // An attribute cannot exist outside an element, so this one is made to carry them. It is not
    // written out, because Escrever goes through the list of attributes and not through this
    // element.
    if (!FRaizAtributosExtras.empty()) {
        pugi::xml_node portador = copia->append_child("atributos");
        for (pugi::xml_attribute& a : FRaizAtributosExtras)
            a = portador.append_copy(a);
    }
    // The handles now point into the new document, and the hold on the old one is given up.
    FXml = std::move(copia);
}

// Produces the complete text in the writer's memory. Errors are collected by the writer instead of
// returned, so callers must test Ok() before using the text.
void TDeclaracao::Escrever(TEscritorXml& saida) const
{
    saida.Declaracao();
    saida.Abrir("classe");
    if (FXmlNs.isEmpty())
        saida.AtributoUtf8("xmlns", XMLNS_PADRAO);
    else
        saida.Atributo("xmlns", FXmlNs);
    saida.AtributoUtf8("classeJava", CLASSE_JAVA);
    saida.Atributo("dataHoraSalvamento", FDataHoraSalvamento);
    for (const pugi::xml_attribute& a : FRaizAtributosExtras)
        saida.AtributoUtf8(a.name(), a.value());
    saida.FecharAbertura();
    // Writes the kept nodes that followed a given row, in the order in which they were read.
    auto extras = [&](int depois) {
        for (const TNoGuardado& n : FRaizExtras) {
            if (n.Depois == depois)
                saida.NoLido(n.No);
        }
    };
    // The nodes found before the first known section were stored with -1.
    extras(-1);
    // The order of the table rules the output, not the order of the file: one that had "dividas"
    // before "bens" is saved with "bens" first.
    for (int i = 0; i < QTD_RAIZ; ++i) {
        const TSecaoRaiz& r = SECOES_RAIZ[i];
        const TMOBase* secao =
            r.Secao != SEM_SECAO ? FSecoes[static_cast<std::size_t>(r.Secao)].get() : nullptr;
        const auto& guardados = FNaoModelados[static_cast<std::size_t>(i)];
        // A modelled section is written even when it is empty; kept nodes come next, and the fixed
        // form stands in when the file had no such element. For "herdeiros" absent from the file,
        // that is its empty element with tipoItens.
        if (secao) {
            secao->EscreverXml(saida, r.Elemento);
        } else if (!guardados.empty()) {
            for (const pugi::xml_node& no : guardados)
                saida.NoLido(no);
        } else if (r.FormaVazia) {
            saida.Texto() += r.FormaVazia;
        }
        extras(i);
    }
    saida.Fechar("classe");
}

// Says why no text may be generated, or gives an empty text when it may, as for a new or a
// completely loaded declaration. GerarXml and SalvarXML both ask it first.
QString TDeclaracao::CausaSemTexto() const
{
    if (FEstado == EEstadoCarga::Falhou)
        return QStringLiteral("a última leitura desta declaração falhou e gravá-la apagaria "
                              "dados do arquivo");
    if (FEstado == EEstadoCarga::Parcial)
        return QStringLiteral("a declaração foi lida só em parte e gravá-la apagaria dados do "
                              "arquivo");
    return {};
}

// Gives the text in memory, without touching a file and without the read-back check that SalvarXML
// makes.
Resultado<QByteArray> TDeclaracao::GerarXml() const
{
    // What a failed or partial load left out would be missing from the text, and the text
    // replaces the file the tax program wrote.
    if (const QString causa = CausaSemTexto(); !causa.isEmpty())
        return Resultado<QByteArray>::Falha(PREFIXO_ERRO_GRAVACAO + causa);
    TEscritorXml saida;
    Escrever(saida);
    if (!saida.Ok())
        return Resultado<QByteArray>::Falha(saida.Erro());
    // This constructor copies the bytes, which is needed because the writer's text ends with this
    // function.
    return QByteArray(saida.Texto().data(), static_cast<qsizetype>(saida.Texto().size()));
}

// Checks the state and path, generates the text, reads it back, and only then writes. A failure in
// one of these earlier steps leaves the existing file as it was.
ResultadoSimples TDeclaracao::SalvarXML(const QString& arquivo) const
{
    // Gives each failure the same treatment: the prefix, an entry in the log and the failed
    // result.
    auto falha = [](const QString& causa) {
        const QString mensagem = PREFIXO_ERRO_GRAVACAO + causa;
        RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Gravação"), mensagem);
        return ResultadoSimples::Falha(mensagem);
    };
    if (const QString causa = CausaSemTexto(); !causa.isEmpty())
        return falha(causa);
    if (arquivo.trimmed().isEmpty())
        return falha(QStringLiteral("o caminho do arquivo está vazio"));

    TEscritorXml saida;
    Escrever(saida);
    if (!saida.Ok())
        return falha(saida.Erro());
    const std::string& texto = saida.Texto();

    // The text must read back before it replaces anything: valid UTF-8 (checked while it is
    // copied), well-formed (parsed in place on the copy, which spares pugixml's own copy and its
    // slower path) and no element repeating an attribute (which that parse lets through).
    // Decoding the values, which cannot fail, is left out.
    std::string copia(texto.size(), '\0');
    // The parse below works in place and overwrites its input, so it is given this copy; texto
    // stays intact for the file.
    if (!CopiarValidandoUtf8(copia.data(), texto.data(), texto.size()))
        return falha(QStringLiteral("o texto gerado não é UTF-8 válido"));
    pugi::xml_document verificacao;
    const pugi::xml_parse_result r = verificacao.load_buffer_inplace(
        copia.data(), copia.size(), pugi::parse_minimal, pugi::encoding_utf8);
    // Being well-formed is not enough: the root must also be the element that Escrever opens.
    if (!r || std::strcmp(verificacao.document_element().name(), "classe") != 0)
        return falha(
            QStringLiteral("o texto gerado não é um XML válido (posição %1)").arg(r.offset));
    try {
        const pugi::xml_node raiz = verificacao.document_element();
        // The same walk without recursion as in ValorInvalido: first child, else next sibling,
        // else up to an ancestor that has one. Here each element has its attributes checked, and a
        // repetition arrives as an exception.
        for (pugi::xml_node n = raiz; n;) {
            VerificarAtributosRepetidos(n);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n != raiz && !n.next_sibling())
                n = n.parent();
            n = n != raiz ? n.next_sibling() : pugi::xml_node();
        }
    } catch (const std::exception& e) {
        return falha(QStringLiteral("o texto gerado não é um XML válido: %1")
                         .arg(QString::fromUtf8(e.what())));
    }

    // A file that does not exist yet passes. One without the owner's write permission is refused
    // with a clear message before anything is written.
    const QFileInfo info(arquivo);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return falha(QStringLiteral("o arquivo %1 está protegido contra gravação").arg(arquivo));

    // The writer's text lives until the end: the file is written from it without a copy.
    const ResultadoSimples gravacao = GravarArquivoAtomico(
        arquivo, QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())));
    if (!gravacao)
        return falha(gravacao.Erro());
    // What an earlier save of this file left behind when its program was killed.
    QStringList naoRemovidos;
    // Done after the new file is in place. A leftover that cannot be removed is logged but does
    // not turn a successful save into a failure.
    RemoverTemporariosAntigos(arquivo, &naoRemovidos);
    for (const QString& f : naoRemovidos)
        RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Gravação"),
                     QStringLiteral("Arquivo temporário antigo não removido: %1").arg(f));
    return {};
}

// The sections, each in its row of the root table.

TDadosContribuinte& TDeclaracao::DadosContribuinte()
{
    // The class and the ESecao value given in these accessors must match the factory in the
    // section's row, as that factory decides what object FSecoes holds there.
    return Secao<TDadosContribuinte>(ESecao::DadosContribuinte);
}

const TDadosContribuinte& TDeclaracao::DadosContribuinte() const
{
    return Secao<TDadosContribuinte>(ESecao::DadosContribuinte);
}

// Also filled by a partial load, as are Resumo and Identificador; the other sections are then
// empty.
TDependentes& TDeclaracao::Dependentes()
{
    return Secao<TDependentes>(ESecao::Dependentes);
}

const TDependentes& TDeclaracao::Dependentes() const
{
    return Secao<TDependentes>(ESecao::Dependentes);
}

TAlimentandos& TDeclaracao::Alimentandos()
{
    return Secao<TAlimentandos>(ESecao::Alimentandos);
}

const TAlimentandos& TDeclaracao::Alimentandos() const
{
    return Secao<TAlimentandos>(ESecao::Alimentandos);
}

TDadosConjuge& TDeclaracao::DadosConjuge()
{
    return Secao<TDadosConjuge>(ESecao::DadosConjuge);
}

const TDadosConjuge& TDeclaracao::DadosConjuge() const
{
    return Secao<TDadosConjuge>(ESecao::DadosConjuge);
}

// Stored under the element "rendPJ".
TRendPJ& TDeclaracao::RendimentosPJ()
{
    return Secao<TRendPJ>(ESecao::RendimentosPJ);
}

const TRendPJ& TDeclaracao::RendimentosPJ() const
{
    return Secao<TRendPJ>(ESecao::RendimentosPJ);
}

// Stored under the element "rendPJComExigibilidade", the row after "rendPJ".
TRendPJES& TDeclaracao::RendimentosPJES()
{
    return Secao<TRendPJES>(ESecao::RendimentosPJES);
}

const TRendPJES& TDeclaracao::RendimentosPJES() const
{
    return Secao<TRendPJES>(ESecao::RendimentosPJES);
}

TRendPF& TDeclaracao::RendimentosPF()
{
    return Secao<TRendPF>(ESecao::RendimentosPF);
}

const TRendPF& TDeclaracao::RendimentosPF() const
{
    return Secao<TRendPF>(ESecao::RendimentosPF);
}

// Stored under the element "rendPFDependente", separate from the "rendPFTitular" that
// RendimentosPF gives.
TRendPFDependentes& TDeclaracao::RendPFDep()
{
    return Secao<TRendPFDependentes>(ESecao::RendPFDep);
}

const TRendPFDependentes& TDeclaracao::RendPFDep() const
{
    return Secao<TRendPFDependentes>(ESecao::RendPFDep);
}

TRendAcm& TDeclaracao::RendAcm()
{
    return Secao<TRendAcm>(ESecao::RendAcm);
}

const TRendAcm& TDeclaracao::RendAcm() const
{
    return Secao<TRendAcm>(ESecao::RendAcm);
}

TRendIsentos& TDeclaracao::RendIsentos()
{
    return Secao<TRendIsentos>(ESecao::RendIsentos);
}

const TRendIsentos& TDeclaracao::RendIsentos() const
{
    return Secao<TRendIsentos>(ESecao::RendIsentos);
}

TRendTribExclusiva& TDeclaracao::RendTribExclusiva()
{
    return Secao<TRendTribExclusiva>(ESecao::RendTribExclusiva);
}

const TRendTribExclusiva& TDeclaracao::RendTribExclusiva() const
{
    return Secao<TRendTribExclusiva>(ESecao::RendTribExclusiva);
}

TImpostoPago& TDeclaracao::ImpostoPago()
{
    return Secao<TImpostoPago>(ESecao::ImpostoPago);
}

const TImpostoPago& TDeclaracao::ImpostoPago() const
{
    return Secao<TImpostoPago>(ESecao::ImpostoPago);
}

TPagamentos& TDeclaracao::Pagamentos()
{
    return Secao<TPagamentos>(ESecao::Pagamentos);
}

const TPagamentos& TDeclaracao::Pagamentos() const
{
    return Secao<TPagamentos>(ESecao::Pagamentos);
}

// Holds the "doacoes" elements except those whose tipoItens is the electoral type, which
// CarregarXml sends to DoacoesEleitorais.
TDoacoes& TDeclaracao::Doacoes()
{
    return Secao<TDoacoes>(ESecao::Doacoes);
}

const TDoacoes& TDeclaracao::Doacoes() const
{
    return Secao<TDoacoes>(ESecao::Doacoes);
}

TBens& TDeclaracao::Bens()
{
    return Secao<TBens>(ESecao::Bens);
}

const TBens& TDeclaracao::Bens() const
{
    return Secao<TBens>(ESecao::Bens);
}

TDividas& TDeclaracao::Dividas()
{
    return Secao<TDividas>(ESecao::Dividas);
}

const TDividas& TDeclaracao::Dividas() const
{
    return Secao<TDividas>(ESecao::Dividas);
}

TEspolio& TDeclaracao::Espolio()
{
    return Secao<TEspolio>(ESecao::Espolio);
}

const TEspolio& TDeclaracao::Espolio() const
{
    return Secao<TEspolio>(ESecao::Espolio);
}

TResumo& TDeclaracao::Resumo()
{
    return Secao<TResumo>(ESecao::Resumo);
}

const TResumo& TDeclaracao::Resumo() const
{
    return Secao<TResumo>(ESecao::Resumo);
}

// Stored under the element "colecaoEstatutoCriancaAdolescente", whose name differs from the
// section's.
TDoacoesECA& TDeclaracao::DoacoesECA()
{
    return Secao<TDoacoesECA>(ESecao::DoacoesECA);
}

const TDoacoesECA& TDeclaracao::DoacoesECA() const
{
    return Secao<TDoacoesECA>(ESecao::DoacoesECA);
}

TComparativo& TDeclaracao::Comparativo()
{
    return Secao<TComparativo>(ESecao::Comparativo);
}

const TComparativo& TDeclaracao::Comparativo() const
{
    return Secao<TComparativo>(ESecao::Comparativo);
}

// Read from "doacoesEleitorais" or from a "doacoes" element of the electoral type, but written
// back under the first name in both cases.
TDoacoesEleitorais& TDeclaracao::DoacoesEleitorais()
{
    return Secao<TDoacoesEleitorais>(ESecao::DoacoesEleitorais);
}

const TDoacoesEleitorais& TDeclaracao::DoacoesEleitorais() const
{
    return Secao<TDoacoesEleitorais>(ESecao::DoacoesEleitorais);
}

TSaida& TDeclaracao::Saida()
{
    return Secao<TSaida>(ESecao::Saida);
}

const TSaida& TDeclaracao::Saida() const
{
    return Secao<TSaida>(ESecao::Saida);
}

TRendaVariavel& TDeclaracao::RendaVariavel()
{
    return Secao<TRendaVariavel>(ESecao::RendaVariavel);
}

const TRendaVariavel& TDeclaracao::RendaVariavel() const
{
    return Secao<TRendaVariavel>(ESecao::RendaVariavel);
}

TRendaVariavelDependentes& TDeclaracao::RendaVariavelDependentes()
{
    return Secao<TRendaVariavelDependentes>(ESecao::RendaVariavelDependentes);
}

const TRendaVariavelDependentes& TDeclaracao::RendaVariavelDependentes() const
{
    return Secao<TRendaVariavelDependentes>(ESecao::RendaVariavelDependentes);
}

TFundoInvestimento& TDeclaracao::FundoInvestimento()
{
    return Secao<TFundoInvestimento>(ESecao::FundoInvestimento);
}

const TFundoInvestimento& TDeclaracao::FundoInvestimento() const
{
    return Secao<TFundoInvestimento>(ESecao::FundoInvestimento);
}

TFundoInvestimentoDependente& TDeclaracao::FundoInvestimentoDependente()
{
    return Secao<TFundoInvestimentoDependente>(ESecao::FundoInvestimentoDependente);
}

const TFundoInvestimentoDependente& TDeclaracao::FundoInvestimentoDependente() const
{
    return Secao<TFundoInvestimentoDependente>(ESecao::FundoInvestimentoDependente);
}

TAtividadeRural& TDeclaracao::AtividadeRural()
{
    return Secao<TAtividadeRural>(ESecao::AtividadeRural);
}

const TAtividadeRural& TDeclaracao::AtividadeRural() const
{
    return Secao<TAtividadeRural>(ESecao::AtividadeRural);
}

// Stored under the element "gcap".
TGanhoCapital& TDeclaracao::GanhoCapital()
{
    return Secao<TGanhoCapital>(ESecao::GanhoCapital);
}

const TGanhoCapital& TDeclaracao::GanhoCapital() const
{
    return Secao<TGanhoCapital>(ESecao::GanhoCapital);
}

TMoedaEstrangeira& TDeclaracao::MoedaEstrangeira()
{
    return Secao<TMoedaEstrangeira>(ESecao::MoedaEstrangeira);
}

const TMoedaEstrangeira& TDeclaracao::MoedaEstrangeira() const
{
    return Secao<TMoedaEstrangeira>(ESecao::MoedaEstrangeira);
}

// Stored under the element "copiaIdentificador". Changing the CPF here does not update FCPF and
// FCpfSemPontuacao, which CarregarXml copies from it once per load.
TIdentificador& TDeclaracao::Identificador()
{
    return Secao<TIdentificador>(ESecao::Identificador);
}

const TIdentificador& TDeclaracao::Identificador() const
{
    return Secao<TIdentificador>(ESecao::Identificador);
}
