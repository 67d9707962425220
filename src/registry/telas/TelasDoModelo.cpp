// The registry's screens for callers that have not yet been given an exercise of their own: each
// opens on the exercise of the process-wide year model. This is the only file of the registry's
// screens that reads that model; it shrinks as the callers are given their exercise.

#include "PlanilhaDadosUnificados.h"
#include "TFrmMOAtrelarGrupo.h"
#include "TFrmMOAtrelarTabPreco.h"
#include "TfrmEmails.h"
#include "TfrmGrupo.h"

#include <declaration/arquivos/LocalizacaoIrpf.h>

namespace {

// The exercise of the process-wide year model, with the tax program's locator.
TExercicio ExercicioDoModelo()
{
    return TExercicio::DoModelo(&PastaProgramaIrpf);
}

}   // namespace

TfrmEmails::TfrmEmails(QWidget* pai) : TfrmEmails(ExercicioDoModelo(), pai) {}

TfrmGrupo::TfrmGrupo(QWidget* pai) : TfrmGrupo(ExercicioDoModelo(), pai) {}

TFrmMOAtrelarGrupo::TFrmMOAtrelarGrupo(QWidget* pai, const QString& ListaCPF)
    : TFrmMOAtrelarGrupo(ExercicioDoModelo(), pai, ListaCPF)
{
}

TFrmMOAtrelarTabPreco::TFrmMOAtrelarTabPreco(QWidget* pai, const QString& ListaCPF)
    : TFrmMOAtrelarTabPreco(ExercicioDoModelo(), pai, ListaCPF)
{}

void GerarPlanilhaDadosUnificados(QWidget* pai)
{
    GerarPlanilhaDadosUnificados(ExercicioDoModelo(), pai);
}
