/*
 * Declares a section whose values are all held as text, including the amounts. The constructor
 * clears them and Descricao maps them to their external names.
 */
#pragma once
// The summary's other information ("outrasInformacoes"): patrimony totals, exempt and
// exclusively taxed income, capital-gains and variable-income tax.

#include <declaration/TMOBase.h>

// MO_TEXTO(ImpostoPagoME) supplies the member FImpostoPagoME that the table in Descricao points
// to, so a renamed or added entry here must be matched there.
class TResumoOutrasInformacoes final : public TMOSecao<TResumoOutrasInformacoes>
{
public:
    TResumoOutrasInformacoes();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(TotalImpostoRetidoNaFonte)
    MO_TEXTO(TotalDoacoesCampanhasEleitorais)
    MO_TEXTO(RendTributaveisExigibilidadeSuspensa)
    MO_TEXTO(RendIsentosTributacaoExclusiva)
    MO_TEXTO(RendIsentosNaoTributaveis)
    MO_TEXTO(InformacoesConjuge)
    MO_TEXTO(ImpostoPagoSobreRendaVariavel)
    MO_TEXTO(ImpostoPagoME)
    MO_TEXTO(ImpostoPagoGCAP)
    MO_TEXTO(ImpostoDiferidoGCAP)
    MO_TEXTO(ImpostoDevidoRendaVariavel)
    MO_TEXTO(ImpostoDevidoGCME)
    MO_TEXTO(ImpostoDevidoGCAP)
    MO_TEXTO(DividasOnusReaisExercicioAtual)
    MO_TEXTO(DividasOnusReaisExercicioAnterior)
    MO_TEXTO(DepositosJudiciais)
    MO_TEXTO(BensDireitosExercicioAtual)
    MO_TEXTO(BensDireitosExercicioAnterior)
};
