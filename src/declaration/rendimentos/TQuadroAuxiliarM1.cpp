// A detail table of exempt income.

#include "TQuadroAuxiliarM1.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// Item classes used by more than one kind have a name here; those used by a single kind are
// spelled out in its row.
constexpr const char* TRANSPORTE = ITEM_QUADRO_TRANSPORTE;
constexpr const char* RENDIMENTOS_NI = "serpro.ppgd.irpf.ItemQuadroRendimentosNI";
constexpr const char* ACOES_OURO = "serpro.ppgd.irpf.ItemQuadroGanhosAcoesOuro";

// By kind. Kinds 6 and 13 are also read under older names (see TRendIsentos); they are always
// written under these.
constexpr TTipoQuadro TIPOS[TQuadroAuxiliarM1::QuantidadeQuadros] = {
    {"bolsaEstudosQuadroAuxiliar", TRANSPORTE},
    {"indenizacoesQuadroAuxiliar", RENDIMENTOS_NI},
    {"lucroRecebidoQuadroAuxiliar", TRANSPORTE},
    {"parcIsentaAposentadoriaQuadroAuxiliar", TRANSPORTE},
    {"poupancaQuadroAuxiliar", TRANSPORTE},
    {"rendSocioQuadroAuxiliar", TRANSPORTE},
    {"impostoRendasAnterioresCompensadoJudicialmenteQuadroAuxiliar", RENDIMENTOS_NI},
    {"rendAssalariadoMoedaEstrangeiraQuadroAuxiliar", TRANSPORTE},
    {"incorporacaoReservaCapitalQuadroAuxiliar", TRANSPORTE},
    {"medicosResidentesQuadroAuxiliar", TRANSPORTE},
    {"voluntariosCopaQuadroAuxiliar", TRANSPORTE},
    {"outrosQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroOutrosRendimentos"},
    {"transferenciasQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroTransferenciaPatrimonial"},
    {"meacaoDissolucaoQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroMeacaoDissolucao"},
    {"ganhosLiquidosAcoesQuadroAuxiliar", ACOES_OURO},
    {"ganhosCapitalOuroQuadroAuxiliar", ACOES_OURO},
    {"pensaoAlimenticiaQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroPensaoAlimenticiaRendIsentos"},
};

}   // namespace

// The base class looks kinds up in these rows, and its constructor replaces a kind that
// QuadroValido rejects with 0, BolsaEstudos.
std::span<const TTipoQuadro> TQuadroAuxiliarM1::Tipos()
{
    return TIPOS;
}

// Must be called again after items change. TRendIsentos::CalcularTotais uses Soma instead and does
// not refresh this total.
void TQuadroAuxiliarM1::CalculaTotais()
{
    FTotais = QStringLiteral("0,00");
    // Amounts of 100,00 and 50,25 take the total from "0,00" to "100,00" and then "150,25".
    // Without items it stays at "0,00".
    for (int i = 0; i < Count(); ++i)
        FTotais = ConverteValor(ConverteString(Items(i).FValor) + ConverteString(FTotais),
                                Arredonda::Truncar);
}
