#pragma once
// The registry's exports of a grid: the semicolon-separated text file, the formatted workbook
// (narrow, or wide with the portal login), the simple workbook of names, and any grid saved as a
// workbook with its body cells unmasked. Each writes through a temporary file in the target
// folder, so a failure keeps the older file; failures are logged and answered.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemModel;

// The taxpayer's portal login from the registry, nothing when the CPF is not registered, or a
// failure: a service of the program's services object (the registry installs it).
using FonteLoginPortal = std::function<Resultado<std::optional<QString>>(const QString& cpf)>;
struct TFonteLoginPortal
{
    FonteLoginPortal Ler;
};

// One field of a semicolon-separated line: quoted (inner quotes doubled) when it holds ";",
// a quote, CR or LF, else as it is.
QString CampoCsv(const QString& campo);
// The fields joined by ";".
QString LinhaCsv(const QStringList& campos);

// The grid's columns 3, 4, 5, 7, 8, 9, 6 and 28 of every row (the titles first) whose column
// 3 is not blank; CR LF; Windows-1252.
ResultadoSimples MontaContribuinteCSV(const QAbstractItemModel& grade, const QString& arquivo);

// The formatted workbook "InformacoesGeraisContribuintes"; `portal` chooses the wide layout.
ResultadoSimples ExportaExcel(const QAbstractItemModel& grade, const QString& arquivo,
                              bool portal);

// The simple workbook "Dados": name, first name, CPF.
ResultadoSimples ExportaExcelSimples(const QAbstractItemModel& grade, const QString& arquivo);

// Any grid as a workbook: titles and first column as they are, every other cell without
// apostrophes, hyphens and slashes (a negative number keeps its minus sign).
ResultadoSimples SalvaGridXLSSemMascara(const QAbstractItemModel& grade, const QString& arquivo);
