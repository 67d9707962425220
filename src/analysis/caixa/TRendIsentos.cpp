// Exempt and non-taxable income block of the cash analysis.

#include "TRendIsentos.h"

#include <common/Conversoes.h>
#include <declaration/rendimentos/TRendIsentos.h>

namespace caixa {

namespace {

using D = ::TRendIsentos;
using B = TRendIsentos;

// A line of the block and the field of the declaration's exempt income it is read from.
struct TOrigem
{
    // Destination in the block, a numeric amount; the source next to it is text, so Ler converts
    // while copying.
    Valor B::*Linha;
    QString D::*Campo;
};

// Holds 25 pairs, one more than LINHAS_QUADRO: the last, FRIRendDependentes, is read together with
// the form but is totalled through LINHAS_ANALISE.
const TOrigem ORIGENS_QUADRO[] = {
    {&B::FRIBolsaEstudos, &D::FBolsaEstudos},
    {&B::FRISeguroPeculio, &D::FCapitalApolices},
    {&B::FRIIndenizacaoRecisao, &D::FIndenizacoes},
    {&B::FRILucroAlienBens, &D::FLucroAlienacao},
    {&B::FRILucrosDividendos, &D::FLucroRecebido},
    {&B::FRIParcelaIsentaAposentadoria, &D::FParcIsentaAposentadoria},
    {&B::FRIPensaoProventosAposentadoria, &D::FPensao},
    {&B::FRIRendimentosPoupanca, &D::FPoupanca},
    {&B::FRIRendSocioMicroempresa, &D::FRendSocio},
    {&B::FRITransfPatrimoniaisDoacoesHerancas, &D::FTransferencias},
    {&B::FRIParcelaIsentaAtividadeRural, &D::FParcIsentaAtivRural},
    {&B::FRIImpostoSobreRendaAnosAnteriores, &D::FImpostoRendasAnterioresCompensadoJudicialmente},
    {&B::FRIRendTrabalhoRecebidos, &D::FRendAssalariadosMoedaEstrangeira},
    {&B::FRIIncorporacaoReservas, &D::FIncorporacaoReservaCapital},
    {&B::FRIBolsasPesquisasMedicoResidente, &D::FMedicosResidentes},
    {&B::FRIBeneficiosIndiretosVoluntariosFifa, &D::FVoluntariosCopa},
    {&B::FRITransPatrimonialMeacaoDissolucao, &D::FMeacaoDissolucao},
    {&B::FRIGanhosLiquidoOperacoesMercado, &D::FGanhosLiquidosAcoes},
    {&B::FRIGanhosLiquidoOperacoesOuro, &D::FGanhosCapitalOuro},
    {&B::FRIRecuperacaoPrejuizo, &D::FRecuperacaoPrejuizosBolsaValores},
    {&B::FRIRendimentoBrutoTransporteTrator, &D::FTransportadorCargas},
    {&B::FRIRendimentoBrutoTransportePassageiro, &D::FTransportadorPassageiros},
    {&B::FRIRestituicaoImpostoAnosAnteriores, &D::FRestituicaoImpostoRendaAnosAnteriores},
    {&B::FRIOutros, &D::FOutros},
    {&B::FRIRendDependentes, &D::FRendDependentes}};

// Only the first two of these seven lines also appear in LINHAS_ANALISE; the other five are read
// for display and never reach Calcular.
const TOrigem ORIGENS_ANALISE[] = {
    {&B::FRIJurosRra, &D::FJurosRra},
    {&B::FRIPensaoAlimenticia, &D::FPensaoAlimenticia},
    {&B::FRIBensPequenoValorInformado, &D::FBensPequenoValorInformado},
    {&B::FRIbensPequenoValorTransportado, &D::FBensPequenoValorTransportado},
    {&B::FRISomaUnicoImovel, &D::FSomaUnicoImovel},
    {&B::FRISomaOutrosBensImoveis, &D::FSomaOutrosBensImoveis},
    {&B::FRIMoedaEstrangeiraEspecieInformado, &D::FMoedaEstrangeiraEspecieInformado}};

// Copies only the lines named in the given table, overwriting what they held; every other member,
// the total included, keeps its earlier value.
void Ler(B& bloco, const D& r, std::span<const TOrigem> origens)
{
    for (const TOrigem& o : origens)
        bloco.*o.Linha = ConverteString(r.*o.Campo);
}

}   // namespace

// The declared size must match the entries: a shorter list would compile, but leave null member
// pointers at the end for Somar to dereference. A new form line needs an entry here and in
// ORIGENS_QUADRO, or it is read without being added, or added without being read.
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

// No line here may also be in LINHAS_QUADRO, because Calcular adds both sums and would count it
// twice.
const TParcela<TRendIsentos> TRendIsentos::LINHAS_ANALISE[3] = {
    {&TRendIsentos::FRIRendDependentes},
    {&TRendIsentos::FRIJurosRra},
    {&TRendIsentos::FRIPensaoAlimenticia}};

void TRendIsentos::Calcular()
{
    // With 1,000 in FRIBolsaEstudos, 200 in FRIJurosRra and 5,000 in FRISomaUnicoImovel the total
    // is 1,200, since the last is in neither table.
    FRendimentoIsentos =
        Somar<TRendIsentos>(*this, LINHAS_QUADRO) + Somar<TRendIsentos>(*this, LINHAS_ANALISE);
}

void TRendIsentos::ZerarValores()
{
    *this = TRendIsentos();
}

// Lines found only in ORIGENS_ANALISE keep what they had, so a block used before still carries
// them into the next Calcular unless ZerarValores ran first.
void TRendIsentos::LerQuadro(const ::TRendIsentos& r)
{
    Ler(*this, r, ORIGENS_QUADRO);
}

void TRendIsentos::LerDeclaracao(const ::TRendIsentos& r)
{
    // The two tables share no destination, so neither pass overwrites the other; Calcular must
    // follow for the total to reflect the new lines.
    Ler(*this, r, ORIGENS_QUADRO);
    Ler(*this, r, ORIGENS_ANALISE);
}

}   // namespace caixa
