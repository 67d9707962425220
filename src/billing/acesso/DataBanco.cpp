// Reading the date columns of the administration database, whatever form a row was stored in.
#include "DataBanco.h"

#include <QString>

QDate LerDataBanco(const QVariant& coluna)
{
    static const QDate NENHUMA(1899, 12, 30);
    if (coluna.isNull())
        return {};
    const QString t = coluna.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        bool ok = false;
        const double dias = t.toDouble(&ok);
        if (ok && dias > 0)
            d = NENHUMA.addDays(static_cast<qint64>(dias));
    }
    return d == NENHUMA ? QDate() : d;
}
