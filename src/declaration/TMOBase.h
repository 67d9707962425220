#pragma once
// Base of every object of the declaration tree and the table-driven XML binding behind them.
//
// HOW TO ADD A SECTION
// --------------------
// 1. One class per element, in its own TXxx.h/.cpp, deriving from TMOSecao<TXxx> (an element
//    with attributes and fixed sub-elements) or TColecao<TXxx, TItem> (a repeating group whose
//    children are all items). Each value is a public QString field declared with MO_TEXTO(Nome),
//    which gives the field FNome and the read accessor Nome().
// 2. Describe the element once, in Descricao(), in writing order:
//        const TDescricaoElemento& TDependente::Descricao() const
//        {
//            static const TDescricaoElemento d{{
//                Texto("codigo", &TDependente::FCodigo),
//                Dinheiro("valor", &TDependente::FValor),          // "0,00" / "0,00"
//                Campo("total", &TDependente::FTotal, "", "0.00"), // cleared / absent differ
//                Texto("nome", &TDependente::FNome).Aparado(),     // trimmed when read,
//                                                 // written as read until it changes
//            }};
//            return d;
//        }
//    Fixo("tipoItens", "...") writes a constant (or the other value a file carried, as read);
//    .SeVazio(" . . - ") writes a blank mask for an empty value; .LidoTambemComo("antigo")
//    accepts an older attribute name on reading. An amount (cleared or absent "0,00") of a
//    trillion reais or more fails the load.
//    Sub-elements: list their names in the second member of TDescricaoElemento and return the
//    objects from SubElemento(i) in the same order. Collections: set VazioAutoFechado when an
//    empty one is written "<x .../>" instead of "<x ...></x>".
// 3. The constructor calls LimparDados(). Reading, writing, clearing and copying (Assign) then
//    come for free; override CarregarDados / EscreverXml / LimparDados only for a quirk, and call
//    the base version from the override.
// 4. Register the section in the document, in TDeclaracao.cpp (the document includes its
//    sections; a section never includes the document): replace the nullptr of its row in
//    SECOES_RAIZ by Criar<TXxx> and define there the accessors that TDeclaracao.h declares:
//        TRendPJ& TDeclaracao::RendimentosPJ() { return Secao<TRendPJ>(ESecao::RendimentosPJ); }
//    Until then the element is carried through exactly as read.
// 5. Add a round-trip case folder under tests/declaration/data/ida-e-volta/ (entrada.xml, and
//    esperado.xml when the output differs from the input).
// Attributes and child elements that a table does not know are kept with the object and written
// back in their place, so nothing of a taxpayer's file is ever lost.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TEscritorXml;
class Valor;
class TMOBase;

// Throws std::runtime_error (ending the load with 10) when the element repeats an attribute.
void VerificarAtributosRepetidos(pugi::xml_node elemento);
// The element's path from the root, as "classe/bens/item".
std::string CaminhoElemento(pugi::xml_node elemento);

// What a load hands down the tree: the parsed file (which unknown nodes point into) and the values
// that readers report to the document.
class TContextoCarga
{
public:
    // fonte: the UTF-8 bytes that were parsed (pugixml's copy starts with the same bytes).
    // folga: readable zero bytes the parsed copy has after its end (see NomeComFolga).
    explicit TContextoCarga(std::shared_ptr<const pugi::xml_document> documento,
                            const char* fonte = nullptr, std::size_t tamanho = 0,
                            std::size_t folga = 0);

    ~TContextoCarga();
    TContextoCarga(TContextoCarga&&) noexcept;
    TContextoCarga& operator=(TContextoCarga&&) noexcept;

    const std::shared_ptr<const pugi::xml_document>& Documento() const { return FDocumento; }

    // The node (prepared, see PrepararNoLido) as our writer writes it; false, with `texto`
    // untouched, when the writer refuses one of its values.
    bool EscreverNoLido(pugi::xml_node no, std::string& texto);

    // Before a node is kept as read: pugixml reads "<x></x>" and "<x/>" alike, so an empty
    // element written open and closed gets an empty text child, which the writer reproduces as
    // "<x></x>" and the readers ignore. Throws std::runtime_error when the node repeats an
    // attribute or nests deeper than any declaration file does.
    void PrepararNoLido(pugi::xml_node no);

    // Readers of variable-income and fund losses report every loss they read; "0,00" is ignored.
    void RegistrarPerdaRendaVariavel(const QString& texto);
    bool TemPerdaRendaVariavel() const { return FTemPerda; }
    // The last loss reported, converted only now: only the last one counts.
    Valor PerdaRendaVariavel() const;

