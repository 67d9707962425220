// One instalment of a share sale with its proportional costs, gains, reductions and taxes.

#include "TColecaoParcelaAlienacaoItem.h"

TColecaoParcelaAlienacaoItem::TColecaoParcelaAlienacaoItem()
{
    // Every instalment starts from the cleared values, so one that is filled only in part holds no
    // undefined data.
    LimparDados();
}

const TDescricaoElemento& TColecaoParcelaAlienacaoItem::Descricao() const
{
    using S = TColecaoParcelaAlienacaoItem;
    // Only the average rate and the date of receipt are Texto rows; the rate is thus not handled
    // as money, unlike the percentages. Two rows, the percentage and the informed value of the
    // reduction for investing in another property, use Campo to state "0,00" as both the cleared
    // and the absent value. The rows are in byte order of their names, so a new one belongs at its
    // sorted place, not beside its related field. The numbered gains are five separate attributes
    // followed by their own total row, and the second list is empty because an instalment has no
    // children.
    static const TDescricaoElemento d{
        {
            Texto("aliquotaMedia", &S::FAliquotaMedia),
            Dinheiro("custoAquisicaoProporcional", &S::FCustoAquisicaoProporcional),
            Dinheiro("custoAquisicaoTornaProporcional", &S::FCustoAquisicaoTornaProporcional),
            Dinheiro("custoCorretagem", &S::FCustoCorretagem),
            Texto("dataRecebimento", &S::FDataRecebimento),
            Dinheiro("ganhoCapital1Proporcional", &S::FGanhoCapital1Proporcional),
            Dinheiro("ganhoCapital2Proporcional", &S::FGanhoCapital2Proporcional),
            Dinheiro("ganhoCapital3Proporcional", &S::FGanhoCapital3Proporcional),
            Dinheiro("ganhoCapital4Proporcional", &S::FGanhoCapital4Proporcional),
            Dinheiro("ganhoCapital5Proporcional", &S::FGanhoCapital5Proporcional),
            Dinheiro("ganhoCapitalTotal", &S::FGanhoCapitalTotal),
            Dinheiro("impostoDevido", &S::FImpostoDevido),
            Dinheiro("impostoDevido2", &S::FImpostoDevido2),
            Dinheiro("impostoPago", &S::FImpostoPago),
            Dinheiro("irrfLei110332004", &S::FIrrfLei110332004),
            Dinheiro("percentualGanho", &S::FPercentualGanho),
            Campo("percentualReducaoAplicacaoOutroImovel",
                  &S::FPercentualReducaoAplicacaoOutroImovel, "0,00", "0,00"),
            Dinheiro("percentualReducaoBemPequenoValor", &S::FPercentualReducaoBemPequenoValor),
            Dinheiro("percentualReducaoLei11196FR1", &S::FPercentualReducaoLei11196FR1),
            Dinheiro("percentualReducaoLei11196FR2", &S::FPercentualReducaoLei11196FR2),
            Dinheiro("percentualReducaoLei7713", &S::FPercentualReducaoLei7713),
            Dinheiro("percentualReducaoUnicoImovel", &S::FPercentualReducaoUnicoImovel),
            Dinheiro("ultimaParcela", &S::FUltimaParcela),
            Campo("valorInformadoReducaoAplicacaoOutroImovel",
                  &S::FValorInformadoReducaoAplicacaoOutroImovel, "0,00", "0,00"),
            Dinheiro("valorLiquidoAlienacao", &S::FValorLiquidoAlienacao),
            Dinheiro("valorRecebido", &S::FValorRecebido),
            Dinheiro("valorReducaoAplicacaoOutroImovel", &S::FValorReducaoAplicacaoOutroImovel),
            Dinheiro("valorReducaoBemPequenoValor", &S::FValorReducaoBemPequenoValor),
            Dinheiro("valorReducaoLei11196FR1", &S::FValorReducaoLei11196FR1),
            Dinheiro("valorReducaoLei11196FR2", &S::FValorReducaoLei11196FR2),
            Dinheiro("valorReducaoLei7713", &S::FValorReducaoLei7713),
            Dinheiro("valorReducaoUnicoImovel", &S::FValorReducaoUnicoImovel),
        },
        {},
    };
    // Callers share this one table, whatever instalment they ask; it carries no values of the
    // instalment.
    return d;
}
