#pragma once
// The demonstration data of a fresh install root: both databases, the office parameters, five
// fictitious taxpayers and a fake tax program holding their declarations, for the current
// exercise (2025) and for the 2019 program's exercise (2019, base year 2018). With the current
// exercise also the previous year's tax program, the letters' models and a stand-in of the
// integrity tool, so that every tool has something to work on.

#include <data/TExercicio.h>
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
    // The CPF whose declaration has tax to pay in quotas (the DARF tools have something to do).
    static QString CpfComImpostoAPagar();

    // The exercises the demonstration root holds: the current one first, then the 2019
    // program's.
    static const QStringList& Exercicios();

    // Builds the data of the exercise `exercicio` in the install root that FISCOR_ROOT names,
    // through the exercise's data module. `modelo` is a declaration file of the tax program of
    // 2025 whose CPF "111.444.777-35", name `nomeModelo` and exercise are replaced for each
    // taxpayer. The administration database with the office and the taxpayers is made with the
    // first exercise; a later one adds its yearly database and tax program. When the root
    // already has the yearly database of the exercise nothing is touched and the result is
    // false.
    static Resultado<bool> Criar(const QByteArray& modelo, const QString& nomeModelo,
                                 const TExercicio& exercicio);
};
