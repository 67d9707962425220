#pragma once
// The data of an estate's declaration: the inventory's court case, the estate administrator and
// the surviving spouse or companion ("espolio").

#include "TEscrituracaoPublica.h"
#include <declaration/TMOBase.h>

class TEspolio final : public TMOSecao<TEspolio>
{
public:
    TEspolio();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Uf)
    MO_TEXTO(TipoJudicial)
    MO_TEXTO(NumProcessoJudicial)
    MO_TEXTO(NomeInventariante)
    MO_TEXTO(NomeConjugeCompanheiro)
    MO_TEXTO(MorteAmbosConjuges)
    MO_TEXTO(InventarioConjunto)
    MO_TEXTO(IdVaraCivil)
    MO_TEXTO(EndInventariante)
    MO_TEXTO(DtTransito)
    MO_TEXTO(DtDecisaoJud)
    MO_TEXTO(CpfInventariante)
    MO_TEXTO(CpfConjugeCompanheiro)
    MO_TEXTO(Comarca)
    MO_TEXTO(AnoObito)
    MO_TEXTO(ConjugeMeeiro)

    // The public deed, kept with the values read.
    TEscrituracaoPublica FEscrituracaoPublica;
    TEscrituracaoPublica& EscrituracaoPublica() { return FEscrituracaoPublica; }
    const TEscrituracaoPublica& EscrituracaoPublica() const { return FEscrituracaoPublica; }

protected:
    TMOBase* SubElemento(int indice) override;
};
