#pragma once
// Rural activity block of the cash analysis: the taxable result and the variation of rural debts
// and assets.

#include "TParcela.h"

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TResAtivRural
{
public:
    // The lines of FResultadoAtividadeRural: the taxable result and the variation of the debts
    // less the variation of the assets.
    static const TParcela<TResAtivRural> LINHAS_TOTAL[3];
    // The lines of FResultado: the gross revenue less the costs.
    static const TParcela<TResAtivRural> LINHAS_RESULTADO[2];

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
