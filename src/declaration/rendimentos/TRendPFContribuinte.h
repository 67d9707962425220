#pragma once
// What the holder's block and each dependant's block of income from individuals and abroad
// share beyond the totals: the NIT/PIS/PASEP and the person's yearly account block.

#include "TContasAno.h"
#include "TRendPFTotais.h"

#include <memory>

template <class TBase>
class TRendPFContribuinte : public TRendPFTotais<TBase>
{
    using B = TRendPFContribuinte;

public:
    // The account block (nullptr when the person has none).
    TContasAno* ContasAno() { return FContasAno.P.get(); }
    const TContasAno* ContasAno() const { return FContasAno.P.get(); }
    // The block itself, to be shared with another income block (unification).
    const std::shared_ptr<TContasAno>& ContasAnoCompartilhado() const { return FContasAno.P; }
    // Refers to the block given (shared; nullptr drops the block). For a copy of its own pass
    // bloco->Copia().
    void DefinirContasAno(std::shared_ptr<TContasAno> bloco) { FContasAno.P = std::move(bloco); }

    MO_TEXTO(NITPISPASEP)

protected:
    // "NITPISPASEP" and the totals, with the totals' values of a new declaration and of an
    // absent attribute.
    static std::vector<TAtributo> AtributosBloco(const char* limpo, const char* ausente)
    {
        return B::AtributosTotais({Texto("NITPISPASEP", &B::FNITPISPASEP)}, limpo, ausente);
    }

    TContasAno::TReferencia FContasAno;
};
