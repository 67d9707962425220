#pragma once
// Exempt and non-taxable income block of the cash analysis.

#include "TParcela.h"

#include <common/Valor.h>

class TRendIsentos;

namespace caixa {

class TRendIsentos
{
public:
    // The 24 lines of the declaration's exempt-income form, in its order.
    static const TParcela<TRendIsentos> LINHAS_QUADRO[24];
    // What the analysis adds to them: the dependants' other income, the interest on income
    // received cumulatively and the alimony. The five informative lines after them are in no
    // total.
    static const TParcela<TRendIsentos> LINHAS_ANALISE[3];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
    void ZerarValores();
    // The form's 24 lines and the dependants' other income from the declaration's exempt
    // income (the total is left as it is).
    void LerQuadro(const ::TRendIsentos& r);
    // Those and the analysis's other lines, the informative ones included.
    void LerDeclaracao(const ::TRendIsentos& r);

    Valor FRendimentoIsentos;
    Valor FRIBolsaEstudos;
    Valor FRISeguroPeculio;
    Valor FRIIndenizacaoRecisao;
    Valor FRILucroAlienBens;
    Valor FRILucrosDividendos;
    Valor FRIParcelaIsentaAposentadoria;
    Valor FRIPensaoProventosAposentadoria;
    Valor FRIRendimentosPoupanca;
    Valor FRIRendSocioMicroempresa;
    Valor FRITransfPatrimoniaisDoacoesHerancas;
    Valor FRIParcelaIsentaAtividadeRural;
    Valor FRIImpostoSobreRendaAnosAnteriores;
    Valor FRIRendTrabalhoRecebidos;
    Valor FRIIncorporacaoReservas;
    Valor FRIBolsasPesquisasMedicoResidente;
    Valor FRIBeneficiosIndiretosVoluntariosFifa;
    Valor FRITransPatrimonialMeacaoDissolucao;
    Valor FRIGanhosLiquidoOperacoesMercado;
    Valor FRIGanhosLiquidoOperacoesOuro;
    Valor FRIRecuperacaoPrejuizo;
    Valor FRIRendimentoBrutoTransporteTrator;
    Valor FRIRendimentoBrutoTransportePassageiro;
    Valor FRIRestituicaoImpostoAnosAnteriores;
    Valor FRIOutros;
    Valor FRIRendDependentes;
    Valor FRIJurosRra;
    Valor FRIPensaoAlimenticia;
    Valor FRIBensPequenoValorInformado;
    Valor FRIbensPequenoValorTransportado;
    Valor FRISomaUnicoImovel;
    Valor FRISomaOutrosBensImoveis;
    Valor FRIMoedaEstrangeiraEspecieInformado;
};

}   // namespace caixa
