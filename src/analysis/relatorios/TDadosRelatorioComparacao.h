#pragma once
// What the comparison reports print besides the charts' data: the taxpayer, the spouse, the
// base year and the office.

#include <QImage>
#include <QString>

struct TDadosRelatorioComparacao
{
    QString Nome;   // the declaration's identification name and CPF
    QString Cpf;
    QString AnoBase;       // the screen's base year
    QString NomeConjuge;   // the spouse's name in the tax program's index and CPF as read
    QString CpfConjuge;
    QString Rodape;   // office footer text and name
    QString NomeEscritorio;
    QImage Logo;   // office logo (null: none)
};
