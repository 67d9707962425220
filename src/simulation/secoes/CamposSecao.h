#pragma once
// The attribute tables of a simulation's sections: each stored field with its attribute, read and
// written in the table's order (amounts in the document's number form, flags "true"/"false").

#include "../NumeroGeral.h"

#include <common/Valor.h>
#include <declaration/TEscritorXml.h>

#include <QString>

#include <pugixml.hpp>

#include <span>

namespace simulacao {

template <class T>
struct TCampoSecao
{
    const char* Atributo;
    Valor T::*Dinheiro = nullptr;
    bool T::*Flag = nullptr;
};

// The section as one empty element; empty when a value cannot be written.
template <class T>
QString EscreverSecao(const char* elemento, const T& secao, std::span<const TCampoSecao<T>> campos)
{
    TEscritorXml x;
    x.Abrir(elemento);
    for (const TCampoSecao<T>& c : campos) {
        if (c.Dinheiro)
            x.Atributo(c.Atributo, TextoGeral(secao.*c.Dinheiro));
        else
            x.Atributo(c.Atributo,
                       secao.*c.Flag ? QStringLiteral("true") : QStringLiteral("false"));
    }
    x.FecharVazio();
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

// Every attribute of the table on its own: a missing or unreadable amount gives 0, a flag is true
// only for the text "true".
template <class T>
void LerSecao(const pugi::xml_node& no, T& secao, std::span<const TCampoSecao<T>> campos)
{
    for (const TCampoSecao<T>& c : campos) {
        if (c.Dinheiro)
            secao.*c.Dinheiro = LerGeral(Atributo(no, c.Atributo));
        else
            secao.*c.Flag = Atributo(no, c.Atributo) == QStringLiteral("true");
    }
}

}   // namespace simulacao
