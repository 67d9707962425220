// Income with suspended exigibility block of the cash analysis.

#include "TRendTribExigSusp.h"

#include <common/Conversoes.h>
#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TRendPJES.h>

namespace caixa {

void TRendTribExigSusp::Calcular()
{
    FRendTribComExigibilidadeSuspensa = FRTESRendimentosTitular + FRTESRendimentosDependentes;
}

void TRendTribExigSusp::ZerarValores()
{
    *this = TRendTribExigSusp();
}

void TRendTribExigSusp::LerDeclaracao(const TDeclaracao& d, bool incluir)
{
    if (!incluir) {
        FRTESRendimentosTitular = Valor();
        FRTESRendimentosDependentes = Valor();
        return;
    }
    const TRendPJES& r = d.RendimentosPJES();
    FRTESRendimentosTitular = ConverteString(r.ColecaoRendPJESTitular().FTotaisRendPJExigSuspensa);
    FRTESRendimentosDependentes =
        ConverteString(r.ColecaoRendPJESDependentes().FTotaisRendPJExigSuspensa);
}

}   // namespace caixa
