#pragma once
// The migration of the legacy agenda store, agenda.xml, into the Agenda table.

#include "TMigracaoArquivo.h"

class TMigracaoAgenda : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
