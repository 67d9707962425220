#pragma once
// Rural activity of a simulation: revenue, costs, the taxable result and what its debts and
// assets change in the cash balance.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TResAtivRural
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "resAtivRural" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "resAtivRural" element.
    QString RetornarXml() const;
    // The result, the taxable result (20 % of the revenue under the option, else the
    // declaration's, never below 0) and the total; typed: the details cleared.
    void Calcular(Valor resultadoTributavelDeclaracao);

    Valor FResultadoAtividadeRural;
    Valor FReceitaBrutaTotal;
    Valor FDespesasCusteio;
    Valor FPrejExercicioAnterior;
    Valor FResultado;
    Valor FResultadoTributavel;
    Valor FVariacaoDividas;
    Valor FBens;
    bool FOpcao20Porcento = false;
    bool FTotalManual = false;
};

}   // namespace simulacao
