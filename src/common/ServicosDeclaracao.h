#pragma once
// What the declaration model asks of the rest of the program: the municipality name lookup (a
// service of the program's services object, installed by the data area) and the loss to
// compensate in variable income that the last declaration loaded on this thread carried.

#include "Valor.h"

#include <platform/Resultado.h>

#include <QString>

#include <functional>

// Name of the municipality with the given code; "" when unknown. A failure of the lookup (a
// database error) comes back to the caller with its message. Without the lookup among the
// running program's services every code gives "". Safe from any thread.
Resultado<QString> LerMunicipio(const QString& codigo);
using LeitorMunicipio = std::function<Resultado<QString>(const QString& codigo)>;
struct TLeitorMunicipio
{
    LeitorMunicipio Ler;
};

// The loss to compensate in variable income of the last declaration loaded on this thread that
// carried one (each declaration also keeps its own). Per thread, so that loads on different
// threads never mix their values; 0 until set.
Valor ValorNegRendaVariavel();
void DefinirValorNegRendaVariavel(Valor valor);
