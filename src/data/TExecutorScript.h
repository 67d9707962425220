#pragma once
// Runs a script of named items on one connection, statement by statement, reporting through
// the script events: status text, the log lines of validation and execution, host commands and
// failing statements. Host commands "carregar" and "atualizar" fill and correct code tables
// from the files embedded under :/dados (see TExecutorScript.cpp).

#include "TScriptSql.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// What a run tells its watcher; any handler may be left empty.
struct TEventosScript
{
    std::function<void(const QString& script)> FAntesDeExecutar;
    std::function<void(const QString& texto)> FConsole;
    std::function<void(const QString& script)> FValidando;
    std::function<void(const QString& script)> FExecutando;
    std::function<void(const QString& comando)> FComandoHost;
    std::function<void(const QString& comando, const QString& mensagem)> FErro;
};

struct TResultadoScript
{
    int FExecutados = 0;          // statements (and code-table rows) that went through
    int FFalhas = 0;              // statements that failed
    bool FInterrompido = false;   // stopped at the first error, or the script is invalid
    QString FPrimeiroErro;        // message of the first failure
    bool Ok() const { return FFalhas == 0 && !FInterrompido; }
};

class TExecutorScript
{
public:
    explicit TExecutorScript(QSqlDatabase banco, TEventosScript eventos = {});

    // Validates the script and runs its first item on the connection. Transactions are the
    // caller's: the runner never begins, commits or rolls back. A failing statement is
    // reported to FErro; the run stops there when the script says PararNoPrimeiroErro and goes
    // on with the next statement otherwise.
    TResultadoScript Executar(const TScriptSql& script);

private:
    bool ExecutarItem(const TScriptSql& script, const QString& item, TResultadoScript& r);
    bool ExecutarComando(const TScriptSql& script, const QString& sql, TResultadoScript& r);
    bool CarregarTabela(const TScriptSql& script, const QString& comando, TResultadoScript& r);
    bool Falhou(const TScriptSql& script, const QString& comando, const QString& mensagem,
                TResultadoScript& r);

    QSqlDatabase FBanco;
    TEventosScript FEventos;
};
