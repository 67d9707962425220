// Base of every object of the declaration tree and the table-driven XML binding behind them.

#include "TMOBase.h"

#include "TEscritorXml.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/Valor.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t MAX_ATRIBUTOS = 256;

inline bool Igual(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// The attribute name of the file is the table's: its length is known, so the loop checks one
// side only (a shorter name stops at its terminating zero, which differs from the table's
// character there). A name in the padded copy of the file is compared a word at a time, reading
// past a shorter name into the bytes that follow it (the mask keeps the table's length).
inline bool MesmoNome(const char* nome, const TAtributo& t, const TContextoCarga& contexto)
{
    if (t.PalavrasNome && contexto.NomeComFolga(nome)) {
        const std::size_t ultima = t.PalavrasNome - 1u;
        for (std::size_t k = 0; k < ultima; ++k) {
            std::uint64_t w;
            std::memcpy(&w, nome + 8 * k, 8);
            if (w != t.NomeEmPalavras[k])
                return false;
        }
        std::uint64_t w;
        std::memcpy(&w, nome + 8 * ultima, 8);
        return (w & t.MascaraUltima) == t.NomeEmPalavras[ultima];
    }
    const char* esperado = t.Nome;
    for (std::size_t i = 0; i < t.TamanhoNome; ++i) {
        if (nome[i] != esperado[i])
            return false;
    }
    return nome[t.TamanhoNome] == '\0';
}

// Text of an attribute value. The values that fill most of a declaration (the attribute's own
// cleared or absent value, "0,00", the flags) share one permanent copy, which costs no
// allocation; the others, plain ASCII nearly always, are widened in one pass.
// Built once, outside the function: a function's own statics cost a guard check per call.
const QString ZERO_REAIS = QStringLiteral("0,00");
const QString LETRA_N = QStringLiteral("N");
const QString LETRA_S = QStringLiteral("S");
const QString ALGARISMO_0 = QStringLiteral("0");
const QString ALGARISMO_1 = QStringLiteral("1");

QString TextoDe(const char* valor, const TAtributo& t, TContextoCarga& contexto)
{
    if (valor[0] == '\0')
        return QString();
    if (valor[1] == '\0') {
        switch (valor[0]) {
        case 'N': return LETRA_N;
        case 'S': return LETRA_S;
        case '0': return ALGARISMO_0;
        case '1': return ALGARISMO_1;
        default: break;
        }
    } else if (valor[0] == '0' && valor[1] == ',' && valor[2] == '0' && valor[3] == '0'
               && valor[4] == '\0') {
        return ZERO_REAIS;
    }
    if (valor[0] == t.Limpo[0] && Igual(valor, t.Limpo))
        return t.TextoLimpo;
    if (valor[0] == t.Ausente[0] && Igual(valor, t.Ausente))
        return t.TextoAusente;
    return contexto.TextoLido(valor);
}

// destino = origem through QString's inline copy and swap: its copy assignment is a call into the
// library, and clearing a declaration assigns its thousand fields.
inline void Atribuir(QString& destino, const QString& origem)
{
    destino = QString(origem);
}

// Blanks and control characters off both ends, as the tax program's readers trim.
QString Aparar(const QString& s)
{
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && s[ini].unicode() <= ' ')
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= ' ')
        --fim;
    if (ini == 0 && fim == s.size())
        return s;
    return s.mid(ini, fim - ini);
}

// A file that repeats an attribute in one element is not well-formed XML (the tax program refuses
// it), and writing it back would repeat it again: the load stops with the element's path.
[[noreturn]] void AtributoRepetido(pugi::xml_node elemento, const char* nome)
{
    throw std::runtime_error("o elemento \"" + CaminhoElemento(elemento)
                             + "\" repete o atributo \"" + nome + "\"");
}

// No declaration holds an amount of a trillion reais or more (thirteen whole digits): such a value
// is damage, beyond what the money type keeps for a declaration (Valor::LimiteDeclaracao), and
// sums of a few of them would leave the range that amounts are computed in.
constexpr int ALGARISMOS_INTEIROS_MAXIMOS = 12;

