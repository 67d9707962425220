// The registry's entry points for code that has not yet been given an exercise of its own:
// each works on the exercise of the process-wide year model through the form that takes the
// exercise. This is the only file of the registry that reads that model; it shrinks as the
// callers are given their exercise.

#include "BancoRegistro.h"

#include <declaration/arquivos/LocalizacaoIrpf.h>

namespace {

// The exercise of the process-wide year model, with the tax program's locator.
TExercicio ExercicioDoModelo()
{
    return TExercicio::DoModelo(&PastaProgramaIrpf);
}

}   // namespace

namespace registro {

Resultado<QSqlDatabase> ConexaoRegistro()
{
    return ConexaoRegistro(ExercicioDoModelo());
}

Resultado<QSqlDatabase> ConexaoAnual()
{
    return ConexaoAnual(ExercicioDoModelo());
}

Resultado<QSqlQuery> ConsultarRegistro(const QString& sql, const QVariantList& valores)
{
    return ConsultarRegistro(ExercicioDoModelo(), sql, valores);
}

Resultado<QSqlQuery> ConsultarAnual(const QString& sql, const QVariantList& valores)
{
    return ConsultarAnual(ExercicioDoModelo(), sql, valores);
}

}   // namespace registro
