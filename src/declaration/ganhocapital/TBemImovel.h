#pragma once
// One sale of real estate of the capital-gains statement (an item of "bensImoveis").

#include "TAdquirentes.h"
#include "TAlienacaoGcap.h"
#include "TcolCPGC.h"
#include "TConsolidacao.h"
#include "TCustoAquisicao.h"
#include "TDadosApuracao.h"

class TBemImovel final : public TAlienacaoGcap<TBemImovel>
{
public:
    TBemImovel();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(aliquota)
    MO_TEXTO(cpf)
    MO_TEXTO(custoAquisicao)
    MO_TEXTO(custoCorretagem)
    MO_TEXTO(dataFimPermanencia)
    MO_TEXTO(dataInicioPermanencia)
    MO_TEXTO(dataRecebimentoUltimaParcela)
    MO_TEXTO(descricao)
    MO_TEXTO(enderecoBairro)
    MO_TEXTO(enderecoCEP)
    MO_TEXTO(enderecoComplemento)
    MO_TEXTO(enderecoLogradouro)
    MO_TEXTO(enderecoMunicipio)
    MO_TEXTO(enderecoNomeMunicipio)
    MO_TEXTO(enderecoNomeUF)
    MO_TEXTO(enderecoNumero)
    MO_TEXTO(enderecoUF)
    MO_TEXTO(impostoDevido)
    MO_TEXTO(impostoPago)
    MO_TEXTO(indAlienacaoPrazo)
    MO_TEXTO(indConjuntoBensSuperiorAoLimiteIsencao)
    MO_TEXTO(indMP252)
    MO_TEXTO(indOutraAlienacao)
    MO_TEXTO(indPropriedadeOutroImov)
    MO_TEXTO(indRecebimentoUltimaParcela)
    MO_TEXTO(indReforma)
    MO_TEXTO(naturezaOperacao)
    MO_TEXTO(nomeNaturezaOperacao)
    MO_TEXTO(nomePaisDeclarante)
    MO_TEXTO(numeroItem)
    MO_TEXTO(paisDeclarante)
    MO_TEXTO(percentualAplicado)
    MO_TEXTO(percentualReducao7713)
    MO_TEXTO(percentualReducaoFR1)
    MO_TEXTO(percentualReducaoFR2)
    MO_TEXTO(resultado1)
    MO_TEXTO(resultado2)
    MO_TEXTO(resultado3)
    MO_TEXTO(resultado4)
    MO_TEXTO(resultado5)
    MO_TEXTO(tipoLogradouro)
    MO_TEXTO(valorAplicado)
    MO_TEXTO(valorLiquidoAlienacao)
    MO_TEXTO(valorRecebidoAnosAnteriores)
    MO_TEXTO(valorReducao7713)
    MO_TEXTO(valorReducaoFR1)
    MO_TEXTO(valorReducaoFR2)
    MO_TEXTO(valorReducaoValorAlienacao)

    TCustoAquisicao FCustosAquisicoes;
    TDadosApuracao FDadosApuracao;
    TAdquirentes FAdquirentes;
    TcolCPGC FColCPGC;
    TConsolidacao FConsolidacao;

    TCustoAquisicao& CustosAquisicoes() { return FCustosAquisicoes; }
    const TCustoAquisicao& CustosAquisicoes() const { return FCustosAquisicoes; }
    TDadosApuracao& DadosApuracao() { return FDadosApuracao; }
    const TDadosApuracao& DadosApuracao() const { return FDadosApuracao; }
    TAdquirentes& Adquirentes() { return FAdquirentes; }
    const TAdquirentes& Adquirentes() const { return FAdquirentes; }
    TcolCPGC& ColCPGC() { return FColCPGC; }
    const TcolCPGC& ColCPGC() const { return FColCPGC; }
    TConsolidacao& Consolidacao() { return FConsolidacao; }
    const TConsolidacao& Consolidacao() const { return FConsolidacao; }

protected:
    TMOBase* SubElemento(int indice) override;
    int IndiceApelido() const override { return 3; }
};
