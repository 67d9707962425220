#pragma once
// An appointment as the agenda reports print it, and the slot through which the agenda (an
// area above this one) hands appointments to the reports; the program fills it at start-up.

#include <platform/Resultado.h>

#include <QString>

#include <functional>
#include <optional>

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

// The appointment with that id, nothing when there is none, or a failure (database error).
using FonteCompromissos =
    std::function<Resultado<std::optional<TCompromissoRelatorio>>(qint64 id)>;

// Installs the agenda's reader; an empty function makes the agenda reports fail with a message.
void DefinirFonteCompromissos(FonteCompromissos fonte);
FonteCompromissos FonteCompromissosAtual();
