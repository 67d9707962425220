// Colour scheme files: read into the thirty colour texts, created with the default scheme and
// written back atomically, attribute by attribute, on the document as it was read.

#include "TEsquemaCores.h"

#include <common/Log.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <sstream>

// A scheme file is mapped to text members through one table, whose rows tie an XML attribute to a
// property name, a member and a default. Reading, creating, saving and lookup by name all loop
// over that table, so a new colour needs a member and a row rather than new code in each method.
// Abrir is the usual entry: it calls Ler, which first has Criar write a missing file and then
// keeps the parsed document. Salvar later updates that same document and writes it to FArquivo.
struct TEsquemaCores::Campo
{
    const char* atributo;          // name in the file
    const char16_t* propriedade;   // name of the property
    // Pointer to the member that holds the text, applied to an object as this->*(campo).
    QString TEsquemaCores::*campo;
    const char16_t* padrao;   // default written on creation (nullptr: name or path)
};

namespace {

const QString ERRO_LEITURA = QStringLiteral("Não foi possível ler os dados do esquema de cores.");
constexpr const char* NAMESPACE = "http://www.tarvel.com.br/fiscor/esquemacores";
// pugixml's default parsing drops the declaration, comments, processing instructions and doctype.
// They are kept here so that Salvar writes them back.
constexpr unsigned LEITURA = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                             | pugi::parse_pi | pugi::parse_doctype;

}   // namespace

// Row order matters: row 0 is the path and row 1 the title, and loops over colours start at 2. New
// colours therefore go after those two rows.
const TEsquemaCores::Campo* TEsquemaCores::Campos(int& quantos)
{
    using T = TEsquemaCores;
    // The colour defaults are repeated in EsquemaPadrao and EsquemaPadraoEmUso. If they differ, a
    // newly created file no longer counts as the default scheme.
    static const Campo CAMPOS[] = {
        {"Arquivo", u"Arquivo", &T::FArquivo, nullptr},
        {"Titulo", u"TituloEsquema", &T::FTituloEsquema, nullptr},
        {"CabecalhoCorFonte", u"CabecCorFonte", &T::FCabecCorFonte, u"clWhite"},
        {"CabecalhoCorFundo", u"CabecCorFundo", &T::FCabecCorFundo, u"$0043C17A"},
        {"PesquisaCorFonte", u"PesquisaCorFonte", &T::FPesquisaCorFonte, u"clWhite"},
        {"PesquisaCorFundo", u"PesquisaCorFundo", &T::FPesquisaCorFundo, u"clSilver"},
        {"MenuCabecalhoCorFonte", u"MenuCabecFonte", &T::FMenuCabecFonte, u"clWhite"},
        {"MenuCabecalhoCorFundo", u"MenuCabecFundo", &T::FMenuCabecFundo, u"clBtnShadow"},
        {"MenuItensCorFonte", u"MenuItensFonte", &T::FMenuItensFonte, u"clWhite"},
        {"MenuItensCorFundo", u"MenuItensFundo", &T::FMenuItensFundo, u"$00E5E5E5"},
        {"GridCabecalhoCorFonte", u"GridCabecFonte", &T::FGridCabecFonte, u"clBlack"},
        {"GridCabecalhoCorFundo", u"GridCabecFundo", &T::FGridCabecFundo, u"clWhite"},
        {"GridDadosCorFonte", u"GridDadosFonte", &T::FGridDadosFonte, u"clBlack"},
        {"GridDadosCorFundo", u"GridDadosFundo", &T::FGridDadosFundo, u"clWhite"},
        {"NavegacaoCorFonte", u"NavegFonte", &T::FNavegFonte, u"clWhite"},
        {"NavegacaoCorFundo", u"NavegFundo", &T::FNavegFundo, u"clSilver"},
        {"NavegacaoBotaoCorFonte", u"NavegBotaoFonte", &T::FNavegBotaoFonte, u"clBlack"},
        {"NavegacaoBotaoCorFundo", u"NavegBotaoFundo", &T::FNavegBotaoFundo, u"clWhite"},
        {"EdicaoCorFonte", u"EdicaoFonte", &T::FEdicaoFonte, u"clWhite"},
        {"EdicaoCorFundo", u"EdicaoFundo", &T::FEdicaoFundo, u"clSilver"},
        {"EdicaoEditCorFonte", u"EdicaoEditFonte", &T::FEdicaoEditFonte, u"clBlack"},
        {"EdicaoEditCorFundo", u"EdicaoEditFundo", &T::FEdicaoEditFundo, u"clWhite"},
        {"GridTitulosFonte", u"GridTitulosFonte", &T::FGridTitulosFonte, u"clBlack"},
        {"GridTitulosFundo", u"GridTitulosFundo", &T::FGridTitulosFundo, u"clWhite"},
        {"PaineisCabecFonte", u"PaineisCabecFonte", &T::FPaineisCabecFonte, u"clBlack"},
        {"PaineisCabecFundo", u"PaineisCabecFundo", &T::FPaineisCabecFundo, u"clWhite"},
        {"PaineisCorpoFonte", u"PaineisCorpoFonte", &T::FPaineisCorpoFonte, u"clBlack"},
        {"PaineisCorpoFundo", u"PaineisCorpoFundo", &T::FPaineisCorpoFundo, u"clWhite"},
        {"HighLightMenuFonte", u"HighLightMenuFonte", &T::FHighLightMenuFonte, u"clWhite"},
        {"HighLightMenuFundo", u"HighLightMenuFundo", &T::FHighLightMenuFundo, u"clBlack"},
        {"HighLightBotaoFonte", u"HighLightBotaoFonte", &T::FHighLightBotaoFonte, u"clWhite"},
        {"HighLightBotaoFundo", u"HighLightBotaoFundo", &T::FHighLightBotaoFundo, u"clBlack"},
    };
    quantos = int(std::size(CAMPOS));
    return CAMPOS;
}

