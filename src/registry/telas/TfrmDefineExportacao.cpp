/*
 * Builds a small modal-style choice of three export kinds, with the CSV one ticked at the start.
 * Pressing OK turns the ticked button into the number left in FTipoExport and accepts the dialog,
 * and the caller reads that number after the window closes.
 */
#include "TfrmDefineExportacao.h"

#include <controls/telas/TMOFlatButton.h>

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDefineExportacao::TfrmDefineExportacao(QWidget* pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Tipo de Exportação"));
    setObjectName(QStringLiteral("frmDefineExportacao"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Escolha o tipo de Exportação"), this));
    rbCSV = new QRadioButton(QStringLiteral("Exportar contribuintes (CSV)"), this);
    rbCSV->setObjectName(QStringLiteral("rbCSV"));
    rbXLS = new QRadioButton(QStringLiteral("Exportar informações detalhadas para planilha(XLS)"),
                             this);
    rbXLS->setObjectName(QStringLiteral("rbXLS"));
    RbXlsNexo = new QRadioButton(QStringLiteral("Exportar Contribuintes Nexo (XLS)"), this);
    RbXlsNexo->setObjectName(QStringLiteral("RbXlsNexo"));
    rbCSV->setChecked(true);
    for (QRadioButton* rb : {rbCSV, rbXLS, RbXlsNexo})
        layout->addWidget(rb);
    btnExportar = new TMOFlatButton(QStringLiteral("OK"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setFixedSize(100, 33);
    layout->addWidget(btnExportar, 0, Qt::AlignRight);
    connect(btnExportar, &QAbstractButton::clicked, this, [this] {
        // The numbers do not follow the order on screen: the first button gives 1, the second 0
        // and the third 2. Closing without OK skips this line, so FTipoExport keeps its -1.
        FTipoExport = rbXLS->isChecked() ? 0 : RbXlsNexo->isChecked() ? 2 : 1;
        accept();
    });
}
