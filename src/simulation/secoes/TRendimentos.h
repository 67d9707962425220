#pragma once
// Taxable income of a simulation in the shape of the tax summary: what enters the tax table.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendimentos
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "rendimentos" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "rendimentos" element.
    QString RetornarXml() const;
    // The seven details added up.
    Valor SomaDetalhes() const;

    Valor FTotalRendimentos;
    Valor FRecPesFisJurPeloTitular;
    Valor FRecPesFisJurPeloDepend;
    Valor FRecPesFisExtPeloTitular;
    Valor FRecPesFisExtPeloDepend;
    Valor FRecAcumPeloTitular;
    Valor FRecAcumPeloDepend;
    Valor FResTribAtivRural;
    bool FTotalManual = false;
};

}   // namespace simulacao