bool AlemDoLimite(const char* v)
{
    const char* p = v;
    while (*p == ' ')
        ++p;
    if (*p == '-' || *p == '+')
        ++p;
    while (*p == '0' || *p == '.' || *p == '\'')
        ++p;
    int algarismos = 0;
    for (; *p && *p != ','; ++p) {
        if (*p >= '0' && *p <= '9')
            ++algarismos;
        else if (*p != '.' && *p != '\'')
            return false;   // not an amount: it counts as zero
    }
    return algarismos > ALGARISMOS_INTEIROS_MAXIMOS;
}

// Deeper than any file of the tax program nests (a dozen levels or so): a file nesting further
// is damaged, and what is kept as read must stay within reach of the writer.
constexpr int PROFUNDIDADE_MAXIMA = 48;

int Profundidade(pugi::xml_node no)
{
    int n = 0;
    for (pugi::xml_node p = no.parent(); p && p.type() == pugi::node_element; p = p.parent())
        ++n;
    return n;
}

// The unknown attributes of one element (from `primeiro` on) that repeat a name: the load stops.
void VerificarExtrasRepetidos(pugi::xml_node elemento, const TExtrasXml& extras,
                              std::size_t primeiro)
{
    const auto& lista = extras.Atributos;
    constexpr std::size_t POUCOS = 32;
    if (lista.size() - primeiro <= POUCOS) {
        for (std::size_t i = primeiro; i < lista.size(); ++i) {
            for (std::size_t j = i + 1; j < lista.size(); ++j) {
                if (lista[i].Nome == lista[j].Nome)
                    AtributoRepetido(elemento, lista[i].Nome.c_str());
            }
        }
        return;
    }
    std::unordered_set<std::string_view> vistos;
    for (std::size_t i = primeiro; i < lista.size(); ++i) {
        if (!vistos.insert(std::string_view(lista[i].Nome)).second)
            AtributoRepetido(elemento, lista[i].Nome.c_str());
    }
}

}   // namespace

std::string CaminhoElemento(pugi::xml_node elemento)
{
    std::vector<const char*> nomes;
    for (pugi::xml_node n = elemento; n && n.type() == pugi::node_element; n = n.parent())
        nomes.push_back(n.name());
    std::string caminho;
    for (auto it = nomes.rbegin(); it != nomes.rend(); ++it) {
        if (!caminho.empty())
            caminho += '/';
        caminho += *it;
    }
    return caminho;
}

void VerificarAtributosRepetidos(pugi::xml_node elemento)
{
    // Few attributes, the usual case, are compared pairwise; many go through a set, so that an
    // element with tens of thousands of them costs no more than reading them.
    constexpr int POUCOS = 32;
    int n = 0;
    for (pugi::xml_attribute a = elemento.first_attribute(); a && n <= POUCOS;
         a = a.next_attribute())
        ++n;
    if (n <= POUCOS) {
        for (pugi::xml_attribute a = elemento.first_attribute(); a; a = a.next_attribute()) {
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                if (std::strcmp(a.name(), b.name()) == 0)
                    AtributoRepetido(elemento, a.name());
            }
        }
        return;
    }
    std::unordered_set<std::string_view> vistos;
    for (pugi::xml_attribute a = elemento.first_attribute(); a; a = a.next_attribute()) {
        if (!vistos.insert(std::string_view(a.name())).second)
            AtributoRepetido(elemento, a.name());
    }
}

void TDescricaoElemento::PrepararNome(TAtributo& a)
{
    const std::size_t bytes = a.TamanhoNome + 1;   // with the terminating zero
    static_assert(sizeof(a.NomeEmPalavras) <= TContextoCarga::FOLGA_NOMES);
    if (bytes > sizeof(a.NomeEmPalavras))
        return;
    std::memcpy(a.NomeEmPalavras, a.Nome, bytes);
    a.PalavrasNome = static_cast<unsigned char>((bytes + 7) / 8);
    unsigned char mascara[8] = {};
    std::memset(mascara, 0xFF, bytes - 8 * (a.PalavrasNome - 1u));
    std::memcpy(&a.MascaraUltima, mascara, 8);
}

