#pragma once
// The spouse's result in a simulation, from the cash analysis of the spouse's declaration.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TResConjuge
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "resConjuge" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "resConjuge" element.
    QString RetornarXml() const;
    // Balance, monthly average and total from the three inputs, whatever the flag.
    void Calcular();

    Valor FResultadoConjuge;
    Valor FRCTotalRendimentos;
    Valor FRCPagamentosDoacoes;
    Valor FRCOutros;
    Valor FRCSaldoCaixa;
    Valor FRCMediaMensal;
    bool FTotalManual = false;
};

}   // namespace simulacao
