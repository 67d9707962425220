/*
 * Holds one instalment of a share sale as flat text fields, with no child elements. The
 * constructor clears them, and Descricao ties each field to an attribute name, so loading and
 * writing can work from the table. The reductions come in pairs, a percentage and a value, and
 * nothing in this class computes one from the other.
 */
#pragma once
// One instalment of a share sale with its proportional costs, gains, reductions and taxes.

#include <declaration/TMOBase.h>

class TColecaoParcelaAlienacaoItem final : public TMOSecao<TColecaoParcelaAlienacaoItem>
{
public:
    TColecaoParcelaAlienacaoItem();
    const TDescricaoElemento& Descricao() const override;

    // A field declared here belongs to the attribute table only once Descricao has a row for it.
    // The attribute name starts in lower case, as in "aliquotaMedia" for FAliquotaMedia.
    MO_TEXTO(AliquotaMedia)
    MO_TEXTO(CustoAquisicaoProporcional)
    MO_TEXTO(CustoAquisicaoTornaProporcional)
    MO_TEXTO(CustoCorretagem)
    MO_TEXTO(DataRecebimento)
    MO_TEXTO(GanhoCapital1Proporcional)
    MO_TEXTO(GanhoCapital2Proporcional)
    MO_TEXTO(GanhoCapital3Proporcional)
    MO_TEXTO(GanhoCapital4Proporcional)
    MO_TEXTO(GanhoCapital5Proporcional)
    MO_TEXTO(GanhoCapitalTotal)
    MO_TEXTO(ImpostoDevido)
    MO_TEXTO(ImpostoDevido2)
    MO_TEXTO(ImpostoPago)
    MO_TEXTO(IrrfLei110332004)
    MO_TEXTO(PercentualGanho)
    MO_TEXTO(PercentualReducaoAplicacaoOutroImovel)
    MO_TEXTO(PercentualReducaoBemPequenoValor)
    MO_TEXTO(PercentualReducaoLei11196FR1)
    MO_TEXTO(PercentualReducaoLei11196FR2)
    MO_TEXTO(PercentualReducaoLei7713)
    MO_TEXTO(PercentualReducaoUnicoImovel)
    MO_TEXTO(UltimaParcela)
    MO_TEXTO(ValorInformadoReducaoAplicacaoOutroImovel)
    MO_TEXTO(ValorLiquidoAlienacao)
    MO_TEXTO(ValorRecebido)
    MO_TEXTO(ValorReducaoAplicacaoOutroImovel)
    MO_TEXTO(ValorReducaoBemPequenoValor)
    MO_TEXTO(ValorReducaoLei11196FR1)
    MO_TEXTO(ValorReducaoLei11196FR2)
    MO_TEXTO(ValorReducaoLei7713)
    MO_TEXTO(ValorReducaoUnicoImovel)
};