namespace {

inline std::uint32_t HashNome(const char* p)
{
    std::uint32_t h = 2166136261u;
    for (; *p; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

}   // namespace

void TDescricaoElemento::IndexarNomes()
{
    const std::size_t n = Atributos.size();
    std::size_t tamanho = 8;
    while (tamanho < 2 * n)
        tamanho *= 2;
    FMascara = tamanho - 1;
    auto inserir = [&](std::vector<std::uint16_t>& posicoes, const char* nome, std::size_t i) {
        if (posicoes.empty())
            posicoes.assign(tamanho, 0);
        std::size_t p = HashNome(nome) & FMascara;
        while (posicoes[p] != 0)
            p = (p + 1) & FMascara;
        posicoes[p] = static_cast<std::uint16_t>(i + 1);
    };
    std::vector<bool> unico(n, true);
    for (std::size_t i = 0; i < n; ++i) {
        inserir(FPosicoes, Atributos[i].Nome, i);
        if (Atributos[i].NomeAntigo)
            inserir(FPosicoesAntigas, Atributos[i].NomeAntigo, i);
        for (std::size_t k = 0; k < i; ++k) {
            if (Igual(Atributos[k].Nome, Atributos[i].Nome))
                unico[k] = unico[i] = false;
        }
    }
    FLeiaute.Preparar(std::move(unico));
}

std::size_t TDescricaoElemento::Procurar(const char* nome, bool antigo) const
{
    const std::vector<std::uint16_t>& posicoes = antigo ? FPosicoesAntigas : FPosicoes;
    const std::size_t n = Atributos.size();
    if (posicoes.empty())
        return n;
    // Equal names come back in the table's order: the first one inserted is met first.
    for (std::size_t p = HashNome(nome) & FMascara;; p = (p + 1) & FMascara) {
        const std::uint16_t posicao = posicoes[p];
        if (posicao == 0)
            return n;
        const TAtributo& t = Atributos[posicao - 1u];
        if (Igual(antigo ? t.NomeAntigo : t.Nome, nome))
            return posicao - 1u;
    }
}

QString TextoPermanente(const char* utf8)
{
    if (!utf8 || !*utf8)
        return QString::fromUtf8("");
    // Never freed: the texts handed out may be copied anywhere and live until the end.
    static std::mutex* const trava = new std::mutex;
    static auto* const textos = new std::unordered_map<std::string, std::u16string>;
    const std::lock_guard<std::mutex> guarda(*trava);
    auto [it, novo] = textos->try_emplace(utf8);
    if (novo) {
        const QString texto = QString::fromUtf8(utf8);
        it->second.assign(reinterpret_cast<const char16_t*>(texto.constData()),
                          static_cast<std::size_t>(texto.size()));
    }
    return QString::fromRawData(reinterpret_cast<const QChar*>(it->second.data()),
                                static_cast<qsizetype>(it->second.size()));
}

TContextoCarga::TContextoCarga(std::shared_ptr<const pugi::xml_document> documento,
                               const char* fonte, std::size_t tamanho, std::size_t folga)
    : FDocumento(std::move(documento)), FFonte(fonte), FTamanho(tamanho)
{
    if (FDocumento && FFonte) {
        const pugi::xml_node raiz = FDocumento->document_element();
        const std::ptrdiff_t desloc = raiz.offset_debug();
        if (desloc >= 0)
            FBaseInterna = raiz.name() - desloc;
    }
    FFimComFolga = FBaseInterna;
    if (FBaseInterna && folga >= FOLGA_NOMES)
        FFimComFolga = FBaseInterna + FTamanho;
}

bool TContextoCarga::FechadoComTag(pugi::xml_node vazio) const
{
    const std::ptrdiff_t inicio = vazio.offset_debug();
    if (inicio < 0 || static_cast<std::size_t>(inicio) >= FTamanho)
        return false;
    std::size_t i = static_cast<std::size_t>(inicio);
    char aspa = 0;
    // Straight to the last attribute's value when pugixml left it in place.
    const pugi::xml_attribute ultimo = vazio.last_attribute();
    if (ultimo) {
        const char* v = ultimo.value();
        if (v > FBaseInterna && v < FBaseInterna + FTamanho) {
            const std::size_t p = static_cast<std::size_t>(v - FBaseInterna);
            if (p > static_cast<std::size_t>(inicio)
                && (FFonte[p - 1] == '"' || FFonte[p - 1] == '\'')) {
                i = p;
                aspa = FFonte[p - 1];
            }
        }
    }
    for (; i < FTamanho; ++i) {
        const char c = FFonte[i];
        if (aspa) {
            if (c == aspa)
                aspa = 0;
        } else if (c == '"' || c == '\'') {
            aspa = c;
        } else if (c == '>') {
            return FFonte[i - 1] != '/';
        }
    }
    return false;
}

void TContextoCarga::PrepararNoLido(pugi::xml_node no)
{
    if (no.type() != pugi::node_element)
        return;
    const bool marcarVazios = FFonte && FBaseInterna;
    std::vector<std::pair<pugi::xml_node, int>> pilha{{no, Profundidade(no)}};
    while (!pilha.empty()) {
        const auto [n, nivel] = pilha.back();
        pilha.pop_back();
        if (nivel >= PROFUNDIDADE_MAXIMA)
            throw std::runtime_error("o elemento \"" + CaminhoElemento(n.parent())
                                     + "\" tem elementos aninhados em mais de "
                                     + std::to_string(PROFUNDIDADE_MAXIMA) + " níveis");
        VerificarAtributosRepetidos(n);
        if (!n.first_child()) {
            if (marcarVazios && FechadoComTag(n))
                pugi::xml_node(n).append_child(pugi::node_pcdata);
            continue;
        }
        for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
            if (f.type() == pugi::node_element)
                pilha.push_back({f, nivel + 1});
        }
    }
}

namespace {

// A block of values holds this many UTF-16 units (with the terminating zero of each value):
// with its header and the allocator's own, one kilobyte. A value longer than a fraction of it
// gets storage of its own, so that a block wastes little at its end.
constexpr qsizetype UNIDADES_POR_BLOCO = 495;
constexpr qsizetype MAIOR_VALOR_NO_BLOCO = 96;

}   // namespace

char16_t* TContextoCarga::ReservarNoBloco(qsizetype tamanho)
{
    if (!FBloco.d_ptr() || FUsadoNoBloco + tamanho + 1 > UNIDADES_POR_BLOCO) {
        auto bloco = QTypedArrayData<char16_t>::allocate(UNIDADES_POR_BLOCO);
        Q_CHECK_PTR(bloco.first);
        FBloco = QString::DataPointer(bloco, 0);
        FUsadoNoBloco = 0;
    }
    return FBloco.data() + FUsadoNoBloco;
}

QString TContextoCarga::TextoDoBloco(char16_t* inicio, qsizetype tamanho)
{
    inicio[tamanho] = u'\0';
    FUsadoNoBloco += tamanho + 1;
    // The value's own reference: QString frees the block with the last one, and copies a value
    // that is shared before changing it (as it copies any shared text).
    FBloco.d_ptr()->ref();
    return QString(QString::DataPointer(FBloco.d_ptr(), inicio, tamanho));
}

QString TContextoCarga::TextoLido(const char* valor)
{
#if defined(__SSE2__)
    // Values in the padded copy, nearly all plain ASCII and short, are measured and checked 16
    // bytes at a time (reading past the end stays inside the padding) and widened into a block.
    if (NomeComFolga(valor)) {
        const __m128i zero = _mm_setzero_si128();
        unsigned altos = 0;
        std::size_t n = 0;
        for (;; n += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(valor + n));
            const auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, zero)));
            const auto bits = static_cast<unsigned>(_mm_movemask_epi8(b));
            if (zeros) {
                const auto fim = static_cast<unsigned>(__builtin_ctz(zeros));
                altos |= bits & ((1u << fim) - 1u);
                n += fim;
                break;
            }
            altos |= bits;
        }
        const auto tamanho = static_cast<qsizetype>(n);
        if (altos) {
            // UTF-8 decoded as QString decodes it; a short result is then moved into a block.
            const QString texto = QString::fromUtf8(valor, tamanho);
            if (texto.size() > MAIOR_VALOR_NO_BLOCO)
                return texto;
            char16_t* destino = ReservarNoBloco(texto.size());
            std::memcpy(destino, texto.utf16(),
                        static_cast<std::size_t>(texto.size()) * sizeof(char16_t));
            return TextoDoBloco(destino, texto.size());
        }
        QString proprio;
        char16_t* destino = nullptr;
        if (tamanho > MAIOR_VALOR_NO_BLOCO) {
            proprio = QString(tamanho, Qt::Uninitialized);
            destino = reinterpret_cast<char16_t*>(proprio.data());
        } else {
            destino = ReservarNoBloco(tamanho);
        }
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(valor + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), _mm_unpacklo_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i + 8),
                             _mm_unpackhi_epi8(b, zero));
        }
        for (; i < n; ++i)
            destino[i] = static_cast<unsigned char>(valor[i]);
        if (tamanho > MAIOR_VALOR_NO_BLOCO)
            return proprio;
        return TextoDoBloco(destino, tamanho);
    }
