#pragma once
// The legal deductions of a simulation under the complete model.

#include "TSecaoSimulacao.h"

#include <common/Valor.h>

#include <span>

namespace simulacao {

class TDeducoes : public TSecaoSimulacao<TDeducoes>
{
public:
    static constexpr const char* ELEMENTO = "deducoes";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TDeducoes>> Campos();
    // Every amount 0 and every flag false; the official contribution as seeded or read stays.
    void ZerarValores();
    // Reads the "deducoes" element and keeps the official contribution read.
    void CarregarDados(const pugi::xml_node& no);
    // The official contribution as seeded or read, kept apart from later changes (stored in
    // no attribute of its own).
    Valor FContrPrevOficFUNRESP_Ori;

    Valor FTotalDeducoes;
    Valor FContrPrevOficFUNRESP;
    Valor FContrPrevOficAcum;
    Valor FContrPrevComplFAPI;
    Valor FDependentes;
    Valor FDespesasInstrucao;
    Valor FDespesasMedicas;
    Valor FPensaoAlimenticiaJudicial;
    Valor FPensaoAlimentEscrtPublica;
    Valor FPensaoAlimentJudicialAcum;
    Valor FLivroCaixa;
    bool FTotalManual = false;
};

}   // namespace simulacao
