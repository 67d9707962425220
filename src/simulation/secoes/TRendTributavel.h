#pragma once
// Taxable income of a simulation: legal entities, individuals and abroad, income received
// cumulatively, for the holder and the dependants.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendTributavel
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

    Valor FRendimentoTributavel;
    Valor FRTPessoaJuridicaTitular;
    Valor FRTPessoaJuridicaDependente;
    Valor FRTPessoaFisicaExtTitular;
    Valor FRTPessoaFisicaExtDependente;
    Valor FRTPessoaJuridicaAcmTitular;
    Valor FRTPessoaJuridicaAcmDependente;
    bool FTotalManual = false;
};

}   // namespace simulacao
