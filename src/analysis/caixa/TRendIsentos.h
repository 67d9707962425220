#pragma once
// Exempt and non-taxable income block of the cash analysis.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TRendIsentos
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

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
