#pragma once
// Taxable income of a simulation: legal entities, individuals and abroad, income received
// cumulatively, for the holder and the dependants: the cash analysis block with the typed total
// and the document form.

#include <analysis/caixa/TRendTributavel.h>
#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendTributavel : public caixa::TRendTributavel
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "rendTributavel" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "rendTributavel" element.
    QString RetornarXml() const;
    // The total from the six details, or the typed total with the details cleared.
    void Calcular();

    bool FTotalManual = false;
};

}   // namespace simulacao
