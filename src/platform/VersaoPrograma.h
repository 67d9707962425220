#pragma once
// The version a program answers for itself when it is not the build's own: the 2019 program
// answers "19.0.6.0", which makes its exercise 2019. A service of the program's services; without
// it the program's file version holds.

#include <QString>

struct TVersaoPrograma
{
    QString Versao;
};
