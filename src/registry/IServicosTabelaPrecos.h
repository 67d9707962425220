#pragma once
// What the registry screen needs from the fees area: the base year's price tables and the
// attaching of one of them to taxpayers: a service of the program's services object (the fees
// area installs it); without it there are no tables and nothing is attached.

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

// One price table as the registry screen lists it.
struct TTabelaPrecoResumo
{
    qint64 Id = 0;
    QString Titulo;
    QString Tipo;   // "1" for the default table
};

// What an attach did: how many taxpayers took the table and the CPFs that did not (no
// taxpayer with that CPF, or his record could not be written).
struct TAtribuicaoTabela
{
    int Atribuidos = 0;
    QStringList NaoAtribuidos;
};

class IServicosTabelaPrecos
{
public:
    virtual ~IServicosTabelaPrecos() = default;
    // The price tables of the base year, in the list's order.
    virtual Resultado<QList<TTabelaPrecoResumo>> Tabelas(const QString& anoBase) = 0;
    // Gives the table to each registered taxpayer of the CPFs separated by ";" (an empty entry
    // is skipped), each written on its own.
    virtual TAtribuicaoTabela Atribuir(const QString& listaCpf, qint64 idTabela) = 0;

    // The service of the running program; a service without tables when none is installed.
    static IServicosTabelaPrecos& Atual();
};
