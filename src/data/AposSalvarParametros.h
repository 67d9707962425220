#pragma once
// Told after every successful TParametros::Salvar, with the saved parameters: a program that
// keeps a copy of them elsewhere (the 2019 program's own parameter file) writes it there. A
// service of the program's services; without it nothing more happens.

#include <functional>

class TParametros;

struct TAposSalvarParametros
{
    std::function<void(const TParametros&)> Gravados;
};