// The document exists from the start, though empty, so Salvar can add a root to a scheme that was
// never read.
TEsquemaCores::TEsquemaCores() : FXMLEsquemaCores(std::make_unique<pugi::xml_document>()) {}
TEsquemaCores::~TEsquemaCores() = default;
// The moved-from object is left without a document, and Salvar, which dereferences it, must not be
// called on it.
TEsquemaCores::TEsquemaCores(TEsquemaCores&&) noexcept = default;
TEsquemaCores& TEsquemaCores::operator=(TEsquemaCores&&) noexcept = default;

QStringList TEsquemaCores::Atributos()
{
    int n = 0;
    const Campo* c = Campos(n);
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QString::fromLatin1(c[i].atributo);
    return r;
}

QStringList TEsquemaCores::PropriedadesCores()
{
    int n = 0;
    const Campo* c = Campos(n);
    QStringList r;
    for (int i = 2; i < n; ++i)
        r << QString::fromUtf16(c[i].propriedade);
    return r;
}

// The name must match in exact case. On false, texto keeps what it held, and the path and title
// rows are not reachable this way.
bool TEsquemaCores::Cor(const QString& propriedade, QString& texto) const
{
    int n = 0;
    const Campo* c = Campos(n);
    for (int i = 2; i < n; ++i) {
        if (propriedade == QStringView(c[i].propriedade)) {
            texto = this->*(c[i].campo);
            return true;
        }
    }
    return false;
}

// Changes memory only, until Salvar is called. The text is stored as given, without a check that
// it is a colour.
bool TEsquemaCores::DefinirCor(const QString& propriedade, const QString& texto)
{
    int n = 0;
    const Campo* c = Campos(n);
    for (int i = 2; i < n; ++i) {
        if (propriedade == QStringView(c[i].propriedade)) {
            this->*(c[i].campo) = texto;
            return true;
        }
    }
    return false;
}

Resultado<TEsquemaCores> TEsquemaCores::Abrir(const QString& nome, const QString& caminho)
{
    TEsquemaCores e;
    // Path and title are set before Ler because Criar writes them into a new file. After a
    // successful read the title is the one in the file.
    e.FArquivo = caminho;
    e.FTituloEsquema = nome;
    const ResultadoSimples r = e.Ler(caminho);
    if (!r)
        return Resultado<TEsquemaCores>::Falha(r.Erro());
    return e;
}

// Unsaved colours are replaced by those of the file. If the file has gone, Ler creates it again
// with the defaults and those are loaded.
ResultadoSimples TEsquemaCores::Atualizar()
{
    return Ler(FArquivo);
}

