#pragma once
// Colour texts of forms and scheme files: names ("clWhite", "clBtnFace"), "$00BBGGRR" and
// decimal numbers, read into a colour and written back.

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// The colour a text names, or nothing when the text is not a colour. Names ignore letter case;
// system colours ("clWindow", "clBtnFace", ...) take the current palette's colour of that role.
std::optional<QColor> CorDeTexto(QStringView texto);

// The text of a colour: its standard name when it has one ("clWhite"), else "$00BBGGRR".
QString TextoDeCor(const QColor& cor);

// The name a user reads for a colour text: the Portuguese name of a standard or system colour
// ("Branco", "Face do botão (sistema)"), else "#RRGGBB"; a text that is no colour as it is.
QString NomeCorLegivel(QStringView texto);

// Colour from a $00BBGGRR value as forms write them (system colours when the high byte is FF).
QColor CorDeValor(quint32 valor);
