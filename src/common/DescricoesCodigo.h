#pragma once
// Descriptions of the tax program's codes that need no database: dependant relations, the
// year's text lists of payment, donation and debt types, and the deduction per dependant.

#include <QString>

class Valor;

// Description of a dependant relation code ("21" -> "Filho até 21 anos"); empty for any other
// code or a text that is not a whole number.
QString getDescCodigoDependente(const QString& codigo);

// Annual deduction per dependant of a year text: 2275.08 from 2016 on (the text read as a whole
// number, 0 when it is not one), 2156.52 for "2015" down to 1808.28 for "2011", else 0.
Valor RetornarSalarioFamilia(const QString& ano);

// Descriptions from the text lists of the exercise's data folder (<pastaAno>/TabelasBase/): the
// first line whose first two characters equal the code gives characters 3 to 112, trimmed. Empty
// when the list is missing or no line matches (a one-character code matches none). The lists are
// read as UTF-8 when they are valid UTF-8, otherwise as Windows-1252.
// The lists: "TipoPagamentoEfetuado.txt", "TipoDoacao.txt", "TipoDividaOnus.txt".
QString LerDescricaoPagamento(const QString& pastaAno, const QString& codigo);
QString LerDescricaoDoacao(const QString& pastaAno, const QString& codigo);
QString LerDescricaoDivida(const QString& pastaAno, const QString& codigo);

// The same look-up in a list file given by its path.
QString LerDescricaoLista(const QString& arquivo, const QString& codigo);
