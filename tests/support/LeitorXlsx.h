#pragma once
// Reads back a workbook (.xlsx) for the tests: the sheets' names, each cell's value and kind,
// its number format, the merged ranges, hidden columns and the gridline switch.

#include <QHash>
#include <QString>
#include <QStringList>

struct TCelulaXlsx
{
    QString valor;     // shared or inline strings resolved; numbers as written
    QString tipo;      // "s" string, "n" number (empty attribute), "str", ...
    QString formato;   // the number format code ("@", "#,##0.00", "General" when none)
    bool negrito = false;
    bool comBorda = false;
    QString preenchimento;   // the solid fill's colour, "RRGGBB"; empty without a fill
    // Border styles ("thin", "medium"; empty for none) of each side.
    QString bordaTopo, bordaBase, bordaEsquerda, bordaDireita;
    QString alinhamento;   // horizontal alignment ("center", "left", ...); empty when general
    QString fonte;         // font name
};

class TLeitorXlsx
{
public:
    // Loads the workbook's first sheet, or the sheet of that name; Erro() tells why it could
    // not.
    explicit TLeitorXlsx(const QString& arquivo, const QString& planilha = QString());

    bool Ok() const { return FErro.isEmpty(); }
    const QString& Erro() const { return FErro; }
    QStringList Planilhas() const { return FPlanilhas; }
    // Cells of the first sheet by reference ("B5"); a missing cell is empty.
    TCelulaXlsx Celula(const QString& referencia) const { return FCelulas.value(referencia); }
    bool Existe(const QString& referencia) const { return FCelulas.contains(referencia); }
    QStringList Mesclas() const { return FMesclas; }
    // Letters of the hidden columns ("F").
    QStringList ColunasOcultas() const { return FOcultas; }
    bool GradeOculta() const { return FGradeOculta; }
    // The tab that opens (from 0).
    int AbaAtiva() const { return FAbaAtiva; }
    // Width of a column ("B"); 0 when the sheet gives none.
    double Largura(const QString& coluna) const { return FLarguras.value(coluna); }

private:
    QString FErro;
    QStringList FPlanilhas;
    QHash<QString, TCelulaXlsx> FCelulas;
    QStringList FMesclas;
    QStringList FOcultas;
    bool FGradeOculta = false;
    int FAbaAtiva = 0;
    QHash<QString, double> FLarguras;
};
