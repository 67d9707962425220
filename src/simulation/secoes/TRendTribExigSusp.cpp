// Income of a simulation from legal entities with suspended enforceability.
#include "TRendTribExigSusp.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendTribExigSusp>;

const C CAMPOS[] = {
    {"rendTribComExigibilidadeSuspensa", &TRendTribExigSusp::FRendTribComExigibilidadeSuspensa,
     nullptr},
    {"rTESRendimentosTitular", &TRendTribExigSusp::FRTESRendimentosTitular, nullptr},
    {"rTESRendimentosDependentes", &TRendTribExigSusp::FRTESRendimentosDependentes, nullptr},
    {"totalManual", nullptr, &TRendTribExigSusp::FTotalManual}};

}   // namespace

void TRendTribExigSusp::ZerarValores()
{
    caixa::TRendTribExigSusp::ZerarValores();
    FTotalManual = false;
}

void TRendTribExigSusp::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TRendTribExigSusp>(no, *this, CAMPOS);
}

QString TRendTribExigSusp::RetornarXml() const
{
    return EscreverSecao<TRendTribExigSusp>("rendTribExigSusp", *this, CAMPOS);
}

void TRendTribExigSusp::Calcular()
{
    if (FTotalManual) {
        FRTESRendimentosTitular = Valor();
        FRTESRendimentosDependentes = Valor();
        return;
    }
    caixa::TRendTribExigSusp::Calcular();
}

}   // namespace simulacao
