#pragma once
// Migration of the legacy unification store, simulacao.xml, into Unificacao.

#include "TMigracaoArquivo.h"

class TMigracaoUnificacao : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
