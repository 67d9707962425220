#pragma once
// The XML document behind the legacy stores (taxpayers, groups, pending items, prices): loading,
// our own writer, atomic saving and the attribute reads whose failure ends a store operation.

#include <platform/Resultado.h>

#include <pugixml.hpp>

#include <QString>

// The shape the numbered stores share: a root holding one list element, whose counter attribute
// keeps the last number handed out, and the items of that list, each numbered in an attribute.
struct TFormatoLista
{
    const char* Raiz;
    const char* Lista;
    const char* Contador;
    const char* Item;
    const char* Numero;
};

class TDocumentoXmlLegado
{
public:
    // Thrown inside a store operation when an attribute is absent or a number does not read;
    // every operation catches it, logs the message and passes it on.
    struct TErro
    {
        QString FMensagem;
    };

    // The namespace URI the stores declare on their root element.
    static const char* const NAMESPACE;

    // Loads the file: false (the document left empty) when it is missing, unreadable or not
    // well-formed XML. Unknown elements, attributes and comments are kept as read.
    bool Carregar(const QString& arquivo);
    // Writes the document over `arquivo` through a temporary file beside it; false on failure
    // (with the cause in `erro` when given), and then any old file stays as it was.
    ResultadoSimples Gravar(const QString& arquivo) const;
    // Empties the document and gives it a root element named `raiz` in the maker's namespace.
    pugi::xml_node NovaRaiz(const char* raiz);

    pugi::xml_document& Documento() { return FDoc; }
    // The document element (a null node when there is none).
    pugi::xml_node Raiz() const { return FDoc.document_element(); }
    // The first child element of the root named `nome`; a null node when absent.
    pugi::xml_node Lista(const char* nome) const;
    // The same, appended to the root when absent.
    pugi::xml_node ListaOuNova(const char* nome);
    // True when the root has at least one child element.
    bool RaizTemFilhos() const;

    // Writes a new store at `arquivo`: the root holding the empty list, its counter at "0".
    static bool CriarLista(const QString& arquivo, const TFormatoLista& formato);
    // True when the file exists or a new store could be written there.
    static bool GarantirLista(const QString& arquivo, const TFormatoLista& formato);
    // Appends an item to the list (made when absent) numbered the counter + 1 (1 when the counter
    // is absent or empty) and moves the counter to that number, so numbers are never handed out
    // twice. `numero` receives it. Throws TErro when the counter does not read.
    pugi::xml_node NovoItem(const TFormatoLista& formato, QString& numero);
    // Removes the first item numbered `numero`; throws TErro when an item before it has no number.
    void RemoverItem(const TFormatoLista& formato, const QString& numero);
    // Calls `f` with every item numbered `numero`, in file order; throws TErro when an item has no
    // number.
    template <class F>
    void ParaCadaItemNumerado(const TFormatoLista& formato, const QString& numero, F&& f);

    // The bytes our writer gives for the document: "UTF-8" declaration, CR LF line ends, two
    // blanks of indentation, attributes in document order.
    QByteArray Serializar() const;

private:
    pugi::xml_document FDoc;
};

// The value of an attribute; throws TDocumentoXmlLegado::TErro when it is absent.
QString AtributoXml(const pugi::xml_node& no, const char* nome);

template <class F>
void TDocumentoXmlLegado::ParaCadaItemNumerado(const TFormatoLista& formato, const QString& numero,
                                               F&& f)
{
    for (pugi::xml_node item : Lista(formato.Lista).children(formato.Item)) {
        if (AtributoXml(item, formato.Numero) == numero)
            f(item);
    }
}
// The value of an attribute, or `padrao` when it is absent.
QString AtributoXmlOu(const pugi::xml_node& no, const char* nome, const QString& padrao);
// Sets an attribute, appending it after the others when absent.
void DefinirAtributoXml(pugi::xml_node no, const char* nome, const QString& valor);
// A counter or number attribute read as a whole number; throws TDocumentoXmlLegado::TErro when
// the text is not one (decimal digits with an optional minus sign).
int NumeroXml(const QString& texto);
