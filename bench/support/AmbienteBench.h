#pragma once
// The install the database benchmarks run in: a root with machine settings of its own, the
// exercise 2025 with both databases, a fake tax program, and copies of the typical declaration
// under registered taxpayers.

#include <data/Tdm.h>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

// The base with its two check digits appended (the CPF rule).
QString ComDigitos(const QString& base);

// Below `raiz`: the machine settings in "reg.ini", the exercise 2025, the administration and the
// year's databases made (the year's brought up to date), and the registry pointed at the
// administration database.
std::unique_ptr<Tdm> PrepararInstalacao(const QString& raiz);

// The tax program of 2025 below `raiz` (its data folder and jar), recorded as installed; its
// folder.
QString PrepararProgramaIrpf(const QString& raiz);

struct TCopiasDeclaracao
{
    QStringList Cpfs;
    QStringList Arquivos;
};

// `quantidade` copies of the typical declaration (without spouse) in the program's data folder,
// each under a CPF of its own, registered in one transaction by `insercao` (one placeholder, the
// CPF).
TCopiasDeclaracao GravarCopiasTipico(QSqlDatabase db, const QString& programa, int quantidade,
                                     const QString& insercao);
