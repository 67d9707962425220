// Income with suspended exigibility block of the cash analysis.

#include "TRendTribExigSusp.h"

#include <common/Conversoes.h>
#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TRendPJES.h>

namespace caixa {

// Reads the holder's and the dependants' amounts from the declaration, or clears them, and adds
// them into the block total. LerDeclaracao changes only the lines, so Calcular has to run after
// it.
const TParcela<TRendTribExigSusp> TRendTribExigSusp::LINHAS_TOTAL[2] = {
    {&TRendTribExigSusp::FRTESRendimentosTitular},
    {&TRendTribExigSusp::FRTESRendimentosDependentes}};

void TRendTribExigSusp::Calcular()
{
    FRendTribComExigibilidadeSuspensa = Somar<TRendTribExigSusp>(*this, LINHAS_TOTAL);
}

void TRendTribExigSusp::ZerarValores()
{
    *this = TRendTribExigSusp();
}

void TRendTribExigSusp::LerDeclaracao(const TDeclaracao& d, bool incluir)
{
    if (!incluir) {
        // Clearing the lines keeps amounts of an earlier read from entering the next total once
        // the income is left out.
        Zerar<TRendTribExigSusp>(*this, LINHAS_TOTAL);
        return;
    }
    const TRendPJES& r = d.RendimentosPJES();
    FRTESRendimentosTitular = ConverteString(r.ColecaoRendPJESTitular().FTotaisRendPJExigSuspensa);
    FRTESRendimentosDependentes =
        ConverteString(r.ColecaoRendPJESDependentes().FTotaisRendPJExigSuspensa);
}

}   // namespace caixa
