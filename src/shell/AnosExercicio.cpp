// The exercise years of the year selector.

#include "AnosExercicio.h"

#include <common/Log.h>

// Lists years as text upward from 2025: exercise 2026 gives 2025 to 2027, or 2025 and 2026 in
// preparation mode.
QStringList AnosExercicio(bool modoPreparacao, int exercicioVersao)
{
    QStringList anos;
    const int ultimo = std::max(2025, exercicioVersao) + (modoPreparacao ? 0 : 1);
    for (int ano = 2025; ano <= ultimo; ++ano)
        anos.append(QString::number(ano));
    return anos;
}

QStringList AnosExercicio(bool modoPreparacao)
{
    // Version 26.x gives 2026; unreadable text gives 2000, which the 2025 floor absorbs.
    const int exercicio = 2000 + Versao().section(QLatin1Char('.'), 0, 0).toInt();
    return AnosExercicio(modoPreparacao, exercicio);
}