    // A part of the file that the load skipped or read only in part (the load goes on, as the
    // tax program's does): logged under the step, and kept for the document to hand on.
    void RegistrarAviso(const QString& passo, const QString& texto);
    const QStringList& Avisos() const { return FAvisos; }

    // The text of a value read from the file (zero-terminated). The fields outlive the parsed
    // copy, and their copies may outlive the declaration: short values (nearly all of them) are
    // packed side by side into shared blocks of text storage that each value holds a reference
    // to, as a text of its own (copied on its first change, freed with the last value of the
    // block), instead of one allocation per value.
    QString TextoLido(const char* valor);

    // True when the name (or value) lies in the parsed copy of the file with at least
    // FOLGA_NOMES readable bytes after it (the load pads its copy): names are then compared and
    // values widened a word at a time.
    bool NomeComFolga(const char* nome) const
    {
        return nome >= FBaseInterna && nome < FFimComFolga;
    }
    static constexpr std::size_t FOLGA_NOMES = 64;

private:
    bool FechadoComTag(pugi::xml_node vazio) const;

    std::shared_ptr<const pugi::xml_document> FDocumento;
    const char* FFonte = nullptr;
    std::size_t FTamanho = 0;
    const char* FBaseInterna = nullptr;   // start of pugixml's copy of the bytes
    const char* FFimComFolga = nullptr;   // its end when padded, else FBaseInterna
    bool FTemPerda = false;
    QString FPerda;
    QStringList FAvisos;
    std::unique_ptr<TEscritorXml> FEscritor;   // reused for every node kept as read

    // Room for `tamanho` units and a terminating zero in the block being filled (a new block
    // when it has not), then the text written there as a value holding the block.
    char16_t* ReservarNoBloco(qsizetype tamanho);
    QString TextoDoBloco(char16_t* inicio, qsizetype tamanho);
    QString::DataPointer FBloco;   // this load's reference to the block being filled
    qsizetype FUsadoNoBloco = 0;
};

// A text that lives as long as the program, for the values the tables share: copies of it never
// allocate nor count references (the same text always gives the same storage).
QString TextoPermanente(const char* utf8);

// One attribute of an element: its name as the file spells it, the field that holds it, the
// cleared value (constructor, LimparDados) and the value kept when the attribute is absent.
// What the reader looks at for every attribute of the file comes first and fits one cache line
// (the tables of a declaration are read once per load, so each line touched is a miss).
struct alignas(64) TAtributo
{
    // The name with its terminating zero in 64-bit words, zero-padded, and the mask of the
    // bytes of the last word that count; PalavrasNome is 0 for a name too long for them.
    // Filled by the description.
    std::uint64_t NomeEmPalavras[4] = {};
    std::uint64_t MascaraUltima = 0;
    QString TMOBase::*CampoTexto = nullptr;   // null for a fixed attribute (Limpo is written)
    unsigned char PalavrasNome = 0;
    bool Aparar = false;      // blanks and control characters trimmed on reading
    bool Monetario = false;   // an amount: refused on reading beyond the limit

    const char* Nome = nullptr;
    const char* Limpo = "";
    const char* Ausente = "";
    const char* MascaraVazio = nullptr;   // written instead of an empty value
    const char* NomeAntigo = nullptr;     // also accepted on reading
    std::size_t TamanhoNome = 0;          // filled by the description
    // Limpo and Ausente as texts, filled by the description (shared: clearing allocates nothing).
    QString TextoLimpo;
    QString TextoAusente;

    TAtributo Aparado() const
    {
        TAtributo a = *this;
        a.Aparar = true;
        return a;
    }
    TAtributo SeVazio(const char* mascara) const
    {
        TAtributo a = *this;
        a.MascaraVazio = mascara;
        return a;
    }
    TAtributo LidoTambemComo(const char* antigo) const
    {
        TAtributo a = *this;
        a.NomeAntigo = antigo;
        return a;
    }
};

