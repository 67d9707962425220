#pragma once
// The migration of the taxpayers' legacy cash-analysis files (A<cpf>.xml) into AnaliseCaixa.

#include "TMigracaoArquivo.h"

class TMigracaoAnaliseCaixa : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
};
