#pragma once
// The negative-balance flag of an analysed year and where it is kept: the registry for the
// current exercise, the old taxpayer store of that exercise ("Dados/Contribuinte.xml" of its
// folder) for any other; and the open/closed flag an old store keeps for its years.

#include <platform/Resultado.h>

#include <QString>

class TExercicio;
class Valor;

// The store a taxpayer's record of an exercise lives in.
enum class EArmazemContribuinte
{
    Nenhum,   // nothing was written: no record of the CPF there, or no store file
    Cadastro,
    Legado
};

class TSaldoNegativoAnalise
{
public:
    // The store of the records of `exercicio` when `exercicioAtual` is the program's exercise.
    static EArmazemContribuinte Armazem(const QString& exercicio, const QString& exercicioAtual);
    // "S" when the cash balance is below zero, else "N".
    static QString Marca(const Valor& saldoCaixa);
    // Writes the flag of the balance into the CPF's record of the exercise's store (`atual` is
    // the program's exercise, whose registry holds the current records). The record
    // is read again just before it is written, so nothing else of it is undone; an old store
    // whose file does not exist is not created. Answers the store written (Nenhum when the CPF
    // has no record there); a failure of the write is returned with its cause.
    static Resultado<EArmazemContribuinte> Gravar(const QString& cpf, const QString& exercicio,
                                                  const Valor& saldoCaixa,
                                                  const TExercicio& atual);
    // The closed flag ("S" closed) of the CPF's record in the old store of `exercicio`; empty
    // when the store file or the record is missing (the file is not created).
    static QString FechadoLegado(const QString& cpf, const QString& exercicio,
                                 const QString& exercicioAtual);
};
