#pragma once
// The one-time move of the registry tables (taxpayers, groups, notes, pending items, fees'
// price tables, agenda, protocols, cash analyses, parameters) from the active year's database
// into the administration database shared by every year, and the tidy-up of the install
// folders that follows it on every start.
//
// The administration database counts as new while it has no tables: it is then created and
// filled in one transaction, so a start that stops half-way leaves it new and the next start
// does the whole move again. Each table is copied whole or not at all: a row that cannot be
// stored is logged and the table's copy is undone, and such a table (and any table that the
// copy did not reach) stays in the yearly database; only the tables copied whole are dropped
// from it. Taxpayers whose CPFs differ only by blanks become one row (the one stored first,
// its CPF trimmed), and the rows that pointed at the others point at it. A table that rows of a
// table staying in the yearly database still point at (municipalities named by donations) is
// not dropped, and the log says which rows hold it. When a start stopped between the commit of
// the administration database and the clean-up of the yearly one, the next start finds the moved
// tables still there: those whose rows are all in the administration database are dropped then.

#include <platform/Resultado.h>

class TExercicio;

#include <QString>
#include <QStringList>

#include <functional>

// What a copy did.
struct TResultadoImportacao
{
    QStringList FCopiadas;      // tables copied whole
    QStringList FNaoCopiadas;   // tables of the yearly database not copied (or not whole)
    QStringList FAusentes;      // listed tables that the yearly database does not have
    int FLinhasIgnoradas = 0;   // rows that could not be stored (each one logged)
    QString FErro;              // the error that ended the copy early; empty when none
};

// Called before each table of the copy with the table's name; a non-empty text is an error that
// ends the copy there (tests simulate failures with it).
using TFalhaImportacao = std::function<QString(const QString& tabela)>;

// The tables of the move, in the order they are copied.
const QStringList& TabelasImportacaoAdm();

// Moves the registry of the exercise's yearly database into the administration database of its
// data module when that database is new, tidies the
// install folders (OrganizaDiretorios) and points the shared registry work at the
// administration connection. Fails, with the cause, when the administration folder or database
// cannot be made or the active year's database cannot be read; the registry work is then left
// on the yearly connection. Errors of the tidy-up are logged and do not stop the rest.
ResultadoSimples ImportaDadosBancoAdm(const TExercicio& exercicio,
                                      const TFalhaImportacao& falha = {});

// Copies the rows of each listed table from the exercise's yearly database into its data
// module's administration connection `fdcFiscorCfg`, as they are open; `origem` and `destino` name
// the two databases for the log. Each table goes in a savepoint of its own: inside the caller's
// transaction when there is one, or as its own transaction. Honorario is never copied. An error
// other than a row that cannot be stored (a table that cannot be read or written at all) ends the
// copy.
TResultadoImportacao ImportarTabelas(const TExercicio& exercicio, const QString& origem,
                                     const QString& destino, const QStringList& tabelas,
                                     const TFalhaImportacao& falha = {});

// On Windows: deletes the old executables of the exercise-2025 folder, moves its other files
// to the install root and the files of its Dados folder to Modelos (the database and the
// office's own files stay), never overwriting FiscorCFG.ini. Elsewhere it does nothing.
ResultadoSimples OrganizaDiretorios();

namespace detail {
// The tidy-up of OrganizaDiretorios on the install root `raiz`, whatever the system.
ResultadoSimples OrganizaDiretoriosEm(const QString& raiz);
}   // namespace detail
