#pragma once
// Test helpers: a section loaded from an XML text, and a declaration file written from the root's
// children, for the tests of the special statements.

#include <declaration/TMOBase.h>

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <memory>

// Loads the section from the element of the text (appending, as a load does) and returns what
// the load reported.
inline TContextoCarga CarregarSecao(TMOBase& secao, const char* xml)
{
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result r = doc->load_string(xml, pugi::parse_default | pugi::parse_eol);
    TContextoCarga contexto(doc);
    if (r)
        secao.CarregarDados(doc->document_element(), contexto);
    return contexto;
}

// A declaration file whose root holds the given children.
inline QByteArray ArquivoDeclaracao(const QByteArray& filhos)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><classe "
                             "xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
                             "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" "
                             "dataHoraSalvamento=\"01/01/2025 00:00:00\">")
           + filhos + QByteArrayLiteral("</classe>");
}
