#pragma once
// The registry's exports of a grid: the semicolon-separated text file, the formatted workbook
// (narrow, or wide with the portal login), the simple workbook of names, and any grid saved as a
// workbook with its body cells unmasked. Each writes through a temporary file in the target
// folder, so a failure keeps the older file; failures are logged and answered.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemModel;
struct TLinhaListView;

// The taxpayer's portal login from the registry of the exercise, nothing when the CPF is not
// registered, or a failure: a service of the program's services object (the registry installs
// it).
using FonteLoginPortal = std::function<Resultado<std::optional<QString>>(
    const TExercicio& exercicio, const QString& cpf)>;
struct TFonteLoginPortal
{
    FonteLoginPortal Ler;
};

// One text field of a semicolon-separated line. A text that a spreadsheet would take as a
// formula (starting with "=", "+", "-", "@", a tab or CR) gets a leading apostrophe, so it
// opens as the text it is; then the field is quoted (inner quotes doubled) when it holds ";",
// a quote, CR or LF.
QString CampoCsv(const QString& campo);
// One number field: a number in Brazilian notation ("-1.234,56", "12") goes as it is, so the
// spreadsheet reads a number; anything else is a text field (CampoCsv).
QString NumeroCsv(const QString& numero);
// The fields joined by ";": those at the positions of `numeros` through NumeroCsv, the others
// through CampoCsv.
QString LinhaCsv(const QStringList& campos, const QSet<int>& numeros = {});
// Every file of semicolon-separated lines the system writes goes through here: each line made
// by LinhaCsv, CR LF after each, Windows-1252, written whole through a temporary file (a
// failure keeps the older file and gives the cause).
ResultadoSimples GravarCsv(const QString& arquivo, const QList<QStringList>& linhas,
                           const QSet<int>& numeros = {});

// The list of the old taxpayer store: "name;e-mail" (the first two sub-items) of each ticked
// row; refused with "Não foi selecionado nenhum contribuinte." when none is ticked.
ResultadoSimples ExportarListaMarcada(const QList<TLinhaListView>& linhas, const QString& arquivo);

// The grid's columns 3, 4, 5, 7, 8, 9, 6 and 28 of every row (the titles first) whose column
// 3 is not blank, a CPF of column 3 punctuated (000.000.000-00); CR LF; Windows-1252.
ResultadoSimples MontaContribuinteCSV(const QAbstractItemModel& grade, const QString& arquivo);

// The formatted workbook "InformacoesGeraisContribuintes" of the exercise's data (its base
// year in preparation mode); `portal` chooses the wide layout.
ResultadoSimples ExportaExcel(const TExercicio& exercicio, const QAbstractItemModel& grade,
                              const QString& arquivo, bool portal);

// The simple workbook "Dados": name, first name, CPF.
ResultadoSimples ExportaExcelSimples(const QAbstractItemModel& grade, const QString& arquivo);

// Any grid as a workbook: titles and first column as they are; amounts ("1.234,56") as numbers
// with the format #,##0.00 and dates (dd/mm/yyyy) as dates, as the formatted workbook writes
// them; every other cell without apostrophes, hyphens and slashes.
ResultadoSimples SalvaGridXLSSemMascara(const QAbstractItemModel& grade, const QString& arquivo);