#endif
    return QString::fromUtf8(valor);
}

TContextoCarga::~TContextoCarga() = default;
TContextoCarga::TContextoCarga(TContextoCarga&&) noexcept = default;
TContextoCarga& TContextoCarga::operator=(TContextoCarga&&) noexcept = default;

bool TContextoCarga::EscreverNoLido(pugi::xml_node no, std::string& texto)
{
    if (!FEscritor || !FEscritor->Ok())
        FEscritor = std::make_unique<TEscritorXml>();
    FEscritor->Texto().clear();
    FEscritor->NoLido(no);
    if (!FEscritor->Ok())
        return false;
    texto.assign(FEscritor->Texto());
    return true;
}

void TContextoCarga::RegistrarAviso(const QString& passo, const QString& texto)
{
    RegistrarLog(QStringLiteral("Declaração"), passo, texto);
    FAvisos.append(texto);
}

void TContextoCarga::RegistrarPerdaRendaVariavel(const QString& texto)
{
    if (texto == QLatin1String("0,00"))
        return;
    FPerda = texto;
    FTemPerda = true;
}

Valor TContextoCarga::PerdaRendaVariavel() const
{
    return FTemPerda ? ConverteString(FPerda) : Valor();
}

TMOBase* TMOBase::SubElemento(int)
{
    return nullptr;
}

