// About box: fixed 630 x 500, the picture at the top-left corner when the file exists.

#include "TfrmSobre.h"

#include <common/ModeloAno.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

TfrmSobre::TfrmSobre(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sobre o Tarvel Fiscor"));
    imgSobre = new QLabel(this);
    imgSobre->move(0, 0);
    imgSobre->hide();
}

void TfrmSobre::showEvent(QShowEvent* e)
{
    setFixedSize(630, 500);
    const QString arquivo = QDir(DIR_P()).filePath(QStringLiteral("IMAGENS/Sobre.jpg"));
    QPixmap figura;
    if (QFileInfo::exists(arquivo) && figura.load(arquivo)) {
        imgSobre->setPixmap(figura);
        imgSobre->adjustSize();
        imgSobre->show();
    }
    setWindowTitle(QStringLiteral("Sobre o Tarvel Fiscor"));
    QDialog::showEvent(e);
}
