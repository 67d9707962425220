// Taxable income of a simulation.
#include "TRendTributavel.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendTributavel>;

// Lists the stored attributes of the taxable income section, each bound to either an amount or a
// flag with the other pointer null, for the shared base to read and write, and leaves the total to
// that base's typed-total rule.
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

std::span<const TCampoSecao<TRendTributavel>> TRendTributavel::Campos()
{
    return CAMPOS;
}

void TRendTributavel::Calcular()
{
    // No lines of the section's own are passed, so the total comes from the block's lines alone;
    // with FTotalManual set it stays as typed.
    AplicarTotal(&TRendTributavel::FRendimentoTributavel, LINHAS_TOTAL);
}

}   // namespace simulacao
