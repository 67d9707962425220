#pragma once
// Income under exclusive or definitive taxation ("rendTributacaoExclusiva"): one amount per line
// and the four detail tables of sources.

#include "TQuadroAuxiliar.h"
#include <declaration/TMOBase.h>

class TRendTribExclusiva final : public TMOSecao<TRendTribExclusiva>
{
public:
    TRendTribExclusiva();
    TRendTribExclusiva(const TRendTribExclusiva&) = default;
    TRendTribExclusiva& operator=(const TRendTribExclusiva&) = default;

    const TDescricaoElemento& Descricao() const override;

    // Each table's total and its line become the exact sum of the table's amounts, rounded once
    // when stored; FTotal the 13th salaries plus the four sums. The other lines stay.
    void CalcularTotais();

    // The table of a kind (TQuadroAuxiliar::RendAplicacoes ...); nullptr outside 0 to 3.
    TQuadroAuxiliar* Quadro(int quadro);
    const TQuadroAuxiliar* Quadro(int quadro) const;

    MO_TEXTO(DecimoTerceiro)
    MO_TEXTO(Total)
    MO_TEXTO(Outros)
    MO_TEXTO(RraTitular)
    MO_TEXTO(RraDependentes)
    MO_TEXTO(RendAplicacoes)
    MO_TEXTO(ParticipacaoLucrosResultados)
    MO_TEXTO(JurosCapitalProprio)
    MO_TEXTO(GanhosRendaVariavel)
    MO_TEXTO(GanhosCapitalEstrangeira)
    MO_TEXTO(GanhosCapitalEmEspecie)
    MO_TEXTO(GanhosCapital)
    MO_TEXTO(DecimoTerceiroDependentes)
    MO_TEXTO(Lei14754)

    TQuadroAuxiliar FRendAplicacoesQuadroAuxiliar{TQuadroAuxiliar::RendAplicacoes};
    TQuadroAuxiliar FOutrosQuadroAuxiliar{TQuadroAuxiliar::Outros};
    TQuadroAuxiliar FJurosCapitalProprioQuadroAuxiliar{TQuadroAuxiliar::JurosCapitalProprio};
    TQuadroAuxiliar FParticipacaoLucrosResultadosQuadroAuxiliar{
        TQuadroAuxiliar::ParticipacaoLucrosResultados};

protected:
    TMOBase* SubElemento(int indice) override;
};
