#pragma once
// The prices a fee is computed with: one price record of a price table for one base year, read
// through the taxpayer's attached table or the office's default table.

#include <billing/precos/TPrecos.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

class TPreco
{
public:
    // Read from the exercise's administration database; the base year is the exercise's number
    // until a record is read.
    explicit TPreco(const TExercicio& exercicio);

    // The record of base year `ano` of the table attached to the taxpayer. False, fields kept,
    // when he has no table or it has no record of that year; a failed read is logged.
    bool LerContribuinte(const QString& ano, qint64 contribuinteId);
    // The same for the default table.
    bool LerPadrao(const QString& ano);

    int PrecoId() const { return FPrecos.PrecoId; }
    int PrecoGrupoContribId() const { return FPrecos.PrecoGrupoContribId; }
    const QString& Titulo() const { return FTitulo; }
    int GetAnoBase() const { return FAnoBase; }
    const TPrecos& Precos() const { return FPrecos; }
    Valor Item(TPrecos::Item i) const { return FPrecos[i]; }

private:
    bool LerLinha(const QString& filtro, const QVariantMap& valores);

    TExercicio FExercicio;
    TPrecos FPrecos;
    QString FTitulo;
    int FAnoBase = 0;
};
