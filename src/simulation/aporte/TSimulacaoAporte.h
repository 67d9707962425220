#pragma once
// A private-pension contribution simulated three ways: as the simulation stands (A), with a
// typed contribution (B) and with the largest contribution the 12 % limit allows (C).

#include <common/TTabelaIrpf.h>
#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TSimulacaoAporte
{
public:
    // Every figure at zero.
    TSimulacaoAporte() = default;

    // The three columns with the rules of the simulation's base year.
    void CalcularGeral(const TRegrasIrpf& regras);
    // Column B again for a typed contribution; its balance is A's less the typed value.
    void CalcularOpcaoB(const TRegrasIrpf& regras);
    // The year's annual table on a base, unrounded; 0 below the first taxed bracket.
    static Valor CalcularImposto(Valor base, const TRegrasIrpf& regras);

    QString RetornarXML();
    void CarregarDados(const pugi::xml_node& simulacaoAporte);

    Valor TotalRendimento;
    Valor TotalDeducao;
    Valor PrevidenciaComplementar;
    Valor DeducoesIncentivo;
    Valor BaseCalculoA, BaseCalculoB, BaseCalculoC;
    Valor ImpostoDevidoA, ImpostoDevidoB, ImpostoDevidoC;
    Valor ImpostoPago;
    Valor ResultadoImpostoA, ResultadoImpostoB, ResultadoImpostoC;
    Valor EconomiaFiscalA, EconomiaFiscalB, EconomiaFiscalC;
    Valor SaldoCaixaA, SaldoCaixaB, SaldoCaixaC;
    Valor MediaSaldoA, MediaSaldoB, MediaSaldoC;
    Valor ValorAporte;
    Valor AporteMaximo;
    QString Opcao = QStringLiteral("A");
    bool Salvo = false;
    bool Salvar = false;
    Valor TotalDeducaoOpcao;

private:
    void CalcularColunaB(const TRegrasIrpf& regras);
};

}   // namespace simulacao
