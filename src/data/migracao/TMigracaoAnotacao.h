#pragma once
// The migration of the legacy notes store, anotacao.xml, into the Anotacao table.

#include "TMigracaoArquivo.h"

class TMigracaoAnotacao : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
