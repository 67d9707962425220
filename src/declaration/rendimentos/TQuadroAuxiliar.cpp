// A detail table of exclusive-taxation income.

#include "TQuadroAuxiliar.h"

namespace {

constexpr const char* TRANSPORTE = ITEM_QUADRO_TRANSPORTE;

// The row index is the kind, so the rows must keep the order of the enum: Outros is 1 and takes
// the second row, "outrosQuadroAuxiliar".
constexpr TTipoQuadro TIPOS[TQuadroAuxiliar::QuantidadeQuadros] = {
    {"rendAplicacoesQuadroAuxiliar", TRANSPORTE},
    {"outrosQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroOutrosRendimentos"},
    {"jurosCapitalProprioQuadroAuxiliar", TRANSPORTE},
    {"participacaoLucrosResultadosQuadroAuxiliar", TRANSPORTE},
};

}   // namespace

std::span<const TTipoQuadro> TQuadroAuxiliar::Tipos()
{
    return TIPOS;
}
