#pragma once
// The result of a simulation: totals of the cash balance, tax due and paid, what is to pay or to
// refund, and the quota plan seeded from the declaration.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TResultadoSimulacao
{
public:
    void ZerarValores();
    void CarregarDados(const pugi::xml_node& no);
    QString RetornarXml() const;
    // One quota of the tax to pay over FQtdQuotas, truncated to the cent as the tax program
    // divides it; 0 without quotas.
    Valor ValorQuota() const;

    Valor FTotalRendimentos;
    Valor FTotalPagamentosDoacoes;
    Valor FTotalDeducoes;
    Valor FImpostoAPagar;
    Valor FValorARestituir;
    Valor FQtdQuotas;
    Valor FVlrQuota;
    Valor FBaseCalculo;
    Valor FDescontoSimplificado;
    Valor FImpostoDevidoI;
    Valor FImpostoDevidoII;
    Valor FImpostoDevido;
    Valor FTotalImpostoPago;
    Valor FBensDireitosExercicioAtual;
    Valor FBensDireitosExercicioAnterior;
    // Tax of the table on the base, to the cent, before any deduction from tax (not stored).
    Valor FImposto;
};

}   // namespace simulacao
