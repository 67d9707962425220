#pragma once
// An appointment as the agenda reports print it, and the service through which the agenda (an
// area above this one) hands appointments to the reports.

#include <platform/Resultado.h>

#include <QString>

#include <functional>
#include <optional>

class TExercicio;

struct TCompromissoRelatorio
{
    QString Data;
    QString HoraInicio;
    QString HoraTermino;
    QString Contribuinte;
    QString Responsavel;
    QString Local;
    QString Observacoes;
};

// The appointment of the exercise's registry with that id, nothing when there is none, or a
// failure (database error).
using FonteCompromissos = std::function<Resultado<std::optional<TCompromissoRelatorio>>(
    const TExercicio& exercicio, qint64 id)>;

// The agenda's reader, a service of the program's services object (the office area installs it).
struct TFonteCompromissos
{
    FonteCompromissos Ler;
};
// The reader of the running program; empty without it (the agenda reports then fail with a
// message).
FonteCompromissos FonteCompromissosAtual();
