#pragma once
// Exempt and non-taxable income of a simulation, and the dependants' other income (in no total).

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TRendIsentos
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "rendIsentos" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "rendIsentos" element.
    QString RetornarXml() const;
    // The total of the 24 details (not the dependants' other income), or the typed total with
    // those details cleared.
    void Calcular();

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
    bool FTotalManual = false;
};

}   // namespace simulacao
