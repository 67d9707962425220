#pragma once
// The demonstration data of a fresh install root: both databases, the office parameters, five
// fictitious taxpayers and a fake tax program of 2025 holding their declarations.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

class DadosDemonstracao
{
public:
    // The taxpayers' CPFs (valid check digits) and names, in the order they are made.
    static const QStringList& Cpfs();
    static const QStringList& Nomes();
    // The CPF whose declaration is the transmitted one, and its receipt.
    static QString CpfTransmitido();
    static QString ReciboTransmitido();

    // Builds the data in the install root that FISCOR_ROOT names (the data module must exist).
    // `modelo` is a declaration file of the tax program whose CPF "111.444.777-35" and name
    // `nomeModelo` are replaced for each taxpayer. When the root already has the yearly
    // database of 2025 nothing is touched and the result is false.
    static Resultado<bool> Criar(const QByteArray& modelo, const QString& nomeModelo);
};
