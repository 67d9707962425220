/*
 * Holds the identification attributes as plain text, one member for each, and leaves reading and
 * writing to the base section, which works from the table Descricao() returns. Construction clears
 * the fields, so an object can be used before a load.
 */
#pragma once
// The tax program's identification copy of a declaration ("copiaIdentificador"): name, CPF,
// exercise year, form and receipt numbers.

#include <declaration/TMOBase.h>

class TIdentificador final : public TMOSecao<TIdentificador>
{
public:
    TIdentificador();
    const TDescricaoElemento& Descricao() const override;

    // The macro puts an F before the name exactly as typed, hence Fcpf in lower case but
    // FNumReciboTransmitido. The table in the .cpp points at these members, so a renaming has to
    // be made in both.
    MO_TEXTO(cpf)
    MO_TEXTO(dataUltimoAcesso)
    MO_TEXTO(declaracaoRetificadora)
    MO_TEXTO(enderecoDiferente)
    MO_TEXTO(exercicio)
    MO_TEXTO(inUtilizouAPP)
    MO_TEXTO(inUtilizouAssistidaFontePagadora)
    MO_TEXTO(inUtilizouAssistidaPlanoSaude)
    MO_TEXTO(inUtilizouOnLine)
    MO_TEXTO(inUtilizouPGD)
    MO_TEXTO(inUtilizouRascunho)
    MO_TEXTO(inUtilizouSalvarRecuperarOnLine)
    MO_TEXTO(nome)
    MO_TEXTO(numReciboDecRetif)
    MO_TEXTO(numeroReciboDecAnterior)
    MO_TEXTO(prepreenchida)
    MO_TEXTO(resultadoDeclaracao)
    MO_TEXTO(tipoDeclaracao)
    MO_TEXTO(tipoDeclaracaoAES)
    MO_TEXTO(tpIniciada)
    MO_TEXTO(transmitida)
    MO_TEXTO(versaoBeta)
    MO_TEXTO(NumReciboTransmitido)
};
