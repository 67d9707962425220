#pragma once
// One paying legal entity with suspended taxation ("item" of "rendPJComExigibilidade").

#include <declaration/TMOBase.h>

class TRendPJESItem final : public TMOSecao<TRendPJESItem>
{
public:
    TRendPJESItem();
    const TDescricaoElemento& Descricao() const override;

    // Items of the holder's collection neither read nor write the dependant's CPF.
    bool Titular() const { return FTitular; }
    void DefinirTitular(bool titular) { FTitular = titular; }

    MO_TEXTO(NomeFontePagadora)
    MO_TEXTO(NIFontePagadora)
    MO_TEXTO(RendExigSuspensa)
    MO_TEXTO(DepositoJudicial)
    MO_TEXTO(CpfDependente)

    const QString& Nome() const { return FNomeFontePagadora; }
    const QString& Cnpj() const { return FNIFontePagadora; }

private:
    bool FTitular = true;
};
