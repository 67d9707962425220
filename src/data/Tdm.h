#pragma once
// The data module: the single owner of every SQLite connection of the program, the runner of
// the creation and upgrade scripts and the creator of new database files. One program-wide
// instance, made by the program's start-up before anything touches a database (dm()).
//
// Connections belong to threads: each thread that asks for a connection gets its own, opened
// on first use and closed when the thread ends, so the home-panel and telemetry threads never
// share the main thread's. Every connection runs with the WAL journal, a busy timeout and
// foreign keys enforced. Opening never creates a file: a missing database is an error; only
// CriarBanco makes new files.

#include "TExecutorScript.h"
#include "TScriptSql.h"

#include <platform/Resultado.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <functional>

// The connections of the program and the database each one opens (CaminhoBanco):
enum class EConexao
{
    cn,               // yearly database of the active exercise: DIR_P/Dados/Fiscor.adb
    cn_aux,           // an older yearly database, path set by its user
    cnAnoAnterior,    // a previous year's yearly database, path set by its user
    cnDinamica,       // previous exercise's yearly database: DIR_P_AnoExerB/Dados/Fiscor.adb
    cnTabelaPreco,    // yearly database of the year chosen by AnoConexao
    cnTabelaPreco1,   // the same, a second connection
    fdcFiscorCfg,     // administration database: <install root>/Fiscor/FiscorAdm.adb
    fdcGeral,         // second connection to the administration database
};

// How the program waits for a database that another connection holds: the pause between
// closing and reopening a connection around the upgrade steps, and the retries of a registry
// change that finds the database busy (attempts, the pause between them and the routine that
// waits; empty: the thread sleeps). The whole retry stays near attempts × pause, whatever the
// busy timeout; with no pause a change is tried once. Tests set the pauses to 0.
struct TEsperasBanco
{
    int PausaReconexaoMs = 1000;
    int Tentativas = 49;
    int PausaTentativaMs = 1000;
    std::function<void(int ms)> Pausar;
};

class Tdm : public QObject
{
    Q_OBJECT
public:
    explicit Tdm(TEsperasBanco esperas = {}, QObject* pai = nullptr);
    ~Tdm() override;
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // The program-wide instance; null before the start-up made it and after it is gone.
    static Tdm* Instancia();

    static QString NomeConexao(EConexao c);   // "cn", "fdcFiscorCfg", ...
    // <data folder>/Dados/Fiscor.adb, and the administration database's path.
    static QString CaminhoBancoAnual(const QString& pastaDados);
    static QString CaminhoBancoAdm();

    // The file the connection opens now: the path its user set, or else its rule above
    // (evaluated at every call, so a change of year is followed).
    QString CaminhoBanco(EConexao c) const;
    // Sets the file of a connection (cn_aux, cnAnoAnterior; cn while it is pointed at another
    // file). An empty path restores the connection's rule. The calling thread's connection of
    // that kind is closed when it is open; other threads pick the path up when they next open.
    void DefinirCaminho(EConexao c, const QString& caminho);

    // The year of the price-table connections: 2 to 6 = AnoExerB to AnoExerF; anything else
    // (1 included, the price screens' "administration") = AnoExerA.
    int AnoConexao() const;
    void DefinirAnoConexao(int ano);

    // Busy timeout of the connections opened from now on, in milliseconds (10 s by default).
    int TempoEspera() const;
    void DefinirTempoEspera(int ms);
    // The pauses and retries above.
    TEsperasBanco Esperas() const;
    void DefinirEsperas(TEsperasBanco esperas);
    // Waits `ms` with the routine of the retries.
    void Pausar(int ms) const;

    // The calling thread's connection of that kind, opened when closed. Fails, without
    // creating anything, when the file does not exist or cannot be opened, and, naming the
    // file, when it is write-protected.
    Resultado<QSqlDatabase> Abrir(EConexao c);
    // The calling thread's connection to the yearly database `caminho` of an exercise that the
    // yearly connection (cn) does not point at (TExercicio::AbrirBanco), one per file, with the
    // same checks and settings as Abrir.
    Resultado<QSqlDatabase> AbrirArquivo(const QString& caminho);
    bool Aberta(EConexao c) const;   // the calling thread's
    void Fechar(EConexao c);         // the calling thread's
    void FecharTodas();              // the calling thread's

    // After the registry tables move to the administration database, the shared registry,
    // parameter, fee, agenda, protocol, analysis and code-table work goes through
    // fdcFiscorCfg instead of cn for the rest of the run.
    EConexao ConexaoRegistro() const;
    void ApontarRegistroParaAdministracao();

    // "select last_insert_rowid() ID" on that connection: the id of the row just inserted.
    static Resultado<qint64> ObterID(const QSqlDatabase& banco);

    // The named scripts of the resources ("script", "Script_upd_v2", ...).
    static Resultado<TScriptSql> Script(const QString& nome);
    // The script events: status text to StatusScript, log lines with routine "CriacaoDados".
    TEventosScript EventosScript();
    // Runs a named script on a connection (inside the caller's transaction, if any), with the
    // script events when the script carries them.
    TResultadoScript ExecutarScript(const QSqlDatabase& banco, const QString& nome);

    // Makes a new database file at `caminho` with a creation script ("script" for the yearly
    // database). Fails, changing nothing, when the file already exists or its folder is
    // missing. The file is built under a temporary name and appears under its own name only
    // when the whole script went through, so a failed creation leaves nothing behind; the
    // temporaries of a creation killed half-way at an earlier start are removed first.
    ResultadoSimples CriarBanco(const QString& caminho, const QString& nomeScript);
    ResultadoSimples CriarBanco(const QString& caminho, const TScriptSql& script);
    ResultadoSimples CriarBancoAnual(const QString& caminho);

    // A clear message for a database error: a database held by another writer past the busy
    // timeout is said so; anything else gives the file and the database's text.
    static QString MensagemErro(const QSqlError& erro, const QSqlDatabase& banco);
    static QString CaminhoDe(const QSqlDatabase& banco);

    // Rule for an extra receipt or payment before it is saved: a description, and a value
    // greater than zero.
    static ResultadoSimples ValidarOutros(const QVariant& descricao, const QVariant& valor);

signals:
    // The latest status text of a running script (the splash screen shows it).
    void StatusScript(const QString& texto);

private:
    friend struct TConexoesDaLinha;
    QString NomeNaLinha(EConexao c) const;
    Resultado<QSqlDatabase> AbrirNome(const QString& nome, const QString& caminho,
                                      const QString& descricao);
    void Registrar(const QString& nome);
    void Esquecer(const QString& nome);

    mutable QMutex FMutex;
    QHash<int, QString> FCaminhos;   // paths set by the users, by connection
    QSet<QString> FNomes;            // every connection name made, all threads
    int FAnoConexao = 0;
    int FTempoEspera = 10000;
    TEsperasBanco FEsperas;
    bool FRegistroNaAdministracao = false;
};

// The program-wide data module (Tdm::Instancia(), which must exist).
Tdm& dm();
