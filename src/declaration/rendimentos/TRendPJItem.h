#pragma once
// One paying legal entity of the holder or of a dependant ("item" of the income from legal
// entities).

#include <declaration/TMOBase.h>

class TRendPJItem final : public TMOSecao<TRendPJItem>
{
public:
    TRendPJItem();
    const TDescricaoElemento& Descricao() const override;

    // Items of the holder's collection neither read nor write the dependant's attributes.
    bool Titular() const { return FTitular; }
    void DefinirTitular(bool titular) { FTitular = titular; }

    MO_TEXTO(RendRecebidoPJ)
    MO_TEXTO(NomeFontePagadora)
    MO_TEXTO(ImpostoRetidoFonte)
    MO_TEXTO(DecimoTerceiro)
    MO_TEXTO(DataComunicacaoSaida)
    MO_TEXTO(ContribuicaoPrevOficial)
    MO_TEXTO(NIFontePagadora)
    MO_TEXTO(IRRFDecimoTerceiro)
    MO_TEXTO(NomeDependente)
    MO_TEXTO(DependenteSaiuPaisMesmaDataDeclarante)
    MO_TEXTO(CpfDependente)

    const QString& Nome() const { return FNomeFontePagadora; }
    const QString& Cnpj() const { return FNIFontePagadora; }
    const QString& ContribPrevOficial() const { return FContribuicaoPrevOficial; }

private:
    bool FTitular = true;
};
