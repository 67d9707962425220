#pragma once
// Exempt and non-taxable income of the declaration ("rendIsentos"): one amount per line of that
// part of the return and the detail tables of sources behind most lines.

#include "TPensaoQA.h"
#include "TQuadroAuxiliarM1.h"
#include <declaration/TMOBase.h>

class TRendIsentos final : public TMOSecao<TRendIsentos>
{
public:
    TRendIsentos();
    TRendIsentos(const TRendIsentos&) = default;
    TRendIsentos& operator=(const TRendIsentos&) = default;

    const TDescricaoElemento& Descricao() const override;
    // Reads the lines (a missing "transportadorPassageiros" takes "totalTransportado") and the
    // tables, also under their older element names.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    // Each line backed by a table becomes the exact sum of its table (the pension table: pensions
    // plus 13th salaries), rounded once when stored, and FTotal the sum of all eighteen tables.
    // Lines without a table and the tables' own totals stay as they are.
    void CalcularTotais();

    // The table of a kind (TQuadroAuxiliarM1::BolsaEstudos ...); nullptr outside 0 to 16.
    TQuadroAuxiliarM1* Quadro(int quadro);
    const TQuadroAuxiliarM1* Quadro(int quadro) const;
    TPensaoQA& PensaoQuadroAuxiliar() { return FPensaoQuadroAuxiliar; }
    const TPensaoQA& PensaoQuadroAuxiliar() const { return FPensaoQuadroAuxiliar; }

    MO_TEXTO(Pensao)
    MO_TEXTO(VoluntariosCopa)
    MO_TEXTO(UnicoImovelTransportado)
    MO_TEXTO(UnicoImovelInformado)
    MO_TEXTO(TransportadorPassageiros)
    MO_TEXTO(TransportadorCargas)
    MO_TEXTO(Transferencias)
    MO_TEXTO(TotalTransportado)
    MO_TEXTO(TotalInformado)
    MO_TEXTO(Total)
    MO_TEXTO(RestituicaoImpostoRendaAnosAnteriores)
    MO_TEXTO(RendSocio)
    MO_TEXTO(RendAssalariadosMoedaEstrangeira)
    MO_TEXTO(RecuperacaoPrejuizosBolsaValores)
    MO_TEXTO(Poupanca)
    MO_TEXTO(ParcIsentaAtivRural)
    MO_TEXTO(ParcIsentaAposentadoria)
    MO_TEXTO(OutrosBensImoveisTransportado)
    MO_TEXTO(OutrosBensImoveisMETransportado)
    MO_TEXTO(OutrosBensImoveisInformado)
    MO_TEXTO(OutrosBensImoveisGCAPTransportado)
    MO_TEXTO(Outros)
    MO_TEXTO(MoedaEstrangeiraEspecieInformado)
    MO_TEXTO(SomaUnicoValor)
    MO_TEXTO(SomaUnicoImovel)
    MO_TEXTO(SomaOutrosBensImoveis)
    MO_TEXTO(MedicosResidentes)
    MO_TEXTO(MeacaoDissolucao)
    MO_TEXTO(LucroRecebido)
    MO_TEXTO(LucroAlienacao)
    MO_TEXTO(Indenizacoes)
    MO_TEXTO(IncorporacaoReservaCapital)
    MO_TEXTO(ImpostoRendasAnterioresCompensadoJudicialmente)
    MO_TEXTO(GanhosLiquidosAcoes)
    MO_TEXTO(GanhosCapitalOuro)
    MO_TEXTO(PensaoAlimenticia)
    MO_TEXTO(CapitalApolices)
    MO_TEXTO(BolsaEstudos)
    MO_TEXTO(BensPequenoValorTransportado)
    MO_TEXTO(BensPequenoValorInformado)
    MO_TEXTO(RendDependentes)
    MO_TEXTO(JurosRra)

    // The tables, one per kind.
    TQuadroAuxiliarM1 FBolsaEstudosQuadroAuxiliar{TQuadroAuxiliarM1::BolsaEstudos};
    TQuadroAuxiliarM1 FIndenizacoesQuadroAuxiliar{TQuadroAuxiliarM1::Indenizacoes};
    TQuadroAuxiliarM1 FLucroRecebidoQuadroAuxiliar{TQuadroAuxiliarM1::LucroRecebido};
    TQuadroAuxiliarM1 FParcIsentaAposentadoriaQuadroAuxiliar{
        TQuadroAuxiliarM1::ParcIsentaAposentadoria};
    TPensaoQA FPensaoQuadroAuxiliar;
    TQuadroAuxiliarM1 FPoupancaQuadroAuxiliar{TQuadroAuxiliarM1::Poupanca};
    TQuadroAuxiliarM1 FRendSocioQuadroAuxiliar{TQuadroAuxiliarM1::RendSocio};
    TQuadroAuxiliarM1 FTransferenciasQuadroAuxiliar{TQuadroAuxiliarM1::Transferencias};
    TQuadroAuxiliarM1 FImpostoRendasAnterioresQuadroAuxiliar{
        TQuadroAuxiliarM1::ImpostoRendasAnteriores};
    TQuadroAuxiliarM1 FRendAssalariadoMoedaEstrangeiraQuadroAuxiliar{
        TQuadroAuxiliarM1::RendAssalariadoMoedaEstrangeira};
    TQuadroAuxiliarM1 FIncorporacaoReservaCapitalQuadroAuxiliar{
        TQuadroAuxiliarM1::IncorporacaoReservaCapital};
    TQuadroAuxiliarM1 FMedicosResidentesQuadroAuxiliar{TQuadroAuxiliarM1::MedicosResidentes};
    TQuadroAuxiliarM1 FVoluntariosCopaQuadroAuxiliar{TQuadroAuxiliarM1::VoluntariosCopa};
    TQuadroAuxiliarM1 FMeacaoDissolucaoQuadroAuxiliar{TQuadroAuxiliarM1::MeacaoDissolucao};
    TQuadroAuxiliarM1 FGanhosLiquidosAcoesQuadroAuxiliar{TQuadroAuxiliarM1::GanhosLiquidosAcoes};
    TQuadroAuxiliarM1 FGanhosCapitalOuroQuadroAuxiliar{TQuadroAuxiliarM1::GanhosCapitalOuro};
    TQuadroAuxiliarM1 FOutrosQuadroAuxiliar{TQuadroAuxiliarM1::Outros};
    TQuadroAuxiliarM1 FPensaoAlimenticiaQuadroAuxiliar{TQuadroAuxiliarM1::PensaoAlimenticia};

protected:
    TMOBase* SubElemento(int indice) override;
};
