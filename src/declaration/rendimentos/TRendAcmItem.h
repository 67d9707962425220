#pragma once
// One income received cumulatively from a paying source ("item" of "rendAcm"), with its alimony
// detail.

#include "TPensaoAlimenticia.h"
#include <declaration/TMOBase.h>

class TRendAcmItem final : public TMOSecao<TRendAcmItem>
{
public:
    TRendAcmItem();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // Attributes, then the detail from the first child element whatever its name.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // Never self-closed; the detail is written when it was read or has entries.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // Items of the holder's collection neither read nor write the dependant's CPF.
    bool Titular() const { return FTitular; }
    void DefinirTitular(bool titular) { FTitular = titular; }
    // Option "A" (exactly) is the annual adjustment; anything else is exclusive taxation.
    bool AjusteAnual() const { return FOpcaoTributacao == QLatin1String("A"); }

    TPensaoAlimenticia& PensaoAlimenticiaDet() { return FPensaoAlimenticiaDet; }
    const TPensaoAlimenticia& PensaoAlimenticiaDet() const { return FPensaoAlimenticiaDet; }

    MO_TEXTO(NomeFontePagadora)
    MO_TEXTO(ImpostoRetidoFonte)
    MO_TEXTO(ContribuicaoPrevOficial)
    MO_TEXTO(ImpostoDevidoRRA)
    MO_TEXTO(PensaoAlimenticia)
    MO_TEXTO(RendRecebidos)
    MO_TEXTO(OpcaoTributacao)
    MO_TEXTO(NumMeses)
    MO_TEXTO(NiFontePagadora)
    MO_TEXTO(MesRecebimento)
    MO_TEXTO(CpfDependente)

    TPensaoAlimenticia FPensaoAlimenticiaDet;

private:
    bool FTitular = true;
};
