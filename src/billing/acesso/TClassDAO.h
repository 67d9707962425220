#pragma once
// Common ancestor of the table-specific data-access classes (prices, price tables, payment
// types): each owns its TDAO objects and declares its own typed operations, on the
// administration database of the exercise it is given.

#include <data/TExercicio.h>

class TClassDAO
{
public:
    explicit TClassDAO(const TExercicio& exercicio) : FExercicio(exercicio) {}
    virtual ~TClassDAO() = default;
    TClassDAO(const TClassDAO&) = delete;
    TClassDAO& operator=(const TClassDAO&) = delete;

protected:
    TExercicio FExercicio;
};
