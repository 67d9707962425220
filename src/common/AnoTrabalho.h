#pragma once
// The exercise a piece of work runs on, as the lower areas take it: a plain value with the
// exercise year (four digits, "2025") and whether the tools work in preparation mode (on the
// previous exercise, with no disk searches for the tax program). The data area's TExercicio
// gives it (TExercicio::AnoTrabalho); the lookups of the declaration area take it instead of
// reading the process-wide year model.

#include <QString>

struct TAnoTrabalho
{
    QString Exercicio;
    bool Preparacao = false;
};
