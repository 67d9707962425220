// Taxable income of a simulation in the shape of the tax summary: what enters the tax table.
#include "TRendimentos.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendimentos>;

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

void TRendimentos::ZerarValores()
{
    FTotalRendimentos = Valor();
    FRecPesFisJurPeloTitular = Valor();
    FRecPesFisJurPeloDepend = Valor();
    FRecPesFisExtPeloTitular = Valor();
    FRecPesFisExtPeloDepend = Valor();
    FRecAcumPeloTitular = Valor();
    FRecAcumPeloDepend = Valor();
    FResTribAtivRural = Valor();
    FTotalManual = false;
}

void TRendimentos::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TRendimentos>(no, *this, CAMPOS);
}

QString TRendimentos::RetornarXml() const
{
    return EscreverSecao<TRendimentos>("rendimentos", *this, CAMPOS);
}

Valor TRendimentos::SomaDetalhes() const
{
    return FRecPesFisJurPeloTitular + FRecPesFisJurPeloDepend + FRecPesFisExtPeloTitular
           + FRecPesFisExtPeloDepend + FRecAcumPeloTitular + FRecAcumPeloDepend
           + FResTribAtivRural;
}

}   // namespace simulacao
