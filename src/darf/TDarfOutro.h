#pragma once
// One other DARF as the store keeps it: every box typed by the user, as text.

#include <platform/Resultado.h>

#include <QString>

struct TDarfOutro
{
    QString FId;
    QString FCpf;
    QString FPeriodo;
    QString FReceita;
    QString FReferencia;
    QString FVencimento;
    QString FPrincipal = QStringLiteral("0,00");
    QString FMulta = QStringLiteral("0,00");
    QString FJuros = QStringLiteral("0,00");
    QString FTotal = QStringLiteral("0,00");
    QString FImpresso;   // "Sim" once printed
    QString FObservacao;

    // Principal + fine + interest, exact, as "103,50"; an empty amount counts as zero, one that
    // is not a Brazilian number makes the sum fail naming it.
    Resultado<QString> SomaTotal() const;
};
