#pragma once
// What the office tests share: the registry tests' fixture (temporary install root, both
// databases made by the data module, fixed clock), the exercise the office's classes and
// screens are given and helpers for appointments.

#include "../registry/BaseRegistro.h"

#include <office/agenda/TCompromisso.h>

#include <data/TExercicio.h>

class BaseEscritorio : public BaseRegistro
{
protected:
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // The office's classes and screens work on the exercise they are given (ex), not on
        // the process-wide year, which is left on another one.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    }

    // An appointment stored through the class under test; its id.
    QString Agendar(qint64 contrib, const QString& data, const QString& ini, const QString& fim,
                    const QString& resp = QStringLiteral("Ana"), const QString& local = {},
                    const QString& notas = {})
    {
        TCompromisso c(ex);
        c.Data = data;
        c.HoraInicio = ini;
        c.HoraTermino = fim;
        c.ContribId = QString::number(contrib);
        c.RespNome = resp;
        c.LocalCompromisso = local;
        c.Observacoes = notas;
        const auto r = c.Incluir();
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        return r.ValorOu(QString());
    }

    // The fixture's exercise (2025) with its tax program, on the fixture's data module.
    TExercicio ex = TExercicio(2025, &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);
};
