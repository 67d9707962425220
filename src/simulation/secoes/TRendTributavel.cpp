// Taxable income of a simulation: legal entities, individuals and abroad, income received
#include "TRendTributavel.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendTributavel>;

const C CAMPOS[] = {
    {"rendimentoTributavel", &TRendTributavel::FRendimentoTributavel, nullptr},
    {"rTPessoaJuridicaTitular", &TRendTributavel::FRTPessoaJuridicaTitular, nullptr},
    {"rTPessoaJuridicaDependente", &TRendTributavel::FRTPessoaJuridicaDependente, nullptr},
    {"rTPessoaFisicaExtTitular", &TRendTributavel::FRTPessoaFisicaExtTitular, nullptr},
    {"rTPessoaFisicaExtDependente", &TRendTributavel::FRTPessoaFisicaExtDependente, nullptr},
    {"rTPessoaJuridicaAcmTitular", &TRendTributavel::FRTPessoaJuridicaAcmTitular, nullptr},
    {"rTPessoaJuridicaAcmDependente", &TRendTributavel::FRTPessoaJuridicaAcmDependente, nullptr},
    {"totalManual", nullptr, &TRendTributavel::FTotalManual}};

}   // namespace

void TRendTributavel::ZerarValores()
{
    caixa::TRendTributavel::ZerarValores();
    FTotalManual = false;
}

void TRendTributavel::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TRendTributavel>(no, *this, CAMPOS);
}

QString TRendTributavel::RetornarXml() const
{
    return EscreverSecao<TRendTributavel>("rendTributavel", *this, CAMPOS);
}

void TRendTributavel::Calcular()
{
    Valor* detalhes[] = {&FRTPessoaJuridicaTitular,    &FRTPessoaJuridicaDependente,
                         &FRTPessoaFisicaExtTitular,   &FRTPessoaFisicaExtDependente,
                         &FRTPessoaJuridicaAcmTitular, &FRTPessoaJuridicaAcmDependente};
    if (FTotalManual) {
        for (Valor* d : detalhes)
            *d = Valor();
        return;
    }
    caixa::TRendTributavel::Calcular();
}

}   // namespace simulacao
