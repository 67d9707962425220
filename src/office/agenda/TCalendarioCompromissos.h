#pragma once
// Appointments exchanged with calendar programs through a vCalendar 1.0 file (Windows-1252,
// CR LF): export of chosen appointments, reading of a file's events and their import.

#include <platform/Resultado.h>

#include <QList>
#include <QString>

#include <functional>

// One event read from a calendar file; every field as the file gives it.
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
};

class TCalendarioCompromissos
{
public:
    // A Yes/No question to the user; true for Yes.
    using Pergunta = std::function<bool(const QString& mensagem)>;

    // DIR_P()/Exportacao/Compromissos.ics.
    static QString ArquivoPadrao();

    // The calendar text of those appointments, in order (ids that no longer exist are skipped;
    // without `comResponsavel` the RESPONSAVEL line is left out, as the workspace tab writes).
    static Resultado<QByteArray> Montar(const QList<qint64>& ids, bool comResponsavel,
                                        int* eventos = nullptr);
    // Writes that text to `arquivo` whole (a failed write keeps the old file); the number of
    // events written.
    static Resultado<int> Exportar(const QList<qint64>& ids, const QString& arquivo,
                                   bool comResponsavel);

    // The events of a file (a byte-order mark decides the encoding, else Windows-1252).
    static Resultado<QList<TImportICS>> Ler(const QString& arquivo);
    static QList<TImportICS> LerTexto(const QByteArray& bytes);

    // Stores the events: every one is checked first (registered CPF, real date and times) and
    // none is stored unless all pass. An event equal to a stored one asks question A, one that
    // meets the responsible person's stored start or end asks question B; Yes overwrites it.
    // The number of appointments written.
    static Resultado<int> Importar(const QList<TImportICS>& eventos, const Pergunta& perguntar);
};
