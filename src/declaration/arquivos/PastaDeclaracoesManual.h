#pragma once
// A folder the office set by hand for the declarations of earlier exercises (the 2019 program's
// "CaminhoDeclaracoesXML"), when the running program's services hold one: the declaration search
// of a year other than the active exercise then looks in <folder>/IRPF<year> instead of the
// located tax program's folder.

#include <QString>

#include <functional>

struct TPastaDeclaracoesManual
{
    std::function<QString()> Ler;
};
