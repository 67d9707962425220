#pragma once
// Appointments exchanged with calendar programs: export of chosen appointments as a vCalendar
// 1.0 file (Windows-1252, CR LF), reading of the events of the calendar files that programs
// write (that format, and iCalendar through libical) and their import.

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>

class TExercicio;

// One appointment read from a calendar file: the texts of the event (escapes undone), its date
// and times in the office's local time. An event that repeats gives one record per occurrence.
struct TImportICS
{
    QString Cpf;
    QString Nome;
    QString Responsavel;
    QString Local;
    QString Data;        // yyyymmdd
    QString HrInicio;    // hhnnss
    QString HrTermino;   // hhnnss
    QString Observacao;
    QString Resumo;   // the event's SUMMARY, which names it in messages
    // Why the event cannot become an appointment (a repetition without end, a time zone that
    // is not known, more than one day); empty when it can.
    QString Recusa;
};

class TCalendarioCompromissos
{
public:
    // A Yes/No question to the user; true for Yes.
    using Pergunta = std::function<bool(const QString& mensagem)>;

    // <exercise's data folder>/Exportacao/Compromissos.ics.
    static QString ArquivoPadrao(const TExercicio& exercicio);

    // The calendar text of those appointments, in order (ids that no longer exist are skipped;
    // without `comResponsavel` the X-RESPONSAVEL line is left out, as the workspace tab writes).
    // The texts declare their charset and escape the backslash, ";" and ","; the summary names
    // the exercise's declaration.
    static Resultado<QByteArray> Montar(const TExercicio& exercicio, const QList<qint64>& ids,
                                        bool comResponsavel, int* eventos = nullptr);
    // Writes that text to `arquivo` whole (a failed write keeps the old file); the number of
    // events written.
    static Resultado<int> Exportar(const TExercicio& exercicio, const QList<qint64>& ids,
                                   const QString& arquivo, bool comResponsavel);

    // The events of a file. A byte-order mark decides the encoding; without one a file that is
    // valid UTF-8 or says VERSION:2.0 is UTF-8, and the vCalendar 1.0 files this program wrote
    // are Windows-1252 (a CHARSET parameter decides for its property). Lines are unfolded and
    // split into name, parameters and value; all-day events (VALUE=DATE) run from 00:00:00 to
    // 23:59:59; UTC and TZID times are converted to `local`; a repetition with an end gives
    // its occurrences. Fails when the file cannot be read or holds no calendar.
    static Resultado<QList<TImportICS>> Ler(const QString& arquivo,
                                            const QTimeZone& local = QTimeZone::systemTimeZone());
    static QList<TImportICS> LerTexto(const QByteArray& bytes,
                                      const QTimeZone& local = QTimeZone::systemTimeZone());

    // Stores the events: every one is checked first (registered CPF, real date and times, no
    // refusal of the reading) and none is stored unless all pass. An event equal to a stored one
    // asks question A, one that meets the responsible person's stored start or end asks question
    // B; Yes overwrites it. The number of appointments written.
    static Resultado<int> Importar(const TExercicio& exercicio, const QList<TImportICS>& eventos,
                                   const Pergunta& perguntar);
};
