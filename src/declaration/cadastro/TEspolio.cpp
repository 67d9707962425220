// The data of an estate's declaration.

#include "TEspolio.h"

namespace {
constexpr const char* CPF_VAZIO = " . . - ";
constexpr const char* DATA_VAZIA = " / / ";
}   // namespace

TEspolio::TEspolio()
{
    LimparDados();
}

// Cleared, the CPFs and dates hold the blank masks; missing from the file, they are empty.
// "conjugeMeeiro" comes before "comarca", as the tax program writes them.
const TDescricaoElemento& TEspolio::Descricao() const
{
    using T = TEspolio;
    static const TDescricaoElemento d{
        {
            Texto("anoObito", &T::FAnoObito),
            Texto("conjugeMeeiro", &T::FConjugeMeeiro),
            Texto("comarca", &T::FComarca),
            Campo("cpfConjugeCompanheiro", &T::FCpfConjugeCompanheiro, CPF_VAZIO, ""),
            Campo("cpfInventariante", &T::FCpfInventariante, CPF_VAZIO, ""),
            Campo("dtDecisaoJud", &T::FDtDecisaoJud, DATA_VAZIA, ""),
            Campo("dtTransito", &T::FDtTransito, DATA_VAZIA, ""),
            Texto("endInventariante", &T::FEndInventariante),
            Texto("idVaraCivil", &T::FIdVaraCivil),
            Texto("inventarioConjunto", &T::FInventarioConjunto),
            Texto("morteAmbosConjuges", &T::FMorteAmbosConjuges),
            Texto("nomeConjugeCompanheiro", &T::FNomeConjugeCompanheiro),
            Texto("nomeInventariante", &T::FNomeInventariante),
            Texto("numProcessoJudicial", &T::FNumProcessoJudicial),
            Texto("tipoJudicial", &T::FTipoJudicial),
            Texto("uf", &T::FUf),
        },
        {"escrituracaoPublica"}};
    return d;
}

TMOBase* TEspolio::SubElemento(int indice)
{
    return indice == 0 ? &FEscrituracaoPublica : nullptr;
}
