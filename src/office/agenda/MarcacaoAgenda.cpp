// The appointment days of the 2019 home page's calendar.

#include "MarcacaoAgenda.h"

#include <registry/BancoRegistro.h>

#include <QSqlQuery>

std::pair<QDate, QDate> PeriodoMarcacao(int mes, int ano)
{
    // Counting from the first of the month lets addMonths carry the year: month 1 of 2019 gives
    // 20/12/2018 to 15/02/2019.
    const QDate primeiro(ano, mes, 1);
    const QDate anterior = primeiro.addMonths(-1);
    const QDate seguinte = primeiro.addMonths(1);
    return {QDate(anterior.year(), anterior.month(), 20),
            QDate(seguinte.year(), seguinte.month(), 15)};
}

Resultado<QList<QDate>> DatasCompromissos(const TExercicio& exercicio, const QDate& de,
                                          const QDate& ate)
{
    // Both sides compare as "yyyy-MM-dd HH:mm:ss" text, so the bounds need their times: without
    // 23:59:59 the appointments of the last day would fall out. The inner join drops those whose
    // taxpayer is not registered.
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT datetime(a.DataInicio) FROM Agenda a INNER JOIN Contribuinte c "
                       "ON c.ContribuinteId = a.ContribuinteId WHERE datetime(a.DataInicio) "
                       "BETWEEN ? AND ? ORDER BY a.DataInicio"),
        {de.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
         ate.toString(Qt::ISODate) + QStringLiteral(" 23:59:59")});
    if (!q)
        return Resultado<QList<QDate>>::Falha(q.Erro());
    QList<QDate> datas;
    while (q.Valor().next()) {
        // The first ten characters are the date; a null start gives an empty text, hence an
        // invalid date, and is skipped.
        const QDate d = QDate::fromString(q.Valor().value(0).toString().left(10), Qt::ISODate);
        // A start of 30/12/1899 is no date.
        if (d.isValid() && d != QDate(1899, 12, 30))
            datas << d;
    }
    return datas;
}
