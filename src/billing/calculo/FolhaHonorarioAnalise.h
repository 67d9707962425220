#pragma once
// The workspace's fee sheet: the annual fee grid without its hours row, priced with the
// taxpayer's table of the base year (the office's default table when he has none), counted with
// rural properties and the dependants' blocks always, and computed as the annual fee is.

#include "IUnificacaoFaturamento.h"

#include <analysis/telas/IFaturamentoAnalise.h>

class TExercicio;

TFolhaHonorario MontarFolhaHonorario(const TExercicio& exercicio,
                                     const TPedidoFolhaHonorario& pedido,
                                     IUnificacaoFaturamento& unificacao);
