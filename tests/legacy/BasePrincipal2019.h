#pragma once
// The 2019 main window's tests: the demo install root of the main window's tests and the
// older window shown on it, its upload off and what its showing said cleared.

#include "../shell/BasePrincipal.h"

#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <legacy/telas/TfrmPrincipal.h>

#include <QApplication>
#include <QStringList>
#include <QTabWidget>

#include <memory>

// The exercise the tests' 2019 window works on: the demo's (2025), on the tests' data module,
// its tax program found as the program finds it.
inline TExercicio ExercicioJanela2019(Tdm* dados)
{
    return TExercicio(2025, dados).ComLocalizadorIrpf(&PastaProgramaIrpf);
}

class BasePrincipal2019 : public BasePrincipal
{
protected:
    void TearDown() override
    {
        antiga.reset();
        BasePrincipal::TearDown();
    }

    legado::TfrmPrincipal& Antiga()
    {
        legado::TOpcoesPrincipal2019 o;
        o.FTelemetria = false;
        o.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa2019"));
        antiga = std::make_unique<legado::TfrmPrincipal>(ExercicioJanela2019(tdm.get()), o);
        antiga->show();
        QApplication::processEvents();
        TDialogosRoteirizados::Padrao().Limpar();
        return *antiga;
    }

    static QStringList Abas(const legado::TfrmPrincipal& w)
    {
        QStringList r;
        for (int i = 0; i < w.pcPrincipal->count(); ++i)
            r << w.pcPrincipal->tabText(i);
        return r;
    }

    std::unique_ptr<legado::TfrmPrincipal> antiga;
};
