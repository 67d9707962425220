#pragma once
// The migration of the legacy pending-item store, pendencia.xml, into the Pendencia table.

#include "TMigracaoArquivo.h"

class TMigracaoPendencia : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
