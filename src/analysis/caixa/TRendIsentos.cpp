// Exempt and non-taxable income block of the cash analysis.

#include "TRendIsentos.h"

namespace caixa {

void TRendIsentos::Calcular()
{
    FRendimentoIsentos = Valor();
    for (const Valor* v : {&FRIBolsaEstudos,
                           &FRISeguroPeculio,
                           &FRIIndenizacaoRecisao,
                           &FRILucroAlienBens,
                           &FRILucrosDividendos,
                           &FRIParcelaIsentaAposentadoria,
                           &FRIPensaoProventosAposentadoria,
                           &FRIRendimentosPoupanca,
                           &FRIRendSocioMicroempresa,
                           &FRITransfPatrimoniaisDoacoesHerancas,
                           &FRIParcelaIsentaAtividadeRural,
                           &FRIImpostoSobreRendaAnosAnteriores,
                           &FRIRendTrabalhoRecebidos,
                           &FRIIncorporacaoReservas,
                           &FRIBolsasPesquisasMedicoResidente,
                           &FRIBeneficiosIndiretosVoluntariosFifa,
                           &FRITransPatrimonialMeacaoDissolucao,
                           &FRIGanhosLiquidoOperacoesMercado,
                           &FRIGanhosLiquidoOperacoesOuro,
                           &FRIRecuperacaoPrejuizo,
                           &FRIRendimentoBrutoTransporteTrator,
                           &FRIRendimentoBrutoTransportePassageiro,
                           &FRIRestituicaoImpostoAnosAnteriores,
                           &FRIOutros,
                           &FRIRendDependentes,
                           &FRIJurosRra,
                           &FRIPensaoAlimenticia})
        FRendimentoIsentos += *v;
}

void TRendIsentos::ZerarValores()
{
    *this = TRendIsentos();
}

}   // namespace caixa
