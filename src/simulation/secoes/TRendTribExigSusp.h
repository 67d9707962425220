#pragma once
// Income of a simulation from legal entities with suspended enforceability.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendTribExigSusp
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "rendTribExigSusp" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "rendTribExigSusp" element.
    QString RetornarXml() const;
    void Calcular();

    Valor FRendTribComExigibilidadeSuspensa;
    Valor FRTESRendimentosTitular;
    Valor FRTESRendimentosDependentes;
    bool FTotalManual = false;
};

}   // namespace simulacao
