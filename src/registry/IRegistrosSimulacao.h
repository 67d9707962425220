#pragma once
// The stored unification and separation simulations as the taxpayer selection dialog lists,
// reads and deletes them: a service of the program's services object (the simulation area
// installs the real records); without it no simulation is listed and nothing is deleted.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>

#include <optional>

// One stored simulation of the list.
struct TSimulacaoGravada
{
    qint64 Codigo = 0;
    QString Principal;      // "CPF - Nome" of the main taxpayer
    QString Segundo;        // the second taxpayer, or the dependant taken out ("Varios" for more)
    QString Data;           // dd/mm/yyyy
    QString Hora;           // hh:mm:ss
    bool Oficial = false;   // made official in the tax program
};

// A dependant chosen for a separation, as the parameters dialog gives it.
struct TSeparacaoDependente
{
    QString Codigo;
    QString Nome;
    QString Cpf;
    QString DtNasc;
};

// The main taxpayer and the number of dependants of a stored separation.
struct TSeparacaoLida
{
    QString CpfA;
    QString NomeA;
    int QtdeDependente = 0;
};

class IRegistrosSimulacao
{
public:
    virtual ~IRegistrosSimulacao() = default;
    // Each works on the simulations of the exercise `exercicio`.
    // The simulations of a kind ('U' unification, 'S' separation) by code.
    virtual Resultado<QList<TSimulacaoGravada>> Listar(const TExercicio& exercicio,
                                                       QChar tipo) = 0;
    // Deletes a unification simulation.
    virtual ResultadoSimples ExcluirUnificacao(const TExercicio& exercicio, qint64 codigo) = 0;
    // The separation stored with that code; nullopt when there is none.
    virtual Resultado<std::optional<TSeparacaoLida>> LerSeparacao(const TExercicio& exercicio,
                                                                  qint64 codigo) = 0;
    // Deletes a separation with its dependants; the main taxpayer's declaration model goes
    // back to the complete one.
    virtual ResultadoSimples DeletarSeparacao(const TExercicio& exercicio, qint64 codigo) = 0;
};

// The records of the running program; without them an empty list that deletes nothing.
IRegistrosSimulacao& RegistrosSimulacao();
