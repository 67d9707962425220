#pragma once
// The surroundings of the preparation kit's tests: a temporary install root, the exercise 2025
// the kit is given (`ex`), its yearly database with its code tables, and a tax program of 2025
// and of 2024 whose declaration files the test writes.

#include "EsperasSemPausa.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <data/TExercicio.h>
#include <data/Tdm.h>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

class AmbientePreparacao : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the declaration file of `cpf` in the tax program of `ano` ("2025" or "2024"): the
    // root element holding `secoes` (XML text); gives its path.
    QString EscreverDeclaracao(const QString& ano, const QString& cpf, const QByteArray& secoes);
    // A taxpayer of the registry (the administration database).
    void InserirContribuinte(const QString& cpf, const QString& nome,
                             const QString& observacao = QString());

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    Tdm modulo{EsperasSemPausa()};
    TExercicio ex{2025, &modulo};
};

// Taxpayers with valid check digits.
inline const QString CPF_A = QStringLiteral("11144477735");
inline const QString CPF_B = QStringLiteral("52998224725");
inline const QString CPF_C = QStringLiteral("39053344705");
