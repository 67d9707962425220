#pragma once
// Payments, donations and other outflows of a simulation's cash balance.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TPagamentos
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "pagamentos" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "pagamentos" element.
    QString RetornarXml() const;
    // The total without the dependants' deduction amount; typed: the five parts cleared.
    void Calcular();

    Valor FTotalPagamentos;
    Valor FTotalPagos;
    Valor FTotalDoacoes;
    Valor FPagosPrevidencia;
    Valor FDependentes;
    Valor FLivroCaixa;
    Valor FTotalSalarioMinimoDomestico;
    bool FTotalManual = false;
};

}   // namespace simulacao