QString TMOBase::RetornarXml(const char* nome) const
{
    TEscritorXml saida;
    EscreverXml(saida, nome);
    if (!saida.Ok())
        return QString();
    return QString::fromStdString(saida.Texto());
}

TExtrasXml& TMOBase::ExtrasParaCarga()
{
    // Kept content may be shared by copies of this object (Assign): those are never changed, a
    // load that adds to them works on its own copy.
    if (!FExtras || FExtras.use_count() > 1)
        FExtras =
            FExtras ? std::make_shared<TExtrasXml>(*FExtras) : std::make_shared<TExtrasXml>();
    return const_cast<TExtrasXml&>(*FExtras);
}

void TMOBase::GuardarFilhoExtra(int depois, pugi::xml_node no, TContextoCarga& contexto)
{
    contexto.PrepararNoLido(no);
    // Written out now, as the save would write it: the text is all the object keeps.
    std::string texto;
    const bool escrito = contexto.EscreverNoLido(no, texto);
    TExtrasXml& extras = ExtrasParaCarga();
    if (escrito) {
        extras.Filhos.push_back({depois, std::move(texto), pugi::xml_node()});
        return;
    }
    extras.Filhos.push_back({depois, std::string(), no});
    bool tem = false;
    for (const auto& d : extras.Documentos)
        tem = tem || d == contexto.Documento();
    if (!tem)
        extras.Documentos.push_back(contexto.Documento());
}

