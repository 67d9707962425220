#pragma once
// The variation of a simulation's net assets in the year, with its property sales and purchases.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TVarPatrimonial.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TVarPatrimonial : public TSecaoSimulacao<TVarPatrimonial, caixa::TVarPatrimonial>
{
public:
    static constexpr const char* ELEMENTO = "varPatrimonial";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TVarPatrimonial>> Campos();
    // The lines of the assets of the base year: as declared, less the properties sold and
    // plus the properties bought in the year.
    static const caixa::TParcela<TVarPatrimonial> LINHAS_BENS_ANO_ATUAL[3];
    // Assets of the year after sales and purchases, then the total; typed: the four asset
    // and debt balances cleared.
    void Calcular();

    Valor FBensDireitosAnoAtual;
    Valor FVendasImoveisNoAno;
    Valor FComprasImoveisNoAno;
    bool FTotalManual = false;
};

}   // namespace simulacao
