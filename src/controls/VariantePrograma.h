#pragma once
// Which program runs: the 2019 program's screens differ from the current build's in a few places
// (the group buttons of the lists, the registry's mobile-phone field, the agenda's view
// buttons). A service of the program's services, installed at start; without it, the current
// build.

struct TVariantePrograma
{
    bool Programa2019 = false;
};

bool Programa2019();
