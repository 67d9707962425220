// Income and deduction values of an income source by kind.
#include "TRegistroFontePagadora.h"

namespace simulacao {

// Fills the two totals from the fields of the record's own kind and ignores the others. It must
// run again after an amount or the kind changes, since the totals are stored, not derived on
// reading.
void TRegistroFontePagadora::CalcularValores(bool digitado)
{
    switch (TipoDoRendimento) {
    case RENDIMENTO_PJ:
        ValorRendimento = RecPJ_ValorRecebidoPJ;
        ValorDeducao = RecPJ_ValorImpRetidoFonte + RecPJ_IRPFSobre13Salario
                       + RecPJ_ContrPrevidenciaSocial + RecPJ_Valor13Salario;
        break;
    case RENDIMENTO_PF_TRABALHO:
        ValorRendimento = RecPFEx_RendTrabAssalariado;
        // Set to zero explicitly, or a deduction from an earlier kind would remain.
        ValorDeducao = Valor();
        break;
    case RENDIMENTO_PF_EXTERIOR:
        ValorRendimento = RecPFEx_RendAlugueis + RecPFEx_RendOutros + RecPFEx_RendExterior;
        ValorDeducao = RecPFEx_DedPrevidenciaOficial + RecPFEx_DedLivroCaixa
                       + RecPFEx_DedImpostoPagoCarneLeao;
        break;
    case RENDIMENTO_RRA:
        ValorRendimento = RRA_RendimentosRecebidos;
        // With contribution 1,000, withheld tax 500 and tax due 200, a typed source gives 1,700
        // and another 1,500.
        ValorDeducao = RRA_ContrPrevidenciariaOficial + RRA_PensaoAlimenticia
                       + RRA_ImpostoRetidoFonte + (digitado ? RRA_ImpostoDevido : Valor());
        break;
    case RENDIMENTO_ISENTO_PENSAO:
        ValorRendimento = RIPPA_RendRecebidoPJ;
        ValorDeducao = RIPPA_ContrPrevidenciariaOficial + RIPPA_ImpostoRetidoFonte
                       + RIPPA_Valor13Salario + RIPPA_IRPFSobre13Salario;
        break;
    // An unknown kind, including the initial 0, leaves both totals unchanged.
    default: break;
    }
}

}   // namespace simulacao
