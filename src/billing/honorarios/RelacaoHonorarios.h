#pragma once
// The printed list of the base year's fee records: one line per record, open ones, settled ones
// or both, each page closed by the totals to receive and received so far; a text layout in a
// fixed-pitch font between rows of hyphens or a graphic one with a framed title and rules.

#include "THonorario.h"

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QList>

class QPagedPaintDevice;

struct TOpcoesRelacaoHonorarios
{
    bool Grafico = false;   // else the text layout
    bool EmAberto = true;   // records without payment date
    bool Baixados = true;   // records with one
};

// The fee records of base year `anoBase` ordered by the name on the record, the taxpayer's CPF
// beside each.
Resultado<QList<TLinhaListaHonorario>> CarregarRelacaoHonorarios(const TExercicio& exercicio,
                                                                 const QString& anoBase);

// Draws the list on the device; `hoje` is the date printed in each page header.
ResultadoSimples DesenharRelacaoHonorarios(QPagedPaintDevice& dispositivo,
                                           const QList<TLinhaListaHonorario>& linhas,
                                           const TOpcoesRelacaoHonorarios& opcoes,
                                           const QDate& hoje);

// The list of the exercise's base year as the print job "Relação de Honorários" on the default
// printer, or, where there is none, to DiretorioRelatoriosCartas()/relacao_honorarios.PDF.
Resultado<TDestinoImpresso> ImprimirRelacaoHonorarios(const TExercicio& exercicio,
                                                      const TOpcoesRelacaoHonorarios& opcoes);
