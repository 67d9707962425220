#pragma once
// How a taxpayer's e-mail and telephones are shown in lists, grids and exports. The stored
// values are never changed by these rules: a record reads and writes them as they are.

#include <QString>

// The e-mail when it looks like one (the pattern "%_@_%.__%"), else "".
QString EmailParaExibir(const QString& email);
// The telephone when it holds exactly `digitos` digits (10 for a phone, 11 for a mobile, with
// or without punctuation), else "".
QString TelefoneParaExibir(const QString& telefone, int digitos);
// A telephone from the tax program (area code and number apart) as the registry keeps it, the
// form the registry screen's masks read: "(", the area code, ") " and the number, digits only;
// "" when neither has a digit.
QString TelefoneCadastro(const QString& ddd, const QString& numero);
