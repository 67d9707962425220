#pragma once
// Income of a simulation taxed exclusively at source.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendTribExclusiva
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "rendTribExclusiva" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "rendTribExclusiva" element.
    QString RetornarXml() const;
    // Net gains in variable income from their two parts, then the total; typed: all 14
    // details cleared.
    void Calcular();

    Valor FRendimentosTributacaoExclusiva;
    Valor FRTEDecimoTerceiroSalario;
    Valor FRTEGanhoCapitalBens;
    Valor FRTEGanhoCapitalAplicacoesMoedaEstrangeira;
    Valor FRTEGanhoCapitalEspecieMoedaEstrangeira;
    Valor FRTEGanhoLiquidoRendaVariavel;
    Valor FRTEOperacoesComunsDayTrade;
    Valor FRTEOperacoesFundoInvestImob;
    Valor FRTERendAplicacoesFinanceiras;
    Valor FRTERendRecebidosAcumuladamente;
    Valor FRTEDecimoTerceiroRecDependentes;
    Valor FRTERendRecebidosAcumuladamenteDep;
    Valor FRTEJurosSobreCapitalProprio;
    Valor FRTEParticipacaoLucrosResultados;
    Valor FRTEOutros;
    bool FTotalManual = false;
};

}   // namespace simulacao
