#pragma once
// A detail table of exclusive-taxation income (financial investments, other income, interest on
// own capital, profit sharing), the kind fixed when the table is created.

#include "TQuadroAuxiliarBase.h"
#include "TQuadroAuxiliarItem.h"

class TQuadroAuxiliar final : public TQuadroAuxiliarBase<TQuadroAuxiliar, TQuadroAuxiliarItem>
{
public:
    enum : int
    {
        RendAplicacoes = 0,
        Outros = 1,
        JurosCapitalProprio = 2,
        ParticipacaoLucrosResultados = 3,
        QuantidadeQuadros = 4
    };

    explicit TQuadroAuxiliar(int quadro = RendAplicacoes) : TQuadroAuxiliarBase(quadro) {}

    // The four kinds; an empty table is written open and closed.
    static std::span<const TTipoQuadro> Tipos();
    static constexpr bool VAZIO_AUTO_FECHADO = false;

    // FTotais = 0,00 and every item removed.
    void LimparCampos() { LimparDados(); }
};
