#pragma once
// What the unification screens tell a main window whose home list shows the declarations: a
// unification was saved or undone. A program without such a window installs nothing and the
// notice goes nowhere.

#include <functional>

struct TAvisoUnificacao
{
    std::function<void()> Alterada;
};

void AvisarUnificacaoAlterada();
