#pragma once
// The funds for children and adolescents a simulation's direct donation goes to: the national
// fund, one fund per state (22 states) and the municipal funds, built in and from the office's
// own file `<the exercise's data folder>/Dados/fundosmunicipais.txt` ("UF;Município;CNPJ", UTF-8).

#include <data/TExercicio.h>

#include <QString>
#include <QStringList>

namespace simulacao {

inline const QString CNPJ_FUNDO_NACIONAL = QStringLiteral("19.091.798/0001-52");

// "AC - Acre", ..., "TO - Tocantins" (27 states).
const QStringList& TextosUF();
// The state fund's CNPJ with punctuation; empty for AP, DF, PB, PI, RR and unknown codes.
QString CnpjFundoEstadual(const QString& uf);
// The municipal funds of a state as "<município> - <CNPJ>", sorted by name: the built-in ones and
// the office's file of the exercise; a line of that file whose CNPJ fails its check digits is
// left out and logged. None for an unknown state.
QStringList FundosMunicipais(const TExercicio& exercicio, const QString& uf);
// The name of an entry: the text before its first "-", trimmed; an entry without "-" or
// starting with it is its own name ("Xique-Xique - ..." gives "Xique").
QString TextoSemTraco(const QString& texto);

}   // namespace simulacao
