// The slot of the agenda's appointment reader for the agenda reports.

#include "TCompromissoRelatorio.h"

#include <utility>

namespace {
FonteCompromissos g_fonte;
}

void DefinirFonteCompromissos(FonteCompromissos fonte)
{
    g_fonte = std::move(fonte);
}

const FonteCompromissos& FonteCompromissosAtual()
{
    return g_fonte;
}
