#pragma once
// The 2019 main window's tests: the demo install root of the main window's tests and the
// older window shown on it, its upload off and what its showing said cleared.

#include "../shell/BasePrincipal.h"

#include <legacy/telas/TfrmPrincipal.h>

#include <QApplication>
#include <QStringList>
#include <QTabWidget>

#include <memory>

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
        antiga = std::make_unique<legado::TfrmPrincipal>(o);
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