void TMOBase::LerAtributos(pugi::xml_node elemento, TContextoCarga& contexto)
{
    const TDescricaoElemento& descricao = Descricao();
    const std::vector<TAtributo>& tabela = descricao.Atributos;
    const std::size_t n = tabela.size();
    Q_ASSERT(n <= MAX_ATRIBUTOS);
    std::bitset<MAX_ATRIBUTOS> lidos;
    std::size_t camposLidos = 0;
    std::size_t cursor = 0;
    int ultimo = -1;
    TExtrasXml* extras = nullptr;
    // Unknown attributes belong to the occurrence of the element that carried them: a second
    // occurrence replaces them, as it replaces the known values (merged, a name could repeat).
    if (FExtras && (!FExtras->Atributos.empty() || !FExtras->Lidos.empty())) {
        extras = &ExtrasParaCarga();
        extras->Atributos.clear();
        extras->Lidos.clear();
    }
    std::size_t primeiroExtra = extras ? extras->Atributos.size() : 0;

    std::size_t ordem = 0;
    for (pugi::xml_attribute a = elemento.first_attribute(); a; a = a.next_attribute(), ++ordem) {
        const char* nome = a.name();
        // Files in the tax program's order match at the cursor; files in the order of the
        // files read before at the position seen there; others are looked up.
        std::size_t i = n;
        std::size_t vista = 0;
        if (cursor < n && MesmoNome(nome, tabela[cursor], contexto)) {
            i = cursor;
        } else if ((vista = descricao.PosicaoVista(ordem)) != 0 && vista <= n
                   && MesmoNome(nome, tabela[vista - 1], contexto)) {
            i = vista - 1;
        } else {
            i = descricao.Procurar(nome);
            if (i < n)
                descricao.LembrarPosicao(ordem, i);
            // An older name of an attribute the element does not also carry under its new name.
            if (i == n) {
                i = descricao.Procurar(nome, true);
                if (i < n && elemento.attribute(tabela[i].Nome))
                    i = n;
            }
        }
        if (i < n && lidos[i])
            AtributoRepetido(elemento, nome);
        if (i == n) {
            if (!extras) {
                extras = &ExtrasParaCarga();
                primeiroExtra = extras->Atributos.size();
            }
            extras->Atributos.push_back({ultimo, std::string(nome), std::string(a.value())});
            continue;
        }
        lidos[i] = true;
        cursor = i + 1;
        ultimo = static_cast<int>(i);
        const TAtributo& t = tabela[i];
        if (t.Monetario && AlemDoLimite(a.value()))
            throw std::runtime_error("o valor \"" + std::string(a.value()) + "\" do atributo \""
                                     + nome + "\" do elemento \"" + CaminhoElemento(elemento)
                                     + "\" passa do maior valor que uma declaração pode ter");
        if (t.CampoTexto) {
            QString valor = TextoDe(a.value(), t, contexto);
            if (t.Aparar) {
                QString aparado = Aparar(valor);
                if (aparado.size() != valor.size()) {
                    if (!extras) {
                        extras = &ExtrasParaCarga();
                        primeiroExtra = extras->Atributos.size();
                    }
                    extras->Lidos.push_back({i, std::string(a.value())});
                }
                this->*t.CampoTexto = std::move(aparado);
            } else {
                this->*t.CampoTexto = std::move(valor);
            }
            ++camposLidos;
        } else if (!Igual(a.value(), t.Limpo)) {
            if (!extras) {
                extras = &ExtrasParaCarga();
                primeiroExtra = extras->Atributos.size();
            }
            extras->Lidos.push_back({i, std::string(a.value())});
        }
    }
    // Known names are checked above, and an unknown name is none of them: only the unknown ones
    // can still repeat among themselves.
    if (extras && extras->Atributos.size() - primeiroExtra > 1)
        VerificarExtrasRepetidos(elemento, *extras, primeiroExtra);
    // A file written by the tax program carries every attribute: nothing is absent.
    if (camposLidos == descricao.QtdCampos)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        if (!lidos[i] && tabela[i].CampoTexto)
            Atribuir(this->*tabela[i].CampoTexto, tabela[i].TextoAusente);
    }
}

void TMOBase::DescartarFixosLidos()
{
    if (!FExtras || FExtras->Lidos.empty())
        return;
    auto copia = std::make_shared<TExtrasXml>(*FExtras);
    const auto& tabela = Descricao().Atributos;
    std::erase_if(copia->Lidos, [&](const TExtrasXml::TAtributoLido& l) {
        return !tabela[l.Indice].CampoTexto;
    });
    FExtras = std::move(copia);
}

void TMOBase::LimparAtributos()
{
    for (const TDescricaoElemento::TCampoLimpo& c : Descricao().Limpeza)
        Atribuir(this->*c.Campo, c.Texto);
    FExtras.reset();
}

void TMOBase::LimparDados()
{
    LimparAtributos();
    const auto& filhos = Descricao().SubElementos;
    for (int i = 0; i < static_cast<int>(filhos.size()); ++i) {
        if (TMOBase* f = SubElemento(i))
            f->LimparDados();
    }
}

