#pragma once
// The rules of the protocol editors' item grid: the checks of a code, a due date, a competence
// and a value as typed into a cell, the value as stored, and the addressee read from the
// taxpayer's declaration.

#include <platform/Resultado.h>

#include <QString>

class TExercicio;

namespace EdicaoProtocolo {

// A code typed in column 0: the standard description it names, the code rewritten as a whole
// number ("007" -> "7").
struct TCodigoHistorico
{
    QString Codigo;
    QString Descricao;
};
Resultado<TCodigoHistorico> ConferirCodigo(const TExercicio& exercicio, const QString& texto);

// A due or payment date: "ddmmyy" takes the first two digits of `anoAtual`, "ddmmyyyy" gets its
// slashes; a blank text stays blank. An impossible date fails.
Resultado<QString> ConferirVencimento(const QString& texto, int anoAtual);
// A competence "MM/yyyy" from the base year on.
Resultado<QString> ConferirCompetencia(const QString& texto, int anoBase);
// A value in Brazilian notation, zero or more, rewritten as "1.234,50"; a blank text stays
// blank.
Resultado<QString> ConferirValor(const QString& texto);
// The value as the protocol stores it: thousands points dropped, the comma a point, "0.00" when
// blank.
QString ValorParaGravar(const QString& celula);
// A stored value ("1234,5") as the grid shows it ("1.234,50").
QString ValorParaMostrar(const QString& armazenado);

// The declarant's name in the taxpayer's declaration of the exercise ("" when it cannot be
// read).
QString NomeDaDeclaracao(const TExercicio& exercicio, const QString& cpf);
// The address line of the editors: line 1, " - ", line 2 of the declaration's address ("" when
// the declaration cannot be read).
QString EnderecoDaDeclaracao(const TExercicio& exercicio, const QString& cpf);

}   // namespace EdicaoProtocolo
