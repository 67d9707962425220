#pragma once
// The PDF list reports of the screens: the report of a request written, through a temporary
// file, into its folder. Only logs and answers; the screens' wrapper talks to the user.

#include "TPedidoRelatorio.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

// Writes the report. A failure (a missing list component, an appointment id that is not a
// number, a database error, a folder that cannot be written) is logged with "Erro : " and its
// cause and answered as "Não foi possível gerar o relatório <arquivo>:" with the cause; any
// older file of the same name stays as it was.
ResultadoSimples GeraRelatorios(const TExercicio& exercicio, const TPedidoRelatorio& pedido);

// The file the request writes: <PastaSalvar>/<name> in a batch run; else the taxpayer's PDF
// folder of the exercise when the name holds exactly 11 digits; else the reports-and-letters
// folder (created when missing). A name with a folder part or ".." is refused.
Resultado<QString> CaminhoRelatorio(const TExercicio& exercicio, const TPedidoRelatorio& pedido);

// A person's name with the words from the third to the last but one shortened to their first
// letter and "." when longer than 3 characters; every word followed by one blank. A single
// word comes back unchanged.
QString AbreviaNomes(const QString& nome);

// The digits 0 to 9 of a file name, in order.
QString RetornaCPF(const QString& nomeArquivo);
