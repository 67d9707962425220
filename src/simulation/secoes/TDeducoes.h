#pragma once
// The legal deductions of a simulation under the complete model.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TDeducoes
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "deducoes" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "deducoes" element.
    QString RetornarXml() const;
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
