#pragma once
// The summary's identification of the declaration: written as "identificadorDeclaracao" in the
// summary and as "identificadorDec" inside "calculoImposto" (two independent objects).

#include <declaration/TMOBase.h>

class TResumoIdentificadorDec final : public TMOSecao<TResumoIdentificadorDec>
{
public:
    TResumoIdentificadorDec();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Nome)
    MO_TEXTO(VersaoBeta)
    MO_TEXTO(NumReciboTransmitido)
    MO_TEXTO(Transmitida)
    MO_TEXTO(TpIniciada)
    MO_TEXTO(TipoDeclaracaoAES)
    MO_TEXTO(TipoDeclaracao)
    MO_TEXTO(ResultadoDeclaracao)
    MO_TEXTO(Prepreenchida)
    MO_TEXTO(NumeroReciboDecAnterior)
    MO_TEXTO(NumReciboDecRetif)
    MO_TEXTO(InUtilizouSalvarRecuperarOnLine)
    MO_TEXTO(InUtilizouRascunho)
    MO_TEXTO(InUtilizouPGD)
    MO_TEXTO(InUtilizouOnLine)
    MO_TEXTO(InUtilizouAssistidaPlanoSaude)
    MO_TEXTO(InUtilizouAssistidaFontePagadora)
    MO_TEXTO(InUtilizouAPP)
    MO_TEXTO(Exercicio)
    MO_TEXTO(EnderecoDiferente)
    MO_TEXTO(DeclaracaoRetificadora)
    MO_TEXTO(DataUltimoAcesso)
    MO_TEXTO(Cpf)
};
