#pragma once
// The twelve kinds of PDF list report: where the rows come from and how each row sits on the
// frame. Used by GeraRelatorios only.

#include "TPedidoRelatorio.h"

#include <platform/Resultado.h>

class TExercicio;
class TMolduraRelatorio;

// Draws the rows of the request's kind from the current line on, breaking pages as the kind
// does; a kind outside 1 to 12 draws nothing.
ResultadoSimples GerarLinhasRelatorio(TMolduraRelatorio& moldura, const TExercicio& exercicio,
                                      const TPedidoRelatorio& pedido);

// The kinds that read the databases (3 and 8 to 12), the exercise's.
ResultadoSimples RelatorioContribuintesGrade(TMolduraRelatorio& moldura,
                                             const TExercicio& exercicio,
                                             const TPedidoRelatorio& pedido);
ResultadoSimples RelatorioUnificacoes(TMolduraRelatorio& moldura, const TExercicio& exercicio,
                                      const TPedidoRelatorio& pedido, bool separacao);
ResultadoSimples RelatorioHonorarios(TMolduraRelatorio& moldura, const TExercicio& exercicio,
                                     const TPedidoRelatorio& pedido, bool anoBaseAtual);
ResultadoSimples RelatorioContribuintesTabela(TMolduraRelatorio& moldura,
                                              const TExercicio& exercicio,
                                              const TPedidoRelatorio& pedido);
