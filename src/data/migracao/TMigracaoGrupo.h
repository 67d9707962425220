#pragma once
// The migration of the legacy group store, grupo.xml, into the Grupo table.

#include "TMigracaoArquivo.h"

class TMigracaoGrupo : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
