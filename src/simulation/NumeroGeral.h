#pragma once
// Numbers of the simulation document: amounts written exactly in Brazilian notation without
// thousands points or trailing zeros ("3561,5", "0", "-10,25") and read back.

#include <common/Valor.h>

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

namespace simulacao {

// A grid's money cell: two places, thousands points, right-aligned in 15 characters.
QString TextoGrade(Valor v);
// "3561,5" for 3561.50, "0" for zero.
QString TextoGeral(Valor v);
// A text in that form (or with thousands points); anything else gives 0.
Valor LerGeral(QStringView texto);

// The attribute's text; empty when it is missing.
QString Atributo(const pugi::xml_node& no, const char* nome);
// The attribute as a whole number; `padrao` when missing or not a whole number.
int AtributoInteiro(const pugi::xml_node& no, const char* nome, int padrao);

}   // namespace simulacao
