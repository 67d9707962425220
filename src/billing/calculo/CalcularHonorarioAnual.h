#pragma once
// The annual fee from the grid: services, the minimum (charged as the base fee, or as a floor
// when the office controls the minimum), the fixed value, the hours, the factor on the minimum
// and the discount, in this order; the parameter cells take their shown forms. A discount value
// above the total or a percentage above 100 is refused: the grid stays as it was and Erro names
// the field.

#include "TGradeFaturamento.h"

struct TEntradaCalculo
{
    bool ControlarMinimo = false;   // the office parameter is "Sim"
    Valor MinimoTabela;             // the price table's minimum, the factor's base
    int QtHoras = 0;                // hours carried into an empty hours cell
};

struct TSaidaCalculo
{
    Valor Total;                   // never negative
    bool AbaixoDoMinimo = false;   // "Total de serviços inferior ao valor mínimo."
    QString Erro;                  // the refused input, empty when the total was computed
};

TSaidaCalculo CalcularHonorarioAnual(TGradeFaturamento& grade, const TEntradaCalculo& entrada);
