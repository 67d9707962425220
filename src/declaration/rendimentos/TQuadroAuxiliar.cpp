// A detail table of exclusive-taxation income.

#include "TQuadroAuxiliar.h"

namespace {

constexpr const char* TRANSPORTE = kItemQuadroTransporte;

constexpr TTipoQuadro TIPOS[TQuadroAuxiliar::QuantidadeQuadros] = {
    {"rendAplicacoesQuadroAuxiliar", TRANSPORTE},
    {"outrosQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroOutrosRendimentos"},
    {"jurosCapitalProprioQuadroAuxiliar", TRANSPORTE},
    {"participacaoLucrosResultadosQuadroAuxiliar", TRANSPORTE},
};

} // namespace

std::span<const TTipoQuadro> TQuadroAuxiliar::Tipos()
{
    return TIPOS;
}
