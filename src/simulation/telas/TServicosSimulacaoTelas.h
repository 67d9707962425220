#pragma once
// The unification and separation records of the yearly database with the unification's own
// screens: the undo that the analysis screen opens for a unified declaration.

#include <analysis/TServicosSimulacaoBanco.h>

class TServicosSimulacaoTelas : public TServicosSimulacaoBanco
{
public:
    // Shows the undo dialog of the record, modally.
    void DesfazerUnificacao(int id, QWidget* pai) override;
};
