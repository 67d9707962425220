#pragma once
// The XML document behind the legacy stores (taxpayers, groups, pending items, prices): loading,
// our own writer, atomic saving and the attribute reads whose failure ends a store operation.

#include <pugixml.hpp>

#include <QString>

class TDocumentoXmlLegado
{
public:
    // Thrown inside a store operation when an attribute is absent or a number does not read;
    // every operation catches it and returns its failure value.
    struct TErro
    {
    };

    // The namespace URI the stores declare on their root element.
    static const char* const kNamespace;

    // Loads the file: false (the document left empty) when it is missing, unreadable or not
    // well-formed XML. Unknown elements, attributes and comments are kept as read.
    bool Carregar(const QString& arquivo);
    // Writes the document over `arquivo` through a temporary file beside it; false on failure,
    // and then any old file stays as it was.
    bool Gravar(const QString& arquivo) const;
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

    // The bytes our writer gives for the document: "UTF-8" declaration, CR LF line ends, two
    // blanks of indentation, attributes in document order.
    QByteArray Serializar() const;

private:
    pugi::xml_document FDoc;
};

// The value of an attribute; throws TDocumentoXmlLegado::TErro when it is absent.
QString AtributoXml(const pugi::xml_node& no, const char* nome);
// The value of an attribute, or `padrao` when it is absent.
QString AtributoXmlOu(const pugi::xml_node& no, const char* nome, const QString& padrao);
// Sets an attribute, appending it after the others when absent.
void DefinirAtributoXml(pugi::xml_node no, const char* nome, const QString& valor);
// A counter or number attribute read as a whole number; throws TDocumentoXmlLegado::TErro when
// the text is not one (decimal digits with an optional minus sign).
int NumeroXml(const QString& texto);
