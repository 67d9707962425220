// Income of a simulation from legal entities with suspended enforceability.
#include "TRendTribExigSusp.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendTribExigSusp>;

// The total is stored beside its two lines, and the flag tells Calcular after a load whether that
// total was typed.
const C CAMPOS[] = {
    {"rendTribComExigibilidadeSuspensa", &TRendTribExigSusp::FRendTribComExigibilidadeSuspensa,
     nullptr},
    {"rTESRendimentosTitular", &TRendTribExigSusp::FRTESRendimentosTitular, nullptr},
    {"rTESRendimentosDependentes", &TRendTribExigSusp::FRTESRendimentosDependentes, nullptr},
    {"totalManual", nullptr, &TRendTribExigSusp::FTotalManual}};

}   // namespace

std::span<const TCampoSecao<TRendTribExigSusp>> TRendTribExigSusp::Campos()
{
    return CAMPOS;
}

// With 800,00 for the holder and 200,00 for the dependants the total is 1.000,00; a typed 900,00
// stays and both lines become 0.
void TRendTribExigSusp::Calcular()
{
    AplicarTotal(&TRendTribExigSusp::FRendTribComExigibilidadeSuspensa, LINHAS_TOTAL);
}

}   // namespace simulacao
