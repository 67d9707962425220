// Common routines of the 2019 program.

#include "Rotinas2019.h"

#include "ModeloAno.h"

#include <QStringList>

// The year is fixed, so the folder does not follow the exercise selected in the model.
QString DIR_P2017()
{
    return DIR_Exercicio(QStringLiteral("2017"));
}

QString CodUFSicalc(const QString& uf)
{
    // The position is part of the code, so reordering or inserting an entry changes the codes
    // after it. "SP" is the 26th and gives "SP26". Spaces around the abbreviation are ignored, but
    // lower case finds nothing.
    static const QStringList ESTADOS = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    const qsizetype i = ESTADOS.indexOf(uf.trimmed());
    return i < 0 ? QString() : ESTADOS[i] + QString::number(i + 1);
}
