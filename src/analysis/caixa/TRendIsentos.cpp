// Exempt and non-taxable income block of the cash analysis.

#include "TRendIsentos.h"

namespace caixa {

const TParcela<TRendIsentos> TRendIsentos::LINHAS_QUADRO[24] = {
    {&TRendIsentos::FRIBolsaEstudos},
    {&TRendIsentos::FRISeguroPeculio},
    {&TRendIsentos::FRIIndenizacaoRecisao},
    {&TRendIsentos::FRILucroAlienBens},
    {&TRendIsentos::FRILucrosDividendos},
    {&TRendIsentos::FRIParcelaIsentaAposentadoria},
    {&TRendIsentos::FRIPensaoProventosAposentadoria},
    {&TRendIsentos::FRIRendimentosPoupanca},
    {&TRendIsentos::FRIRendSocioMicroempresa},
    {&TRendIsentos::FRITransfPatrimoniaisDoacoesHerancas},
    {&TRendIsentos::FRIParcelaIsentaAtividadeRural},
    {&TRendIsentos::FRIImpostoSobreRendaAnosAnteriores},
    {&TRendIsentos::FRIRendTrabalhoRecebidos},
    {&TRendIsentos::FRIIncorporacaoReservas},
    {&TRendIsentos::FRIBolsasPesquisasMedicoResidente},
    {&TRendIsentos::FRIBeneficiosIndiretosVoluntariosFifa},
    {&TRendIsentos::FRITransPatrimonialMeacaoDissolucao},
    {&TRendIsentos::FRIGanhosLiquidoOperacoesMercado},
    {&TRendIsentos::FRIGanhosLiquidoOperacoesOuro},
    {&TRendIsentos::FRIRecuperacaoPrejuizo},
    {&TRendIsentos::FRIRendimentoBrutoTransporteTrator},
    {&TRendIsentos::FRIRendimentoBrutoTransportePassageiro},
    {&TRendIsentos::FRIRestituicaoImpostoAnosAnteriores},
    {&TRendIsentos::FRIOutros},
};

const TParcela<TRendIsentos> TRendIsentos::LINHAS_ANALISE[3] = {
    {&TRendIsentos::FRIRendDependentes},
    {&TRendIsentos::FRIJurosRra},
    {&TRendIsentos::FRIPensaoAlimenticia}};

void TRendIsentos::Calcular()
{
    FRendimentoIsentos =
        Somar<TRendIsentos>(*this, LINHAS_QUADRO) + Somar<TRendIsentos>(*this, LINHAS_ANALISE);
}

void TRendIsentos::ZerarValores()
{
    *this = TRendIsentos();
}

}   // namespace caixa
