#pragma once
// The four counts of the 2019 home page's earlier screen, over its taxpayer list: negative
// balance, open and closed declarations and taxpayers with open pending items (with the HTML
// list of those items), and the daily alert "Pendências em Aberto".

#include <platform/Resultado.h>

#include <QString>

class TExercicio;
class TModeloGradeContribuintes;

struct TResumoInicio
{
    int SaldoNegativo = 0;
    int EmAberto = 0;
    int Fechadas = 0;
    int ComPendencias = 0;
    QString Html;   // the taxpayers with open items, as the alert describes them

    // The counts of the list, the pending items read from the registry of the exercise.
    static TResumoInicio Calcular(const TExercicio& exercicio,
                                  const TModeloGradeContribuintes& lista);
    // Inserts today's alert of origin "Pendencias" in the exercise's registry when there are
    // pending items and none was inserted today: true when inserted.
    static Resultado<bool> RegistrarAlerta(const TExercicio& exercicio,
                                           const TResumoInicio& resumo);
};
