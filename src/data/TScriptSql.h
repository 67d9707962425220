#pragma once
// A SQL script with named items, read from the program's resources: the creation and upgrade
// scripts of both databases. Running a script runs its first item; an item calls another with
// a line "@Name"; a line "!command ..." is a host command of the runner (loading a code table).

#include <platform/Resultado.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One step of an item, in order: a SQL statement (trigger bodies kept whole), a call of
// another item, or a host command.
struct TPassoScript
{
    enum class Tipo
    {
        Comando,
        Chamada,
        ComandoHost
    };
    Tipo FTipo = Tipo::Comando;
    QString FTexto;   // the statement without its final ";", the called item, or the command
    int FLinha = 0;   // line of the script file where the step starts (1-based)
};

class TScriptSql
{
public:
    // Reads ":/sql/<nome>.sql" (the resources embedded in the data library).
    static Resultado<TScriptSql> Carregar(const QString& nome);
    // Parses a script text. Layout: lines "--! opcoes: ..." before the first item, then
    // "--! item: Name" lines each opening an item. Options: PararNoPrimeiroErro (the run stops
    // at the first failing statement) and Eventos (the run reports to the status and log).
    static Resultado<TScriptSql> DeTexto(const QString& nome, const QString& texto);

    const QString& Nome() const { return FNome; }
    const QStringList& Itens() const { return FItens; }   // in file order; the first runs
    const QList<TPassoScript>& Passos(const QString& item) const;
    bool PararNoPrimeiroErro() const { return FPararNoPrimeiroErro; }
    bool ComEventos() const { return FComEventos; }

    // Checks that every called item exists and that no item calls itself, directly or not.
    ResultadoSimples Validar() const;

private:
    QString FNome;
    QStringList FItens;
    QHash<QString, QList<TPassoScript>> FPassos;
    bool FPararNoPrimeiroErro = false;
    bool FComEventos = false;
};

// Splits SQL text into statements at ";" outside strings, quoted names and comments, keeping
// a CREATE TRIGGER ... BEGIN ... END whole; at the start of a statement a line beginning with
// "@" or "!" is a call or host command. Empty and comment-only statements are dropped.
// `linhaInicial` is the file line of the text's first line.
QList<TPassoScript> DividirPassosSql(const QString& texto, int linhaInicial = 1);
