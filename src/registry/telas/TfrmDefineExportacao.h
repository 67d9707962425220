#pragma once
// The choice of what the registry screen exports in the year base: the taxpayers as CSV, the
// detailed spreadsheet or the short one.

#include <QDialog>

class QRadioButton;
class TMOFlatButton;

class TfrmDefineExportacao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDefineExportacao(QWidget* pai = nullptr);

    // 1 CSV, 0 detailed spreadsheet, 2 short spreadsheet; -1 until "OK" is pressed.
    int FTipoExport = -1;

    QRadioButton* rbCSV = nullptr;
    QRadioButton* rbXLS = nullptr;
    QRadioButton* RbXlsNexo = nullptr;
    TMOFlatButton* btnExportar = nullptr;
};
