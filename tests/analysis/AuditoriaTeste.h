#pragma once
// Shared ground of the audit tests: a temporary install root with the yearly database of 2025
// and helpers that build the declarations audited (synthetic taxpayers).

#include "EsperasSemPausa.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <analysis/auditoria/TAuditoriaDeclaracao.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>

#include <QString>

#include <gtest/gtest.h>

class TAuditoriaTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static TDeclaracao& Exercicio(TDeclaracao& d, const QString& ano);
    static void Dependente(TDeclaracao& d, const QString& codigo, const QString& nome,
                           const QString& cpf, const QString& nascimento);
    static void Alimentando(TDeclaracao& d, const QString& nome, const QString& cpf,
                            const QString& nascimento);
    static void Bem(TDeclaracao& d, const QString& grupo, const QString& codigo,
                    const QString& registroBem, const QString& registrado = QString(),
                    const QString& matricula = QString(), const QString& cartorio = QString(),
                    const QString& discriminacao = QStringLiteral("Bem do teste"));
    static void Pagamento(TDeclaracao& d, const QString& codigo, const QString& valor,
                          const QString& nome = QString(), const QString& depOuAlim = QString());
    // Minimum ages 8 and 16, percentage 29.
    static TOpcoesAuditoria Opcoes();
    // The lines of today's log that contain the text.
    QStringList LinhasLog(const QString& texto) const;

    TRaizTemporaria FRaiz;
    TServicosTeste FServicos;
    Tdm FTdm{EsperasSemPausa()};
    // The exercise the audits and their screens are given.
    TExercicio FExercicio{2025, &FTdm};
};
