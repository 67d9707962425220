// The private-pension contribution of a simulation in three columns.
#include "TSimulacaoAporte.h"

#include "../NumeroGeral.h"

#include <declaration/TEscritorXml.h>

#include <utility>
#include <vector>

namespace simulacao {

namespace {

Valor Mensal(Valor saldo)
{
    // Rounds half to even; a division without a result counts as zero.
    return saldo.Dividido(12, Arredonda::MeioParaPar).value_or(Valor());
}

}   // namespace

Valor TSimulacaoAporte::CalcularImposto(Valor base, const TRegrasIrpf& regras)
{
    return regras.ImpostoDevido(base);
}

// Works on figures already in the object: AporteMaximo, ResultadoImpostoA and SaldoCaixaA must be
// set before this runs.
void TSimulacaoAporte::CalcularColunaB(const TRegrasIrpf& regras)
{
    // Only the deduction is capped. With a limit of 12000 and a typed 15000, the base falls by
    // 12000 while the balance below falls by the full 15000.
    const Valor contado = ValorAporte > AporteMaximo ? AporteMaximo : ValorAporte;
    BaseCalculoB = TotalRendimento - TotalDeducao - contado - PrevidenciaComplementar;
    ImpostoDevidoB = CalcularImposto(BaseCalculoB, regras) - DeducoesIncentivo;
    // Negative when more was already paid than is due.
    ResultadoImpostoB = ImpostoDevidoB - ImpostoPago;
    EconomiaFiscalB = ResultadoImpostoA - ResultadoImpostoB;
    SaldoCaixaB = SaldoCaixaA - ValorAporte;
    MediaSaldoB = Mensal(SaldoCaixaB);
}

// The order matters: column A and the limit come first, because B and C measure their saving
// against ResultadoImpostoA and use AporteMaximo.
void TSimulacaoAporte::CalcularGeral(const TRegrasIrpf& regras)
{
    BaseCalculoA = TotalRendimento - TotalDeducao - PrevidenciaComplementar;
    ImpostoDevidoA = CalcularImposto(BaseCalculoA, regras) - DeducoesIncentivo;
    ResultadoImpostoA = ImpostoDevidoA - ImpostoPago;
    // A is the reference of the comparison, so its own saving is zero.
    EconomiaFiscalA = Valor();
    TotalDeducaoOpcao = TotalDeducao + PrevidenciaComplementar;
    // The complementary pension already uses part of the 12 %: an income of 100000 gives 12000,
    // and with 5000 already contributed 7000 remain. The bases subtract both amounts, so column C
    // deducts 12000 in all.
    AporteMaximo =
        TotalRendimento.PorCentoTruncado(Valor::DeInteiro(12)) - PrevidenciaComplementar;
    CalcularColunaB(regras);
    BaseCalculoC = TotalRendimento - TotalDeducao - AporteMaximo - PrevidenciaComplementar;
    ImpostoDevidoC = CalcularImposto(BaseCalculoC, regras) - DeducoesIncentivo;
    ResultadoImpostoC = ImpostoDevidoC - ImpostoPago;
    EconomiaFiscalC = ResultadoImpostoA - ResultadoImpostoC;
    SaldoCaixaC = SaldoCaixaA - AporteMaximo;
    MediaSaldoC = Mensal(SaldoCaixaC);
}

void TSimulacaoAporte::CalcularOpcaoB(const TRegrasIrpf& regras)
{
    // Columns A and C and the limit do not depend on ValorAporte, so they stay as CalcularGeral or
    // CarregarDados left them.
    CalcularColunaB(regras);
}

namespace {

// One table pairs each attribute name with its field for both writing and reading, so the two
// directions cannot drift apart. Its order is the order of the attributes written; a new amount
// needs only a new entry here.
std::vector<std::pair<const char*, Valor TSimulacaoAporte::*>> Campos()
{
    using S = TSimulacaoAporte;
    return {{"totalRendimentos", &S::TotalRendimento},
            {"totalDeducoes", &S::TotalDeducao},
            {"valorPrevidenciaComplementar", &S::PrevidenciaComplementar},
            {"valorDeducoesIncentivo", &S::DeducoesIncentivo},
            {"baseCalculoA", &S::BaseCalculoA},
            {"baseCalculoB", &S::BaseCalculoB},
            {"baseCalculoC", &S::BaseCalculoC},
            {"impostoDevidoA", &S::ImpostoDevidoA},
            {"impostoDevidoB", &S::ImpostoDevidoB},
            {"impostoDevidoC", &S::ImpostoDevidoC},
            {"impostoPago", &S::ImpostoPago},
            {"resultadoImpostoA", &S::ResultadoImpostoA},
            {"resultadoImpostoB", &S::ResultadoImpostoB},
            {"resultadoImpostoC", &S::ResultadoImpostoC},
            {"economiaGeradaA", &S::EconomiaFiscalA},
            {"economiaGeradaB", &S::EconomiaFiscalB},
            {"economiaGeradaC", &S::EconomiaFiscalC},
            {"saldoCaixaA", &S::SaldoCaixaA},
            {"saldoCaixaB", &S::SaldoCaixaB},
            {"saldoCaixaC", &S::SaldoCaixaC},
            {"mediaMensalA", &S::MediaSaldoA},
            {"mediaMensalB", &S::MediaSaldoB},
            {"mediaMensalC", &S::MediaSaldoC},
            {"valorAporte", &S::ValorAporte},
            {"aporteMaximo", &S::AporteMaximo},
            {"totalDeducoesOpcoes", &S::TotalDeducaoOpcao}};
}

}   // namespace

QString TSimulacaoAporte::RetornarXML()
{
    TEscritorXml x;
    x.Abrir("simulacaoAporte");
    for (const auto& [nome, campo] : Campos())
        x.Atributo(nome, TextoGeral(this->*campo));
    x.Atributo("opcaoSelecionada", Opcao);
    x.FecharVazio();
    Salvar = true;
    // An empty text tells the caller that the writer failed.
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

void TSimulacaoAporte::CarregarDados(const pugi::xml_node& no)
{
    // Takes the results as stored, without calculating them again. A missing attribute reads as an
    // empty text, which LerGeral turns into 0, so no amount keeps its earlier value.
    for (const auto& [nome, campo] : Campos())
        this->*campo = LerGeral(Atributo(no, nome));
    Opcao = Atributo(no, "opcaoSelecionada");
}

}   // namespace simulacao
