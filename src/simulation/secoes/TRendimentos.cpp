// Taxable income of a simulation in the shape of the tax summary: what enters the tax table.
#include "TRendimentos.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendimentos>;

// Lists the stored attributes of the tax summary's income, each bound to an amount or a flag, and
// adds up its details on request without storing the result.
const C CAMPOS[] = {{"totalRendimentos", &TRendimentos::FTotalRendimentos, nullptr},
                    {"recPesFisJurPeloTitular", &TRendimentos::FRecPesFisJurPeloTitular, nullptr},
                    {"recPesFisJurPeloDepend", &TRendimentos::FRecPesFisJurPeloDepend, nullptr},
                    {"recPesFisExtPeloTitular", &TRendimentos::FRecPesFisExtPeloTitular, nullptr},
                    {"recPesFisExtPeloDepend", &TRendimentos::FRecPesFisExtPeloDepend, nullptr},
                    {"recAcumPeloTitular", &TRendimentos::FRecAcumPeloTitular, nullptr},
                    {"recAcumPeloDepend", &TRendimentos::FRecAcumPeloDepend, nullptr},
                    {"resTribAtivRural", &TRendimentos::FResTribAtivRural, nullptr},
                    {"totalManual", nullptr, &TRendimentos::FTotalManual}};

}   // namespace

std::span<const TCampoSecao<TRendimentos>> TRendimentos::Campos()
{
    return CAMPOS;
}

// FTotalRendimentos is neither read nor written here, so a caller can compare or replace the
// total, typed or not, as it needs. Details of 50,000.00 and 10,000.00 with the other five at zero
// give 60,000.00.
Valor TRendimentos::SomaDetalhes() const
{
    return FRecPesFisJurPeloTitular + FRecPesFisJurPeloDepend + FRecPesFisExtPeloTitular
           + FRecPesFisExtPeloDepend + FRecAcumPeloTitular + FRecAcumPeloDepend
           + FResTribAtivRural;
}

}   // namespace simulacao
