/*
 * Declares one share sale: its attributes as texts, five child sections owned by value, and two
 * private notes on the optional "colCPGC". Loading sets the notes, writing reads them and clearing
 * resets them, so the three overrides must be changed together.
 */
#pragma once
// One sale of company shares or quotas of the capital-gains statement (an item of "pSocietarias").

#include "TAdquirentes.h"
#include "TColecaoParcelaAlienacao.h"
#include "TConsolidacao.h"
#include "TGCapQuota.h"
#include "TcolCPGC.h"
#include <declaration/TMOBase.h>

class TParticipacaoSocietaria final : public TMOSecao<TParticipacaoSocietaria>
{
public:
    TParticipacaoSocietaria();
    const TDescricaoElemento& Descricao() const override;
    // Also forgets that a "colCPGC" was read, so a cleared sale is written without one.
    void LimparDados() override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // Writes four children even if the file had none of them; the fifth depends on TemColCPGC.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // True when the sale was read with a "colCPGC" child, which is written back where
    // it stood (never otherwise).
    bool TemColCPGC() const { return FTemColCPGC; }

    MO_TEXTO(alienacaoAPrazo)
    MO_TEXTO(alienacaoAPrazoPartSocAux)
    MO_TEXTO(alienacaoAnoAnterior)
    MO_TEXTO(alienacaoParcial)
    MO_TEXTO(bemGrandeValor)
    MO_TEXTO(bemGrandeValorOperacao)
    MO_TEXTO(codigoOperacao)
    MO_TEXTO(corretagemAnosAnteriores)
    MO_TEXTO(cpf)
    MO_TEXTO(custoCorretagem)
    MO_TEXTO(dataAlienacao)
    MO_TEXTO(dataFimPermanencia)
    MO_TEXTO(dataInicioPermanencia)
    MO_TEXTO(dataRecebimentoUltimaParcela)
    MO_TEXTO(dataTransitoJulgado)
    MO_TEXTO(dataVencimentoTCM)
    MO_TEXTO(ganhoCapitalAlienacaoAnterior)
    MO_TEXTO(motivoTransmissaoCausaMortisDecisaoJudicial)
    MO_TEXTO(natureza)
    MO_TEXTO(nomePaisDeclarante)
    MO_TEXTO(numeroItem)
    MO_TEXTO(recebimentoUltimaParcelaAnoAnterior)
    MO_TEXTO(residenteBrasil)
    MO_TEXTO(temUltimaParcela)
    MO_TEXTO(valorAlienacao)
    MO_TEXTO(valorLiquidoRecebidoAnosAnteriores)
    MO_TEXTO(valorRecebidoAnosAnteriores)

    TGCapQuota FGCapQuota;
    TAdquirentes FAdquirentes;
    TColecaoParcelaAlienacao FColecaoParcelaAlienacao;
    TConsolidacao FConsolidacao;
    TcolCPGC FColCPGC;

    TGCapQuota& GCapQuota() { return FGCapQuota; }
    const TGCapQuota& GCapQuota() const { return FGCapQuota; }
    TAdquirentes& Adquirentes() { return FAdquirentes; }
    const TAdquirentes& Adquirentes() const { return FAdquirentes; }
    TColecaoParcelaAlienacao& ColecaoParcelaAlienacao() { return FColecaoParcelaAlienacao; }
    const TColecaoParcelaAlienacao& ColecaoParcelaAlienacao() const
    {
        return FColecaoParcelaAlienacao;
    }
    TConsolidacao& Consolidacao() { return FConsolidacao; }
    const TConsolidacao& Consolidacao() const { return FConsolidacao; }
    // Filling this collection does not raise the flag behind TemColCPGC; only reading a "colCPGC"
    // element does, and without it the collection is not written.
    TcolCPGC& ColCPGC() { return FColCPGC; }
    const TcolCPGC& ColCPGC() const { return FColCPGC; }

protected:
    // Takes 0 to 4 in the order of the names in Descricao, and gives nullptr for the rest.
    TMOBase* SubElemento(int indice) override;

private:
    bool FTemColCPGC = false;
    // Ranges from -1 to 3. The value -1 stands both for "before every known child" and for "none
    // read", so FTemColCPGC must be tested with it.
    int FDepoisColCPGC = -1;   // known child (writing order) it stood after
};
