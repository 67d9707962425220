#pragma once
// Adds to the registry the taxpayers of the tax programs' declaration indexes (the current and
// the previous exercise) and corrects the names of those already registered.

#include <platform/Resultado.h>

class TContribuinte;

class TAtualizacaoCadastro
{
public:
    // The pass of the record's exercise and that of the previous one; each runs only when its
    // tax program has declarations. A failed pass is logged with its step and returned; the
    // other pass still runs.
    struct TResultado
    {
        ResultadoSimples Atual;
        ResultadoSimples Anterior;
    };
    static TResultado AtualizarContribuinte(TContribuinte& registro);
};