// A field with its own cleared and absent values.
template <class T>
TAtributo Campo(const char* nome, QString T::*campo, const char* limpo, const char* ausente)
{
    TAtributo a;
    a.Nome = nome;
    a.CampoTexto = static_cast<QString TMOBase::*>(campo);
    a.Limpo = limpo;
    a.Ausente = ausente;
    // An amount is a field whose cleared or absent value is zero in money notation.
    a.Monetario = std::strncmp(limpo, "0,00", 4) == 0 || std::strncmp(ausente, "0,00", 4) == 0;
    return a;
}
// Text: "" cleared and absent.
template <class T>
TAtributo Texto(const char* nome, QString T::*campo)
{
    return Campo(nome, campo, "", "");
}
// Money: "0,00" cleared and absent.
template <class T>
TAtributo Dinheiro(const char* nome, QString T::*campo)
{
    return Campo(nome, campo, "0,00", "0,00");
}
// Flag: "N" cleared and absent.
template <class T>
TAtributo Flag(const char* nome, QString T::*campo)
{
    return Campo(nome, campo, "N", "N");
}
// A constant attribute (the tax program's item class name): recognised on reading, written as
// given, or as read when the file carried another value (an older year's class name).
inline TAtributo Fixo(const char* nome, const char* valor)
{
    TAtributo a;
    a.Nome = nome;
    a.Limpo = valor;
    a.Ausente = valor;
    return a;
}

// The whole description of an element, in writing order.
struct TDescricaoElemento
{
    TDescricaoElemento(std::vector<TAtributo> atributos = {},
                       std::vector<const char*> subElementos = {}, bool vazioAutoFechado = false)
        : Atributos(std::move(atributos)), SubElementos(std::move(subElementos)),
          VazioAutoFechado(vazioAutoFechado)
    {
        for (TAtributo& a : Atributos) {
            if (a.CampoTexto)
                ++QtdCampos;
            a.TamanhoNome = std::char_traits<char>::length(a.Nome);
            PrepararNome(a);
            a.TextoLimpo = TextoPermanente(a.Limpo);
            a.TextoAusente = TextoPermanente(a.Ausente);
            if (a.CampoTexto)
                Limpeza.push_back({a.CampoTexto, a.TextoLimpo});
        }
        IndexarNomes();
    }

    static void PrepararNome(TAtributo& a);

    // The position in the table of the attribute of that name (or, with `antigo`, of that older
    // name); Atributos.size() when none. A hash lookup: files of other years carry the
    // attributes in another order, and a scan of the table per attribute would cost a table.
    std::size_t Procurar(const char* nome, bool antigo = false) const;

    // The layout of the files last read: the position in the table of the attribute that
    // stood `ordem`-th in its element (plus one; 0 when none is known). Files of one program
    // year carry an element's attributes in one order, so that a file in another order than
    // the table's finds each attribute here at the cost of one comparison of its name.
    std::size_t PosicaoVista(std::size_t ordem) const
    {
        return ordem < FLeiaute.Tamanho ? FLeiaute.Posicoes[ordem].load(std::memory_order_relaxed)
                                        : 0;
    }
    // Remembers `posicao` for `ordem`; only a name that no other attribute of the table has,
    // so that what is found here is what Procurar finds.
    void LembrarPosicao(std::size_t ordem, std::size_t posicao) const
    {
        if (ordem < FLeiaute.Tamanho && FLeiaute.Unico[posicao])
            FLeiaute.Posicoes[ordem].store(static_cast<std::uint16_t>(posicao + 1),
                                           std::memory_order_relaxed);
    }

    std::vector<TAtributo> Atributos;
    std::size_t QtdCampos = 0;   // attributes with a field (not Fixo)
    // The fields and their cleared values packed together, for clearing (which then reads a
    // fraction of the table's memory).
    struct TCampoLimpo
    {
        QString TMOBase::*Campo;
        QString Texto;
    };
    std::vector<TCampoLimpo> Limpeza;
    std::vector<const char*> SubElementos;   // names of the fixed children; see SubElemento()
    bool VazioAutoFechado = false;           // collections: "<x .../>" when without items

private:
    void IndexarNomes();
    // Open addressing over the names' hashes: a slot holds a table position plus one (0 free).
    std::vector<std::uint16_t> FPosicoes;
    std::vector<std::uint16_t> FPosicoesAntigas;
    std::size_t FMascara = 0;
    // See PosicaoVista. Relaxed atomics: a load on another thread reads a position that is
    // checked before it is used. A copy starts with no layout of its own.
    struct TLeiaute
    {
        std::size_t Tamanho = 0;
        std::unique_ptr<std::atomic<std::uint16_t>[]> Posicoes;
        std::vector<bool> Unico;   // per table position
        TLeiaute() = default;
        TLeiaute(const TLeiaute& o) { Preparar(o.Unico); }
        TLeiaute& operator=(const TLeiaute& o)
        {
            if (this != &o)
                Preparar(o.Unico);
            return *this;
        }
        void Preparar(std::vector<bool> unico)
        {
            Unico = std::move(unico);
            // Room for a few attributes the table does not know.
            Tamanho = Unico.size() + 16;
            Posicoes = std::make_unique<std::atomic<std::uint16_t>[]>(Tamanho);
            for (std::size_t i = 0; i < Tamanho; ++i)
                Posicoes[i].store(0, std::memory_order_relaxed);
        }
    };
    mutable TLeiaute FLeiaute;
};

