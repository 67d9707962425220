// About box: fixed 630 x 500, the picture at the top-left corner when the file exists.

#include "TfrmSobre.h"

#include <common/Log.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

TfrmSobre::TfrmSobre(QString pastaDados, QWidget* parent)
    : QDialog(parent), FPastaDados(std::move(pastaDados))
{
    setWindowTitle(QStringLiteral("Sobre o Tarvel Fiscor"));
    imgSobre = new QLabel(this);
    imgSobre->move(0, 0);
    imgSobre->hide();
    lblProduto = new QLabel(TextoSobre(), this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setAlignment(Qt::AlignCenter);
    lblProduto->setWordWrap(true);
    QFont f = lblProduto->font();
    f.setPointSize(11);
    lblProduto->setFont(f);
}

QString TfrmSobre::TextoSobre()
{
    return QStringList{QStringLiteral("Tarvel Fiscor"),
                       // The same version every title shows.
                       QStringLiteral("Versão ") + Versao(), QStringLiteral("Tarvel Tecnologia"),
                       QStringLiteral("Qt ") + QString::fromLatin1(qVersion())}
        .join(QLatin1Char('\n'));
}

void TfrmSobre::showEvent(QShowEvent* e)
{
    setFixedSize(630, 500);
    const QString arquivo = QDir(FPastaDados).filePath(QStringLiteral("IMAGENS/Sobre.jpg"));
    QPixmap figura;
    if (QFileInfo::exists(arquivo) && figura.load(arquivo)) {
        imgSobre->setPixmap(figura);
        imgSobre->adjustSize();
        imgSobre->show();
    }
    // The texts below the picture, or in the middle of the box without one; never over it.
    const int topo = imgSobre->isVisible() ? std::min(imgSobre->height(), 380) : 0;
    lblProduto->setGeometry(20, topo + 20, width() - 40, height() - topo - 40);
    lblProduto->raise();
    setWindowTitle(QStringLiteral("Sobre o Tarvel Fiscor"));
    QDialog::showEvent(e);
}
