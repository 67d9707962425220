#pragma once
// The variation of a simulation's net assets in the year, with its property sales and purchases.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TVarPatrimonial
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "varPatrimonial" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "varPatrimonial" element.
    QString RetornarXml() const;
    // Assets of the year after sales and purchases, then the total; typed: the four asset
    // and debt balances cleared.
    void Calcular();

    Valor FVariacaoPatrimonial;
    Valor FBensAnoAnterior;
    Valor FBensAnoAtual;
    Valor FBensDireitosAnoAtual;
    Valor FVendasImoveisNoAno;
    Valor FComprasImoveisNoAno;
    Valor FDividasAnoAnterior;
    Valor FDividasAnoAtual;
    bool FTotalManual = false;
};

}   // namespace simulacao