// What a file holds that the tables do not know, kept as read. Depois is the index (in writing
// order) of the known attribute or child after which the node stood; -1 is "before all".
// Everything is held as bytes of its own (an unknown child as the text the writer gives it), so
// that no parsed file outlives its load through the objects that kept something of it.
struct TExtrasXml
{
    struct TAtributoExtra
    {
        int Depois;
        std::string Nome;
        std::string Valor;   // as read (references decoded)
    };
    struct TFilhoExtra
    {
        int Depois;
        std::string Texto;   // the node written out, ready to be appended
        // A node whose text could not be made (the writer refused a value) stays as read, and
        // with it the parsed file (Documentos), so that the save reports it as it always has.
        pugi::xml_node No;
    };
    // A known attribute whose text as read is written back while the model keeps its value: a
    // fixed one read with another value (an older year's class name) or a trimmed one read with
    // its blanks. Indice is its position in the table.
    struct TAtributoLido
    {
        std::size_t Indice;
        std::string Valor;
    };
    std::vector<std::shared_ptr<const pugi::xml_document>> Documentos;   // see TFilhoExtra::No
    std::vector<TAtributoExtra> Atributos;
    std::vector<TFilhoExtra> Filhos;
    std::vector<TAtributoLido> Lidos;
};

// Text field with its read accessor.
#define MO_TEXTO(Nome)                                                                            \
    QString F##Nome;                                                                              \
    const QString& Nome() const                                                                   \
    {                                                                                             \
        return F##Nome;                                                                           \
    }

class TMOBase
{
public:
    virtual ~TMOBase() = default;

    // Every field back to its cleared value, every sub-object cleared, every item removed, and
    // whatever unknown content the last load kept dropped.
    virtual void LimparDados();
    // Reads the element (attributes by the table, absent ones at their defaults; children).
    virtual void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto);
    // Appends the element, under the given name, in the canonical form of the tax program.
    virtual void EscreverXml(TEscritorXml& saida, const char* nome) const;
    // The element's text, as EscreverXml writes it (empty when a value cannot be written).
    QString RetornarXml(const char* nome) const;

    // Copies a section of the same class (the document's Assign uses it).
    virtual void AssignBase(const TMOBase& origem) = 0;
    virtual const TDescricaoElemento& Descricao() const = 0;

    // True when the last load kept unknown attributes or children with this object.
    bool TemExtras() const { return FExtras != nullptr; }

protected:
    TMOBase() = default;
    TMOBase(const TMOBase&) = default;
    TMOBase& operator=(const TMOBase&) = default;

    // The i-th fixed child named in Descricao().SubElementos.
    virtual TMOBase* SubElemento(int indice);
    const TMOBase* SubElementoLeitura(int indice) const
    {
        return const_cast<TMOBase*>(this)->SubElemento(indice);
    }

    // A child element that another object reads (the generic reader neither loads nor keeps it).
    virtual bool FilhoLidoPorOutro(const char* /*nome*/) const { return false; }

    // Pieces of the generic reader and writer, for overrides.
    void LerAtributos(pugi::xml_node elemento, TContextoCarga& contexto);
    void GuardarFilhoExtra(int depois, pugi::xml_node no, TContextoCarga& contexto);
    void EscreverAtributos(TEscritorXml& saida) const;
    void EscreverFilhosExtras(TEscritorXml& saida, int depois) const;
    bool TemFilhosExtras() const { return FExtras && !FExtras->Filhos.empty(); }
    void LimparAtributos();
    // Fixed attributes go back to the table's value on writing (for an element that is written
    // under another name than the one it was read with).
    void DescartarFixosLidos();

private:
    TExtrasXml& ExtrasParaCarga();

    std::shared_ptr<const TExtrasXml> FExtras;
};

// Sections and items: Assign and AssignBase by plain copy.
template <class T>
class TMOSecao : public TMOBase
{
public:
    void Assign(const T& origem) { static_cast<T&>(*this) = origem; }
    void AssignBase(const TMOBase& origem) override { Assign(static_cast<const T&>(origem)); }
};
