#pragma once
// The counts of the year's declarations the 2019 main window records on a start after the
// first: from the tax program's declaration index (how many, complete or simplified, original
// or rectifying) and from the registry (held in fine-mesh review: status "Com pendência").

#include <platform/Resultado.h>

class TExercicio;

#include <QString>

struct TContagemDeclaracoes
{
    int Quantidade = 0;
    int Completas = 0;
    int Simplificadas = 0;
    int Originais = 0;
    int Retificadoras = 0;
    int MalhaFina = 0;
};

// The counts over that index file (aplicacao/Dados/idDeclaracoes.xml) and the registry's
// taxpayers of the exercise; fails when it cannot be read.
Resultado<TContagemDeclaracoes> ContarDeclaracoes(const TExercicio& exercicio,
                                                  const QString& indice);
