#pragma once
// The numbered upgrade steps of the yearly and administration databases, the repairs applied
// between them and the chains that the start-up runs, plus the creation of the administration
// database.
//
// A step runs one script of the resources and raises the schema version in the same
// transaction. Only a column or table that is already there may fail inside a script (it is
// skipped); any other failure, a foreign key left broken, or a database held by another writer
// past the busy timeout rolls the whole step back and leaves the version where it was. Steps
// run with foreign keys switched off on the connection (outside the transaction, where SQLite
// honours the switch) and are checked with foreign_key_check before they commit. Every step
// writes its lines to the daily log with the origin "AtualizaVersaoBancoDados".

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

class TScriptSql;
class Tdm;

// The message a failed chain shows (caption "Atenção").
extern const char* const MENSAGEM_ERRO_ATUALIZACAO;

// Every routine below works on the connections of the data module `dados`.

// One step of the yearly database on `cn`: when Parametro.VersaoBanco equals `de`, runs the
// script and sets the version to `para`. True when the database was not at `de` (nothing
// done) or the step went through; false when it failed (database and version as before).
bool AtualizaVersaoBancoDados(Tdm& dados, const QString& de, const QString& para,
                              const QString& nomeScript);
bool AtualizaVersaoBancoDados(Tdm& dados, const QString& de, const QString& para,
                              const TScriptSql& script);

// The same on the administration database (fdcFiscorCfg) with ParametrosSistema.Release; it
// acts only once the parameter row exists.
bool AtualizaVersaoCFGBancoDados(Tdm& dados, const QString& de, const QString& para,
                                 const QString& nomeScript);
bool AtualizaVersaoCFGBancoDados(Tdm& dados, const QString& de, const QString& para,
                                 const TScriptSql& script);

// First run of the yearly chain: "1.0"→"2" … "30"→"31", then "32"→"33"; nothing when the
// database is at "31". Around the repairs and the first steps the connection is closed and
// reopened after the data module's reconnection pause (TEsperasBanco). With `caminho`, `cn` points
// at that file for the run and back after. A version the chain does not know is logged and left
// untouched. A database whose version cannot be read, or a failed step, ends the run as a failure:
// MENSAGEM_ERRO_ATUALIZACAO, a blank line and the step's message (the caller shows it; the log has
// the details).
ResultadoSimples AtualizaEstrutura(Tdm& dados, const QString& caminho = QString());

// The repairs Script_upd_v32 (price-group key without AUTOINCREMENT) and Script_upd_v32a
// (taxpayer without IdTABELAPRECO), each when its probe asks for it and its table exists (a
// failed repair is logged and passed over), then the second run "31"→"33", "33"→"34" …
// "45"→"46". `caminho` and failures as in AtualizaEstrutura.
ResultadoSimples AtualizaEstrutura2(Tdm& dados, const QString& caminho = QString());

// The administration chain: Script_upd_CFG_v0 on every call (outside the version steps; a
// failure is logged and passed over), then "0"→"1" … "5"→"6". Failures as in
// AtualizaEstrutura.
ResultadoSimples AtualizaEstruturaCFG(Tdm& dados);

// Makes a new administration database at `caminho` (the folder must exist) with the creation
// script FDScriptFiscorAdm: 23 tables, 9 triggers, the indexes of the per-taxpayer look-ups,
// the change-stamp row and the code tables.
// Fails, changing nothing, when the file exists.
ResultadoSimples CriarBancoAdm(Tdm& dados, const QString& caminho);

// Schema versions the chains know, oldest first.
const QStringList& VersoesBancoAnual();   // "1.0", "2" … "46"
const QStringList& VersoesBancoAdm();     // "0" … "6"
QString VersaoAtualBancoAnual();          // "46"
QString VersaoAtualBancoAdm();            // "6"