namespace {

QByteArray Serializar(const pugi::xml_document& doc)
{
    std::ostringstream saida;
    doc.save(saida, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string s = saida.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

}   // namespace

// Writes the file only and fills no members; Ler reads the result back like any other file. The
// folder is made first, since a new data folder may have no Esquemas yet.
ResultadoSimples TEsquemaCores::Criar(const QString& caminho)
{
    const QFileInfo info(caminho);
    QDir().mkpath(info.absolutePath());
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node raiz = doc.append_child("EsquemaCores");
    raiz.append_attribute("xmlns") = NAMESPACE;
    int n = 0;
    const Campo* c = Campos(n);
    for (int i = 0; i < n; ++i) {
        // Only the first two rows have no default: row 0 takes the path and row 1 the title.
        const QString valor = c[i].padrao ? QString::fromUtf16(c[i].padrao)
                              : i == 0    ? FArquivo
                                          : FTituloEsquema;
        // toStdString gives UTF-8, and pugixml copies the value, so the temporary string may end
        // with this statement.
        raiz.append_attribute(c[i].atributo) = valor.toStdString().c_str();
    }
    const ResultadoSimples gravacao = GravarArquivoAtomico(caminho, Serializar(doc));
    if (!gravacao) {
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar o arquivo XML devido ao erro: ")
            + gravacao.Erro());
    }
    return {};
}

// Members are assigned only after the file has been opened, parsed and its root checked. A failed
// read thus leaves the earlier texts and document as they were.
ResultadoSimples TEsquemaCores::Ler(const QString& caminho)
{
    if (!QFileInfo::exists(caminho)) {
        const ResultadoSimples r = Criar(caminho);
        if (!r) {
            RegistrarLog(QStringLiteral("TEsquemaCores"), QStringLiteral("Criar"), r.Erro());
            return ResultadoSimples::Falha(ERRO_LEITURA);
        }
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        RegistrarLog(QStringLiteral("TEsquemaCores"), QStringLiteral("Ler"),
                     caminho + QStringLiteral(": ") + f.errorString());
        return ResultadoSimples::Falha(ERRO_LEITURA);
    }
    const QByteArray bytes = f.readAll();
    // Parsing goes into a new document, so a broken file does not destroy the one in use.
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result r =
        doc->load_buffer(bytes.constData(), size_t(bytes.size()), LEITURA, pugi::encoding_auto);
    pugi::xml_node raiz = doc->document_element();
    // Well-formed XML with another root is refused too; the logged description then reports no
    // parse error.
    if (!r || QString::fromUtf8(raiz.name()) != u"EsquemaCores") {
        RegistrarLog(QStringLiteral("TEsquemaCores"), QStringLiteral("Ler"),
                     caminho + QStringLiteral(": ") + QString::fromUtf8(r.description())
                         + QStringLiteral(" (posição %1)").arg(r.offset));
        return ResultadoSimples::Falha(ERRO_LEITURA);
    }
    int n = 0;
    const Campo* c = Campos(n);
    // The path inside the file is not followed: the scheme stays on the file it was opened on.
    for (int i = 1; i < n; ++i)
        this->*(c[i].campo) = QString::fromUtf8(raiz.attribute(c[i].atributo).value());
    // Replaces whatever path the file carries, so a copied or moved file is saved where it was
    // opened, and Salvar then writes the new path into its Arquivo attribute.
    FArquivo = caminho;
    FXMLEsquemaCores = std::move(doc);
    return {};
}

// Attributes are updated in place on the document that was read, so comments and attributes
// outside the table survive. FArquivo must already be set, as Abrir does.
ResultadoSimples TEsquemaCores::Salvar()
{
    pugi::xml_node raiz = FXMLEsquemaCores->document_element();
    if (!raiz) {
        raiz = FXMLEsquemaCores->append_child("EsquemaCores");
        raiz.append_attribute("xmlns") = NAMESPACE;
    }
    int n = 0;
    const Campo* c = Campos(n);
    for (int i = 0; i < n; ++i) {
        pugi::xml_attribute a = raiz.attribute(c[i].atributo);
        // A file that lacks some of the table's attributes gains them at its first save.
        if (!a)
            a = raiz.append_attribute(c[i].atributo);
        a.set_value((this->*(c[i].campo)).toStdString().c_str());
    }
    const ResultadoSimples gravacao =
        GravarArquivoAtomico(FArquivo, Serializar(*FXMLEsquemaCores));
    if (!gravacao) {
        RegistrarLog(QStringLiteral("TEsquemaCores"), QStringLiteral("Salvar"), gravacao.Erro());
        return ResultadoSimples::Falha(ERRO_LEITURA);
    }
    return {};
}
