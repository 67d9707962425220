#pragma once
// The receipt printed from the annual fee screen: priced by that screen's own order (the
// record's fixed value, the factor over the minimum, the registry's fixed fee, the minimum),
// which may differ from the receipts screen's.

#include "TReciboHonorario.h"

#include <billing/calculo/IDecisoesFaturamento.h>
#include <platform/Resultado.h>

#include <QStringList>

class TExercicio;

// Fills the fifteen rows (every service row when `completa`, else one summary line) and the
// four totals of `r` from `e`. Refused, naming the field, when the office's withholding rate is
// not a percentage or the discount and withholding pass the total.
ResultadoSimples CalculaValoresFaturamentoAnual(const TEntradaRecibo& e, bool completa,
                                                TReciboHonorario& r);

// The taxpayer's receipt of the exercise, two copies on one page titled
// "ELABORAÇÃO DECLARAÇÃO FÍSICA " + `ano` (when given), written whole over
// rec_honorario_<exercise>_<CPF>.PDF: answers its path. `avisos` receives what the receipt could
// not show (an unreadable logo); `gravacao` is set when only the writing failed (the older file
// is kept).
Resultado<QString> GerarReciboFaturamentoAnual(const TExercicio& exercicio, const QString& cpf,
                                               bool completa, const QString& ano,
                                               IDecisoesFaturamento& decisoes, QStringList& avisos,
                                               bool& gravacao);
