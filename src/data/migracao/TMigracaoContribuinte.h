#pragma once
// The migration of the legacy taxpayer store, contribuinte.xml, into the Contribuinte table.

#include "TMigracaoArquivo.h"

class TMigracaoContribuinte : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
