#pragma once
// The migration of the legacy price store, Preco.xml, into the Preco table.

#include "TMigracaoArquivo.h"

class TMigracaoPreco : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
