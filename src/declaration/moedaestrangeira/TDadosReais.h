/*
 * Adds to the fields inherited from TDadosCalculoME the ten that exist only on the reais side, and
 * describes them in a static list.
 */
#pragma once
// Calculation data in reais of a foreign-currency operation ("dadoReais").

#include "TDadosCalculoME.h"

class TDadosReais final : public TDadosCalculoME<TDadosReais>
{
public:
    TDadosReais() { LimparDados(); }

    // An empty text is not the same as the "0,00" that TDadosME declares: here a missing amount
    // can be told apart from a zero one.
    static constexpr const char* ALIENACAO_AUSENTE = "";
    // Static because the list depends on the class and not on an object. A field added below with
    // MO_TEXTO also needs an entry here, as the macro line alone does not put it in the list.
    static std::vector<TAtributo> AtributosProprios()
    {
        using S = TDadosReais;
        return {
            Dinheiro("compensacaoAjusteMP", &S::FcompensacaoAjusteMP),
            Dinheiro("ganhoCapital4", &S::FganhoCapital4),
            Dinheiro("ganhoCapital5", &S::FganhoCapital5),
            Dinheiro("ganhoCapital6", &S::FganhoCapital6),
            Dinheiro("impostoAjuste", &S::FimpostoAjuste),
            Dinheiro("impostoPagoAjuste", &S::FimpostoPagoAjuste),
            Campo("indUltimaParcela", &S::FindUltimaParcela, "0,00", ""),
            Dinheiro("reducaoAjuste", &S::FreducaoAjuste),
            Dinheiro("reducaoAjusteMP", &S::FreducaoAjusteMP),
            Dinheiro("saldoImpostoAjuste", &S::FsaldoImpostoAjuste),
        };
    }

    MO_TEXTO(compensacaoAjusteMP)
    MO_TEXTO(ganhoCapital4)
    MO_TEXTO(ganhoCapital5)
    MO_TEXTO(ganhoCapital6)
    MO_TEXTO(impostoAjuste)
    MO_TEXTO(impostoPagoAjuste)
    MO_TEXTO(indUltimaParcela)
    MO_TEXTO(reducaoAjuste)
    MO_TEXTO(reducaoAjusteMP)
    MO_TEXTO(saldoImpostoAjuste)
};
