#pragma once
// The payments made by the taxpayer ("pagamentos"), with the totals the tax program wrote.

#include "TPagamento.h"
#include <declaration/TColecao.h>

class TPagamentos final : public TColecao<TPagamentos, TPagamento>
{
public:
    TPagamentos();
    const TDescricaoElemento& Descricao() const override;

    // Totals as read (nothing here recomputes them).
    MO_TEXTO(TotalPensao)
    MO_TEXTO(UltimoIndiceGerado)
    MO_TEXTO(TotalPensaoCartoral)
    MO_TEXTO(TotalDespesasMedicas)
    MO_TEXTO(TotalDeducoesInstrucao)
    MO_TEXTO(TotalContribuicaoFunpresp)
    MO_TEXTO(TotalContribuicaoFAPI)
    MO_TEXTO(TotalContribEmpregadoDomestico)
};
