#pragma once
// Spouse block of the cash analysis: the figures of the spouse's own analysis.

#include "TParcela.h"

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TResConjuge
{
public:
    // The line of FResultadoConjuge: the spouse's cash balance.
    static const TParcela<TResConjuge> LINHAS_TOTAL[1];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FResultadoConjuge;
    Valor FRCBaseCalculo;
    Valor FRCTotalImpostoPago;
    Valor FRCRendIsentos;
    Valor FRCRendTribExclusiva;
    Valor FRCRendPJExigSusp;
    Valor FRCCarneImpostoComp;
    Valor FRCResultado;
    Valor FAtividadeRural;
    Valor FVariacaoPatrimonial;
    Valor FRCTotalPagamenosDoacoes;
    QString FCpf;
    QString FNome;
};

}   // namespace caixa
