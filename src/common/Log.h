#pragma once
// The daily log and the identity values that go into it: program user, office, machine, version.

#include <QDate>
#include <QString>

#include <functional>
#include <utility>

// Appends one line "YYYYMMDDHHMMSS|user|machine|origin|step|detail|" to the day's log file
// (ArquivoLogDoDia; Windows-1252, CR LF), creating the Log folder when missing.
// Never throws: lines are serialized within the process and appended whole; a failure to write is
// retried briefly and then the line is dropped. CR and LF inside a field become blanks.
void RegistrarLog(const QString& usuario, const QString& maquina, const QString& origem,
                  const QString& passo, const QString& detalhe);

// Same, with USUARIO() and Maquina() as the first two fields.
void RegistrarLog(const QString& origem, const QString& passo, const QString& detalhe);

// The daily log file of `dia` that RegistrarLog writes: the program's log, one a day for the
// whole process, in the Log folder of the log's exercise
// (<data folder of ExercicioDoLog()>/Log/FSC<yyyymmdd>.log).
QString ArquivoLogDoDia(const QDate& dia);

// The exercise the program's log belongs to: its data folder keeps the log, and the identity
// source is asked for that year. A setting of the program's start-up, a service of the
// program's services object: each program installs the exercise of its run once it has chosen
// it (and the main window again when its year changes). Without it, the exercise the program's
// version gives ("25.11.0.0" -> "2025"), the one the start-up chooses.
struct TExercicioDoLog
{
    QString Exercicio;   // four digits
};
QString ExercicioDoLog();
// The exercise the program's version gives ("25.11.0.0" -> "2025"; empty when the version has
// no two digits first).
QString ExercicioDaVersao();

// A daily log file's bytes and text, in the system's encoding (Windows-1252 on Windows, UTF-8
// elsewhere); every writer of the file uses them.
QByteArray CodificarLog(const QString& texto);
QString DecodificarLog(const QByteArray& bytes);

// Where the program user's login and the office's name come from: a service of the program's
// services object (the data area installs it); the function receives the exercise year and
// returns {login, office name}. Without it both are empty.
using FonteIdentidade = std::function<std::pair<QString, QString>(const QString& exercicio)>;
struct TFonteIdentidade
{
    FonteIdentidade Ler;
};

// The program user's login and the office name, fetched once and cached while not empty.
QString USUARIO();
QString EMPRESA();
void LimparCacheIdentidade();

QString Maquina();             // computer name, trimmed
QString GetLoggedUserName();   // operating-system user name

QString GetVersionInfo(const QString& chave);   // value from the program's version resource
QString ProductVersion();                       // GetVersionInfo("ProductVersion")
QString GetBuildInfo(const QString& arquivo);   // "a.b.c.d"; "1.0.0.0" on any failure
QString Versao();                               // version of the running program
QString Titulo();                               // "Fiscor - Versão " + Versao()

// The session identifier: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" once created, empty before.
void CriarGuidSecao();
QString GUIDSecao();