void TMOBase::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    const auto& nomes = Descricao().SubElementos;
    const int n = static_cast<int>(nomes.size());
    int cursor = 0;
    int ultimo = -1;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() == pugi::node_element && FilhoLidoPorOutro(f.name()))
            continue;
        int i = n;
        if (f.type() == pugi::node_element) {
            if (cursor < n && Igual(nomes[static_cast<std::size_t>(cursor)], f.name())) {
                i = cursor;
            } else {
                for (int k = 0; k < n; ++k) {
                    if (Igual(nomes[static_cast<std::size_t>(k)], f.name())) {
                        i = k;
                        break;
                    }
                }
            }
        }
        TMOBase* sub = i < n ? SubElemento(i) : nullptr;
        if (!sub) {
            GuardarFilhoExtra(ultimo, f, contexto);
            continue;
        }
        sub->CarregarDados(f, contexto);
        cursor = i + 1;
        ultimo = i;
    }
}

void TMOBase::EscreverAtributos(TEscritorXml& saida) const
{
    const std::vector<TAtributo>& tabela = Descricao().Atributos;
    const std::vector<TExtrasXml::TAtributoExtra>* extras =
        FExtras && !FExtras->Atributos.empty() && !saida.SoDados() ? &FExtras->Atributos : nullptr;
    // The unknown attributes in the order they are written: by the known one they follow, then
    // as read (a stable sort, so that many of them cost no pass per known attribute).
    std::vector<const TExtrasXml::TAtributoExtra*> ordem;
    if (extras) {
        ordem.reserve(extras->size());
        for (const auto& e : *extras)
            ordem.push_back(&e);
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const auto* a, const auto* b) { return a->Depois < b->Depois; });
    }
    std::size_t proximo = 0;
    auto escreverExtras = [&](int depois) {
        // Those that follow a known attribute beyond the table (an older table's index) go last.
        while (proximo < ordem.size()
               && (ordem[proximo]->Depois <= depois
                   || depois == static_cast<int>(tabela.size()) - 1)) {
            saida.AtributoUtf8(ordem[proximo]->Nome.c_str(), ordem[proximo]->Valor.c_str());
            ++proximo;
        }
    };
    // The text as read of a fixed or trimmed attribute, while the model has not changed it.
    const std::vector<TExtrasXml::TAtributoLido>* lidos =
        FExtras && !FExtras->Lidos.empty() && !saida.SoDados() ? &FExtras->Lidos : nullptr;
    auto comoLido = [&](std::size_t i) -> const char* {
        if (!lidos)
            return nullptr;
        for (const auto& l : *lidos) {
            if (l.Indice != i)
                continue;
            const TAtributo& t = tabela[i];
            if (!t.CampoTexto || Aparar(QString::fromStdString(l.Valor)) == this->*t.CampoTexto)
                return l.Valor.c_str();
        }
        return nullptr;
    };
    escreverExtras(-1);
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const TAtributo& t = tabela[i];
        if (const char* lido = comoLido(i)) {
            saida.AtributoUtf8(t.Nome, lido);
        } else if (!t.CampoTexto) {
            saida.AtributoUtf8(t.Nome, t.Limpo);
        } else {
            const QString& valor = this->*t.CampoTexto;
            if (valor.isEmpty() && t.MascaraVazio)
                saida.AtributoUtf8(t.Nome, t.MascaraVazio);
            else
                saida.Atributo(t.Nome, t.TamanhoNome, valor);
        }
        escreverExtras(static_cast<int>(i));
    }
}

void TMOBase::EscreverFilhosExtras(TEscritorXml& saida, int depois) const
{
    if (!FExtras)
        return;
    for (const auto& e : FExtras->Filhos) {
        if (e.Depois != depois)
            continue;
        if (e.No)
            saida.NoLido(e.No);
        else
            saida.Texto() += e.Texto;
    }
}

void TMOBase::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    const auto& nomes = Descricao().SubElementos;
    if (nomes.empty() && !TemFilhosExtras()) {
        saida.FecharVazio();
        return;
    }
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < static_cast<int>(nomes.size()); ++i) {
        if (const TMOBase* f = SubElementoLeitura(i))
            f->EscreverXml(saida, nomes[static_cast<std::size_t>(i)]);
        EscreverFilhosExtras(saida, i);
    }
    saida.Fechar(nome);
}
