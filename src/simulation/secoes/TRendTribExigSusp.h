#pragma once
// Income of a simulation from legal entities with suspended enforceability: the cash analysis
// block with the typed total and the document form.

#include <analysis/caixa/TRendTribExigSusp.h>
#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendTribExigSusp : public caixa::TRendTribExigSusp
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "rendTribExigSusp" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "rendTribExigSusp" element.
    QString RetornarXml() const;
    void Calcular();

    bool FTotalManual = false;
};

}   // namespace simulacao
