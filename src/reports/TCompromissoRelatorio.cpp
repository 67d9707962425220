// The slot of the agenda's appointment reader for the agenda reports.

#include "TCompromissoRelatorio.h"

#include <common/TEncaixeFuncao.h>

#include <utility>

namespace {
TEncaixeFuncao<Resultado<std::optional<TCompromissoRelatorio>>(qint64)> g_fonte;
}

void DefinirFonteCompromissos(FonteCompromissos fonte)
{
    g_fonte.Definir(std::move(fonte));
}

FonteCompromissos FonteCompromissosAtual()
{
    return g_fonte.Atual();
}
