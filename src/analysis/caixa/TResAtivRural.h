#pragma once
// Rural activity block of the cash analysis: the taxable result and the variation of rural debts
// and assets.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TResAtivRural
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FResultadoAtividadeRural;
    Valor FReceitaBrutaTotal;
    Valor FDespesasCusteio;
    Valor FResultado;
    Valor FResultadoTributavel;
    Valor FVariacaoDividas;
    Valor FBens;
    Valor FPrejExercicioAnterior;
    Valor FResultadoNaoTributavel;
    Valor FPrejuizoACompensar;
    Valor FCompensacaoPrejuizoExerciciosAnteriores;
    Valor FLimiteVintePorCentoReceitaBruta;
    QString FOpcaoFormaApuracao;
};

}   // namespace caixa
