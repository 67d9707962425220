// The appointment days shaded on a home page's calendar.

#include "MarcacaoCalendario.h"

#include <common/Log.h>
#include <office/agenda/MarcacaoAgenda.h>

#include <QCalendarWidget>
#include <QTextCharFormat>

// Redraws the appointment marks for the month on display. The marks don't follow the calendar by
// themselves, so the caller has to call this again when the month or the appointments change.
void MarcarDiasCompromissos(const TExercicio& exercicio, QCalendarWidget& calendario,
                            const QString& rotina)
{
    const auto [de, ate] = PeriodoMarcacao(calendario.monthShown(), calendario.yearShown());
    // A null date resets the format of all dates. It comes before the read, so a failure leaves no
    // old marks.
    calendario.setDateTextFormat(QDate(), QTextCharFormat());
    const Resultado<QList<QDate>> datas = DatasCompromissos(exercicio, de, ate);
    if (!datas) {
        RegistrarLog(rotina, QStringLiteral("ListaCompromissos"),
                     QStringLiteral("Erro : ") + datas.Erro());
        return;
    }
    QTextCharFormat marcado;
    marcado.setBackground(QColor(0xF3, 0xF3, 0xF3));
    marcado.setFontWeight(QFont::Bold);
    for (const QDate& d : datas.Valor())
        calendario.setDateTextFormat(d, marcado);
}
