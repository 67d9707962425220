#pragma once
// The taxpayer's fee record of a base year as the analysis screen keeps it: inserted with the
// workspace's fee total when there is none, rewritten with today's date and the new value
// otherwise, a paid record only when the user agrees to cancel its payment.

#include <platform/Resultado.h>

#include <QString>

class TExercicio;

#include <functional>

class TRegistroHonorarioAnalise
{
public:
    enum class EAcao
    {
        Inserido,
        Reescrito,
        Mantido
    };

    // The record of the base year of `anoExercicio`, in the data module of `exercicio` (the
    // exercise the program works on, whose base year a rewrite is of). `valorTotal`: the fee
    // total text written; `valorHonorario`: the fee the screen was made with (a paid record
    // with that value is left alone); `perguntar` asks the question about a paid record (true:
    // rewrite and cancel the payment). A negative total is refused.
    static Resultado<EAcao> Gerar(const TExercicio& exercicio, const QString& cpf,
                                  const QString& nome, const QString& anoExercicio,
                                  const QString& valorTotal, const QString& valorHonorario,
                                  const std::function<bool(const QString&)>& perguntar);
};
